/*
 * Turns control readings into the Started, Performed and Cancelled events of named actions.
 * FromJson builds an asset of maps, actions and bindings, and AddBinding resolves the bindings
 * into the controls that each action reads. Enable puts an action on the thread's enabled list;
 * EvaluateEnabledActions walks that list and lets Evaluate pick the strongest control and move the
 * phase. Handlers run inside those steps and may enable or disable actions, so the phase is read
 * again after a raise and the list is walked as a copy.
 */
#include "engine/input/InputAction.h"

#include "engine/log/Log.h"
#include "engine/text/AsciiCase.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine::input {

namespace {

// Lets an id match with or without its braces: "{ab}" and "ab" compare equal. A brace on one side
// only is kept as part of the id.
std::string_view StripBraces(std::string_view id) {
    if (id.size() >= 2 && id.front() == '{' && id.back() == '}') {
        return id.substr(1, id.size() - 2);
    }
    return id;
}

// An entry without an id matches nothing, so an empty query cannot select it through the missing
// id.
bool MatchesId(std::string_view id, std::string_view query) {
    return !id.empty() && EqualsIgnoreCase(StripBraces(id), StripBraces(query));
}

// Compares whole entries of a semicolon-separated list, ignoring case: "Pad;Touch" has "touch" but
// not "Tou". `group` must be a single name, and an empty list has no group at all.
bool HasGroup(std::string_view groups, std::string_view group) {
    while (!groups.empty()) {
        const auto end = groups.find(';');
        // For the last entry `end` is npos, and substr then takes the rest of the text.
        if (EqualsIgnoreCase(groups.substr(0, end), group)) {
            return true;
        }
        if (end == std::string_view::npos) {
            break;
        }
        groups.remove_prefix(end + 1);
    }
    return false;
}

// An empty mask field accepts any value.
bool FieldMatches(const std::string& mask, const std::string& value) {
    return mask.empty() || EqualsIgnoreCase(mask, value);
}

// A missing key and a null both read as the empty string; a value of another type throws instead
// of being converted.
std::string ReadString(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return {};
    }
    if (!it->is_string()) {
        throw std::invalid_argument(std::string("Input actions: \"") + key + "\" must be a string");
    }
    return it->get<std::string>();
}

bool ReadBool(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return false;
    }
    if (!it->is_boolean()) {
        throw std::invalid_argument(std::string("Input actions: \"") + key + "\" must be true or false");
    }
    return it->get<bool>();
}

const nlohmann::json& ReadArray(const nlohmann::json& object, const char* key) {
    // Static because the function returns a reference, which must outlive the call when the key is
    // absent. Otherwise the reference points into `object`, which the caller has to keep alive.
    static const nlohmann::json empty = nlohmann::json::array();
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return empty;
    }
    if (!it->is_array()) {
        throw std::invalid_argument(std::string("Input actions: \"") + key + "\" must be an array");
    }
    return *it;
}

} // namespace

std::string_view InputActionPhaseName(InputActionPhase phase) {
    switch (phase) {
    case InputActionPhase::Disabled:
        return "Disabled";
    case InputActionPhase::Waiting:
        return "Waiting";
    case InputActionPhase::Started:
        return "Started";
    case InputActionPhase::Performed:
        return "Performed";
    case InputActionPhase::Cancelled:
        return "Cancelled";
    }
    return "Unknown";
}

template <> glm::vec2 InputActionContext::ReadValue<glm::vec2>() const {
    return _value;
}

// Refuses a 2D value rather than silently dropping y. Reading as vec2 works for both kinds; a
// scalar is then in x.
template <> float InputActionContext::ReadValue<float>() const {
    if (_isVector) {
        throw std::logic_error("The control " + _controlPath + " has a 2D value");
    }
    return _value.x;
}

template <> glm::vec2 InputAction::ReadValue<glm::vec2>() const {
    return _value;
}

template <> float InputAction::ReadValue<float>() const {
    // The kind follows the control that last drove the action, so an action bound to both a button
    // and a stick can accept this call at one time and throw at another.
    if (_valueIsVector) {
        throw std::logic_error("The action " + _name + " has a 2D value");
    }
    return _value.x;
}

