#pragma once

#include "game/UIControl/UiObjectTemplate.h"

namespace engine::scene {
class TemplateRegistry;
}

namespace scene {

inline constexpr const char* SocialViewTemplateName = "SocialView";
inline constexpr const char* FriendSlotTemplateName = "FriendSlot";

// Registers the social screen's templates:
// - "SocialView": the root view (UiElementType Social, under the main UI root, with the top bar): the
//   title, the label "InviteLink" with the buttons "CopyLinkButton" and "ShareLinkButton", the label
//   "Loading", the list "Friends" and, in debug builds, the labels "SenderId" and "LinkClicked";
// - "FriendSlot": one friend: the label "Name" and the group "Request" with "AcceptButton" and
//   "IgnoreButton".
void RegisterSocialTemplates(engine::scene::TemplateRegistry& registry);

// The social view's entry for the UiObjectProvider of the UI root.
game::UiObjectTemplate SocialUiObjectTemplate();

} // namespace scene
