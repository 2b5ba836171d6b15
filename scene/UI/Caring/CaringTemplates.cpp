/*
 * Builds the caring screen and its reward pop-ups as named templates, each name registered with
 * its build function. The screen's builder adds the CaringView first, then makes the care slots,
 * the food list, the next-care lines and the cure button, and hands the view pointers to these
 * parts at the end. Each slot points back to the view and carries a reward manager that knows its
 * pop-ups only by template name, so those names have to be registered too. The code here only
 * creates, places and wires objects; what happens on a press or a reward is left to the
 * components.
 */
#include "scene/UI/Caring/CaringTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "game/Audio/UIButtonSound.h"
#include "game/UI/Caring/CaringRewardAnimation.h"
#include "game/UI/Caring/CaringRewardManager.h"
#include "game/UI/Caring/CaringSlot.h"
#include "game/UI/Caring/CaringView.h"
#include "game/UI/Caring/Sickness/CureComponent.h"
#include "game/UI/Helpers/PercentageViewSmoothEffect.h"
#include "game/UI/Helpers/SlicedFilledImage.h"
#include "game/UI/Inventory/InventoryListView.h"
#include "game/UI/ItemList/ItemListView.h"
#include "scene/Audio/AudioSceneObjects.h"
#include "scene/Tutorial/TutorialTemplates.h"
#include "scene/UI/Helpers/UiHelperTemplates.h"
#include "scene/UI/ItemList/ItemListTemplates.h"
#include "scene/UI/UiBuilders.h"
#include "scene/UIControl/RootViews.h"
#include "scene/UiFrameTemplates.h"

#include <string>
#include <vector>