// ---------------------------------------------------------------------------------------------- action

InputAction::InputAction(InputActionMap& map, std::string name, std::string id,
                         std::string expectedControlType, bool initialStateCheck)
    : _map(&map), _name(std::move(name)), _id(std::move(id)),
      _expectedControlType(std::move(expectedControlType)), _initialStateCheck(initialStateCheck) {}

InputAction::~InputAction() = default;

// Lists the action's bindings in map order, with a composite followed directly by its parts. Parts
// are taken through their composite, since they need not name an action themselves.
std::vector<InputBinding> InputAction::GetBindings() const {
    std::vector<InputBinding> result;
    const auto& bindings = _map->GetBindings();
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        if (bindings[i].IsPartOfComposite) {
            continue;
        }
        if (!EqualsIgnoreCase(bindings[i].Action, _name) && !MatchesId(_id, bindings[i].Action)) {
            continue;
        }
        result.push_back(bindings[i]);
        // The IsComposite test in the condition keeps a plain binding from copying anything; for a
        // composite the run ends at the first entry that is not a part.
        for (std::size_t j = i + 1;
             bindings[i].IsComposite && j < bindings.size() && bindings[j].IsPartOfComposite; ++j) {
            result.push_back(bindings[j]);
        }
    }
    return result;
}

// Starts from a clean state, then notes whether a control is already held. Without the initial
// state check such a control must return to zero before it can start the action, so a button held
// while the action is enabled does not count as a new press.
void InputAction::Enable() {
    if (IsEnabled()) {
        return;
    }
    _phase = InputActionPhase::Waiting;
    _value = glm::vec2(0.0f);
    _awaitRelease = false;
    if (!_initialStateCheck) {
        if (const InputSystem* system = InputSystem::TryCurrent()) {
            for (const auto& binding : _resolved) {
                if (binding.Control != InputControl::None && IsBindingActive(binding)) {
                    const glm::vec2 value = system->ReadControl(binding.Control);
                    // A composite's control counts as held only while its modifier is pressed too;
                    // with the modifier up, Evaluate would ignore it as well. One held binding is
                    // enough to wait.
                    const bool held = binding.Modifier == InputControl::None ||
                                      system->ReadControl(binding.Modifier).x >= PressPoint;
                    _awaitRelease = _awaitRelease || (held && glm::length(value) > 0.0f);
                }
            }
        }
    }
    // Adding makes a new slot at the end of the list. A walk already in progress uses its own
    // copy, so an action enabled by a handler is first evaluated in a later walk.
    _enabled.Add(*this);
}

void InputAction::Disable() {
    if (!IsEnabled()) {
        return;
    }
    // Leaving the list sets the shared slot to null, so a walk in progress skips this action if it
    // has not reached it yet.
    _enabled.Remove();
    const bool inProgress = _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed;
    // Cleared before the handlers run, so one that reads the action during Cancelled sees zero,
    // the same as in its context.
    _value = glm::vec2(0.0f);
    if (!inProgress) {
        _phase = InputActionPhase::Disabled;
        return;
    }
    // Only a started or performed action owes its handlers a Cancelled event; from the other
    // phases it goes to Disabled silently.
    _phase = InputActionPhase::Cancelled;
    const double time =
        InputSystem::TryCurrent() ? InputSystem::TryCurrent()->GetLoop().Time().UnscaledTime() : 0.0;
    Raise(InputActionPhase::Cancelled, nullptr, glm::vec2(0.0f), time);
    // If a handler has enabled the action again, the phase is no longer Cancelled and must not be
    // overwritten.
    if (_phase == InputActionPhase::Cancelled) {
        _phase = InputActionPhase::Disabled;
    }
}

