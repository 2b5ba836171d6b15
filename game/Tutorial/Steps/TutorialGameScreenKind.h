#pragma once

#include "game/Screens/GameScreen.h"

#include <memory>
#include <string>

namespace game {

// A screen kind named in editor data, for the tutorial's screen steps and conditions: compares screens by
// exact kind. An unknown name is logged once and matches no screen.
class TutorialGameScreenKind {
public:
    explicit TutorialGameScreenKind(std::string kindName = {});

    const std::string& KindName() const { return _kindName; }
    bool Matches(const GameScreen* screen) const;
    // A new screen of the kind (its parameterless form), or nullptr for an unknown kind.
    std::shared_ptr<GameScreen> Create() const;

private:
    std::string _kindName;
    std::shared_ptr<GameScreen> _sample;
};

} // namespace game
