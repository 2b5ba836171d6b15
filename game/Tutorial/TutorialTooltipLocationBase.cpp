/*
 * Lifts a location's highlighted object above the rest of the UI and later restores it, and passes
 * registrations on to the location registry. Highlighting records what the object had, adds what
 * it lacks and starts a task that applies the sorting over the following frames; stopping cancels
 * that task first and then undoes the changes from the record. The highlighted flag pairs the two
 * calls, so repeated ones do nothing.
 */
#include "game/Tutorial/TutorialTooltipLocationBase.h"

#include "engine/async/Delay.h"
#include "engine/async/Task.h"
#include "engine/di/Container.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Tutorial/TutorialTooltipLocationProvider.h"

namespace game {

namespace {

// Until the canvas holds its override (a new canvas may refuse it in its first frame): override on,
// order 51, one frame. Ends when the canvas is gone or the highlight is stopped.
engine::Task<void> ConfirmCanvasSorting(engine::scene::Handle<engine::ui::Canvas> canvas,
                                        engine::CancellationToken token) {
    // The state is read again after each frame: if the override did not hold, another round sets
    // it; once it reads as on, the loop ends.
    while (canvas.IsAlive() && !canvas->GetOverrideSorting() && !token.IsCancellationRequested()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(TutorialTooltipLocationBase::CanvasSortingOrder);
        co_await engine::NextFrame(token);
    }
}

} // namespace

void TutorialTooltipLocationBase::Inject(engine::di::Injector& injector) {
    // A view built without the tutorial services (a view test's scene) has a location that registers nowhere.
    _tooltipLocationProvider = injector.TryResolve<TutorialTooltipLocationProvider>();
    if (_tooltipLocationProvider) {
        // The raw pointer alone cannot tell that the registry has gone, so its lifetime token is
        // kept beside it.
        _tooltipLocationProviderLifetime = _tooltipLocationProvider->Lifetime();
    }
}

void TutorialTooltipLocationBase::HighlightLocation() {
    engine::scene::GameObject* object = HighlightedObject();
    // A second highlight must not get past here: it would record the lifted state as the previous
    // one.
    if (!object || _isHighlighted) {
        return;
    }
    _isHighlighted = true;
    if (auto* canvas = object->GetComponent<engine::ui::Canvas>()) {
        _canvas = canvas;
        // Recorded before the confirmation starts, because that overwrites both values. A canvas
        // with override off and order 3 gets exactly those back when the highlight stops.
        _previousCanvasOverrideSorting = canvas->GetOverrideSorting();
        _previousCanvasSortingOrder = canvas->GetSortingOrder();
        _canvasAdded = false;
    } else {
        _canvas = &object->AddComponent<engine::ui::Canvas>();
        _previousCanvasOverrideSorting = false;
        _previousCanvasSortingOrder = -1;
        _canvasAdded = true;
    }
    if (auto* raycaster = object->GetComponent<engine::ui::GraphicRaycaster>()) {
        _graphicRaycaster = raycaster;
        _graphicRaycasterExisted = true;
    } else {
        _graphicRaycaster = &object->AddComponent<engine::ui::GraphicRaycaster>();
        _graphicRaycasterExisted = false;
    }
    // Linked to the destroy token, so the task ends on whichever comes first, the end of the
    // highlight or of this location.
    _confirmation = engine::CancellationTokenSource::CreateLinked({GetDestroyCancellationToken()});
    ConfirmCanvasSorting(_canvas, _confirmation->Token()).Forget();
}

void TutorialTooltipLocationBase::StopHighlightingLocation() {
    engine::scene::GameObject* object = HighlightedObject();
    if (!object || !_isHighlighted) {
        return;
    }
    _isHighlighted = false;
    // Cancelled before the restore; a confirmation still running would see the override off and
    // switch it on again.
    if (_confirmation) {
        _confirmation->Cancel();
        _confirmation.reset();
    }
    // Only components that the highlight added are removed, the raycaster before the canvas. Both
    // are reached through handles, as either may have gone in the meantime.
    if (!_graphicRaycasterExisted) {
        if (auto* raycaster = _graphicRaycaster.Get()) {
            raycaster->GetGameObject().RemoveComponent(*raycaster);
        }
    }
    if (auto* canvas = _canvas.Get()) {
        if (_canvasAdded) {
            canvas->GetGameObject().RemoveComponent(*canvas);
        } else {
            canvas->SetOverrideSorting(_previousCanvasOverrideSorting);
            canvas->SetSortingOrder(_previousCanvasSortingOrder);
        }
    }
    _canvas.Reset();
    _graphicRaycaster.Reset();
    _previousCanvasSortingOrder = -1;
    _canvasAdded = false;
    _graphicRaycasterExisted = false;
}

void TutorialTooltipLocationBase::RegisterTooltip(game::TutorialTooltipLocationType type) {
    // An expired token means the pointer dangles, so it must be tested before the call.
    if (_tooltipLocationProvider && !_tooltipLocationProviderLifetime.expired()) {
        _tooltipLocationProvider->RegisterTooltip(*this, type);
    }
}

void TutorialTooltipLocationBase::UnregisterTooltip(game::TutorialTooltipLocationType type) {
    if (_tooltipLocationProvider && !_tooltipLocationProviderLifetime.expired()) {
        _tooltipLocationProvider->UnregisterTooltip(*this, type);
    }
}

void TutorialTooltipLocationBase::OnDestroy() {
    if (_confirmation) {
        _confirmation->Cancel();
    }
}

} // namespace game
