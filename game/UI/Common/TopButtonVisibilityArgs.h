/*
 * Carries the wanted state of both top bar buttons as one value without setters, so a caller has
 * to decide on the two together.
 */
#pragma once

namespace game {

// Which buttons of the top bar show.
class TopButtonVisibilityArgs {
public:
    TopButtonVisibilityArgs(bool isBackButtonVisible, bool isMenuButtonVisible)
        : _isBackButtonVisible(isBackButtonVisible), _isMenuButtonVisible(isMenuButtonVisible) {}

    bool IsBackButtonVisible() const { return _isBackButtonVisible; }
    bool IsMenuButtonVisible() const { return _isMenuButtonVisible; }

private:
    bool _isBackButtonVisible;
    bool _isMenuButtonVisible;
};

} // namespace game