// Applies the asset's two optional filters, the binding mask and the device list; a binding must
// pass each one that is set. With the mask "Touch", a binding in "Pad;Touch" passes, while one
// without groups is left out.
bool InputAction::IsBindingActive(const Resolved& binding) const {
    const InputActionAsset& asset = _map->GetAsset();
    if (asset._bindingMask && !HasGroup(binding.Groups, *asset._bindingMask)) {
        return false;
    }
    if (asset._devices) {
        const auto allowed = [&](InputControl control) {
            // A binding without a modifier has None there, which must not fail the device test. A
            // list that is set but empty lets no real control through.
            if (control == InputControl::None) {
                return true;
            }
            const std::string_view device = ControlDevice(control);
            return std::any_of(asset._devices->begin(), asset._devices->end(),
                               [&](const std::string& name) { return EqualsIgnoreCase(name, device); });
        };
        return allowed(binding.Control) && allowed(binding.Modifier);
    }
    return true;
}

// One step of the phase machine: find the strongest active control, then compare it with zero and
// PressPoint. Waiting goes to Started on any actuation, Started to Performed at PressPoint, and
// both return to Waiting through Cancelled once every control reads zero. Between events only the
// stored value changes.
void InputAction::Evaluate(const InputSystem& system) {
    // Disabled and Cancelled are left alone. Cancelled is met here when a Cancelled handler
    // triggers another evaluation before the outer raise has finished.
    if (_phase != InputActionPhase::Waiting && _phase != InputActionPhase::Started &&
        _phase != InputActionPhase::Performed) {
        return;
    }
    float magnitude = 0.0f;
    glm::vec2 value(0.0f);
    const Resolved* driver = nullptr;
    for (const auto& binding : _resolved) {
        if (binding.Control == InputControl::None || !IsBindingActive(binding)) {
            continue;
        }
        // A composite whose modifier is up counts as zero, so letting go of the modifier cancels
        // the action even while the main control is held, unless another binding drives it.
        if (binding.Modifier != InputControl::None && system.ReadControl(binding.Modifier).x < PressPoint) {
            continue;
        }
        const glm::vec2 current = system.ReadControl(binding.Control);
        const float size = IsButtonControl(binding.Control) ? current.x : glm::length(current);
        // Strictly greater, so on a tie the earlier binding wins: readings of 0.4 and 0.9 pick the
        // second, 1 and 1 the first. It also means `driver` is set whenever the magnitude is above
        // zero, which the code below relies on.
        if (size > magnitude) {
            magnitude = size;
            value = current;
            driver = &binding;
        }
    }
    // Every active binding must read zero in the same evaluation to end the wait. That evaluation
    // still returns, so a new press can start in the next one at the earliest.
    if (_awaitRelease) {
        if (magnitude == 0.0f) {
            _awaitRelease = false;
        }
        return;
    }
    const double time = system.GetLoop().Time().UnscaledTime();
    if (magnitude == 0.0f) {
        if (_phase == InputActionPhase::Started || _phase == InputActionPhase::Performed) {
            _phase = InputActionPhase::Cancelled;
            _value = glm::vec2(0.0f);
            Raise(InputActionPhase::Cancelled, nullptr, glm::vec2(0.0f), time);
            // A handler that disables the action here finds the phase Cancelled, so Disable raises
            // no second event and sets Disabled; this test keeps that result.
            if (_phase == InputActionPhase::Cancelled) {
                _phase = InputActionPhase::Waiting;
            }
        }
        return;
    }
    // Stored before the events, so handlers read the same value from the action as from the
    // context. It is refreshed in each evaluation while the control is held, although no event
    // reports the change.
    _value = value;
    _valueIsVector = !IsButtonControl(driver->Control);
    if (_phase == InputActionPhase::Waiting) {
        _phase = InputActionPhase::Started;
        Raise(InputActionPhase::Started, driver, value, time);
        if (_phase != InputActionPhase::Started) {
            return; // a handler disabled the action
        }
    }
    // Not an else branch: a button that goes from zero to fully pressed raises Started and
    // Performed in the same evaluation. Performed comes once per actuation, because a control that
    // sinks below PressPoint without reaching zero stays Performed, and pressing harder again
    // raises nothing.
    if (_phase == InputActionPhase::Started && magnitude >= PressPoint) {
        _phase = InputActionPhase::Performed;
        Raise(InputActionPhase::Performed, driver, value, time);
    }
}

