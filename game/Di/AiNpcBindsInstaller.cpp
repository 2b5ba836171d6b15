#include "game/Di/AiNpcBindsInstaller.h"

namespace game {

namespace {
void BindLegacyClasses(engine::di::Container& /*container*/) {}
void InstallNpcsData(engine::di::Container& /*container*/) {}
} // namespace

void AiNpcBindsInstaller::InstallBindings(engine::di::Container& container) {
    BindLegacyClasses(container);
    InstallNpcsData(container);
}

} // namespace game
