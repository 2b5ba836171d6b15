/*
 * Builds the screen for choosing a friend, along with the small templates for its requirement rows
 * and attribute badges. NpcSelectView on the root handles browsing, continuing and the unlock
 * button, and a separate RequirementsComponent runs the panel that asks for the unlock. Rows and
 * badges are not created here: their parents are empty layout groups, and the components get
 * template names to fill them from. Those templates must be registered before the views need them.
 */
#include "scene/UI/NpcSelection/NpcSelectTemplates.h"

#include "engine/scene/Scene.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "game/UI/NpcSelection/NpcAttributeView.h"
#include "game/UI/NpcSelection/NpcPersonalityInfoView.h"
#include "game/UI/NpcSelection/NpcSelectView.h"
#include "game/UI/NpcSelection/RequirementsComponent.h"
#include "game/UI/NpcSelection/RequirementsSlot.h"
#include "scene/UI/UiBuilders.h"
#include "scene/UIControl/RootViews.h"
#include "scene/UiFrameTemplates.h"

namespace scene {

namespace {

using engine::scene::GameObject;

void BuildRequirementsSlot(GameObject& root) {
    AddRect(root, RectPlacement::Centered({500, 90}));
    GameObject& icon = CreateRectChild(root, "Icon", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {80, 80}});
    auto& image = icon.AddComponent<engine::ui::Image>();
    // The text is 100 narrower than the slot and shifted right by 50, so in a slot 500 wide it
    // covers 100 to 500. The icon takes 0 to 80, which leaves a gap of 20.
    engine::ui::Label& text =
        CreateLabel(root, "Text", "", 44, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-100, 0}});
    root.AddComponent<game::RequirementsSlot>().SetParts(&text, &image);
}

void BuildNpcAttributeBadge(GameObject& root) {
    AddRect(root, RectPlacement::Centered({260, 80}));
    root.AddComponent<engine::ui::Image>();
    auto& gradient = root.AddComponent<engine::ui::GradientEffect>();
    GameObject& icon = CreateRectChild(root, "Icon", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {60, 60}});
    auto& image = icon.AddComponent<engine::ui::Image>();
    // In the 260 wide badge the icon ends at 70. The text is 180 wide with its centre at 130 + 35
    // = 165, so it runs from 75 to 255.
    engine::ui::Label& text =
        CreateLabel(root, "Text", "", 36, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {35, 0}, {-80, 0}});
    root.AddComponent<game::NpcAttributeView>().SetParts(&image, &gradient, &text);
}

game::NpcPersonalityInfoView& BuildPersonalityInfo(GameObject& root) {
    GameObject& info =
        CreateRectChild(root, "PersonalityInfo", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 620}, {-80, 420}});
    engine::ui::Label& name =
        CreateLabel(info, "NpcName", "", 64, RectPlacement::Centered({900, 90}, {0, 150}));
    engine::ui::Label& description =
        CreateLabel(info, "NpcDescription", "", 36, RectPlacement::Centered({900, 150}, {0, 30}));
    // Three badges 260 wide with 16 between them take 812 of the 900; a fourth would need 1088.
    GameObject& badges = CreateRectChild(info, "Attributes", RectPlacement::Centered({900, 90}, {0, -120}));
    badges.AddComponent<engine::ui::HorizontalLayoutGroup>().SetSpacing(16);
    auto& view = info.AddComponent<game::NpcPersonalityInfoView>();
    view.SetParts(&name, &description, &badges, NpcAttributeBadgeTemplateName);
    return view;
}

game::RequirementsComponent& BuildRequirementsPanel(GameObject& root) {
    GameObject& panel = CreateRectChild(root, "RequirementsPanel", RectPlacement::Stretch());
    panel.AddComponent<engine::ui::Image>();
    CreateLabel(panel, "Header", "Unlock this friend", 56, RectPlacement::Centered({900, 100}, {0, 420}));
    // Three slots 90 high with 12 between them take 294 of the 300 available.
    GameObject& rows = CreateRectChild(panel, "Requirements", RectPlacement::Centered({600, 300}, {0, 180}));
    rows.AddComponent<engine::ui::VerticalLayoutGroup>().SetSpacing(12);
    auto& requirements = panel.AddComponent<game::RequirementsComponent>();
    auto& unlock =
        CreateButton(panel, "UnlockNpcButton", RectPlacement::Centered({500, 130}, {0, -120}), "Unlock");
    BindClick(unlock, requirements, &game::RequirementsComponent::Unlock);
    auto& close =
        CreateButton(panel, "ClosePanelButton", RectPlacement::Centered({500, 110}, {0, -280}), "Not now");
    BindClick(close, requirements, &game::RequirementsComponent::Close);
    // Created after the buttons and stretched over the whole panel, so that it covers them while
    // an unlock is under way. It starts hidden and the requirements component gets it to show.
    GameObject& waiting = CreateRectChild(panel, "WaitingForResponse", RectPlacement::Stretch());
    waiting.AddComponent<engine::ui::Image>();
    CreateLabel(waiting, "Text", "Unlocking...", 48, RectPlacement::Centered({800, 100}));
    waiting.SetActive(false);

    requirements.SetRequirementsSlotTemplate(RequirementsSlotTemplateName);
    requirements.SetRequirementsLayout(&rows);
    requirements.SetIconDatabase(game::IconDatabase{"icon_coin", "icon_diamond"});
    requirements.SetWaitingForResponseView(&waiting);
    requirements.SetErrorPopUpTemplate(ErrorPopUpTemplateName);
    // The texts go by position: a title and a body for too small a balance, then a title and a
    // body for other failures.
    requirements.SetErrorTexts({
        "Not enough coins or diamonds",
        "Earn a few more to unlock this friend.",
        "Unlock failed",
        "Something went wrong. Please try again.",
    });
    // Hidden only after it is wired. The select view receives the component and opens the panel
    // through it.
    panel.SetActive(false);
    return requirements;
}

} // namespace