// Drops an actuation in progress without raising Cancelled. The wait for release is dropped too,
// so a control that is still held starts the action again at the next evaluation.
void InputAction::ResetToWaiting() {
    if (IsEnabled()) {
        _phase = InputActionPhase::Waiting;
        _value = glm::vec2(0.0f);
        _awaitRelease = false;
    }
}

void InputAction::Raise(InputActionPhase phase, const Resolved* driver, glm::vec2 value, double time) {
    InputActionContext context;
    context._action = this;
    context._phase = phase;
    context._value = value;
    // Cancelled comes without a driver, so the kind of the last driving control is used; handlers
    // can then read the zero with the same type as the earlier values. The control path is not set
    // in that case.
    context._isVector = driver ? !IsButtonControl(driver->Control) : _valueIsVector;
    if (driver) {
        context._controlPath = driver->Path;
    }
    context._time = time;
    switch (phase) {
    case InputActionPhase::Started:
        _started.Raise(this, context);
        break;
    case InputActionPhase::Performed:
        _performed.Raise(this, context);
        break;
    default:
        _cancelled.Raise(this, context);
        break;
    }
}

// ------------------------------------------------------------------------------------------------- map

InputActionMap::InputActionMap(InputActionAsset& asset, std::string name, std::string id)
    : _asset(&asset), _name(std::move(name)), _id(std::move(id)) {}

// Returns the first match in the order the actions were added, by name or id and ignoring case.
// With duplicate names the later action is reachable only by its id.
InputAction* InputActionMap::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    for (const auto& action : _actions) {
        if (EqualsIgnoreCase(action->GetName(), nameOrId) || MatchesId(action->GetId(), nameOrId)) {
            return action.get();
        }
    }
    if (throwIfNotFound) {
        throw std::invalid_argument("No action '" + std::string(nameOrId) + "' in the action map '" + _name +
                                    "'");
    }
    return nullptr;
}

void InputActionMap::Enable() {
    for (const auto& action : _actions) {
        action->Enable();
    }
}

void InputActionMap::Disable() {
    for (const auto& action : _actions) {
        action->Disable();
    }
}

// One enabled action is enough, so a map counts as enabled even when its other actions are not; an
// empty map never does.
bool InputActionMap::IsEnabled() const {
    return std::any_of(_actions.begin(), _actions.end(),
                       [](const auto& action) { return action->IsEnabled(); });
}

// ----------------------------------------------------------------------------------------------- asset

InputActionAsset::InputActionAsset(std::string name) : _name(std::move(name)) {}

InputActionAsset::~InputActionAsset() = default;

// Maps are held by pointer, so the returned reference stays valid when more maps are added.
InputActionMap& InputActionAsset::AddActionMap(std::string name, std::string id) {
    _maps.push_back(
        std::unique_ptr<InputActionMap>(new InputActionMap(*this, std::move(name), std::move(id))));
    return *_maps.back();
}

// Does not resolve bindings. Add a map's actions before its bindings: an action added later is
// linked to earlier bindings only when AddBinding next runs for that map.
InputAction& InputActionAsset::AddAction(InputActionMap& map, std::string name, std::string id,
                                         bool initialStateCheck, std::string expectedControlType) {
    map._actions.push_back(std::unique_ptr<InputAction>(new InputAction(
        map, std::move(name), std::move(id), std::move(expectedControlType), initialStateCheck)));
    return *map._actions.back();
}

