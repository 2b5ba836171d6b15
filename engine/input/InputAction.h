#pragma once

#include "engine/events/EnabledList.h"
#include "engine/events/Event.h"
#include "engine/input/InputSystem.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::input {

class InputAction;
class InputActionMap;
class InputActionAsset;

enum class InputActionPhase { Disabled, Waiting, Started, Performed, Cancelled };

std::string_view InputActionPhaseName(InputActionPhase phase);

// What an action's Started, Performed and Cancelled handlers receive.
class InputActionContext {
public:
    InputAction& GetAction() const { return *_action; }
    InputActionPhase GetPhase() const { return _phase; }
    bool IsStarted() const { return _phase == InputActionPhase::Started; }
    bool IsPerformed() const { return _phase == InputActionPhase::Performed; }
    bool IsCancelled() const { return _phase == InputActionPhase::Cancelled; }
    // The path of the control that drives the action ("<Mouse>/position"); empty when cancelled by
    // Disable.
    const std::string& GetControlPath() const { return _controlPath; }
    // Unscaled time of the frame, in seconds.
    double GetTime() const { return _time; }

    // glm::vec2 or float. The value of the driving binding; zero when cancelled. float reads a button's
    // value and throws std::logic_error for a 2D control.
    template <class T> T ReadValue() const;

private:
    friend class InputAction;
    InputAction* _action = nullptr;
    InputActionPhase _phase = InputActionPhase::Waiting;
    glm::vec2 _value{0.0f};
    bool _isVector = false;
    std::string _controlPath;
    double _time = 0;
};

template <> glm::vec2 InputActionContext::ReadValue<glm::vec2>() const;
template <> float InputActionContext::ReadValue<float>() const;

// One entry of an action map's binding list. A composite binding ("OneModifier") is followed by its
// parts ("modifier" and "binding"), each marked IsPartOfComposite.
struct InputBinding {
    std::string Name;
    std::string Id;
    std::string Path;
    std::string Action;
    // Binding groups, separated by ';'.
    std::string Groups;
    std::string Interactions;
    std::string Processors;
    bool IsComposite = false;
    bool IsPartOfComposite = false;
};

// A button action ("Button" type; the only type supported). Its actuation is the magnitude of the value
// of its strongest active binding: 0 or 1 for a button, the length of a 2D value. A "OneModifier"
// composite delivers its binding's value while its modifier button is held, else zero.
//
// Phases, evaluated by the input system (see InputSystem for when):
//   Waiting   -> Started, when the actuation rises above 0; then at once Performed when it reaches
//                PressPoint (0.5);
//   Started   -> Performed, when the actuation reaches PressPoint;
//   Started or Performed -> Cancelled -> Waiting, when the actuation is back to 0.
// A performed action stays performed while the value changes: "ScreenPress" performs once per press
// and "ScreenDrag" (bound to a delta) once per continuous movement, cancelling in the first frame
// without movement or at the release. A press at the exact pixel (0, 0) has no actuation.
//
// Enable and disable: an enabled action with the initial state check acts on a control already held
// when it is enabled (in the next Input phase); without it such a control must be released first.
// Disabling a started or performed action raises Cancelled at once. Handlers may enable and disable
// actions, but must not destroy the asset whose action is raising.
class InputAction {
public:
    static constexpr float PressPoint = 0.5f;

    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& GetName() const { return _name; }
    const std::string& GetId() const { return _id; }
    const std::string& GetExpectedControlType() const { return _expectedControlType; }
    bool HasInitialStateCheck() const { return _initialStateCheck; }
    InputActionMap& GetActionMap() const { return *_map; }
    // The bindings of this action in its map's list, composites followed by their parts.
    std::vector<InputBinding> GetBindings() const;

    void Enable();
    void Disable();
    bool IsEnabled() const { return _phase != InputActionPhase::Disabled; }
    InputActionPhase GetPhase() const { return _phase; }
    // The current value (zero unless started or performed).
    template <class T> T ReadValue() const;
    bool IsPressed() const { return _phase == InputActionPhase::Performed; }

    Event<InputActionContext, InputAction>& Started() { return _started; }
    Event<InputActionContext, InputAction>& Performed() { return _performed; }
    Event<InputActionContext, InputAction>& Cancelled() { return _cancelled; }

    // Input system internals.
    void Evaluate(const InputSystem& system);
    void ResetToWaiting();

private:
    friend class InputActionMap;
    friend class InputActionAsset;
    struct Resolved {
        InputControl Control = InputControl::None;
        InputControl Modifier = InputControl::None;
        std::size_t BindingIndex = 0;
        std::string Path;
        std::string Groups;
    };
    InputAction(InputActionMap& map, std::string name, std::string id, std::string expectedControlType,
                bool initialStateCheck);
    bool IsBindingActive(const Resolved& binding) const;
    void Raise(InputActionPhase phase, const Resolved* driver, glm::vec2 value, double time);