void BuildNpcSelectViewTemplate(GameObject& root) {
    // The only root view among these screens without a fade-in.
    AddRootView(root, game::UiElementType::NpcSelect, game::UiTransitionType::None,
                {game::UiOverlayElementType::TopButtons, game::UiOverlayElementType::Currency});
    auto& view = root.AddComponent<game::NpcSelectView>();
    BuildPersonalityInfo(root);

    auto& previous =
        CreateButton(root, "PreviousNpcButton", RectPlacement::Centered({140, 140}, {-440, 0}), "<");
    BindClick(previous, view, &game::NpcSelectView::PreviousPressed);
    auto& next = CreateButton(root, "NextNpcButton", RectPlacement::Centered({140, 140}, {440, 0}), ">");
    BindClick(next, view, &game::NpcSelectView::NextPressed);

    // Both groups use this placement and lie on top of each other, as they are alternatives for
    // the same spot. Neither is hidden here; the view gets both through SetOverlays.
    const RectPlacement groupPlacement{{0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {0, 300}};
    GameObject& unlocked = CreateRectChild(root, "UnlockedGroup", groupPlacement);
    engine::ui::Label& selectLabel =
        CreateLabel(unlocked, "SelectLabel", "", 52, RectPlacement::Centered({900, 90}, {0, 90}));
    auto& continueButton =
        CreateButton(unlocked, "ContinueButton", RectPlacement::Centered({600, 140}, {0, -60}), "Continue");
    BindClick(continueButton, view, &game::NpcSelectView::ContinuePressed);

    GameObject& locked = CreateRectChild(root, "LockedGroup", groupPlacement);
    engine::ui::Label& unlockLabel =
        CreateLabel(locked, "UnlockLabel", "", 52, RectPlacement::Centered({900, 90}, {0, 90}));
    auto& unlockButton =
        CreateButton(locked, "UnlockButton", RectPlacement::Centered({600, 140}, {0, -60}), "Unlock");
    // This button belongs to the select view, unlike the one with the same caption in the
    // requirements panel, which calls RequirementsComponent::Unlock.
    BindClick(unlockButton, view, &game::NpcSelectView::UnlockedPressed);

    game::RequirementsComponent& requirements = BuildRequirementsPanel(root);

    // Comes after the requirements panel so that the message appears above it. The view gets the
    // canvas group instead of the object, which lets it change the opacity of everything inside at
    // once.
    GameObject& animation = CreateRectChild(root, "PurchaseAnimation", RectPlacement::Stretch());
    auto& group = animation.AddComponent<engine::ui::CanvasGroup>();
    CreateLabel(animation, "Text", "New friend unlocked!", 64, RectPlacement::Centered({900, 120}, {0, 200}));
    animation.SetActive(false);

    // The locked group comes before the unlocked one here, and the labels below follow the same
    // order. Both arguments have the same type in each call, so a swap would compile and show the
    // wrong group or text.
    view.SetOverlays(&locked, &unlocked, &requirements);
    view.SetLabels(&unlockLabel, &selectLabel);
    view.SetPurchaseAnimation(&group);
    view.SetUnlockButton(&unlockButton);
    view.SetNpcOrder({"npc_pebble", "npc_bramble", "npc_wisp"});
}

// Registers the two templates that the components above refer to by name. The names are the same
// constants passed to SetParts and SetRequirementsSlotTemplate, which keeps both sides in step.
void RegisterNpcSelectTemplates(engine::scene::TemplateRegistry& registry) {
    registry.Register(RequirementsSlotTemplateName, &BuildRequirementsSlot);
    registry.Register(NpcAttributeBadgeTemplateName, &BuildNpcAttributeBadge);
}

} // namespace scene
