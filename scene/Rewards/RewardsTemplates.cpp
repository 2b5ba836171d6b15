/*
 * Builds the rewards screen from content records. LoadRewardContent reads the records,
 * RegisterRewardsTemplates moves them into the view's builder, and BuildRewardsView later lays out
 * the tabs, pages and buttons around them. The seven daily slots are built in place through
 * BuildSlot, while level slots and reward lines are handed over as template names, so the view
 * relies on the two other templates registered beside it. Components receive their parts through
 * setters once those parts exist, and the pointers lead to objects under the same root.
 */
#include "scene/Rewards/RewardsTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/Rewards/BaseRewardSlot.h"
#include "game/Rewards/DailyRewards/DailyRewardsComponent.h"
#include "game/Rewards/DailyRewards/DailyRewardsSlot.h"
#include "game/Rewards/LevelRewards/LevelRewardSlot.h"
#include "game/Rewards/LevelRewards/LevelRewardsComponent.h"
#include "game/Rewards/RewardDisplay.h"
#include "game/UI/Helpers/UIScaleComponent.h"
#include "game/UI/Rewards/RewardsView.h"
#include "scene/ContentRecords.h"
#include "scene/UI/UiBuilders.h"
#include "scene/UIControl/RootViews.h"
#include "scene/UiFrameTemplates.h"

#include <string>
#include <utility>

