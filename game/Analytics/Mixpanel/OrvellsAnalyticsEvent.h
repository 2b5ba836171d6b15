/*
 * Lists the fixed analytics events and declares the lookup that gives each its text, so callers
 * need not spell the names themselves.
 */
#pragma once

#include <string_view>

namespace game {

// Fixed analytics event names; the name sent is the enumerator's name.
enum class OrvellsAnalyticsEvent {
    // The values are explicit and have gaps, so they cannot serve as array indexes or be looped
    // over as a range.
    MixpanelSDKInitialized = 0,
    GuestLoginClicked = 1,
    GuestLoginSuccessful = 2,
    GuestLoginFailed = 3,
    EmailLoginClicked = 4,
    EmailLoginSuccessful = 5,
    EmailLoginFailed = 6,
    GoogleLoginClicked = 7,
    GoogleLoginSuccessful = 8,
    GoogleLoginFailed = 9,
    FacebookLoginClicked = 10,
    FacebookLoginSuccessful = 11,
    FacebookLoginFailed = 12,
    AppleLoginClicked = 13,
    AppleLoginSuccessful = 14,
    AppleLoginFailed = 15,
    // The numbering jumps from 15 to 24 here, and 36 is unused further down.
    TextMessageSent = 24,
    TextMessageReceived = 25,
    TextChatDisplayed = 26,
    VoiceChatDisplayed = 27,
    HoldToTalkPressed = 28,
    VoiceMessageSent = 29,
    VoiceMessageReceived = 30,
    SpeechToText = 31,
    FriendshipLevelUp = 32,
    ActivityStarted = 33,
    ActivityStopped = 34,
    SettingsOpened = 35,
    NpcSelected = 37,
    NpcCustomizationUpdated = 38,
    DailyRewardClaimed = 39,
    LevelRewardClaimed = 40,
    ShopOpened = 41,
    MemoriesOpened = 42,
    InventoryOpened = 43,
    MainMenuOpened = 44,
    FeedbackGiven = 45,
    AppRatingGiven = 46,
};

// Gives an empty view for a value that is not an enumerator.
std::string_view ToName(OrvellsAnalyticsEvent value);

} // namespace game
