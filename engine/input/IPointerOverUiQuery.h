#pragma once

namespace engine::input {

// Answers whether a pointer is over an element of the user interface that takes pointer input. The UI
// layer implements it and registers it with InputSystem::SetPointerOverUiQuery.
class IPointerOverUiQuery {
public:
    // `pointerId` is a touch id, or InputSystem::MousePointerId for the mouse (also "any pointer").
    virtual bool IsPointerOverUi(int pointerId) const = 0;

protected:
    ~IPointerOverUiQuery() = default;
};

} // namespace engine::input
