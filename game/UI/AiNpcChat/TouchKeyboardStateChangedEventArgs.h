#pragma once

namespace game {

// One state of the on-screen keyboard: its height in root UI canvas units, visible exactly when above 0.
class TouchKeyboardStateChangedEventArgs {
public:
    explicit TouchKeyboardStateChangedEventArgs(int keyboardHeightInRootUiCanvasUnits)
        : _keyboardHeightInRootUiCanvasUnits(keyboardHeightInRootUiCanvasUnits) {}

    int KeyboardHeightInRootUiCanvasUnits() const { return _keyboardHeightInRootUiCanvasUnits; }
    bool IsVisible() const { return _keyboardHeightInRootUiCanvasUnits > 0; }

private:
    int _keyboardHeightInRootUiCanvasUnits;
};

} // namespace game
