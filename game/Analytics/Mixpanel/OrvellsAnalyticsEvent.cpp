/*
 * Holds the text under which each fixed event is sent. MixpanelSdkImplementation uses it for
 * events tracked by enum value, and MixpanelEventHandler calls it directly when an event also
 * needs properties.
 */
#include "game/Analytics/Mixpanel/OrvellsAnalyticsEvent.h"

namespace game {

// The views point at string literals, so they stay valid for the whole run and callers may keep
// them. The texts act as keys in the analytics data: changing one starts a new event there and
// separates it from what was collected under the former name.
std::string_view ToName(OrvellsAnalyticsEvent value) {
    // There is no default case, which lets a compiler warn when an enumerator is added without a
    // name here.
    switch (value) {
    // Tracked by MixpanelSdkImplementation::Initialize one frame after it sets up the client.
    case OrvellsAnalyticsEvent::MixpanelSDKInitialized:
        return "MixpanelSDKInitialized";
    case OrvellsAnalyticsEvent::GuestLoginClicked:
        return "GuestLoginClicked";
    case OrvellsAnalyticsEvent::GuestLoginSuccessful:
        return "GuestLoginSuccessful";
    case OrvellsAnalyticsEvent::GuestLoginFailed:
        return "GuestLoginFailed";
    case OrvellsAnalyticsEvent::EmailLoginClicked:
        return "EmailLoginClicked";
    case OrvellsAnalyticsEvent::EmailLoginSuccessful:
        return "EmailLoginSuccessful";
    case OrvellsAnalyticsEvent::EmailLoginFailed:
        return "EmailLoginFailed";
    case OrvellsAnalyticsEvent::GoogleLoginClicked:
        return "GoogleLoginClicked";
    case OrvellsAnalyticsEvent::GoogleLoginSuccessful:
        return "GoogleLoginSuccessful";
    case OrvellsAnalyticsEvent::GoogleLoginFailed:
        return "GoogleLoginFailed";
    case OrvellsAnalyticsEvent::FacebookLoginClicked:
        return "FacebookLoginClicked";
    case OrvellsAnalyticsEvent::FacebookLoginSuccessful:
        return "FacebookLoginSuccessful";
    case OrvellsAnalyticsEvent::FacebookLoginFailed:
        return "FacebookLoginFailed";
    case OrvellsAnalyticsEvent::AppleLoginClicked:
        return "AppleLoginClicked";
    case OrvellsAnalyticsEvent::AppleLoginSuccessful:
        return "AppleLoginSuccessful";
    case OrvellsAnalyticsEvent::AppleLoginFailed:
        return "AppleLoginFailed";
    // Sent with the message text and the voice flag as properties, so MixpanelEventHandler passes
    // this name as a string.
    case OrvellsAnalyticsEvent::TextMessageSent:
        return "TextMessageSent";
    case OrvellsAnalyticsEvent::TextMessageReceived:
        return "TextMessageReceived";
    case OrvellsAnalyticsEvent::TextChatDisplayed:
        return "TextChatDisplayed";
    case OrvellsAnalyticsEvent::VoiceChatDisplayed:
        return "VoiceChatDisplayed";
    case OrvellsAnalyticsEvent::HoldToTalkPressed:
        return "HoldToTalkPressed";
    case OrvellsAnalyticsEvent::VoiceMessageSent:
        return "VoiceMessageSent";
    case OrvellsAnalyticsEvent::VoiceMessageReceived:
        return "VoiceMessageReceived";
    case OrvellsAnalyticsEvent::SpeechToText:
        return "SpeechToText";
    case OrvellsAnalyticsEvent::FriendshipLevelUp:
        return "FriendshipLevelUp";
    case OrvellsAnalyticsEvent::ActivityStarted:
        return "ActivityStarted";
    case OrvellsAnalyticsEvent::ActivityStopped:
        return "ActivityStopped";
    case OrvellsAnalyticsEvent::SettingsOpened:
        return "SettingsOpened";
    // Sent with the id of the newly chosen NPC as its property.
    case OrvellsAnalyticsEvent::NpcSelected:
        return "NpcSelected";
    // Tracked by enum value alone, without properties.
    case OrvellsAnalyticsEvent::NpcCustomizationUpdated:
        return "NpcCustomizationUpdated";
    case OrvellsAnalyticsEvent::DailyRewardClaimed:
        return "DailyRewardClaimed";
    case OrvellsAnalyticsEvent::LevelRewardClaimed:
        return "LevelRewardClaimed";
    case OrvellsAnalyticsEvent::ShopOpened:
        return "ShopOpened";
    case OrvellsAnalyticsEvent::MemoriesOpened:
        return "MemoriesOpened";
    case OrvellsAnalyticsEvent::InventoryOpened:
        return "InventoryOpened";
    case OrvellsAnalyticsEvent::MainMenuOpened:
        return "MainMenuOpened";
    case OrvellsAnalyticsEvent::FeedbackGiven:
        return "FeedbackGiven";
    case OrvellsAnalyticsEvent::AppRatingGiven:
        return "AppRatingGiven";
    }
    // Reached only for a number that matches no enumerator, such as 16 cast to the enum; the
    // result is an empty view, not an exception.
    return {};
}

} // namespace game
