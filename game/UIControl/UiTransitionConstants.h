#pragma once

namespace game {

// The fade-and-scale transition of root views and overlays.
struct UiTransitionConstants {
    // Seconds of frame time before a showing fade starts; alpha stays as it is meanwhile.
    static constexpr float FadeInShowDelay = 0.1f;
    // The scale a showing view starts from (and a hiding view ends at), on each axis.
    static constexpr float FadeInStartScale = 0.99f;
    static constexpr float FadeInDuration = 0.25f;
};

} // namespace game
