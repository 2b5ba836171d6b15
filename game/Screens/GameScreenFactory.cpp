#include "game/Screens/GameScreenFactory.h"

#include <stdexcept>
#include <utility>

namespace game {

namespace {

using Maker = std::shared_ptr<GameScreen> (*)();

template <class T> std::shared_ptr<GameScreen> Make() {
    return std::make_shared<T>();
}

// Every kind with a parameterless form, by name.
const std::vector<std::pair<std::string_view, Maker>>& Kinds() {
    static const std::vector<std::pair<std::string_view, Maker>> kinds = {};
    return kinds;
}

Maker Find(std::string_view kindName) {
    for (const auto& [name, maker] : Kinds()) {
        if (name == kindName) {
            return maker;
        }
    }
    return nullptr;
}

} // namespace

std::shared_ptr<GameScreen> GameScreenFactory::Create(std::string_view kindName) {
    if (Maker maker = Find(kindName)) {
        return maker();
    }
    throw std::invalid_argument("Unknown GameScreen kind `" + std::string(kindName) + "`");
}

bool GameScreenFactory::IsKnown(std::string_view kindName) {
    return Find(kindName) != nullptr;
}

std::vector<std::string> GameScreenFactory::KnownKinds() {
    std::vector<std::string> names;
    for (const auto& entry : Kinds()) {
        names.emplace_back(entry.first);
    }
    return names;
}

std::shared_ptr<GameScreen> GameScreenFactory::CreateStartingScreen() {
    return Create("UserInitialOnboardingGameScreen");
}

} // namespace game
