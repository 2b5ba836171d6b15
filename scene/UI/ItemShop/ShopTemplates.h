#pragma once

#include "game/UIControl/UiObjectTemplate.h"

namespace engine::scene {
class TemplateRegistry;
}

namespace scene {

inline constexpr const char* ShopViewTemplateName = "ShopView";
// The ad product's picture.
inline constexpr const char* DiamondsSpriteName = "diamonds_pile";

// The shop screen (with its grid's slot template).
void RegisterShopTemplates(engine::scene::TemplateRegistry& registry);
game::UiObjectTemplate ShopUiObjectTemplate();

} // namespace scene
