/*
 * Builds the friends screen and the row for one friend, and registers both under their template
 * names. The screen holds no rows of its own: its view receives the row template's name together
 * with the list object, whose vertical layout group stacks whatever is placed in it. In both
 * builders the labels and buttons are made first, then the component is added, given its parts and
 * bound to the clicks.
 */
#include "scene/UI/Social/SocialTemplates.h"

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/LayoutGroup.h"
#include "game/UI/Social/FriendSlot.h"
#include "game/UI/Social/SocialView.h"
#include "scene/UI/UiBuilders.h"
#include "scene/UIControl/RootViews.h"

namespace scene {

namespace {

using engine::scene::GameObject;

RectPlacement Row(float y, glm::vec2 size) {
    return RectPlacement::Centered(size, {0, y});
}

void BuildFriendSlot(GameObject& root) {
    AddRect(root, RectPlacement::Centered({960, 140}));
    auto& name = CreateLabel(root, "Name", "", 44, RectPlacement::BottomLeft({20, 40}, {500, 60}),
                             engine::ui::Label::Alignment::Left);
    // Both buttons sit under one object so that the slot can show or hide them together through
    // the single pointer it gets in SetParts. Inside the 400 wide group, Accept covers x 0 to 190
    // and Ignore 210 to 400.
    GameObject& request = CreateRectChild(root, "Request", RectPlacement::BottomLeft({540, 20}, {400, 100}));
    auto& accept =
        CreateButton(request, "AcceptButton", RectPlacement::BottomLeft({0, 0}, {190, 100}), "Accept");
    auto& ignore =
        CreateButton(request, "IgnoreButton", RectPlacement::BottomLeft({210, 0}, {190, 100}), "Ignore");
    auto& slot = root.AddComponent<game::FriendSlot>();
    slot.SetParts(&name, &request);
    BindClick(accept, slot, &game::FriendSlot::Accept);
    BindClick(ignore, slot, &game::FriendSlot::Ignore);
}

void BuildSocialView(GameObject& root) {
    AddRootView(root, game::UiElementType::Social, game::UiTransitionType::None,
                {game::UiOverlayElementType::TopButtons});
    CreateLabel(root, "Title", "Friends", 64, Row(700, {960, 120}));
    auto& link = CreateLabel(root, "InviteLink", "", 32, Row(560, {960, 80}));
    auto& copy =
        CreateButton(root, "CopyLinkButton", RectPlacement::Centered({460, 110}, {-250, 440}), "Copy link");
    auto& share =
        CreateButton(root, "ShareLinkButton", RectPlacement::Centered({460, 110}, {250, 440}), "Share link");
    auto& loading = CreateLabel(root, "Loading", "Loading friends...", 40, Row(300, {960, 80}));
    // The list is 900 tall around y -200, so it covers -650 to 250: just below the loading label,
    // which ends at 260, and above the sender label, which starts at -695.
    GameObject& friends = CreateRectChild(root, "Friends", Row(-200, {960, 900}));
    auto& layout = friends.AddComponent<engine::ui::VerticalLayoutGroup>();
    layout.SetSpacing(20.0f);
    layout.SetChildAlignment(engine::ui::ChildAlignment::UpperCenter);
    auto& senderId = CreateLabel(root, "SenderId", "", 28, Row(-720, {960, 50}));
    auto& linkClicked = CreateLabel(root, "LinkClicked", "", 28, Row(-780, {960, 50}));

    auto& view = root.AddComponent<game::SocialView>();
    // The loading text goes in as its whole object, while the other labels go in as label
    // components.
    view.SetParts(
        {FriendSlotTemplateName, &friends, &loading.GetGameObject(), &link, &senderId, &linkClicked});
    BindClick(copy, view, &game::SocialView::CopyLink);
    BindClick(share, view, &game::SocialView::ShareLink);
}

} // namespace

void RegisterSocialTemplates(engine::scene::TemplateRegistry& registry) {
    registry.Register(SocialViewTemplateName, &BuildSocialView);
    registry.Register(FriendSlotTemplateName, &BuildFriendSlot);
}

game::UiObjectTemplate SocialUiObjectTemplate() {
    return {SocialViewTemplateName, game::UiElementType::Social, game::UiCanvasType::Default};
}

} // namespace scene
