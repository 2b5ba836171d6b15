#pragma once

#include "game/Screens/GameScreen.h"
#include "game/UIControl/UiObjectViewArgs.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Creates the screen kinds that have a parameterless form, by kind name, for editor data (screen-switch
// buttons, tutorial steps).
class GameScreenFactory {
public:
    // Throws std::invalid_argument naming the kind when it is unknown.
    static std::shared_ptr<GameScreen> Create(std::string_view kindName);
    static bool IsKnown(std::string_view kindName);
    static std::vector<std::string> KnownKinds();
    // As Create for a known kind; for a kind that this build does not have yet, an UnavailableGameScreen
    // naming it.
    static std::shared_ptr<GameScreen> CreateOrUnavailable(std::string_view kindName);
    // The kinds that also have a form taking the root view and the page to open (UiObjectViewArgs), by
    // kind name. Throws std::invalid_argument naming the kind when it is unknown.
    static std::shared_ptr<GameScreen> CreateWithViewArgs(std::string_view kindName,
                                                          const UiObjectViewArgs& args);
    static bool IsKnownWithViewArgs(std::string_view kindName);
    // A new UserInitialOnboardingGameScreen.
    static std::shared_ptr<GameScreen> CreateStartingScreen();

    // Adds a kind by name while it lives, found before the built-in tables (tests and tools). Either
    // form may be left empty.
    class ScopedKind {
    public:
        ScopedKind(std::string kindName, std::function<std::shared_ptr<GameScreen>()> make,
                   std::function<std::shared_ptr<GameScreen>(const UiObjectViewArgs&)> makeWithViewArgs = {});
        ~ScopedKind();
        ScopedKind(const ScopedKind&) = delete;
        ScopedKind& operator=(const ScopedKind&) = delete;

    private:
        std::uint64_t _id;
    };
};

} // namespace game
