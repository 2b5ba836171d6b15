#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

#include <memory>

namespace engine::scene {
class GameObject;
}
namespace engine::ui {
class CanvasGroup;
}

namespace game {

// The fade-and-scale transition of one root view or overlay; at most one runs at a time.
//
// Showing: after UiTransitionConstants::FadeInShowDelay of frame time (alpha untouched meanwhile), the
// object's local scale goes from FadeInStartScale to 1 and the group's alpha from 0 to 1, linearly over
// FadeInDuration, one step per frame; hiding goes the other way without the delay. When it ends the
// object is set active (showing) or inactive (hiding). A cancelled transition stops at once and leaves
// scale and alpha where they are. Destroying the transition cancels it.
class UiObjectTransition {
public:
    UiObjectTransition() = default;
    ~UiObjectTransition();
    UiObjectTransition(const UiObjectTransition&) = delete;
    UiObjectTransition& operator=(const UiObjectTransition&) = delete;

    // Cancels the running transition, if any, then starts a new one (not awaited). Both objects must
    // outlive the transition.
    void Start(engine::scene::GameObject& object, engine::ui::CanvasGroup& group, bool show);
    // Cancels the running transition, if any.
    void Cancel();
    bool IsRunning() const { return _source != nullptr; }

private:
    engine::Task<void> Run(engine::scene::GameObject& object, engine::ui::CanvasGroup& group, bool show,
                           engine::CancellationToken token);

    std::unique_ptr<engine::CancellationTokenSource> _source;
};

} // namespace game
