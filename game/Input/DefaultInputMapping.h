#pragma once

#include "engine/input/InputAction.h"
#include "game/Input/IDefaultActions.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The game's input actions: the asset "DefaultInputMapping" with one map "Default" of two button actions,
// "ScreenPress" (the left mouse button with the pointer position, the primary touch press with the touch
// position) and "ScreenDrag" (the same presses with the pointer or touch delta), each binding a
// "OneModifier" composite. Built from its JSON text; the calls forward to the asset.
class DefaultInputMapping {
public:
    // The view of the "Default" map.
    class DefaultActions {
    public:
        explicit DefaultActions(DefaultInputMapping& wrapper) : _wrapper(&wrapper) {}

        engine::input::InputAction& ScreenPress() const { return *_wrapper->_defaultScreenPress; }
        engine::input::InputAction& ScreenDrag() const { return *_wrapper->_defaultScreenDrag; }
        engine::input::InputActionMap& Get() const { return *_wrapper->_default; }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().IsEnabled(); }

        // Registers the receiver and attaches it to the three phases of both actions; null and a receiver
        // already registered are ignored.
        void AddCallbacks(IDefaultActions* receiver) const;
        // Detaches and unregisters the receiver when it is registered.
        void RemoveCallbacks(IDefaultActions* receiver) const;
        // Removes every registered receiver, then adds this one.
        void SetCallbacks(IDefaultActions* receiver) const;

    private:
        DefaultInputMapping* _wrapper;
    };

    // The asset's JSON text.
    static std::string_view AssetJson();

    // Throws std::invalid_argument when the text lacks the map or an action.
    DefaultInputMapping();
    ~DefaultInputMapping();
    DefaultInputMapping(const DefaultInputMapping&) = delete;
    DefaultInputMapping& operator=(const DefaultInputMapping&) = delete;

    engine::input::InputActionAsset& asset() const { return *_asset; }
    DefaultActions Default() { return DefaultActions(*this); }

    void Enable() { _asset->Enable(); }
    void Disable() { _asset->Disable(); }
    bool IsEnabled() const { return _asset->IsEnabled(); }
    engine::input::InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const {
        return _asset->FindAction(nameOrId, throwIfNotFound);
    }
    int FindBinding(const engine::input::InputBinding& mask,
                    engine::input::InputAction** action = nullptr) const {
        return _asset->FindBinding(mask, action);
    }
    bool Contains(const engine::input::InputAction& action) const { return _asset->Contains(action); }
    std::vector<engine::input::InputAction*> GetActions() const { return _asset->GetActions(); }
    const std::optional<std::string>& bindingMask() const { return _asset->GetBindingMask(); }
    void SetBindingMask(std::optional<std::string> mask) { _asset->SetBindingMask(std::move(mask)); }
    const std::optional<std::vector<std::string>>& devices() const { return _asset->GetDevices(); }
    void SetDevices(std::optional<std::vector<std::string>> devices) {
        _asset->SetDevices(std::move(devices));
    }
    const std::vector<std::string>& controlSchemes() const { return _asset->GetControlSchemes(); }
    std::vector<engine::input::InputBinding> bindings() const { return _asset->GetBindings(); }
    // Destroys the asset; nothing may be called after it but the destructor.
    void Dispose();

private:
    void Attach(IDefaultActions* receiver);
    void Detach(IDefaultActions* receiver);

    std::unique_ptr<engine::input::InputActionAsset> _asset;
    engine::input::InputActionMap* _default = nullptr;
    engine::input::InputAction* _defaultScreenPress = nullptr;
    engine::input::InputAction* _defaultScreenDrag = nullptr;
    std::vector<IDefaultActions*> _defaultActionsCallbackInterfaces;
};

} // namespace game
