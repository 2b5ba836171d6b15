/*
 * Resolves the service in Inject and hands itself over in OnInjected, which needs that pointer to
 * be set.
 */
#include "game/UI/Common/TopButtonsView.h"

#include "engine/di/Container.h"
#include "game/UI/Common/TopButtonsServices.h"

namespace game {

void TopButtonsView::Inject(engine::di::Injector& injector) {
    _topButtonsServices = injector.Resolve<TopButtonsServices>();
}

void TopButtonsView::OnInjected() {
    _topButtonsServices->RegisterButtons(*this);
}

} // namespace game
