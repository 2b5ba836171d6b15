/*
 * Builds small reusable UI pieces by attaching components to objects and linking them to each
 * other by pointer. The two template builders fill a root object handed to them, while
 * AddSwitchScreenButton creates a new child under a parent and returns its button so that the
 * caller can decorate it further. A component has to exist before its address is passed on, so the
 * order inside each builder follows those links.
 */
#include "scene/UI/Helpers/UiHelperTemplates.h"

#include "engine/ui/Slider.h"
#include "game/UI/Helpers/OpenDiamondsShopScreen.h"
#include "game/UI/Helpers/PercentageViewSmoothEffect.h"
#include "game/UI/Helpers/SwitchScreenButtonView.h"

namespace scene {

void BuildOpenDiamondsShopButtonTemplate(engine::scene::GameObject& root) {
    AddRect(root, RectPlacement::Centered({140, 140}));
    auto& image = root.AddComponent<engine::ui::Image>();
    image.SetSprite(engine::ui::MakeSprite("icon_diamond", {128, 128}));
    auto& button = root.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&image);
    root.AddComponent<game::OpenDiamondsShopScreen>().SetButton(&button);
}

void BuildSmoothedProgressBarTemplate(engine::scene::GameObject& root) {
    AddRect(root, RectPlacement::Centered({600, 40}));
    auto& background = root.AddComponent<engine::ui::Image>();
    background.SetSprite(engine::ui::MakeSprite("bar_background", {64, 32}, {16, 16, 16, 16}));
    // The bar only displays a value, so both of its images ignore the pointer and the slider is
    // made non-interactable.
    background.SetRaycastTarget(false);
    engine::scene::GameObject& fillArea = CreateRectChild(root, "FillArea", RectPlacement::Stretch());
    engine::scene::GameObject& fill = CreateRectChild(fillArea, "Fill", RectPlacement::Stretch());
    auto& fillImage = fill.AddComponent<engine::ui::Image>();
    fillImage.SetSprite(engine::ui::MakeSprite("bar_fill", {64, 32}, {16, 16, 16, 16}));
    fillImage.SetRaycastTarget(false);
    auto& slider = root.AddComponent<engine::ui::Slider>();
    slider.SetInteractable(false);
    slider.SetFillRect(fill.GetComponent<engine::ui::RectTransform>());
    root.AddComponent<game::PercentageViewSmoothEffect>();
}

engine::ui::Button& AddSwitchScreenButton(engine::scene::GameObject& parent, std::string name,
                                          std::string kindName, const RectPlacement& placement,
                                          std::string caption, engine::ui::SpriteHandle sprite) {
    engine::ui::Button& button =
        CreateButton(parent, std::move(name), placement, std::move(caption), std::move(sprite));
    // The view sits on the button's own object and gets the screen kind as a string, so a misspelt
    // kind name still compiles.
    button.GetGameObject().AddComponent<game::SwitchScreenButtonView>().SetTypeReference(std::move(kindName));
    return button;
}

} // namespace scene
