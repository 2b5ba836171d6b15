#include "game/Di/EndpointBindsInstaller.h"

namespace game {

namespace {
void InstallDependencies(engine::di::Container& /*container*/) {}
} // namespace

void EndpointBindsInstaller::InstallBindings(engine::di::Container& container) {
    InstallDependencies(container);
}

} // namespace game