namespace scene {

namespace {

constexpr float TextSize = 34.0f;

// Everything that differs between two slots, so that BuildCaringSlot needs no branch per action.
struct SlotSpec {
    game::NpcChecklistAction Action;
    // Becomes the slot object's name, and with it the stem of a tutorial anchor's name:
    // "ExerciseSlot" gives "ExerciseSlotTutorialAnchor".
    const char* Name;
    const char* Caption;
    game::SoundType Sound;
};

// The reward pop-ups differ only in `unit`, which is fixed here; the amount starts empty and its
// label is handed to the CaringRewardAnimation.
void BuildRewardPopUp(engine::scene::GameObject& root, const std::string& unit) {
    AddRect(root, RectPlacement::Centered({260, 70}, {0, 120}));
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    // A pop-up that overlaps a slot must not take the presses meant for the button behind it.
    group.SetBlocksRaycasts(false);
    engine::ui::Label& amount =
        CreateLabel(root, "Amount", "", TextSize, {{0, 0}, {0.5f, 1}, {1, 0.5f}, {0, 0}, {0, 0}},
                    engine::ui::Label::Alignment::Right);
    // The labels meet near the middle: of the 260 width, the amount is right-aligned in the left
    // 130, and the unit starts 10 past the middle and is 130 - 10 = 120 wide. The gap stays 10
    // however many digits the amount has.
    CreateLabel(root, "Unit", unit, TextSize, {{0.5f, 0}, {1, 1}, {0, 0.5f}, {10, 0}, {-10, 0}},
                engine::ui::Label::Alignment::Left);
    auto& animation = root.AddComponent<game::CaringRewardAnimation>();
    animation.SetAmountText(&amount);
    animation.SetCanvasGroup(&group);
    // From 40 below to 40 above, a rise of 80 in all.
    animation.SetStartOffset({0, -40});
    animation.SetEndOffset({0, 40});
    animation.SetDuration(0.5f);
}

// Builds one slot under `row` and returns its component, which the caller collects for the view.
// The children come first because the CaringSlot takes their addresses; the button sound and the
// reward manager come after it because they take the slot's address.
game::CaringSlot& BuildCaringSlot(engine::scene::GameObject& row, game::CaringView& view,
                                  const SlotSpec& spec) {
    engine::scene::GameObject& root = CreateRectChild(row, spec.Name, RectPlacement::Centered({220, 260}));
    engine::ui::Button& button = CreateButton(root, "Button", RectPlacement::Stretch(), spec.Caption);
    engine::scene::GameObject& glow = CreateRectChild(root, "Glow", RectPlacement::Stretch());
    // The glow covers the whole button and is made after it, so it has to let presses through.
    glow.AddComponent<engine::ui::Image>().SetRaycastTarget(false);
    // A strip 10 above the slot's bottom edge: at a slot width of 220 it is 220 - 20 = 200 wide,
    // and the text takes the upper half of its 60 height.
    engine::scene::GameObject& percent =
        CreateRectChild(root, "Percent", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, 60}});
    engine::ui::Label& percentText =
        CreateLabel(percent, "Text", "", TextSize, {{0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    engine::scene::GameObject& bar = root.GetScene().CreateObject("Bar", &percent);
    BuildSmoothedProgressBarTemplate(bar);
    engine::scene::GameObject& checkMark =
        CreateRectChild(root, "CheckMark", RectPlacement::Centered({60, 60}, {70, 90}));
    CreateLabel(checkMark, "Text", "Done", TextSize, RectPlacement::Stretch());
    checkMark.SetActive(false);
    engine::scene::GameObject& overlay = CreateRectChild(root, "Locked", RectPlacement::Stretch());
    auto& overlayImage = overlay.AddComponent<game::SlicedFilledImage>();
    overlayImage.SetFillDirection(game::SlicedFilledImage::FillDirection::Up);
    overlay.SetActive(false);

    auto& slot = root.AddComponent<game::CaringSlot>();
    slot.SetChecklistAction(spec.Action);
    slot.SetButton(&button);
    slot.SetDisabledOverlay(&overlayImage);
    slot.SetPercentText(&percentText);
    // Relies on BuildSmoothedProgressBarTemplate putting this component on the bar object itself,
    // not on a child.
    slot.SetOutput(bar.GetComponent<game::PercentageViewSmoothEffect>());
    slot.SetSelectedGlowDisplay(&glow);
    slot.SetPercentDisplay(&percent);
    slot.SetCheckMarkDisplay(&checkMark);
    slot.SetCaringView(&view);
    AddButtonSound(button, spec.Sound).SetCaringSlot(&slot);

    engine::scene::GameObject& rewards = CreateRectChild(root, "Rewards", RectPlacement::Stretch());
    auto& manager = rewards.AddComponent<game::CaringRewardManager>();
    manager.SetCaringSlot(&slot);
    manager.SetCoinPopUp(CaringCoinPopUpTemplateName);
    manager.SetExperiencePointsPopUp(CaringExperiencePopUpTemplateName);
    manager.SetMultiplierPopUp(CaringMultiplierPopUpTemplateName);
    return slot;
}

void BuildCaringView(engine::scene::GameObject& root) {
    AddRootView(root, game::UiElementType::Caring, game::UiTransitionType::FadeIn,
                {game::UiOverlayElementType::TopButtons});
    // Added before the slots because each of them is given its address; its own setters wait until
    // the parts exist.
    auto& view = root.AddComponent<game::CaringView>();

    engine::scene::GameObject& row =
        CreateRectChild(root, "Slots", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 220}, {-60, 280}});
    // Four slots of 220 and three gaps of 20 need 4 * 220 + 3 * 20 = 940 across.
    row.AddComponent<engine::ui::HorizontalLayoutGroup>().SetSpacing(20.0f);
    // The order here is both the order of the slots in the row and the order of the list given to
    // the view.
    const SlotSpec specs[] = {
        {game::NpcChecklistAction::Feed, "FeedSlot", "Feed", game::SoundType::Eating},
        {game::NpcChecklistAction::Exercise, "ExerciseSlot", "Exercise", game::SoundType::Exercising},
        {game::NpcChecklistAction::Pet, "PetSlot", "Pet", game::SoundType::Petting},
        {game::NpcChecklistAction::Clean, "CleanSlot", "Clean", game::SoundType::Cleaning},
    };
    std::vector<game::CaringSlot*> slots;
    for (const SlotSpec& spec : specs) {
        slots.push_back(&BuildCaringSlot(row, view, spec));
        if (spec.Action == game::NpcChecklistAction::Exercise) {
            engine::scene::GameObject& slot = slots.back()->GetGameObject();
            // The slot is its own anchor's parent: placed in the row, the anchor would be laid out
            // as one more item beside the slots.
            AddTutorialTooltipLocation(slot, game::TutorialTooltipLocationType::CaringSlot, &slot);
        }
    }
    // Where the tutorial's tips about the room show: above the slots.
    engine::scene::GameObject& roomTip =
        CreateRectChild(root, "RoomTip", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 520}, {700, 10}});
    // The row spans 220 to 500 above the bottom edge, so this thin strip at 520 sits 20 above it.
    AddTutorialTooltipLocation(roomTip, game::TutorialTooltipLocationType::CaringRoom);

    engine::scene::GameObject& food =
        CreateRectChild(root, "FoodList", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 560}, {-60, 420}});
    food.AddComponent<engine::ui::Image>();
    game::ItemListView& list =
        BuildItemListView(food, "Items", RectPlacement::Stretch(),
                          {{game::ShopProductType::Item, game::ItemType::Food, "Food"}});
    auto& source = food.AddComponent<game::InventoryListView>();
    source.SetItemListView(&list);
    // Repeats the page name passed to BuildItemListView above; change both together.
    source.SetDefaultPage("Food");
    food.SetActive(false);

    engine::scene::GameObject& nextCare =
        CreateRectChild(root, "NextCareTime", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -240}, {0, 70}});
    engine::ui::Label& nextCareText = CreateLabel(nextCare, "Text", "", TextSize, RectPlacement::Stretch());
    nextCare.SetActive(false);
    // Uses the same rectangle as NextCareTime, so only one of the two may be active at a time;
    // this one is active at the start.
    engine::scene::GameObject& notReady =
        CreateRectChild(root, "NextCareTimeDisabled", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -240}, {0, 70}});
    CreateLabel(notReady, "Text", "Fill every bar to finish today's care", TextSize,
                RectPlacement::Stretch());

    // The lines above end 240 + 70 = 310 below the top edge, so at 330 the button clears them by
    // 20.
    engine::scene::GameObject& cure =
        CreateRectChild(root, "Cure", {{1, 1}, {1, 1}, {1, 1}, {-40, -330}, {220, 100}});
    engine::ui::Button& cureButton = CreateButton(cure, "CureButton", RectPlacement::Stretch(), "Cure");
    auto& cureComponent = cure.AddComponent<game::CureComponent>();
    cureComponent.SetCure(CureItemId);
    cureComponent.SetCureButton(&cureButton);
    cureComponent.SetErrorPopUp(ErrorPopUpTemplateName);
    cureComponent.SetHeader("The cure did not work");
    cureComponent.SetDescription("Your companion is still unwell. Try again?");
    cure.SetActive(false);

    view.SetCaringSlots(slots);
    view.SetItemListView(&list);
    view.SetInventoryView(&food);
    view.SetNextCareTime(&nextCare);
    view.SetNextCareTimeDisabled(&notReady);
    view.SetNextCareTimeText(&nextCareText);
    view.SetPrefix("Next care in");
    view.SetCureComponent(&cureComponent);
}

} // namespace

// The item list templates are registered on demand, so it does not matter whether another screen
// did it before. The check looks at one name and takes it to stand for the whole set.
void RegisterCaringTemplates(engine::scene::TemplateRegistry& registry) {
    if (!registry.Contains(ItemListSlotTemplateName)) { // the shop and inventory screens share it
        RegisterItemListTemplates(registry);
    }
    registry.Register(CaringViewTemplateName, &BuildCaringView);
    registry.Register(CaringCoinPopUpTemplateName,
                      [](engine::scene::GameObject& root) { BuildRewardPopUp(root, "coins"); });
    registry.Register(CaringExperiencePopUpTemplateName,
                      [](engine::scene::GameObject& root) { BuildRewardPopUp(root, "friendship"); });
    registry.Register(CaringMultiplierPopUpTemplateName,
                      [](engine::scene::GameObject& root) { BuildRewardPopUp(root, "x bonus"); });
}

// The element type must be the one BuildCaringView passes to AddRootView.
game::UiObjectTemplate CaringUiObjectTemplate() {
    return {CaringViewTemplateName, game::UiElementType::Caring, game::UiCanvasType::Default};
}

} // namespace scene
