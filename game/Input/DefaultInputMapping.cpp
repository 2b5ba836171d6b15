/*
 * Builds the input asset from the embedded JSON text and connects receivers to its two actions.
 * The constructor parses the text and keeps raw pointers to the map and the actions, which the
 * asset owns, so they are valid only until Dispose or destruction. DefaultActions works on the
 * wrapper's receiver list and uses Attach and Detach, so that a receiver is listed exactly while
 * it is subscribed. Dispose must detach the receivers before it destroys the asset.
 */
#include "game/Input/DefaultInputMapping.h"

#include <algorithm>

namespace game {

namespace {

// The names "Default", "ScreenPress" and "ScreenDrag" must match the strings the constructor looks
// up. Each composite entry is followed by its two parts, "modifier" and "binding", so either
// action has six entries: a composite and two parts for the mouse, and the same for touch. A new
// action also needs a cached pointer, a callback in IDefaultActions and a line in both Attach and
// Detach.
constexpr std::string_view Json = R"({
  "name": "DefaultInputMapping",
  "maps": [
    {
      "name": "Default",
      "id": "0f9f5b0a-3c55-4b43-9f0e-8c2a1d7e6b41",
      "actions": [
        {"name": "ScreenPress", "type": "Button", "id": "5b8e2c71-9d04-4f6a-a3b7-1e6c0d92f845",
         "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": true},
        {"name": "ScreenDrag", "type": "Button", "id": "c2a47d19-6e3b-4c85-b0f1-7d9e5a3c2b60",
         "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false}
      ],
      "bindings": [
        {"name": "Mouse", "id": "e4d1b8a2-07c3-4e9f-8a65-3b2c1d0f9e87", "path": "OneModifier", "interactions": "",
         "processors": "", "groups": "", "action": "ScreenPress", "isComposite": true, "isPartOfComposite": false},
        {"name": "modifier", "id": "91c3f5e7-2a4b-4d68-b9e0-6f1a8c3d5b24", "path": "<Mouse>/leftButton",
         "interactions": "", "processors": "", "groups": "", "action": "ScreenPress", "isComposite": false,
         "isPartOfComposite": true},
        {"name": "binding", "id": "3a7e9c15-b6d2-4f08-a1c4-8e5b2d7f0a93", "path": "<Mouse>/position",
         "interactions": "", "processors": "", "groups": "", "action": "ScreenPress", "isComposite": false,
         "isPartOfComposite": true},
        {"name": "TouchScreen", "id": "b8f2a6d4-5c1e-4a97-9d3b-0e7c4f1a6b58", "path": "OneModifier",
         "interactions": "", "processors": "", "groups": "", "action": "ScreenPress", "isComposite": true,
         "isPartOfComposite": false},
        {"name": "modifier", "id": "6d0c4e82-f3a5-4b19-8e7d-2c9a5b1f3e06", "path": "<Touchscreen>/primaryTouch/press",
         "interactions": "", "processors": "", "groups": "", "action": "ScreenPress", "isComposite": false,
         "isPartOfComposite": true},
        {"name": "binding", "id": "f1a9b3c7-8e2d-4c50-a6f4-9b3e7d1c5a82", "path": "<Touchscreen>/primaryTouch/position",
         "interactions": "", "processors": "", "groups": "", "action": "ScreenPress", "isComposite": false,
         "isPartOfComposite": true},
        {"name": "Mouse", "id": "27e5d9b1-4a6c-4f83-b2e8-5c0d3a9f7e14", "path": "OneModifier", "interactions": "",
         "processors": "", "groups": "", "action": "ScreenDrag", "isComposite": true, "isPartOfComposite": false},
        {"name": "modifier", "id": "a4c8e0f2-1b7d-4e36-9a5c-7f2b6e0d8c31", "path": "<Mouse>/leftButton",
         "interactions": "", "processors": "", "groups": "", "action": "ScreenDrag", "isComposite": false,
         "isPartOfComposite": true},
        {"name": "binding", "id": "5e1b7f39-c0a4-4d92-8b6e-1a4d9c7e2f50", "path": "<Mouse>/delta",
         "interactions": "", "processors": "", "groups": "", "action": "ScreenDrag", "isComposite": false,
         "isPartOfComposite": true},
        {"name": "TouchScreen", "id": "d7f3a1c5-9e8b-4b24-a0d6-4c8f2e5a1b97", "path": "OneModifier",
         "interactions": "", "processors": "", "groups": "", "action": "ScreenDrag", "isComposite": true,
         "isPartOfComposite": false},
        {"name": "modifier", "id": "0c6e8a4f-2d9b-4f71-b5c3-8a1e7d4b0f26", "path": "<Touchscreen>/primaryTouch/press",
         "interactions": "", "processors": "", "groups": "", "action": "ScreenDrag", "isComposite": false,
         "isPartOfComposite": true},
        {"name": "binding", "id": "8b2d6f0a-7c3e-4a58-9f1b-3e6a0c8d5b74", "path": "<Touchscreen>/primaryTouch/delta",
         "interactions": "", "processors": "", "groups": "", "action": "ScreenDrag", "isComposite": false,
         "isPartOfComposite": true}
      ]
    }
  ],
  "controlSchemes": []
})";

} // namespace