// Stores the binding, then rebuilds the resolved controls of every action in the map. A full
// rebuild is needed because a composite is added before its parts and becomes complete only with
// the last of them.
void InputActionAsset::AddBinding(InputActionMap& map, InputBinding binding) {
    // A composite's path names its kind and not a control, so it is not checked. A plain binding
    // with an unknown path is still stored, and lookups find it.
    if (!binding.IsComposite && ParseControlPath(binding.Path) == InputControl::None) {
        Log::Warning("Input binding `{0}` names an unknown control; it never actuates", binding.Path);
    }
    map._bindings.push_back(std::move(binding));

    // Resolve the map's bindings again: a composite's parts come after it.
    for (const auto& action : map._actions) {
        action->_resolved.clear();
    }
    const auto& bindings = map._bindings;
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const InputBinding& entry = bindings[i];
        // Parts were already read by the loop of the composite that precedes them.
        if (entry.IsPartOfComposite) {
            continue;
        }
        InputAction* action = map.FindAction(entry.Action);
        if (!action) {
            continue;
        }
        InputAction::Resolved resolved;
        resolved.BindingIndex = i;
        resolved.Groups = entry.Groups;
        if (!entry.IsComposite) {
            resolved.Control = ParseControlPath(entry.Path);
            resolved.Path = entry.Path;
        } else {
            InputControl modifier = InputControl::None;
            bool hasModifier = false;
            // With a composite at index 3, its parts at 4 and 5 and a plain binding at 6, this
            // reads 4 and 5 and stops at 6. If a part name occurs twice, the later one wins.
            for (std::size_t j = i + 1; j < bindings.size() && bindings[j].IsPartOfComposite; ++j) {
                const InputBinding& part = bindings[j];
                if (EqualsIgnoreCase(part.Name, "modifier")) {
                    modifier = ParseControlPath(part.Path);
                    hasModifier = true;
                } else if (EqualsIgnoreCase(part.Name, "binding")) {
                    resolved.Control = ParseControlPath(part.Path);
                    resolved.Path = part.Path;
                }
                if (!part.Groups.empty()) {
                    // The composite belongs to the groups of all its parts: its own empty groups
                    // with parts in "A" and "B" give "A;B", so a mask of either name lets the
                    // whole composite through.
                    resolved.Groups += resolved.Groups.empty() ? part.Groups : ";" + part.Groups;
                }
            }
            // A modifier of None means that none is required, so without this a composite with an
            // unknown modifier would fire on its main control alone.
            if (!hasModifier || modifier == InputControl::None) {
                resolved.Control = InputControl::None; // never actuates without its modifier
            }
            resolved.Modifier = modifier;
        }
        action->_resolved.push_back(std::move(resolved));
    }
}

// The pointers are borrowed from the maps and stay valid only as long as the asset does.
std::vector<InputAction*> InputActionAsset::GetActions() const {
    std::vector<InputAction*> result;
    for (const auto& map : _maps) {
        for (const auto& action : map->GetActions()) {
            result.push_back(action.get());
        }
    }
    return result;
}

std::vector<InputBinding> InputActionAsset::GetBindings() const {
    std::vector<InputBinding> result;
    for (const auto& map : _maps) {
        result.insert(result.end(), map->GetBindings().begin(), map->GetBindings().end());
    }
    return result;
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId, bool throwIfNotFound) const {
    for (const auto& map : _maps) {
        if (EqualsIgnoreCase(map->GetName(), nameOrId) || MatchesId(map->GetId(), nameOrId)) {
            return map.get();
        }
    }
    if (throwIfNotFound) {
        throw std::invalid_argument("No action map '" + std::string(nameOrId) + "' in the input actions '" +
                                    _name + "'");
    }
    return nullptr;
}

// "Play/Jump" is split at the first slash, and each half may be a name or an id. Without a slash
// the maps are searched in order and the first one with a match wins. The inner lookups do not
// throw, so the error can quote the whole query.
InputAction* InputActionAsset::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    InputAction* found = nullptr;
    if (const auto slash = nameOrId.find('/'); slash != std::string_view::npos) {
        if (InputActionMap* map = FindActionMap(nameOrId.substr(0, slash))) {
            found = map->FindAction(nameOrId.substr(slash + 1));
        }
    } else {
        for (const auto& map : _maps) {
            if ((found = map->FindAction(nameOrId))) {
                break;
            }
        }
    }
    if (!found && throwIfNotFound) {
        throw std::invalid_argument("No action '" + std::string(nameOrId) + "' in the input actions '" +
                                    _name + "'");
    }
    return found;
}

