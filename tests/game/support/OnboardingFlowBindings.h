#pragma once

#include "engine/di/Container.h"
#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"
#include "game/Screens/Helpers/GameScreenHelper.h"
#include "game/UserData/InitDataProvider.h"
#include "game/UserData/UserOnboardingChoiceProvider.h"

#include <memory>

namespace testsupport {

// The survey answers (eager, as the game binds them) over this player-data provider, and the first-run
// flow rules that read them, making the screens of `kinds`.
inline void BindOnboardingFlow(engine::di::Container& container, game::IMixpanelImplementation& mixpanel,
                               game::InitDataProvider& playerData,
                               game::GameScreenKinds kinds = game::GameScreenKinds::Game()) {
    container.Bind<game::UserOnboardingChoiceProvider>()
        .FromFactory([&mixpanel, &playerData](engine::di::Injector&) {
            return std::make_unique<game::UserOnboardingChoiceProvider>(mixpanel, playerData);
        })
        .NonLazy();
    container.Bind<game::GameScreenHelper>().FromFactory([kinds](engine::di::Injector& injector) {
        return std::make_unique<game::GameScreenHelper>(
            *injector.Resolve<game::UserOnboardingChoiceProvider>(), kinds);
    });
}

} // namespace testsupport