    InputActionMap* _map;
    std::string _name;
    std::string _id;
    std::string _expectedControlType;
    bool _initialStateCheck;
    std::vector<Resolved> _resolved;
    InputActionPhase _phase = InputActionPhase::Disabled;
    bool _awaitRelease = false;
    glm::vec2 _value{0.0f};
    bool _valueIsVector = false;
    EnabledList<InputAction> _enabled;
    Event<InputActionContext, InputAction> _started;
    Event<InputActionContext, InputAction> _performed;
    Event<InputActionContext, InputAction> _cancelled;
};

template <> glm::vec2 InputAction::ReadValue<glm::vec2>() const;
template <> float InputAction::ReadValue<float>() const;

class InputActionMap {
public:
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& GetName() const { return _name; }
    const std::string& GetId() const { return _id; }
    InputActionAsset& GetAsset() const { return *_asset; }
    const std::vector<std::unique_ptr<InputAction>>& GetActions() const { return _actions; }
    const std::vector<InputBinding>& GetBindings() const { return _bindings; }

    // By name (case-insensitive) or id; nullptr when absent unless throwIfNotFound
    // (std::invalid_argument).
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;

    void Enable();
    void Disable();
    // True while any of its actions is enabled.
    bool IsEnabled() const;

private:
    friend class InputActionAsset;
    InputActionMap(InputActionAsset& asset, std::string name, std::string id);

    InputActionAsset* _asset;
    std::string _name;
    std::string _id;
    std::vector<std::unique_ptr<InputAction>> _actions;
    std::vector<InputBinding> _bindings;
};

// A set of action maps, usually read from JSON text:
//
//   {"name": "...", "maps": [{"name": "Default", "id": "<guid>",
//     "actions": [{"name": "ScreenPress", "type": "Button", "id": "<guid>",
//                  "expectedControlType": "Button", "initialStateCheck": true}],
//     "bindings": [{"name": "Mouse", "id": "<guid>", "path": "OneModifier", "action": "ScreenPress",
//                   "isComposite": true},
//                  {"name": "modifier", "id": "<guid>", "path": "<Mouse>/leftButton",
//                   "action": "ScreenPress", "isPartOfComposite": true},
//                  {"name": "binding", ...}]}],
//    "controlSchemes": [{"name": "..."}]}
//
// "interactions", "processors" and "groups" are strings and optional, as are ids. A binding to an
// unknown control path logs a warning and never actuates. Created disabled.
class InputActionAsset {
public:
    InputActionAsset(std::string name = {});
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    // Throws std::invalid_argument for malformed text, an action type other than "Button", a binding
    // to an unknown action, a composite other than "OneModifier", or a composite without both parts.
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view json);

    // Building in code; a composite's parts follow it in the map's list.
    InputActionMap& AddActionMap(std::string name, std::string id = {});
    InputAction& AddAction(InputActionMap& map, std::string name, std::string id = {},
                           bool initialStateCheck = false, std::string expectedControlType = "Button");
    void AddBinding(InputActionMap& map, InputBinding binding);

    const std::string& GetName() const { return _name; }
    const std::vector<std::unique_ptr<InputActionMap>>& GetActionMaps() const { return _maps; }
    std::vector<InputAction*> GetActions() const;
    // Every binding of every map, in order.
    std::vector<InputBinding> GetBindings() const;
    const std::vector<std::string>& GetControlSchemes() const { return _controlSchemes; }

    InputActionMap* FindActionMap(std::string_view nameOrId, bool throwIfNotFound = false) const;
    // "Map/Action", an action name (first match over the maps) or an action id.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
    // The index in its map's list of the first binding whose non-empty fields among Name, Id, Path,
    // Action and Groups equal the mask's (case-insensitively); -1 when none. `action` receives the
    // bound action.
    int FindBinding(const InputBinding& mask, InputAction** action = nullptr) const;
    bool Contains(const InputAction& action) const;

    // Only bindings in this group are used; std::nullopt uses all.
    void SetBindingMask(std::optional<std::string> group) { _bindingMask = std::move(group); }
    const std::optional<std::string>& GetBindingMask() const { return _bindingMask; }
    // Only bindings to these devices ("Mouse", "Touchscreen") are used; std::nullopt uses all.
    void SetDevices(std::optional<std::vector<std::string>> devices) { _devices = std::move(devices); }
    const std::optional<std::vector<std::string>>& GetDevices() const { return _devices; }

    void Enable();
    void Disable();
    bool IsEnabled() const;

private:
    friend class InputAction;
    std::string _name;
    std::vector<std::unique_ptr<InputActionMap>> _maps;
    std::vector<std::string> _controlSchemes;
    std::optional<std::string> _bindingMask;
    std::optional<std::vector<std::string>> _devices;
};

namespace detail {
// Evaluates every enabled action of this thread, in the order they were enabled.
void EvaluateEnabledActions(const InputSystem& system);
// Puts every enabled action of this thread back to Waiting without raising anything.
void ResetEnabledActions();
} // namespace detail

} // namespace engine::input
