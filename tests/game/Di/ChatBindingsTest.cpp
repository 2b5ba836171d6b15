/*
 * Checks the chat, voice-note and notification services as the container hands them out. Sharing
 * is shown by resolving a type twice and comparing pointers, and the choice of implementation by
 * casting a resolved interface to the class expected behind it. The first test goes further: it
 * fetches the player data, sends one message through the messaging service and watches the
 * companion's happiness change in the caring provider.
 */
#include "game/AiNpcChat/AiNpcChatMessageHistoryProvider.h"
#include "game/AiNpcChat/AiNpcChatMessageRequestBuilder.h"
#include "game/AiNpcChat/AiNpcChatMessagingService.h"
#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationship.h"
#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationshipLevelsPointsDefinitions.h"
#include "game/AiNpcChat/SpeechToText/MicrophoneHelper.h"
#include "game/AiNpcChat/SpeechToText/TemporaryEndpoint/LegacyEndpointInvoker.h"
#include "game/AiNpcChat/SpeechToText/WhisperWebApiSpeechToText.h"
#include "game/Caring/CaringProvider.h"
#include "game/GameKernel/IInitializePostAuthentication.h"
#include "game/Notifications/DesktopNotificationManager.h"
#include "game/Notifications/FirebaseNotificationInitializer.h"
#include "game/Notifications/INotificationsManagerBase.h"
#include "game/Notifications/NotificationServices.h"
#include "game/Tutorial/TutorialController.h"
#include "sdk/messaging/FakeFirebaseMessaging.h"
#include "sdk/share/DesktopNativeShare.h"
#include "tests/game/support/BackendEndpoints.h"
#include "tests/game/support/ChatServices.h"
#include "tests/game/support/GameBindingsTest.h"

#include <gtest/gtest.h>

using engine::net::FakeHttpReply;

namespace {

class ChatBindingsTest : public testsupport::GameBindingsTest {
protected:
    // Run is left to the tests, because one of them has to add a setting before the container
    // starts.
    ChatBindingsTest() { auth.SignIn("user-1", "token-1"); }
};

TEST_F(ChatBindingsTest, TheChatServicesAreSharedAndAReplyRaisesHappinessThroughTheContainer) {
    Run();
    auto* messaging = container.Resolve<game::AiNpcChatMessagingService>();
    EXPECT_EQ(container.Resolve<game::AiNpcChatMessagingService>(), messaging);
    EXPECT_NE(container.Resolve<game::AiNpcChatMessageHistoryProvider>(), nullptr);
    EXPECT_NE(container.Resolve<game::AiNpcChatMessageRequestBuilder>(), nullptr);
    EXPECT_NE(container.Resolve<game::NpcPlayerRelationshipLevelsPointsDefinitions>(), nullptr);
    EXPECT_NE(container.Resolve<game::NpcPlayerRelationship>(), nullptr);
    EXPECT_FALSE(container.Resolve<game::TutorialController>()->IsInTutorial());

    // Replies are scripted by address here, so the test does not depend on which of the two
    // requests goes out first.
    http.EnqueueFor("https://backend.test/get-remote-configs-v3",
                    FakeHttpReply::Status(200, testsupport::ChatCaringConfig));
    http.EnqueueFor("https://backend.test/get-user-init-data-v10",
                    FakeHttpReply::Status(200, testsupport::ChatPlayerData()));
    // The player-data fetch is reached as the last post-authentication step, through the
    // interface. It has to finish before the caring provider has a companion to report on.
    engine::Task<void> fetch =
        container.ResolveAll<game::IInitializePostAuthentication>().back()->Initialize();
    testsupport::StepUntilDone(loop, fetch);
    ASSERT_TRUE(fetch.IsCompletedSuccessfully());
    auto* caring = container.Resolve<game::CaringProvider>();
    // This is the level before the message, the baseline for the last check. The assertion is
    // fatal because a later 58 would prove nothing from another starting point.
    ASSERT_EQ(caring->CurrentNpcHappinessData()->HappinessLevel, 57);

    // The definitions of this scene name no agent for npc-a: its address ends at "chat/".
    container.Resolve<game::AiNpcChatMessageHistoryProvider>()
        ->GetMainChatMessageHistory("npc-a")
        ->SetConversationId("c-1");
    // The scripted reply carries c-1, the same conversation id that was just set on npc-a's
    // history. Both addresses are scripted before the send starts, so the replies are ready when
    // its requests go out.
    http.EnqueueFor("https://ai.test/chat/",
                    FakeHttpReply::Status(200, testsupport::ChatReply("c-1", "Hi!")));
    http.EnqueueFor("https://backend.test/user-chat-message-v2", FakeHttpReply::Status(200));
    engine::Task<void> send = messaging->SendMessageAsync("hello");
    testsupport::StepUntilDone(loop, send);
    ASSERT_TRUE(send.IsCompletedSuccessfully());
    // One answered message takes the level from 57 to 58. The data is asked for again instead of
    // being kept from before the send, while the provider is the same object throughout.
    EXPECT_EQ(caring->CurrentNpcHappinessData()->HappinessLevel, 58);
}

TEST_F(ChatBindingsTest, TheVoiceNoteServicesAreSharedAndSpeechToTextIsTheTranscriptionCall) {
    // Set before Run so that the invoker can take it up: the address expected below is this base
    // followed by the proxy path.
    settings.Set("TranscriptionBaseUrl", "https://transcribe.test");
    Run();
    auto* invoker = container.Resolve<game::LegacyEndpointInvoker>();
    EXPECT_EQ(container.Resolve<game::LegacyEndpointInvoker>(), invoker);
    EXPECT_EQ(invoker->GetEndpointUrl(), "https://transcribe.test/npcs-proxy_v56_release_next-sept23");
    EXPECT_EQ(container.Resolve<game::MicrophoneHelper>(), container.Resolve<game::MicrophoneHelper>());
    auto* speechToText = container.Resolve<game::ITalvaneSpeechToText>();
    // The cast gives null when another implementation is bound to the interface, so this line
    // checks the choice of class and the next one checks that it is shared.
    EXPECT_NE(dynamic_cast<game::WhisperWebApiSpeechToText*>(speechToText), nullptr);
    EXPECT_EQ(container.Resolve<game::ITalvaneSpeechToText>(), speechToText);
    // TryResolve reports an absent binding as null, which lets the test check that the class
    // cannot be had under its own name.
    EXPECT_EQ(container.TryResolve<game::WhisperWebApiSpeechToText>(),
              nullptr); // only the interface is bound
}

TEST_F(ChatBindingsTest, TheNotificationsUseTheDesktopManagerAndStandInsOffThePhones) {
    Run();
    // Each cast in this test goes from the interface that game code asks for to the desktop or
    // fake class. Binding a different implementation turns the result into null and fails the
    // check.
    EXPECT_NE(
        dynamic_cast<game::DesktopNotificationManager*>(container.Resolve<game::INotificationsManagerBase>()),
        nullptr);
    EXPECT_NE(container.Resolve<game::NotificationServices>(), nullptr);
    EXPECT_NE(container.Resolve<game::FirebaseNotificationInitializer>(), nullptr);
    EXPECT_NE(dynamic_cast<sdk::FakeFirebaseMessaging*>(container.Resolve<sdk::IFirebaseMessaging>()),
              nullptr);
    EXPECT_NE(dynamic_cast<sdk::DesktopNativeShare*>(container.Resolve<sdk::INativeShare>()), nullptr);
}

} // namespace
