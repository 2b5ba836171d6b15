/*
 * Builds the outfit screen and the row for one item as two templates. BuildView lays out a title,
 * one tab per category, an empty grid and the continue button, then hands all but the title to
 * NpcCustomizationView on the root. No rows are created here: the view gets the name of
 * BuildSelection's template, and the grid as their parent.
 */
#include "scene/NpcCustomization/NpcCustomizationTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Toggle.h"
#include "game/UI/NpcCustomization/CustomizationListCategoryButton.h"
#include "game/UI/NpcCustomization/NpcCustomizationSelectionView.h"
#include "game/UI/NpcCustomization/NpcCustomizationView.h"
#include "scene/UI/UiBuilders.h"
#include "scene/UIControl/RootViews.h"

#include <array>
#include <vector>

namespace scene {
namespace {

using engine::scene::GameObject;
using game::UnlockableCategory;

// A category gets its tab from an entry in the table below, whose stated size has to match. Four
// tabs of 230 with gaps of 10 take 950 of the 960 width, so a fifth needs narrower tabs.
struct Tab {
    const char* Name;
    const char* Caption;
    UnlockableCategory Category;
};

constexpr std::array<Tab, 4> Tabs{{
    {"HatTab", "Hats", UnlockableCategory::Hat},
    {"TopTab", "Tops", UnlockableCategory::Top},
    {"BottomTab", "Bottoms", UnlockableCategory::Bottom},
    {"FullBodyTab", "Full body", UnlockableCategory::FullBody},
}};

void BuildSelection(GameObject& root) {
    AddRect(root, RectPlacement::Centered({960, 160}));
    auto& background = root.AddComponent<engine::ui::Image>();
    auto& button = root.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&background);
    auto& preview = CreateRectChild(root, "Preview", RectPlacement::BottomLeft({20, 20}, {120, 120}))
                        .AddComponent<engine::ui::Image>();
    // Preview, name and ring let pointer hits through to the background image, so a tap on them
    // still reaches the row's button.
    preview.SetRaycastTarget(false);
    // The parts stand side by side without overlap: preview from 20 to 140, name from 170 to 730
    // and ring from 760 to 940, in a row 960 wide.
    auto& name = CreateLabel(root, "Name", "", 40, RectPlacement::BottomLeft({170, 50}, {560, 60}),
                             engine::ui::Label::Alignment::Left);
    name.SetRaycastTarget(false);
    GameObject& ring =
        CreateRectChild(root, "SelectionRing", RectPlacement::BottomLeft({760, 30}, {180, 100}));
    ring.AddComponent<engine::ui::Image>().SetRaycastTarget(false);
    CreateLabel(ring, "Worn", "Worn", 36, RectPlacement::Stretch()).SetRaycastTarget(false);
    // The ring reads as a selected mark that a tap does not change.
    auto& mark = ring.AddComponent<engine::ui::Toggle>();
    // Sets the mark to on without calling its listeners.
    mark.SetIsOnWithoutNotify(true);
    mark.SetInteractable(false);
    root.AddComponent<game::NpcCustomizationSelectionView>().SetParts(&button, &preview, &name, &ring);
}

void BuildView(GameObject& root) {
    AddRootView(root, game::UiElementType::NpcCustomization, game::UiTransitionType::FadeIn);
    CreateLabel(root, "Title", "Outfits", 64, RectPlacement::BottomLeft({60, 1700}, {960, 100}));

    GameObject& tabs = CreateRectChild(root, "Tabs", RectPlacement::BottomLeft({60, 1560}, {960, 110}));
    auto& tabLayout = tabs.AddComponent<engine::ui::HorizontalLayoutGroup>();
    tabLayout.SetSpacing(10.0f);
    std::vector<game::CustomizationListCategoryButton*> tabButtons;
    for (const Tab& tab : Tabs) {
        engine::ui::Button& button =
            CreateButton(tabs, tab.Name, RectPlacement::Centered({230, 110}), tab.Caption);
        GameObject& object = button.GetGameObject();
        auto& select = CreateRectChild(object, "Selected", RectPlacement::BottomLeft({0, 0}, {230, 10}))
                           .AddComponent<engine::ui::Image>();
        select.SetRaycastTarget(false);
        // Null when the button has no child "Label"; SetParts then gets a null caption.
        auto* caption = object.FindChild("Label")
                            ? object.FindChild("Label")->GetComponent<engine::ui::Label>()
                            : nullptr;
        auto& categoryButton = object.AddComponent<game::CustomizationListCategoryButton>();
        categoryButton.SetParts(tab.Category, &button, caption, &select);
        tabButtons.push_back(&categoryButton);
    }

    // Reaches from 300 to 1520 in height, between the continue button, which ends at 240, and the
    // tabs, which begin at 1560.
    GameObject& grid = CreateRectChild(root, "Grid", RectPlacement::BottomLeft({60, 300}, {960, 1220}));
    auto& gridLayout = grid.AddComponent<engine::ui::VerticalLayoutGroup>();
    gridLayout.SetSpacing(20.0f);
    gridLayout.SetChildAlignment(engine::ui::ChildAlignment::UpperCenter);

    // Centred under the grid: 290 plus half of 500 gives 540, as does 60 plus half of 960.
    engine::ui::Button& continueButton =
        CreateButton(root, "ContinueButton", RectPlacement::BottomLeft({290, 100}, {500, 140}), "Continue");

    auto& view = root.AddComponent<game::NpcCustomizationView>();
    view.SetSelectionTemplate(NpcCustomizationSelectionTemplateName);
    view.SetSelectionParent(&grid);
    view.SetCategoryButtons(tabButtons);
    view.SetContinueButton(&continueButton);
}

} // namespace

void RegisterNpcCustomizationTemplates(engine::scene::TemplateRegistry& registry) {
    registry.Register(NpcCustomizationViewTemplateName, &BuildView);
    registry.Register(NpcCustomizationSelectionTemplateName, &BuildSelection);
}

game::UiObjectTemplate NpcCustomizationUiObjectTemplate() {
    return {NpcCustomizationViewTemplateName, game::UiElementType::NpcCustomization,
            game::UiCanvasType::Default};
}

} // namespace scene
