#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/NpcSelection/NpcAttributeInfoScriptableObject.h"

namespace engine::ui {
class GradientEffect;
class Image;
class Label;
} // namespace engine::ui

namespace game {

// One personality-trait badge: icon, text and background gradient.
class NpcAttributeView : public engine::scene::Component {
public:
    // Editor values.
    void SetParts(engine::ui::Image* attributeIcon, engine::ui::GradientEffect* backgroundGradient,
                  engine::ui::Label* attributeText);

    // Icon and text from the asset; the background takes its gradient's colour and alpha keys.
    void SetForAttribute(const NpcAttributeInfoScriptableObject& attribute);

private:
    engine::scene::Handle<engine::ui::Image> _attributeIcon;
    engine::scene::Handle<engine::ui::GradientEffect> _backgroundGradient;
    engine::scene::Handle<engine::ui::Label> _attributeText;
};

} // namespace game
