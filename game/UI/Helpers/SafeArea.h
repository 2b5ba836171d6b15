#pragma once

#include "engine/scene/Component.h"

namespace game {

// Fits its own rectangle to the screen's safe area when it wakes (first injection or enabling): the
// anchors become the safe area in fractions of the screen.
class SafeArea : public engine::scene::Component {
public:
    void OnInjected() override;
    void OnEnable() override;

    // Sets the anchors now.
    void Apply();

private:
    bool _applied = false;
};

} // namespace game
