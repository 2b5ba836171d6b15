#include "scene/Currency/CurrencyOverlayTemplate.h"

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Currency/CurrencyTextDisplay.h"
#include "game/UI/Helpers/SafeArea.h"
#include "game/UIControl/UiOverlayObjectView.h"
#include "scene/UI/UiBuilders.h"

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
    AddRect(root, RectPlacement::Stretch());
    root.AddComponent<engine::ui::Canvas>();
    root.AddComponent<engine::ui::GraphicRaycaster>();
    root.AddComponent<engine::ui::CanvasGroup>();
    auto& overlay = root.AddComponent<game::UiOverlayObjectView>();
    overlay.UiOverlayElementType = game::UiOverlayElementType::Currency;
    overlay.InheritTransitionAnimation = true;

    engine::scene::GameObject& safeArea = CreateRectChild(root, "SafeArea", RectPlacement::Stretch());
    safeArea.AddComponent<game::SafeArea>();
    engine::scene::GameObject& bar =
        CreateRectChild(safeArea, "Bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, BarHeight}});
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
