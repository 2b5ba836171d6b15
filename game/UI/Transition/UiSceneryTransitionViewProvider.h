#pragma once

#include "engine/scene/Handle.h"

namespace game {

class UiSceneryTransitionView;

// Makes the scene's one scenery cover reachable from services. The view registers itself when injected.
class UiSceneryTransitionViewProvider {
public:
    void RegisterUiSceneryTransitionView(UiSceneryTransitionView& view);
    // The registered view. Throws std::logic_error when none is registered (or it is gone): the scene
    // must hold one cover view.
    UiSceneryTransitionView& GetUiSceneryTransitionView() const;
    bool HasUiSceneryTransitionView() const { return _uiSceneryTransitionView.IsAlive(); }

private:
    engine::scene::Handle<UiSceneryTransitionView> _uiSceneryTransitionView;
};

} // namespace game
