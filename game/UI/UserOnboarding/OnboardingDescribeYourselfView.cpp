/*
 * Turns the currently selected id into a definition and writes the slide's title from it, with
 * both services resolved before the first refresh.
 */
#include "game/UI/UserOnboarding/OnboardingDescribeYourselfView.h"

#include "engine/di/Container.h"
#include "engine/ui/Label.h"
#include "game/NpcSelection/NpcScriptableObjectProvider.h"
#include "game/NpcSelection/NpcSelectionServices.h"

namespace game {

void OnboardingDescribeYourselfView::Inject(engine::di::Injector& injector) {
    _npcSelectionServices = injector.Resolve<NpcSelectionServices>();
    _npcScriptableObjectProvider = injector.Resolve<NpcScriptableObjectProvider>();
}

void OnboardingDescribeYourselfView::Refresh() {
    engine::ui::Label* title = _title.Get();
    if (!title) {
        return;
    }
    // The selection is read again at each refresh, so one changed while the slide was disabled
    // shows once it is enabled.
    const auto definition =
        _npcScriptableObjectProvider->GetNpcScriptableObject(_npcSelectionServices->GetSelectedNpcId());
    title->SetText(definition ? "Tell " + definition->NpcName + " about yourself" : FallbackTitle);
}

} // namespace game
