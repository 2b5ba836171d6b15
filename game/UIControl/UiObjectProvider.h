#pragma once

#include "engine/scene/Component.h"
#include "game/UIControl/UiObjectTemplate.h"
#include "game/UIControl/UiOverlayObjectTemplate.h"

#include <map>
#include <vector>

namespace game {

// The templates of the root views and overlays, keyed by their own types. The maps are built once, when
// the provider is injected or at the first lookup, whichever comes first; a type listed twice is a
// configuration fault (std::invalid_argument naming the type).
class UiObjectProvider : public engine::scene::Component {
public:
    // Editor values; set before the maps are built.
    void SetUiObjects(std::vector<UiObjectTemplate> uiObjects);
    void SetUiOverlayObjects(std::vector<UiOverlayObjectTemplate> uiOverlayObjects);
    void AddUiObject(UiObjectTemplate uiObject);
    void AddUiOverlayObject(UiOverlayObjectTemplate uiOverlayObject);
    const std::vector<UiObjectTemplate>& GetUiObjects() const { return _uiObjects; }
    const std::vector<UiOverlayObjectTemplate>& GetUiOverlayObjects() const { return _uiOverlayObjects; }

    bool TryGetUiObjectPrefab(UiElementType type, const UiObjectTemplate*& prefab);
    bool TryGetUiOverlayObject(UiOverlayElementType type, const UiOverlayObjectTemplate*& prefab);

    void OnInjected() override;

private:
    void Initialize();
    void ThrowIfInitialized() const;

    std::vector<UiObjectTemplate> _uiObjects;
    std::vector<UiOverlayObjectTemplate> _uiOverlayObjects;
    std::map<UiElementType, const UiObjectTemplate*> _uiObjectsByType;
    std::map<UiOverlayElementType, const UiOverlayObjectTemplate*> _uiOverlayObjectsByType;
    bool _isInitialized = false;
};

} // namespace game