// The filled fields of the mask must all match, so an empty mask takes the first binding there is.
// The index counts within the binding's own map and not across the asset; `action` tells the
// caller which map that is.
int InputActionAsset::FindBinding(const InputBinding& mask, InputAction** action) const {
    for (const auto& map : _maps) {
        const auto& bindings = map->GetBindings();
        for (std::size_t i = 0; i < bindings.size(); ++i) {
            const InputBinding& binding = bindings[i];
            if (FieldMatches(mask.Name, binding.Name) &&
                (mask.Id.empty() || MatchesId(binding.Id, mask.Id)) &&
                FieldMatches(mask.Path, binding.Path) && FieldMatches(mask.Action, binding.Action) &&
                (mask.Groups.empty() || HasGroup(binding.Groups, mask.Groups))) {
                if (action) {
                    *action = map->FindAction(binding.Action);
                    // A part usually names no action, so the search goes back to its composite.
                    // The test comes before the decrement, which keeps the unsigned index from
                    // wrapping: from i = 2 it visits 1 and 0, and from i = 0 nothing.
                    for (std::size_t j = i; !*action && j-- > 0;) {
                        if (bindings[j].IsComposite) {
                            *action = map->FindAction(bindings[j].Action);
                        }
                    }
                }
                return static_cast<int>(i);
            }
        }
    }
    if (action) {
        *action = nullptr;
    }
    return -1;
}

// Follows the action's own back references, so no search is needed.
bool InputActionAsset::Contains(const InputAction& action) const {
    return &action.GetActionMap().GetAsset() == this;
}

void InputActionAsset::Enable() {
    for (const auto& map : _maps) {
        map->Enable();
    }
}

void InputActionAsset::Disable() {
    for (const auto& map : _maps) {
        map->Disable();
    }
}

bool InputActionAsset::IsEnabled() const {
    return std::any_of(_maps.begin(), _maps.end(), [](const auto& map) { return map->IsEnabled(); });
}

