/*
 * Builds the main menu and the settings screen, both laid out on one grid of equal rows counted
 * from the top. The menu's screen buttons come from a fixed table: each entry becomes a button
 * that switches to the named screen kind, and some kinds get a badge or a tutorial location as
 * well. Buttons that need more than a screen switch are bound to methods of the view on the root.
 * Each view is added before its widgets so that clicks can be bound while the buttons are created.
 */
#include "scene/UI/MainMenu/MainMenuTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/Rewards/MainMenuRewardsButton.h"
#include "game/Rewards/MainMenuRewardsIndicator.h"
#include "game/UI/MainMenu/MainMenuView.h"
#include "game/UI/MainMenu/SettingsView.h"
#include "scene/Tutorial/TutorialTemplates.h"
#include "scene/UI/Helpers/UiHelperTemplates.h"
#include "scene/UI/UiBuilders.h"
#include "scene/UIControl/RootViews.h"

namespace scene {

namespace {

constexpr float ButtonWidth = 700;
constexpr float ButtonHeight = 110;
constexpr float RowStep = 135;
constexpr float FirstRowY = 1500;

// Rows count down from 0 at the top, while y grows upwards. Row 0 sits at 1500 and row 2 at 1500 -
// 2 * 135 = 1230; with a height of 110 this leaves 25 between rows. Nothing limits the row number,
// so a long menu runs on downwards.
RectPlacement Row(int row) {
    return RectPlacement::BottomLeft({190, FirstRowY - RowStep * static_cast<float>(row)},
                                     {ButtonWidth, ButtonHeight});
}

void AddRewardsBadge(engine::ui::Button& button) {
    engine::scene::GameObject& object = button.GetGameObject();
    // The badge is centred 20 inside the button's upper right corner and is 50 wide, so it sticks
    // out by 5 on both sides.
    engine::scene::GameObject& badge =
        CreateRectChild(object, "Badge", {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {50, 50}});
    auto& image = badge.AddComponent<engine::ui::Image>();
    image.SetSprite(engine::ui::MakeSprite("reward_badge", {64, 64}));
    image.SetRaycastTarget(false);
    badge.SetActive(false);
    // The indicator goes on the button's object, not on the badge, because the badge starts
    // inactive and is what the indicator is given to control. The rewards component then gets the
    // indicator, so it has to be added after it.
    auto& indicator = object.AddComponent<game::MainMenuRewardsIndicator>();
    indicator.SetIndicator(&badge);
    object.AddComponent<game::MainMenuRewardsButton>().SetIndicator(&indicator);
}

void BuildMainMenuView(engine::scene::GameObject& root) {
    AddRootView(root, game::UiElementType::MainMenu, game::UiTransitionType::FadeIn,
                {game::UiOverlayElementType::TopButtons, game::UiOverlayElementType::Currency});
    auto& view = root.AddComponent<game::MainMenuView>();
    CreateLabel(root, "Title", "Menu", 64, RectPlacement::BottomLeft({60, 1660}, {960, 90}));

    int row = 0;
    // The row counter carries on after the loop: the seven entries take rows 0 to 6, and the
    // Outfits and Decoration buttons follow in rows 7 and 8. A new table entry moves both down by
    // itself.
    for (const MainMenuScreenButton& entry : MainMenuScreenButtons()) {
        engine::ui::Button& button =
            AddSwitchScreenButton(root, entry.Name, entry.KindName, Row(row++), entry.Caption);
        // The extras are chosen by kind name, not by button name or position. Entries can be
        // reordered freely, but a renamed kind must be changed here too or its button loses the
        // extra silently.
        if (entry.KindName == "RewardsGameScreen") {
            AddRewardsBadge(button);
        } else if (entry.KindName == "CaringGameScreen") {
            AddTutorialTooltipLocation(button.GetGameObject(),
                                       game::TutorialTooltipLocationType::CaringMenuButton);
        } else if (entry.KindName == "ShopGameScreen") {
            AddTutorialTooltipLocation(button.GetGameObject(),
                                       game::TutorialTooltipLocationType::ShopMenuButton);
        }
    }
    BindClick(CreateButton(root, "OutfitsButton", Row(row++), "Outfits"), view,
              &game::MainMenuView::PetsOutfitsButtonPressed);
    BindClick(CreateButton(root, "DecorationButton", Row(row++), "Decoration"), view,
              &game::MainMenuView::DecorationButtonPressed);
}

// The background image is the toggle's target and the one that receives presses, so the checkmark
// over it ignores the pointer. SetGraphic links the checkmark to the toggle as the mark of its
// state.
engine::ui::Toggle& CreateToggle(engine::scene::GameObject& parent, std::string name, std::string caption,
                                 const RectPlacement& placement) {
    engine::scene::GameObject& object = CreateRectChild(parent, std::move(name), placement);
    auto& background = object.AddComponent<engine::ui::Image>();
    auto& toggle = object.AddComponent<engine::ui::Toggle>();
    toggle.SetTargetGraphic(&background);
    // Fits a row 110 high: 15 below, 80 for the mark and 15 above. The label starts at 110, 20
    // past the mark, and its width of 590 ends at 700, the row's full width.
    engine::scene::GameObject& check =
        CreateRectChild(object, "Checkmark", RectPlacement::BottomLeft({10, 15}, {80, 80}));
    auto& checkImage = check.AddComponent<engine::ui::Image>();
    checkImage.SetRaycastTarget(false);
    toggle.SetGraphic(&checkImage);
    CreateLabel(object, "Label", std::move(caption), 40, RectPlacement::BottomLeft({110, 0}, {590, 110}),
                engine::ui::Label::Alignment::Left);
    return toggle;
}

void BuildSettingsView(engine::scene::GameObject& root) {
    AddRootView(root, game::UiElementType::Settings, game::UiTransitionType::FadeIn,
                {game::UiOverlayElementType::TopButtons});
    auto& view = root.AddComponent<game::SettingsView>();
    CreateLabel(root, "Title", "Settings", 64, RectPlacement::BottomLeft({60, 1660}, {960, 90}));

    engine::ui::Toggle& sfx = CreateToggle(root, "SfxToggle", "Sound effects", Row(0));
    engine::ui::Toggle& music = CreateToggle(root, "MusicToggle", "Music", Row(1));

    engine::ui::Button& notifications = CreateButton(root, "NotificationsButton", Row(2), "Notifications");
    // Lies inside the button at its right end (560 + 140 = 700). It starts with the off text until
    // the view updates it.
    engine::ui::Label& allowed =
        CreateLabel(notifications.GetGameObject(), "NotificationsAllowed", game::SettingsView::OffText, 40,
                    RectPlacement::BottomLeft({560, 0}, {140, 110}));
    BindClick(notifications, view, &game::SettingsView::ToggleNotifications);

    // The field and its button share one parent, so the view can hide the whole row through a
    // single object. The field covers 0 to 440 and the button 460 to 700.
    engine::scene::GameObject& threshold = CreateRectChild(root, "VoiceThreshold", Row(3));
    engine::ui::InputField& field =
        CreateInputField(threshold, "ThresholdField", RectPlacement::BottomLeft({0, 0}, {440, ButtonHeight}),
                         "Voice threshold");
    BindClick(CreateButton(threshold, "SetThresholdButton",
                           RectPlacement::BottomLeft({460, 0}, {240, ButtonHeight}), "Set"),
              view, &game::SettingsView::SetVoiceThreshold);

    BindClick(CreateButton(root, "MemoriesButton", Row(4), "Memories"), view,
              &game::SettingsView::OpenMemoriesView);
    BindClick(CreateButton(root, "LogoutButton", Row(5), "Log out"), view, &game::SettingsView::Logout);

    // The parts are passed by position and must all exist by now, hence the call at the end. The
    // two toggles have the same type, so swapping them would still compile.
    view.SetParts({&field, &allowed, &threshold, &sfx, &music});
}

} // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<MainMenuScreenButton>& MainMenuScreenButtons() {
    static const std::vector<MainMenuScreenButton> buttons{
        {"ChatButton", "Chat", "AiNpcChatGameScreen"},
        {"CaringButton", "Caring", "CaringGameScreen"},
        {"RewardsButton", "Rewards", "RewardsGameScreen"},
        {"ShopButton", "Shop", "ShopGameScreen"},
        {"InventoryButton", "Inventory", "InventoryGameScreen"},
        {"SocialButton", "Friends", "SocialGameScreen"},
        {"SettingsButton", "Settings", "SettingsGameScreen"},
    };
    return buttons;
}

void RegisterMainMenuTemplates(engine::scene::TemplateRegistry& registry) {
    registry.Register(MainMenuViewTemplateName, &BuildMainMenuView);
    registry.Register(SettingsViewTemplateName, &BuildSettingsView);
}

game::UiObjectTemplate MainMenuUiObjectTemplate() {
    return {MainMenuViewTemplateName, game::UiElementType::MainMenu, game::UiCanvasType::Default};
}

game::UiObjectTemplate SettingsUiObjectTemplate() {
    return {SettingsViewTemplateName, game::UiElementType::Settings, game::UiCanvasType::Default};
}

} // namespace scene