namespace scene {

namespace {

constexpr const char* ClaimErrorHeader = "Something went wrong";
constexpr const char* ClaimErrorDescription = "Your reward could not be claimed. Please try again.";
// Both pages take this width too, so a slot spans its page exactly; changing it moves the pages'
// right edge but not the backdrops', which have their own numbers.
constexpr float SlotWidth = 960;
constexpr float SlotHeight = 170;
// Passed to SetTabColors in this order, enabled first; both have the same type, so a swap would
// still compile.
const glm::vec4 EnabledTabColor{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 DisabledTabColor{0.55f, 0.55f, 0.6f, 1.0f};

// The icon covers x 0 to 70 and the amount 80 to 220, which together fill the 220 units of the
// root. The amount starts empty, and RewardDisplay gets pointers to both parts.
void BuildRewardDisplay(engine::scene::GameObject& root) {
    AddRect(root, RectPlacement::BottomLeft({0, 0}, {220, 70}));
    auto& icon = CreateRectChild(root, "Icon", RectPlacement::BottomLeft({0, 0}, {70, 70}))
                     .AddComponent<engine::ui::Image>();
    icon.SetRaycastTarget(false);
    auto& amount = CreateLabel(root, "Amount", "", 40, RectPlacement::BottomLeft({80, 0}, {140, 70}),
                               engine::ui::Label::Alignment::Left);
    root.AddComponent<game::RewardDisplay>().SetParts(&icon, &amount);
}

// A label filling an overlay of the slot.
engine::scene::GameObject& AddOverlay(engine::scene::GameObject& slot, std::string name, std::string text) {
    // Every overlay takes the same rectangle, x 660 to 940 of the 960 wide slot, clear of the
    // rewards row that ends at 630. Overlays shown together would therefore cover one another.
    engine::scene::GameObject& overlay =
        CreateRectChild(slot, std::move(name), RectPlacement::BottomLeft({660, 30}, {280, 110}));
    // An empty text makes no label: the unlocked overlay holds the claim button instead, which
    // brings its own caption.
    if (!text.empty()) {
        CreateLabel(overlay, "Label", std::move(text), 36, RectPlacement::Stretch());
    }
    return overlay;
}

// The parts every slot has, on `root`, with the slot component `slot`.
void BuildSlot(engine::scene::GameObject& root, game::BaseRewardSlot& slot, std::string prefix) {
    // The slot's rectangle is added here, so callers pass an object without one, as BuildDailyPage
    // does with a plain CreateObject.
    AddRect(root, RectPlacement::BottomLeft({0, 0}, {SlotWidth, SlotHeight}));
    root.AddComponent<engine::ui::Image>().SetRaycastTarget(false);
    auto& counter = CreateLabel(root, "Counter", "", 44, RectPlacement::BottomLeft({30, 90}, {400, 60}),
                                engine::ui::Label::Alignment::Left);
    engine::scene::GameObject& rewards =
        CreateRectChild(root, "Rewards", RectPlacement::BottomLeft({30, 15}, {600, 70}));
    // With both child controls off, the group only positions the reward lines and leaves them the
    // 220 by 70 from BuildRewardDisplay. Two lines with the spacing take 220 + 20 + 220 = 460 of
    // the 600 units.
    auto& lines = rewards.AddComponent<engine::ui::HorizontalLayoutGroup>();
    lines.SetSpacing(20.0f);
    lines.SetChildControlWidth(false);
    lines.SetChildControlHeight(false);

    engine::scene::GameObject& locked = AddOverlay(root, "LockedOverlay", "Locked");
    engine::scene::GameObject& unlocked = AddOverlay(root, "UnlockedOverlay", "");
    engine::ui::Button& claim = CreateButton(unlocked, "ClaimButton", RectPlacement::Stretch(), "Claim");
    // Bound through the base class, so the same line serves daily and level slots.
    BindClick(claim, slot, &game::BaseRewardSlot::Claim);
    engine::scene::GameObject& claimed = AddOverlay(root, "ClaimedOverlay", "Claimed");
    engine::scene::GameObject& loading = AddOverlay(root, "Loading", "Claiming...");

    // The parts are matched by position, and the first four are all plain objects: a changed order
    // would compile and show the wrong overlay for a state.
    slot.SetParts({&locked, &unlocked, &claimed, &loading, &claim, &counter, &rewards});
    slot.SetPrefix(std::move(prefix));
    slot.SetRewardDisplay(RewardDisplayTemplateName);
    slot.SetErrorPopUp(ErrorPopUpTemplateName, ClaimErrorHeader, ClaimErrorDescription);
}

// The component comes first because BuildSlot needs it as an argument; the glow is the one part
// that daily slots lack.
void BuildLevelRewardSlot(engine::scene::GameObject& root) {
    auto& slot = root.AddComponent<game::LevelRewardSlot>();
    BuildSlot(root, slot, "Level");
    engine::scene::GameObject& glow = CreateRectChild(root, "UnlockedGlow", RectPlacement::Stretch());
    auto& glowImage = glow.AddComponent<engine::ui::Image>();
    glowImage.SetSprite(engine::ui::MakeSprite("reward_glow", {128, 128}));
    glowImage.SetRaycastTarget(false);
    // Created after the other parts, the glow would draw over them; as first sibling it lies
    // behind the texts and overlays.
    glow.SetAsFirstSibling();
    slot.SetUnlockedGlowEffect(&glow);
}

// Reaches 20 units past the page on each side: x 40 to 1040 around 60 to 1020, and y 160 to 1540
// around 180 to 1520. Move both pages and this rectangle together.
engine::scene::GameObject& AddBackdrop(engine::scene::GameObject& panel, std::string name) {
    engine::scene::GameObject& backdrop =
        CreateRectChild(panel, std::move(name), RectPlacement::BottomLeft({40, 160}, {1000, 1380}));
    auto& image = backdrop.AddComponent<engine::ui::Image>();
    image.SetSprite(engine::ui::MakeSprite("rewards_backdrop", {256, 256}, {32, 32, 32, 32}));
    image.SetRaycastTarget(false);
    return backdrop;
}

engine::scene::GameObject& BuildLevelsPage(engine::scene::GameObject& panel, const RewardContent& content) {
    engine::scene::GameObject& page =
        CreateRectChild(panel, "LevelsPage", RectPlacement::BottomLeft({60, 180}, {SlotWidth, 1340}));
    auto& scroll = page.AddComponent<engine::ui::ScrollRect>();
    engine::scene::GameObject& viewport = CreateRectChild(page, "Viewport", RectPlacement::Stretch());
    // Anchored across the viewport's top edge with its pivot there and no height of its own, so
    // the content grows downwards as the fitter sets its height. Ten slots give 10 * 170 + 9 * 20
    // = 1880, of which the 1340 high page shows a part at a time.
    engine::scene::GameObject& slots =
        CreateRectChild(viewport, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto& layout = slots.AddComponent<engine::ui::VerticalLayoutGroup>();
    layout.SetSpacing(20.0f);
    // The slots keep the height BuildSlot gave them, and spare room is not shared out among them.
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandHeight(false);
    slots.AddComponent<engine::ui::ContentSizeFitter>().SetVerticalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    scroll.SetViewport(viewport.GetComponent<engine::ui::RectTransform>());
    scroll.SetContent(slots.GetComponent<engine::ui::RectTransform>());

    auto& levels = slots.AddComponent<game::LevelRewardsComponent>();
    levels.SetRewardCollection(content.LevelRewardCollection);
    levels.SetIconDatabase(content.IconDatabase);
    levels.SetScrollView(&scroll);
    // No slot is made here: the component gets the template's name and the collection to make them
    // from.
    levels.SetLevelRewardSlotPrefab(LevelRewardSlotTemplateName);
    return page;
}

// Needs no scroll view, as seven slots take 7 * 170 + 6 * 20 = 1310 of the 1340 units. A taller
// slot or wider spacing has only 30 units to spare.
engine::scene::GameObject& BuildDailyPage(engine::scene::GameObject& panel, const RewardContent& content) {
    engine::scene::GameObject& page =
        CreateRectChild(panel, "DailyPage", RectPlacement::BottomLeft({60, 180}, {SlotWidth, 1340}));
    auto& layout = page.AddComponent<engine::ui::VerticalLayoutGroup>();
    layout.SetSpacing(20.0f);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandHeight(false);
    std::vector<game::BaseRewardSlot*> slots;
    for (int day = 1; day <= game::DailyRewardsComponent::DaysInWeek; ++day) {
        engine::scene::GameObject& object = page.GetScene().CreateObject("Day" + std::to_string(day), &page);
        auto& slot = object.AddComponent<game::DailyRewardsSlot>();
        BuildSlot(object, slot, "Day");
        // Filled in day order, so index 0 is "Day1".
        slots.push_back(&slot);
    }
    auto& daily = page.AddComponent<game::DailyRewardsComponent>();
    daily.SetRewardSlots(slots);
    daily.SetRewardCollections(content.DailyRewardCollections);
    daily.SetIconDatabase(content.IconDatabase);
    return page;
}

void BuildRewardsView(engine::scene::GameObject& root, const RewardContent& content) {
    AddRootView(root, game::UiElementType::Rewards, game::UiTransitionType::FadeIn,
                {game::UiOverlayElementType::TopButtons, game::UiOverlayElementType::Currency});
    auto& scale = root.AddComponent<game::UIScaleComponent>();
    engine::scene::GameObject& panel = CreateRectChild(root, "Panel", RectPlacement::Stretch());
    CreateLabel(panel, "Title", "Rewards", 64, RectPlacement::BottomLeft({60, 1660}, {960, 90}));

    engine::ui::Button& levelsTab =
        CreateButton(panel, "LevelsTab", RectPlacement::BottomLeft({60, 1550}, {460, 90}), "Levels");
    engine::ui::Button& dailyTab =
        CreateButton(panel, "DailyTab", RectPlacement::BottomLeft({560, 1550}, {460, 90}), "Daily");
    // The backdrops are created before the pages, which makes them earlier siblings that draw
    // behind the slots.
    engine::scene::GameObject& levelsBackdrop = AddBackdrop(panel, "LevelsBackdrop");
    engine::scene::GameObject& dailyBackdrop = AddBackdrop(panel, "DailyBackdrop");
    engine::scene::GameObject& levelsPage = BuildLevelsPage(panel, content);
    engine::scene::GameObject& dailyPage = BuildDailyPage(panel, content);
    // The screen opens on the daily page. A page and its backdrop are separate siblings, so both
    // have to be switched.
    levelsPage.SetActive(false);
    levelsBackdrop.SetActive(false);
    engine::ui::Button& close =
        CreateButton(panel, "CloseButton", RectPlacement::BottomLeft({390, 40}, {300, 100}), "Close");

    auto& view = root.AddComponent<game::RewardsView>();
    // Positional again, with four objects of one type in front. The tab captions are looked up
    // under the name "Label" that CreateButton gives its text, and the result is used at once, so
    // that name has to stay.
    view.SetParts({&levelsPage, &levelsBackdrop, &dailyPage, &dailyBackdrop,
                   levelsTab.GetGameObject().FindChild("Label")->GetComponent<engine::ui::Label>(),
                   dailyTab.GetGameObject().FindChild("Label")->GetComponent<engine::ui::Label>(), &panel,
                   &scale});
    view.SetTabColors(EnabledTabColor, DisabledTabColor);
    BindClick(levelsTab, view, &game::RewardsView::ShowLevelRewards);
    BindClick(dailyTab, view, &game::RewardsView::ShowDailyRewards);
    BindClick(close, view, &game::RewardsView::ClosedPressed);
}

} // namespace

// The list lives for the whole run, so the returned reference stays valid. Its order is the order
// of the weeks.
const std::vector<std::string>& DailyRewardCollectionAddresses() {
    static const std::vector<std::string> addresses{"rewards/daily_week1.json", "rewards/daily_week2.json"};
    return addresses;
}

// If one read throws, the caller gets nothing, since the partly filled content is a local.
RewardContent LoadRewardContent(const std::filesystem::path& contentRoot) {
    RewardContent content;
    content.DailyRewardCollections =
        ReadContentRecords<game::RewardCollection>(contentRoot, DailyRewardCollectionAddresses());
    content.LevelRewardCollection =
        ReadContentRecord<game::RewardCollection>(contentRoot, LevelRewardCollectionAddress);
    content.IconDatabase = ReadContentRecord<game::IconDatabase>(contentRoot, RewardIconsAddress);
    return content;
}

// The view's builder owns the content after the move, and each view built from it shares the same
// records through the shared pointers.
void RegisterRewardsTemplates(engine::scene::TemplateRegistry& registry, RewardContent content) {
    registry.Register(RewardDisplayTemplateName, &BuildRewardDisplay);
    registry.Register(LevelRewardSlotTemplateName, &BuildLevelRewardSlot);
    registry.Register(
        RewardsViewTemplateName,
        [content = std::move(content)](engine::scene::GameObject& root) { BuildRewardsView(root, content); });
}

// The type Rewards is also given to AddRootView in BuildRewardsView; keep the two the same.
game::UiObjectTemplate RewardsUiObjectTemplate() {
    return {RewardsViewTemplateName, game::UiElementType::Rewards, game::UiCanvasType::Default};
}

} // namespace scene