std::string_view DefaultInputMapping::AssetJson() {
    return Json;
}

// The asset is created in the initialiser list because the body searches it. The map comes first,
// since both actions are looked up inside it. Passing true turns a missing name into an exception,
// so a constructed mapping has no null pointers.
DefaultInputMapping::DefaultInputMapping() : _asset(engine::input::InputActionAsset::FromJson(Json)) {
    _default = _asset->FindActionMap("Default", true);
    _defaultScreenPress = _default->FindAction("ScreenPress", true);
    _defaultScreenDrag = _default->FindAction("ScreenDrag", true);
}

DefaultInputMapping::~DefaultInputMapping() = default;

void DefaultInputMapping::Dispose() {
    // Detach reaches the actions through the cached pointers, so this loop has to run while the
    // asset still exists. It leaves the list untouched, which keeps the iteration valid.
    for (IDefaultActions* receiver : _defaultActionsCallbackInterfaces) {
        Detach(receiver);
    }
    _defaultActionsCallbackInterfaces.clear();
    _asset.reset();
    // Cleared because the map and actions were destroyed together with the asset.
    _default = nullptr;
    _defaultScreenPress = nullptr;
    _defaultScreenDrag = nullptr;
}

void DefaultInputMapping::Attach(IDefaultActions* receiver) {
    const auto attach =
        [receiver](engine::input::InputAction& action,
                   void (IDefaultActions::*callback)(const engine::input::InputActionContext&)) {
            // Captures by value, because the stored handler runs long after Attach has returned.
            const auto handler = [receiver, callback](engine::input::InputAction*,
                                                      const engine::input::InputActionContext& context) {
                (receiver->*callback)(context);
            };
            // The receiver is passed as the subscription's owner, the same key Detach later gives
            // to Unsubscribe. One Attach makes six subscriptions: three phases for each of two
            // actions.
            action.Started().Subscribe(receiver, handler);
            action.Performed().Subscribe(receiver, handler);
            action.Cancelled().Subscribe(receiver, handler);
        };
    attach(*_defaultScreenPress, &IDefaultActions::OnScreenPress);
    attach(*_defaultScreenDrag, &IDefaultActions::OnScreenDrag);
}

void DefaultInputMapping::Detach(IDefaultActions* receiver) {
    for (engine::input::InputAction* action : {_defaultScreenPress, _defaultScreenDrag}) {
        action->Started().Unsubscribe(receiver);
        action->Performed().Unsubscribe(receiver);
        action->Cancelled().Unsubscribe(receiver);
    }
}

void DefaultInputMapping::DefaultActions::AddCallbacks(IDefaultActions* receiver) const {
    auto& receivers = _wrapper->_defaultActionsCallbackInterfaces;
    // Without the duplicate check, a receiver added twice would be subscribed twice and called
    // twice for one phase.
    if (!receiver || std::find(receivers.begin(), receivers.end(), receiver) != receivers.end()) {
        return;
    }
    receivers.push_back(receiver);
    _wrapper->Attach(receiver);
}

void DefaultInputMapping::DefaultActions::RemoveCallbacks(IDefaultActions* receiver) const {
    auto& receivers = _wrapper->_defaultActionsCallbackInterfaces;
    const auto found = std::find(receivers.begin(), receivers.end(), receiver);
    // Null also ends here, as AddCallbacks never lets it into the list.
    if (found == receivers.end()) {
        return;
    }
    receivers.erase(found);
    _wrapper->Detach(receiver);
}

void DefaultInputMapping::DefaultActions::SetCallbacks(IDefaultActions* receiver) const {
    auto& receivers = _wrapper->_defaultActionsCallbackInterfaces;
    for (IDefaultActions* registered : receivers) {
        _wrapper->Detach(registered);
    }
    // The list must be empty before AddCallbacks runs. Otherwise a receiver that was already
    // registered would be taken for a duplicate and stay detached. With null, everything is
    // removed and nothing is added.
    receivers.clear();
    AddCallbacks(receiver);
}

} // namespace game
