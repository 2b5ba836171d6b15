/*
 * Builds a top bar with two balances, each an icon beside a count, and gives both count labels to
 * a CurrencyTextDisplay on the root. The registration and the overlay entry use the same name
 * constant, which is what links the entry to this builder.
 */
#include "scene/Currency/CurrencyOverlayTemplate.h"

#include "engine/scene/TemplateRegistry.h"
#include "game/Currency/CurrencyTextDisplay.h"
#include "scene/UI/UiBuilders.h"
#include "scene/UIControl/RootViews.h"

#include <string>

namespace scene {

namespace {

constexpr float BarHeight = 180;
constexpr float IconSize = 70;
constexpr float CountWidth = 200;
constexpr float FontSize = 44;

// An icon and its count, centred at `x` from the bar's centre; answers the count's label.
engine::ui::Label& BuildBalance(engine::scene::GameObject& bar, std::string name, float x, std::string icon) {
    engine::scene::GameObject& balance = CreateRectChild(
        bar, std::move(name), RectPlacement::Centered({IconSize + CountWidth, IconSize}, {x, 0}));
    // The icon is pinned to the left edge and the count to the right. Their widths, 70 and 200,
    // add up to the 270 of the parent, so they meet without overlapping.
    engine::scene::GameObject& iconObject =
        CreateRectChild(balance, "Icon", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {IconSize, IconSize}});
    iconObject.AddComponent<engine::ui::Image>().SetSprite(
        engine::ui::MakeSprite(std::move(icon), {128, 128}));
    return CreateLabel(balance, "Count", "0", FontSize,
                       {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {CountWidth, IconSize}},
                       engine::ui::Label::Alignment::Left);
}

} // namespace

void BuildCurrencyOverlayTemplate(engine::scene::GameObject& root) {
    engine::scene::GameObject& bar = AddTopBarOverlay(root, game::UiOverlayElementType::Currency, BarHeight);
    // At 270 wide, the coins span -295 to -25 and the diamonds 25 to 295, leaving a gap of 50
    // around the centre.
    engine::ui::Label& coins = BuildBalance(bar, "Coins", -160, "icon_coin");
    engine::ui::Label& diamonds = BuildBalance(bar, "Diamonds", 160, "icon_diamond");
    root.AddComponent<game::CurrencyTextDisplay>().SetLabels(&coins, &diamonds);
}

void RegisterCurrencyOverlayTemplate(engine::scene::TemplateRegistry& registry) {
    registry.Register(CurrencyOverlayTemplateName, &BuildCurrencyOverlayTemplate);
}

game::UiOverlayObjectTemplate CurrencyOverlayObjectTemplate() {
    return {CurrencyOverlayTemplateName, game::UiOverlayElementType::Currency};
}

} // namespace scene
