#include "game/Di/AuthenticationBindsInstaller.h"

namespace game {

void AuthenticationBindsInstaller::InstallBindings(engine::di::Container& /*container*/) {}

} // namespace game
