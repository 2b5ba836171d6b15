#pragma once

#include <string>

namespace game {

// The tutorials at run time. This form only answers whether one runs: none is started yet, so
// CurrentTutorialId stays "".
class TutorialController {
public:
    virtual ~TutorialController() = default;

    // "" when no tutorial runs.
    virtual const std::string& CurrentTutorialId() const { return _currentTutorialId; }
    bool IsInTutorial() const { return !CurrentTutorialId().empty(); }

private:
    std::string _currentTutorialId;
};

} // namespace game
