#include "scene/UI/Common/TopButtonsOverlayTemplate.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/UI/Common/TopButtonsView.h"
#include "game/UI/Helpers/SafeArea.h"
#include "game/UIControl/UiOverlayObjectView.h"
#include "scene/Audio/AudioSceneObjects.h"
#include "scene/UI/UiBuilders.h"

namespace scene {

namespace {

constexpr float BarHeight = 180;
constexpr float ButtonSize = 140;
constexpr float Margin = 30;

} // namespace

void BuildTopButtonsOverlayTemplate(engine::scene::GameObject& root) {
    AddRect(root, RectPlacement::Stretch());
    root.AddComponent<engine::ui::Canvas>();
    root.AddComponent<engine::ui::GraphicRaycaster>();
    root.AddComponent<engine::ui::CanvasGroup>();
    auto& overlay = root.AddComponent<game::UiOverlayObjectView>();
    overlay.UiOverlayElementType = game::UiOverlayElementType::TopButtons;
    overlay.InheritTransitionAnimation = true;

    engine::scene::GameObject& safeArea = CreateRectChild(root, "SafeArea", RectPlacement::Stretch());
    safeArea.AddComponent<game::SafeArea>();
    engine::scene::GameObject& bar =
        CreateRectChild(safeArea, "Bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, BarHeight}});
    auto& back = CreateButton(bar, "BackButton",
                              {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {Margin, 0}, {ButtonSize, ButtonSize}}, {},
                              engine::ui::MakeSprite("icon_back", {128, 128}));
    auto& menu = CreateButton(bar, "MenuButton",
                              {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-Margin, 0}, {ButtonSize, ButtonSize}}, {},
                              engine::ui::MakeSprite("icon_menu", {128, 128}));
    AddButtonSound(back, game::SoundType::WindowClose);
    AddButtonSound(menu, game::SoundType::WindowOpen);

    auto& view = root.AddComponent<game::TopButtonsView>();
    view.BackButton = &back;
    view.MenuButton = &menu;
}

} // namespace scene
