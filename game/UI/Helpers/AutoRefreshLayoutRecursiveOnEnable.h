#pragma once

#include "engine/scene/Component.h"

namespace game {

// Rebuilds the layout of its object (see LayoutHelper) each time it is enabled.
class AutoRefreshLayoutRecursiveOnEnable : public engine::scene::Component {
public:
    void OnEnable() override;
};

} // namespace game
