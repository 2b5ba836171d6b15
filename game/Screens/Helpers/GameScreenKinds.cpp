/*
 * Fills a set of makers with the real screen classes, so flow code can be given other makers
 * instead. Nothing is built until a maker is called.
 */
#include "game/Screens/Helpers/GameScreenKinds.h"

#include "game/Screens/GameScreenFactory.h"
#include "game/Screens/NpcCustomizationGameScreen.h"
#include "game/Screens/NpcSelectGameScreen.h"
#include "game/Screens/UnavailableGameScreen.h"
#include "game/Screens/UserOnboardingGameScreen.h"

namespace game {

namespace {
// By name from the factory when it knows the kind, else a stand-in naming it.
std::shared_ptr<GameScreen> MakeKnownOrUnavailable(const char* kindName) {
    // IsKnown also sees ScopedKind entries, so a scoped kind can take the place of the named
    // screen.
    if (GameScreenFactory::IsKnown(kindName)) {
        return GameScreenFactory::Create(kindName);
    }
    return std::make_shared<UnavailableGameScreen>(kindName);
}
} // namespace

GameScreenKinds GameScreenKinds::Game() {
    GameScreenKinds kinds;
    kinds.NpcSelect = [](bool canSkip) -> std::shared_ptr<GameScreen> {
        return std::make_shared<NpcSelectGameScreen>(canSkip);
    };
    kinds.NpcCustomization = [](bool canSkip) -> std::shared_ptr<GameScreen> {
        return std::make_shared<NpcCustomizationGameScreen>(canSkip);
    };
    // Made by name, unlike the other three, which construct their class directly and so bypass the
    // factory's scoped kinds.
    kinds.AiNpcChat = [] {
        return MakeKnownOrUnavailable("AiNpcChatGameScreen");
    };
    kinds.UserOnboarding = []() -> std::shared_ptr<GameScreen> {
        return std::make_shared<UserOnboardingGameScreen>();
    };
    return kinds;
}

} // namespace game