// Builds the asset map by map, reading the actions before the bindings, since each binding is
// checked against them and linked on being added. Content it does not support throws
// std::invalid_argument instead of being skipped, and the half-built asset is then freed.
std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view json) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& error) {
        // Turned into the same exception type as the other faults, so callers need to catch only
        // one.
        throw std::invalid_argument(std::string("Input actions: ") + error.what());
    }
    if (!root.is_object()) {
        throw std::invalid_argument("Input actions: the text is not a JSON object");
    }
    auto asset = std::make_unique<InputActionAsset>(ReadString(root, "name"));
    for (const auto& scheme : ReadArray(root, "controlSchemes")) {
        if (!scheme.is_object()) {
            throw std::invalid_argument("Input actions: a control scheme must be an object");
        }
        asset->_controlSchemes.push_back(ReadString(scheme, "name"));
    }
    for (const auto& mapJson : ReadArray(root, "maps")) {
        if (!mapJson.is_object()) {
            throw std::invalid_argument("Input actions: a map must be an object");
        }
        InputActionMap& map = asset->AddActionMap(ReadString(mapJson, "name"), ReadString(mapJson, "id"));
        for (const auto& actionJson : ReadArray(mapJson, "actions")) {
            if (!actionJson.is_object()) {
                throw std::invalid_argument("Input actions: an action must be an object");
            }
            const std::string type = ReadString(actionJson, "type");
            // An action without a type is taken as a button.
            if (!type.empty() && !EqualsIgnoreCase(type, "Button")) {
                throw std::invalid_argument("Input actions: the action type `" + type + "` is not supported");
            }
            asset->AddAction(map, ReadString(actionJson, "name"), ReadString(actionJson, "id"),
                             ReadBool(actionJson, "initialStateCheck"),
                             ReadString(actionJson, "expectedControlType"));
        }
        const nlohmann::json& bindingsJson = ReadArray(mapJson, "bindings");
        for (std::size_t i = 0; i < bindingsJson.size(); ++i) {
            const auto& bindingJson = bindingsJson[i];
            if (!bindingJson.is_object()) {
                throw std::invalid_argument("Input actions: a binding must be an object");
            }
            InputBinding binding;
            binding.Name = ReadString(bindingJson, "name");
            binding.Id = ReadString(bindingJson, "id");
            binding.Path = ReadString(bindingJson, "path");
            binding.Action = ReadString(bindingJson, "action");
            binding.Groups = ReadString(bindingJson, "groups");
            binding.Interactions = ReadString(bindingJson, "interactions");
            binding.Processors = ReadString(bindingJson, "processors");
            binding.IsComposite = ReadBool(bindingJson, "isComposite");
            binding.IsPartOfComposite = ReadBool(bindingJson, "isPartOfComposite");
            // Parts are exempt, as they take their action from the composite before them.
            if (!binding.IsPartOfComposite && !map.FindAction(binding.Action)) {
                throw std::invalid_argument("Input actions: a binding names the unknown action `" +
                                            binding.Action + "`");
            }
            if (binding.IsComposite) {
                // The only kind that AddBinding can resolve, from one modifier and one bound
                // control.
                if (!EqualsIgnoreCase(binding.Path, "OneModifier")) {
                    throw std::invalid_argument("Input actions: the composite `" + binding.Path +
                                                "` is not supported");
                }
                bool modifier = false;
                bool bound = false;
                // The parts are not in the map yet, so the check looks ahead in the JSON. An entry
                // that is not an object ends the run here and is rejected when the outer loop
                // reaches it.
                for (std::size_t j = i + 1; j < bindingsJson.size() && bindingsJson[j].is_object() &&
                                            ReadBool(bindingsJson[j], "isPartOfComposite");
                     ++j) {
                    const std::string part = ReadString(bindingsJson[j], "name");
                    modifier = modifier || EqualsIgnoreCase(part, "modifier");
                    bound = bound || EqualsIgnoreCase(part, "binding");
                }
                if (!modifier || !bound) {
                    throw std::invalid_argument("Input actions: the composite `" + binding.Name +
                                                "` needs a \"modifier\" and a \"binding\" part");
                }
            }
            asset->AddBinding(map, std::move(binding));
        }
    }
    return asset;
}

namespace detail {

// Evaluates the actions in the order they were enabled. A handler may call this again while a walk
// is under way, so the shared snapshot serves the outermost call only.
void EvaluateEnabledActions(const InputSystem& system) {
    const auto& enabled = EnabledList<InputAction>::All();
    if (enabled.empty()) {
        return;
    }
    // Handlers may enable and disable actions: walk a copy (kept between calls, so a steady frame
    // allocates nothing).
    thread_local EnabledList<InputAction>::Slots snapshot;
    thread_local bool walking = false;
    const auto evaluate = [&](InputAction& action) {
        try {
            action.Evaluate(system);
        } catch (...) {
            Log::Exception(std::current_exception()); // a failing handler does not stop the other actions
        }
    };
    // Assigning to the snapshot now would replace the list that the outer walk is still indexing,
    // so a nested call takes a copy of its own.
    if (walking) {
        const auto nested = enabled;
        for (const auto& slot : nested) {
            if (InputAction* action = *slot) {
                evaluate(*action);
            }
        }
        return;
    }
    walking = true;
    snapshot = enabled;
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        // Null when an earlier handler in this walk has disabled or destroyed the action.
        if (InputAction* action = *snapshot[i]) {
            evaluate(*action);
        }
    }
    // Releases the slots but keeps the vector's capacity for the next call.
    snapshot.clear();
    walking = false;
}

// Walks the live list without a copy: ResetToWaiting raises no event, so no handler can change the
// list meanwhile.
void ResetEnabledActions() {
    for (const auto& slot : EnabledList<InputAction>::All()) {
        if (InputAction* action = *slot) {
            action->ResetToWaiting();
        }
    }
}

} // namespace detail

} // namespace engine::input
