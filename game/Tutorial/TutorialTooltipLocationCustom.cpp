/*
 * Takes its objects and type from a run-time call instead of authored data, then registers itself
 * through the base class after a frame has passed. The getters return the new values at once; only
 * the registration waits.
 */
#include "game/Tutorial/TutorialTooltipLocationCustom.h"

#include "engine/async/Delay.h"
#include "engine/async/Task.h"

namespace game {

namespace {

engine::Task<void> RegisterNextFrame(engine::scene::Handle<TutorialTooltipLocationCustom> location,
                                     TutorialTooltipLocationType type, engine::CancellationToken token) {
    co_await engine::NextFrame(token);
    // The location may end during the wait, so it is looked up again through its handle instead of
    // being held by pointer across the suspension.
    if (TutorialTooltipLocationCustom* live = location.Get(); live && !live->IsDestroying()) {
        live->RegisterTooltip(type);
    }
}

} // namespace

void TutorialTooltipLocationCustom::SetTooltipDetails(engine::scene::GameObject* tooltipParent,
                                                      engine::scene::GameObject* cursorParent,
                                                      engine::scene::GameObject* highlightedObject,
                                                      game::TutorialTooltipLocationType locationType) {
    _tooltipParent = tooltipParent;
    _cursorParent = cursorParent;
    _highlightedObject = highlightedObject;
    _locationType = locationType;
    RegisterNextFrame(engine::scene::Handle<TutorialTooltipLocationCustom>(this), locationType,
                      GetDestroyCancellationToken())
        .Forget();
}

void TutorialTooltipLocationCustom::OnDestroy() {
    TutorialTooltipLocationBase::OnDestroy();
    // If the frame has not passed yet, this location holds no entry, and another live location's
    // entry of the type stays.
    UnregisterTooltip(_locationType);
}

} // namespace game
