/*
 * Chooses between no transition and the fade, with fixed numeric values.
 */
#pragma once

namespace game {

enum class UiTransitionType {
    None = 0,
    FadeIn = 1,
};

} // namespace game
