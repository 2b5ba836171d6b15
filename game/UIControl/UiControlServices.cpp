/*
 * Switches the displayed root view and keeps the overlays in step with it. A display request looks
 * the view up in a cache or instantiates its template, settles which transitions play, hides the
 * old view, refreshes the overlays and then shows the new one. Root views and overlays have
 * separate caches of handles, and the handle to the displayed view is what the next request treats
 * as the old view. Inject has to run before any display call, because the methods use the resolved
 * pointers without checking them.
 */
#include "game/UIControl/UiControlServices.h"

#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/UIControl/UiObjectCameraCanvasRootProvider.h"
#include "game/UIControl/UiObjectProvider.h"
#include "game/UIControl/UiObjectRootProvider.h"
#include "game/UIControl/UiObjectView.h"
#include "game/UIControl/UiOverlayObjectView.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace game {

namespace {

// Both orders are handed to the canvases when they are shown; the higher one places overlays in
// front of the root view.
constexpr int RootViewSortingOrder = 0;
constexpr int OverlaySortingOrder = 1;

bool Contains(const std::vector<UiOverlayElementType>& list, UiOverlayElementType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

// The entries of `list` that `other` does not hold, each once, in list order.
std::vector<UiOverlayElementType> Difference(const std::vector<UiOverlayElementType>& list,
                                             const std::vector<UiOverlayElementType>& other) {
    std::vector<UiOverlayElementType> result;
    for (UiOverlayElementType type : list) {
        // The second test drops repeats within the list itself: {TopButtons, TopButtons, Currency}
        // against {Currency} gives {TopButtons}, so an overlay listed twice is still shown or
        // hidden once.
        if (!Contains(other, type) && !Contains(result, type)) {
            result.push_back(type);
        }
    }
    return result;
}

} // namespace

void UiControlServices::Inject(engine::di::Injector& injector) {
    // Only the address is kept, so the container must outlive this object.
    _container = &injector.GetContainer();
    _uiObjectRootProvider = injector.Resolve<UiObjectRootProvider>();
    _uiObjectCameraCanvasRootProvider = injector.Resolve<UiObjectCameraCanvasRootProvider>();
    _uiObjectProvider = injector.Resolve<UiObjectProvider>();
}

UiObjectView* UiControlServices::GetOrCreateView(UiElementType type) {
    auto cached = _cachedUiObjects.find(type);
    // An entry whose handle no longer yields a view counts as a miss; the view is then built again
    // and the entry overwritten.
    if (cached != _cachedUiObjects.end() && cached->second) {
        return cached->second.Get();
    }
    const UiObjectTemplate* prefab = nullptr;
    if (!_uiObjectProvider->TryGetUiObjectPrefab(type, prefab)) {
        throw std::invalid_argument(engine::Format("Could not create UiElementType `{0}`", type));
    }
    // The parent is needed before the view exists, so the canvas type comes from the template.
    // DisplayRootUi later reads the view's own UiCanvasType, so the two must agree: a view created
    // under the main root but marked ScreenSpaceMainCamera would be faded out together with that
    // root.
    engine::ui::RectTransform& parent = prefab->UiCanvasType == UiCanvasType::ScreenSpaceMainCamera
                                            ? _uiObjectCameraCanvasRootProvider->GetCameraCanvasRoot()
                                            : _uiObjectRootProvider->GetRootTransform();
    engine::scene::GameObject& created =
        _container->InstantiateTemplate(prefab->TemplateName, &parent.GetGameObject());
    UiObjectView* view = created.GetComponent<UiObjectView>();
    if (!view) {
        // The instance is useless without its view component. Nothing is cached, so the next
        // request instantiates the template again.
        created.GetScene().Destroy(created);
        return nullptr;
    }
    _cachedUiObjects[type] = view;
    return view;
}

// Works like GetOrCreateView with its own cache, but the parent is the overlay root for every
// overlay, and a missing component is logged here because the callers silently skip a null result.
UiOverlayObjectView* UiControlServices::GetOrCreateOverlay(UiOverlayElementType type) {
    auto cached = _cachedUiOverlayObjects.find(type);
    if (cached != _cachedUiOverlayObjects.end() && cached->second) {
        return cached->second.Get();
    }
    const UiOverlayObjectTemplate* prefab = nullptr;
    if (!_uiObjectProvider->TryGetUiOverlayObject(type, prefab)) {
        throw std::invalid_argument(engine::Format("Could not create UiElementType `{0}`", type));
    }
    engine::scene::GameObject& created = _container->InstantiateTemplate(
        prefab->TemplateName, &_uiObjectRootProvider->GetOverlayRootTransform().GetGameObject());
    UiOverlayObjectView* overlay = created.GetComponent<UiOverlayObjectView>();
    if (!overlay) {
        engine::Log::Error("Could not find UiObjectView `{0}`", type);
        created.GetScene().Destroy(created);
        return nullptr;
    }
    _cachedUiOverlayObjects[type] = overlay;
    return overlay;
}

void UiControlServices::DisplayRootUi(UiElementType type) {
    DisplayRootUi(UiObjectViewArgs(type));
}

void UiControlServices::DisplayRootUi(const UiObjectViewArgs& args) {
    // Resolved before anything is hidden, so the exception for an unknown type leaves the current
    // view on display.
    UiObjectView* next = GetOrCreateView(args.UiElementType);
    UiObjectView* previous = _displayedRootView.Get();

    UiTransitionType hiding = UiTransitionType::None;
    UiTransitionType showing = UiTransitionType::None;
    // Each view plays its own transition type, but both stay None on the first display or when
    // either view has None. For example, an animated view replacing one with None appears at once.
    if (previous && next && next->UiTransitionType != UiTransitionType::None) {
        hiding = previous->UiTransitionType;
        showing = hiding != UiTransitionType::None ? next->UiTransitionType : UiTransitionType::None;
    }

    // Hiding comes before showing so that displaying the current view again ends with it visible:
    // Show cancels the fade-out that Hide has just started.
    if (previous) {
        previous->Hide(hiding);
        previous->SetInteractable(false);
    }
    RefreshOverlays(previous, next, hiding, showing);

    // By now the old view and its overlays are hidden, so a failed creation leaves no root view
    // displayed.
    if (!next) {
        _displayedRootView.Reset();
        engine::Log::Error("Could not find UiObjectView `{0}`", args.UiElementType);
        return;
    }
    // Set before Show raises UiShownEvent, so a handler asking for the displayed view gets the new
    // one.
    _displayedRootView = next;
    next->Show(RootViewSortingOrder, args, showing);
    next->SetInteractable(true);
    engine::ui::CanvasGroup& rootGroup = _uiObjectRootProvider->GetRootCanvasGroup();
    const bool onMainRoot = next->UiCanvasType == UiCanvasType::Default;
    rootGroup.SetAlpha(onMainRoot ? 1.0f : 0.0f);
    rootGroup.SetInteractable(onMainRoot);
    rootGroup.SetBlocksRaycasts(onMainRoot);
}

// Compares only the two views' lists. Going from {StateHeader, Currency} to {Currency, TopButtons}
// hides StateHeader, shows TopButtons and does not touch Currency, which therefore does not
// flicker or restart a fade.
void UiControlServices::RefreshOverlays(UiObjectView* previous, UiObjectView* next, UiTransitionType hiding,
                                        UiTransitionType showing) {
    // A named empty list lets the references below bind directly to a view's own list or to this
    // one, without a copy.
    static const std::vector<UiOverlayElementType> none;
    const std::vector<UiOverlayElementType>& previousList = previous ? previous->ActiveUiOverlays : none;
    const std::vector<UiOverlayElementType>& nextList = next ? next->ActiveUiOverlays : none;
    // With one view missing its side is empty: all of the other's overlays hide or show.
    const std::vector<UiOverlayElementType> toHide = Difference(previousList, nextList);
    const std::vector<UiOverlayElementType> toShow = Difference(nextList, previousList);
    for (UiOverlayElementType type : toHide) {
        HideUiOverlayObjectView(type, hiding);
    }
    for (UiOverlayElementType type : toShow) {
        ShowUiOverlayObjectView(type, OverlaySortingOrder, showing);
    }
}

// Nothing records the call: an overlay shown directly stays up across changes between views that
// do not list it.
void UiControlServices::ShowUiOverlayObjectView(UiOverlayElementType type, int sortingOrder,
                                                UiTransitionType transition) {
    if (UiOverlayObjectView* overlay = GetOrCreateOverlay(type)) {
        overlay->Show(sortingOrder, transition);
        overlay->SetInteractable(true);
    }
}

void UiControlServices::HideUiOverlayObjectView(UiOverlayElementType type, UiTransitionType transition) {
    if (UiOverlayObjectView* overlay = GetOrCreateOverlay(type)) {
        overlay->Hide(transition);
        overlay->SetInteractable(false);
    }
}

} // namespace game
