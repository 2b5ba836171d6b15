/*
 * Changes the room's scenery type, either at once or after the cover has faded in, and raises an
 * event for listeners such as the component that builds the scenery. One flag marks a switch in
 * progress, and one queued type, shared by overlapping requests, holds what it will load.
 */
#include "game/WorldVisuals/Scenery/SceneryLoader.h"

#include "engine/async/Delay.h"
#include "game/UI/Transition/UiSceneryTransitionView.h"
#include "game/UI/Transition/UiSceneryTransitionViewProvider.h"

namespace game {

SceneryLoader::SceneryLoader(UiSceneryTransitionViewProvider& uiSceneryTransitionViewProvider)
    : _uiSceneryTransitionViewProvider(uiSceneryTransitionViewProvider) {}

engine::Task<void> SceneryLoader::LoadScenery(SceneryType sceneryType) {
    if (_isTransitioning) {
        _queuedSceneryType = sceneryType;
        co_return;
    }
    if (sceneryType == _loadedSceneryType) {
        co_return;
    }
    _queuedSceneryType = sceneryType;
    _isTransitioning = true;
    try {
        UiSceneryTransitionView& cover = _uiSceneryTransitionViewProvider.GetUiSceneryTransitionView();
        cover.PlayTransitionAnimation();
        // Until the cover is opaque.
        co_await engine::Delay(cover.TransitionFadeAnimationDuration());
    } catch (...) {
        // No switch is under way any more: later requests switch again.
        _isTransitioning = false;
        _queuedSceneryType = SceneryType::None;
        throw;
    }
    // Both fields are reset before the event, so a handler may ask for another switch. The type is
    // read only now: Kitchen followed by Bathroom during the fade loads Bathroom, and a return to
    // the loaded type raises nothing.
    const SceneryType queued = _queuedSceneryType;
    _isTransitioning = false;
    _queuedSceneryType = SceneryType::None;
    LoadSceneryImmediate(queued);
}

void SceneryLoader::LoadSceneryImmediate(SceneryType sceneryType) {
    if (sceneryType == _loadedSceneryType) {
        return;
    }
    _loadedSceneryType = sceneryType;
    _sceneryChangedEvent.Raise(this);
}

} // namespace game
