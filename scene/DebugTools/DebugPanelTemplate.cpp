/*
 * Builds the debug panel: a toggle button beside a layout that holds the password field, two
 * currency rows, the keyboard height and the animation list. Clicks on the toggle and password
 * buttons go to the DebugComponent on the root, while a row's button goes to that row's own
 * display. The component is added first so that clicks can be bound to it, and receives its parts
 * at the end.
 */
#include "scene/DebugTools/DebugPanelTemplate.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/DebugTools/DebugAddCurrencyDisplay.h"
#include "game/DebugTools/DebugComponent.h"
#include "game/DebugTools/DebugDisplayTouchKeyboardHeight.h"
#include "game/DebugTools/DebugTriggerAnimationsDisplay.h"
#include "scene/UI/UiBuilders.h"

namespace scene {

namespace {

constexpr float MaxAmount = 1000.0f;

// `y` is the row's bottom edge in the layout. Across the 760 width, the slider takes 0 to 360, the
// value 370 to 500 and the button 510 to 760, with gaps of 10.
void BuildAddCurrencyRow(engine::scene::GameObject& layout, const char* name, const char* caption,
                         game::CurrencyType type, float y) {
    engine::scene::GameObject& row =
        CreateRectChild(layout, name, RectPlacement::BottomLeft({20, y}, {760, 90}));
    engine::scene::GameObject& amount =
        CreateRectChild(row, "Amount", RectPlacement::BottomLeft({0, 25}, {360, 40}));
    amount.AddComponent<engine::ui::Image>();
    engine::scene::GameObject& fill = CreateRectChild(amount, "Fill", RectPlacement::Stretch());
    // The fill covers the track, so it must not take raycasts; presses then reach the track
    // object, which carries the slider.
    fill.AddComponent<engine::ui::Image>().SetRaycastTarget(false);
    auto& slider = amount.AddComponent<engine::ui::Slider>();
    slider.SetMaxValue(MaxAmount);
    slider.SetWholeNumbers(true);
    slider.SetFillRect(fill.GetComponent<engine::ui::RectTransform>());
    engine::ui::Label& value =
        CreateLabel(row, "Value", "0", 36, RectPlacement::BottomLeft({370, 0}, {130, 90}));
    engine::ui::Button& add =
        CreateButton(row, "AddButton", RectPlacement::BottomLeft({510, 0}, {250, 90}), caption);
    // A display per row keeps the currency type, slider and value label together, so the button
    // bound below acts on its own row.
    auto& display = row.AddComponent<game::DebugAddCurrencyDisplay>();
    display.SetCurrencyType(type);
    display.SetParts(&slider, &value);
    BindClick(add, display, &game::DebugAddCurrencyDisplay::AddCurrency);
}

void BuildDebugPanel(engine::scene::GameObject& root) {
    AddRect(root, RectPlacement::Stretch());
    auto& debug = root.AddComponent<game::DebugComponent>();
    // A child of the root and not of the layout, so it remains available when the layout is
    // inactive.
    engine::ui::Button& toggle =
        CreateButton(root, "DebugToggleButton", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {50, 50}}, "D");
    BindClick(toggle, debug, &game::DebugComponent::ToggleDebugLayout);

    engine::scene::GameObject& layout =
        CreateRectChild(root, "DebugLayout", RectPlacement::Centered({800, 560}));
    layout.AddComponent<engine::ui::Image>();
    engine::ui::InputField& password =
        CreateInputField(layout, "DebugPasswordField", RectPlacement::BottomLeft({20, 450}, {500, 90}),
                         "Developer password", engine::ui::InputField::ContentType::Password);
    BindClick(CreateButton(layout, "SetDebugPasswordButton", RectPlacement::BottomLeft({530, 450}, {250, 90}),
                           "Set"),
              debug, &game::DebugComponent::SetDebugPassword);
    // Rows are 90 high. With bottom edges at 450, 340, 230 and 120 they stay 20 apart: this one
    // ends at 430, below the password row at 450.
    BuildAddCurrencyRow(layout, "AddCoins", "Add coins", game::CurrencyType::Coins, 340);
    BuildAddCurrencyRow(layout, "AddDiamonds", "Add diamonds", game::CurrencyType::Diamonds, 230);
    engine::ui::Label& height =
        CreateLabel(layout, "KeyboardHeight", "", 36, RectPlacement::BottomLeft({20, 120}, {760, 90}),
                    engine::ui::Label::Alignment::Left);
    // Placed on the label's own object, so the component and the text it is given share one
    // lifetime.
    height.GetGameObject().AddComponent<game::DebugDisplayTouchKeyboardHeight>().SetText(&height);
    engine::scene::GameObject& animations =
        CreateRectChild(layout, "AnimationDropDown", RectPlacement::BottomLeft({20, 20}, {500, 90}));
    animations.AddComponent<engine::ui::Image>();
    auto& dropDown = animations.AddComponent<engine::ui::Dropdown>();
    dropDown.SetCaptionLabel(&CreateLabel(animations, "Caption", "", 36, RectPlacement::Stretch()));
    animations.AddComponent<game::DebugTriggerAnimationsDisplay>().SetDropDown(&dropDown);
    // Comes last because the layout and the password field must both exist.
    debug.SetParts(&layout, &password);
}

} // namespace

void RegisterDebugPanelTemplate(engine::scene::TemplateRegistry& registry) {
    registry.Register(DebugPanelTemplateName, &BuildDebugPanel);
}

} // namespace scene
