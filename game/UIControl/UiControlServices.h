#pragma once

#include "engine/scene/Handle.h"
#include "game/UIControl/UiElementType.h"
#include "game/UIControl/UiObjectViewArgs.h"
#include "game/UIControl/UiOverlayElementType.h"
#include "game/UIControl/UiTransitionType.h"

#include <map>

namespace engine::di {
class Container;
class Injector;
} // namespace engine::di

namespace game {

class UiObjectCameraCanvasRootProvider;
class UiObjectProvider;
class UiObjectRootProvider;
class UiObjectView;
class UiOverlayObjectView;

// Displays one root view at a time, with the overlays it lists. Views and overlays are built from their
// templates through the container on first use and kept.
//
// Switching views: the old view hides and loses input, the overlays that differ between the two lists
// hide or show (one both list is left alone), then the new view shows at sorting order 0 (overlays at
// 1) and takes input. A transition plays only when both views ask for one. A ScreenSpaceMainCamera
// view fades the main UI root out and makes it click-through; a Default view restores it.
//
// Errors: a type without a template throws std::invalid_argument "Could not create UiElementType `X`";
// a template whose root has no view logs "Could not find UiObjectView `X`" and shows nothing.
class UiControlServices {
public:
    void Inject(engine::di::Injector& injector);

    void DisplayRootUi(UiElementType type);
    void DisplayRootUi(const UiObjectViewArgs& args);
    // Gets or creates the overlay, shows it at `sortingOrder` and enables its input.
    void ShowUiOverlayObjectView(UiOverlayElementType type, int sortingOrder, UiTransitionType transition);
    // Gets or creates the overlay, hides it and disables its input.
    void HideUiOverlayObjectView(UiOverlayElementType type, UiTransitionType transition);

    // The view displayed now, or nullptr before the first display.
    UiObjectView* GetDisplayedRootView() const { return _displayedRootView.Get(); }

private:
    UiObjectView* GetOrCreateView(UiElementType type);
    UiOverlayObjectView* GetOrCreateOverlay(UiOverlayElementType type);
    void RefreshOverlays(UiObjectView* previous, UiObjectView* next, UiTransitionType hiding,
                         UiTransitionType showing);

    engine::di::Container* _container = nullptr;
    UiObjectRootProvider* _uiObjectRootProvider = nullptr;
    UiObjectCameraCanvasRootProvider* _uiObjectCameraCanvasRootProvider = nullptr;
    UiObjectProvider* _uiObjectProvider = nullptr;
    std::map<UiElementType, engine::scene::Handle<UiObjectView>> _cachedUiObjects;
    std::map<UiOverlayElementType, engine::scene::Handle<UiOverlayObjectView>> _cachedUiOverlayObjects;
    engine::scene::Handle<UiObjectView> _displayedRootView;
};

} // namespace game
