#pragma once

#include "game/UIControl/UiObjectTemplate.h"

#include <string>
#include <vector>

namespace engine::scene {
class TemplateRegistry;
}

namespace scene {

inline constexpr const char* AiNpcChatViewTemplateName = "AiNpcChatView";
inline constexpr const char* AiNpcChatMessageTemplateName = "AiNpcChatMessage";
inline constexpr const char* VoiceNoteBarTemplateName = "VoiceNoteBar";
// A gift bubble of the transcript: the item's icon ("Icon").
inline constexpr const char* AiNpcChatGiftMessageTemplateName = "AiNpcChatGiftMessage";

// The quick replies of the chat, in button order.
std::vector<std::string> AiNpcChatQuickReplies();

// Registers the chat's templates:
// - "AiNpcChatView": the chat's root view (UiElementType Chat, under the main UI root, with the top bar):
//   "FriendshipLevel" (the level label), "Transcript" (a scroll view whose "Viewport/Content" holds the
//   bubbles), "Options" (the toggle "QuickReplies" and the panel "QuickReplyPanel" with "Reply1".."Reply3")
//   and "Footer" (the multi-line field "Input" with its placeholder, the button "Activities", the voice
//   note's button "Microphone" with its background "MicBack", and the recording panel "VoiceNote" with
//   "Waveform", "ClockBox/Clock", "Spinner" and the button "Discard").
// - "AiNpcChatMessage": one speech bubble: "TextContainer" with the backgrounds, the read-only field "Text",
//   the button "Retry" and the feedback row "Feedback" ("ThumbsUp", "ThumbsDown", "Edit", "Confirm" and the
//   label "Edited"), beside "EmptySpace".
// - "VoiceNoteBar": one bar of the voice note's waveform.
// - Gifting: the chat view's "GiftButton" (with its mark "Open") and, in "Options", "GiftPanel" (the held
//   gifts "Items", the button "SendGift", the shop offer "ShopRedirect/ShopButton"); "AiNpcChatGiftMessage",
//   a gift bubble with its "Icon". The item grid's slot template comes with them.
void RegisterAiNpcChatTemplates(engine::scene::TemplateRegistry& registry);

// The chat's entry for the UiObjectProvider of the UI root.
game::UiObjectTemplate AiNpcChatUiObjectTemplate();

} // namespace scene
