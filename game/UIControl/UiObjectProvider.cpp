/*
 * Collects the root view and overlay templates, then indexes them by type for lookup. Templates
 * may be added until the index is built; after that the setters throw. The index points into the
 * template vectors rather than copying them, which is why the two phases must not mix.
 */
#include "game/UIControl/UiObjectProvider.h"

#include "engine/text/Format.h"

#include <stdexcept>
#include <utility>

namespace game {

void UiObjectProvider::SetUiObjects(std::vector<UiObjectTemplate> uiObjects) {
    ThrowIfInitialized();
    _uiObjects = std::move(uiObjects);
}

void UiObjectProvider::SetUiOverlayObjects(std::vector<UiOverlayObjectTemplate> uiOverlayObjects) {
    ThrowIfInitialized();
    _uiOverlayObjects = std::move(uiOverlayObjects);
}

void UiObjectProvider::AddUiObject(UiObjectTemplate uiObject) {
    ThrowIfInitialized();
    _uiObjects.push_back(std::move(uiObject));
}

void UiObjectProvider::AddUiOverlayObject(UiOverlayObjectTemplate uiOverlayObject) {
    ThrowIfInitialized();
    _uiOverlayObjects.push_back(std::move(uiOverlayObject));
}

// Guards the pointers held by the maps: replacing a vector, or growing it past its capacity, would
// leave them dangling.
void UiObjectProvider::ThrowIfInitialized() const {
    if (_isInitialized) {
        throw std::logic_error("The templates of UiObjectProvider are fixed once it is in use");
    }
}

// Building here reports a duplicate type at injection instead of at the first display.
void UiObjectProvider::OnInjected() {
    Initialize();
}

void UiObjectProvider::Initialize() {
    if (_isInitialized) {
        return;
    }
    // Both maps are built as locals and stored only when complete. If a duplicate throws, the
    // members stay empty and the flag stays false, so the next lookup tries again and throws
    // again.
    std::map<UiElementType, const UiObjectTemplate*> uiObjects;
    for (const UiObjectTemplate& uiObject : _uiObjects) {
        // emplace does not replace an existing key; its second result is false when the type was
        // already there.
        if (!uiObjects.emplace(uiObject.UiElementType, &uiObject).second) {
            throw std::invalid_argument(
                engine::Format("UiElementType `{0}` has more than one template", uiObject.UiElementType));
        }
    }
    std::map<UiOverlayElementType, const UiOverlayObjectTemplate*> overlays;
    for (const UiOverlayObjectTemplate& overlay : _uiOverlayObjects) {
        if (!overlays.emplace(overlay.UiOverlayElementType, &overlay).second) {
            throw std::invalid_argument(engine::Format(
                "UiOverlayElementType `{0}` has more than one template", overlay.UiOverlayElementType));
        }
    }
    _uiObjectsByType = std::move(uiObjects);
    _uiOverlayObjectsByType = std::move(overlays);
    _isInitialized = true;
}

// On success the pointer refers to an element owned by this provider, so callers must not free it
// or keep it beyond the provider's life. On failure it is set to null.
bool UiObjectProvider::TryGetUiObjectPrefab(UiElementType type, const UiObjectTemplate*& prefab) {
    Initialize();
    auto found = _uiObjectsByType.find(type);
    prefab = found != _uiObjectsByType.end() ? found->second : nullptr;
    return prefab != nullptr;
}

bool UiObjectProvider::TryGetUiOverlayObject(UiOverlayElementType type,
                                             const UiOverlayObjectTemplate*& prefab) {
    Initialize();
    auto found = _uiOverlayObjectsByType.find(type);
    prefab = found != _uiOverlayObjectsByType.end() ? found->second : nullptr;
    return prefab != nullptr;
}

} // namespace game
