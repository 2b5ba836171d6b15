#pragma once

#include "game/Screens/GameScreen.h"

#include <string>
#include <utility>

namespace game {

// Stands in for a screen kind that this build does not have yet, so that a flow leading there ends on a
// defined screen: it shows nothing (the previous root view and camera stay) and logs a warning naming
// the kind it stands for. It never skips.
class UnavailableGameScreen final : public GameScreen {
public:
    explicit UnavailableGameScreen(std::string kindName) : _kindName(std::move(kindName)) {}

    void Show(GameScreen* oldGameScreen) override;

    const std::string& GetKindName() const { return _kindName; }

private:
    std::string _kindName;
};

} // namespace game
