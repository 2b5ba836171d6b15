#include "game/Screens/Helpers/GameScreenKinds.h"

#include "game/Screens/GameScreenFactory.h"

#include <stdexcept>
#include <string>

namespace game {

namespace {
[[noreturn]] void ThrowUnknown(const char* kindName) {
    throw std::invalid_argument(std::string("Unknown GameScreen kind `") + kindName + "`");
}
} // namespace

GameScreenKinds GameScreenKinds::Game() {
    GameScreenKinds kinds;
    kinds.NpcSelect = [](bool /*canSkip*/) -> std::shared_ptr<GameScreen> {
        ThrowUnknown("NpcSelectGameScreen");
    };
    kinds.NpcCustomization = [](bool /*canSkip*/) -> std::shared_ptr<GameScreen> {
        ThrowUnknown("NpcCustomizationGameScreen");
    };
    kinds.AiNpcChat = [] {
        return GameScreenFactory::Create("AiNpcChatGameScreen");
    };
    kinds.UserOnboarding = [] {
        return GameScreenFactory::Create("UserOnboardingGameScreen");
    };
    return kinds;
}

} // namespace game
