#pragma once

#include "engine/input/InputAction.h"

namespace game {

// A receiver of the "Default" map's actions: each is called in the started, performed and cancelled
// phases of its action.
class IDefaultActions {
public:
    virtual ~IDefaultActions() = default;
    virtual void OnScreenPress(const engine::input::InputActionContext& context) = 0;
    virtual void OnScreenDrag(const engine::input::InputActionContext& context) = 0;
};

} // namespace game
