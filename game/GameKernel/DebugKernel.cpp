/*
 * Takes its dependencies at injection and keeps them as plain pointers, so it owns neither of
 * them.
 */
#include "game/GameKernel/DebugKernel.h"

#include "engine/di/Container.h"
#include "game/Endpoints/GetUserInitDataEndpoint.h"

namespace game {

void DebugKernel::Inject(engine::di::Injector& injector) {
    _container = &injector.GetContainer();
    _getUserInitDataEndpoint = injector.Resolve<GetUserInitDataEndpoint>();
}

void DebugKernel::Initialize() {}

} // namespace game
