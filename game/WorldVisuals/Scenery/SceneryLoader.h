#pragma once

#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "game/WorldVisuals/Scenery/SceneryType.h"

namespace game {

class UiSceneryTransitionViewProvider;

// Which scenery the room shows, and the switch behind the full-screen scenery cover. A request made while
// a switch is under way replaces the type that switch loads (the last one wins); the switch itself takes
// one fade of the cover.
class SceneryLoader {
public:
    explicit SceneryLoader(UiSceneryTransitionViewProvider& uiSceneryTransitionViewProvider);

    SceneryType LoadedSceneryType() const { return _loadedSceneryType; }
    bool IsTransitioning() const { return _isTransitioning; }

    // Asks for a switch with the cover. Ends at once when a switch is under way (the type is queued) or
    // the type is the loaded one; otherwise after the cover's fade-in, with the new type loaded. Fails
    // when the scene holds no cover view, leaving the loader idle.
    engine::Task<void> LoadScenery(SceneryType sceneryType);
    // Nothing when the type is the loaded one; otherwise loads it and raises SceneryChangedEvent.
    void LoadSceneryImmediate(SceneryType sceneryType);

    // Once per completed switch.
    engine::Event<engine::EmptyArgs, SceneryLoader>& SceneryChangedEvent() { return _sceneryChangedEvent; }

private:
    UiSceneryTransitionViewProvider& _uiSceneryTransitionViewProvider;
    SceneryType _loadedSceneryType = SceneryType::Default;
    bool _isTransitioning = false;
    SceneryType _queuedSceneryType = SceneryType::None;
    engine::Event<engine::EmptyArgs, SceneryLoader> _sceneryChangedEvent;
};

} // namespace game
