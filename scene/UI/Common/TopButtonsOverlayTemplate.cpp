/*
 * Builds the top bar with a back and a menu button, gives each its sound, and hands both to the
 * TopButtonsView, which is added last because it takes their addresses.
 */
#include "scene/UI/Common/TopButtonsOverlayTemplate.h"

#include "game/UI/Common/TopButtonsView.h"
#include "scene/Audio/AudioSceneObjects.h"
#include "scene/Tutorial/TutorialTemplates.h"
#include "scene/UI/UiBuilders.h"
#include "scene/UIControl/RootViews.h"

namespace scene {

namespace {

constexpr float BarHeight = 180;
constexpr float ButtonSize = 140;
constexpr float Margin = 30;

} // namespace

void BuildTopButtonsOverlayTemplate(engine::scene::GameObject& root) {
    engine::scene::GameObject& bar =
        AddTopBarOverlay(root, game::UiOverlayElementType::TopButtons, BarHeight);
    // No caption, only an icon. A 140 button centred in the 180 bar leaves 20 above and below.
    auto& back = CreateButton(bar, "BackButton",
                              {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {Margin, 0}, {ButtonSize, ButtonSize}}, {},
                              engine::ui::MakeSprite("icon_back", {128, 128}));
    auto& menu = CreateButton(bar, "MenuButton",
                              {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-Margin, 0}, {ButtonSize, ButtonSize}}, {},
                              engine::ui::MakeSprite("icon_menu", {128, 128}));
    AddButtonSound(back, game::SoundType::WindowClose);
    AddButtonSound(menu, game::SoundType::WindowOpen);
    // No anchor parent is given, so the anchor, "MenuButtonTutorialAnchor", goes into the bar
    // beside the button.
    AddTutorialTooltipLocation(menu.GetGameObject(),
                               game::TutorialTooltipLocationType::NpcContinueFromMessaging);

    auto& view = root.AddComponent<game::TopButtonsView>();
    view.BackButton = &back;
    view.MenuButton = &menu;
}

} // namespace scene
