/*
 * Drives the voice note button of the chat from press to sent message, with scripted HTTP replies
 * and a fake microphone. A press starts recording; a release after a hold, a second tap or the
 * time limit sends the sound to be transcribed, and the transcript goes out as an ordinary chat
 * message. Swiping away, leaving the chat or a blank transcript must send no message. Replies are
 * queued before the gesture that uses them, and the tests judge the outcome by the requests
 * recorded, the bubbles, the analytics calls and the state of the panel.
 */
#include "game/UI/AiNpcChat/SpeechToTextChatView.h"

#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/AiNpcChat/SpeechToText/TranscriptionEnvelope.h"
#include "tests/game/UI/AiNpcChat/ChatViewTestSupport.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace chatviewtest;
using namespace testsupport;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr const char* TranscribeUrl = "https://transcribe.test/npcs-proxy_v56_release_next-sept23";
constexpr const char* MicrophonePath = "AiNpcChatView/Footer/Microphone";
constexpr const char* OverlayPath = "AiNpcChatView/Footer/VoiceNote";
constexpr float Frame = 0.05f;

class SpeechToTextChatViewTest : public ChatViewTest {
protected:
    // The chat is opened first, then sound is fed in on the Input phase of each frame. 1200 in a
    // frame of 0.05 s comes to 24,000 a second, so this count and Frame have to change together.
    // The hook reads `level` anew each time, which lets a test change the loudness in the middle
    // of a recording.
    void SetUp() override {
        OpenReturningChat();
        // The microphone hears `level` all the time, as much as a frame lasts.
        Loop.AddHook(engine::FramePhase::Input, [this] { Microphone.Speak(1200, level); });
    }

    game::SpeechToTextChatView& Voice() {
        return ui.GetComponent<game::SpeechToTextChatView>("AiNpcChatView/Footer");
    }
    bool PanelShown() { return ui.Get(OverlayPath).IsActiveSelf(); }
    // Where the microphone button is on the screen.
    glm::vec2 MicrophoneButton() {
        return ui.GetComponent<engine::ui::RectTransform>(MicrophonePath).GetScreenRect().Center();
    }
    // The text is put between quotes without escaping, so keep quotes and backslashes out of it.
    void ScriptTranscript(const std::string& text) {
        Http.EnqueueFor(TranscribeUrl, engine::net::FakeHttpReply::Status(
                                           200, transcriptiontest::ReplyEnvelope("\"" + text + "\"")));
    }
    std::size_t TranscriptionRequests() const { return RequestsTo(TranscribeUrl).size(); }
    std::vector<std::string> ChatMessagesSent() const {
        std::vector<std::string> sent;
        for (const auto& request : RequestsTo(ChatUrl())) {
            // A request without a message is listed as "<null>", which keeps it apart from one
            // with an empty message.
            sent.push_back(engine::json::ReadOrThrow<game::AiNpcChatRequest>(request.Body.value_or(""))
                               .Message.value_or("<null>"));
        }
        return sent;
    }
    std::vector<std::string> SpeechToTextEvents() const {
        std::vector<std::string> events;
        std::copy_if(Mixpanel.Calls.begin(), Mixpanel.Calls.end(), std::back_inserter(events),
                     [](const std::string& call) { return call.starts_with("TrackEvent SpeechToText"); });
        return events;
    }
    // The heights of the waveform's bars, oldest first.
    std::vector<float> BarHeights() {
        std::vector<float> heights;
        engine::scene::GameObject& row = ui.Get("AiNpcChatView/Footer/VoiceNote/Waveform");
        for (std::size_t i = 0; i < row.GetChildCount(); ++i) {
            // A dropped bar can still be a child of the row while it waits to be destroyed;
            // counting it would spoil the check on the number of bars.
            if (!row.GetChild(i).IsDestroying()) {
                heights.push_back(
                    row.GetChild(i).GetComponent<engine::ui::RectTransform>()->GetSizeDelta().y);
            }
        }
        return heights;
    }
    void Wait(double seconds) { Loop.StepSeconds(seconds, Frame); }
    // Looks at the newest bubble only, and gives up with false after 20 simulated seconds. The
    // check for an empty list protects back().
    bool WaitForReply(const std::string& reply) {
        return StepUntil([&] { return !Bubbles().empty() && Bubbles().back() == "npc: " + reply; }, 20.0,
                         Frame);
    }

    float level = 0.3f;
};

TEST_F(SpeechToTextChatViewTest, HoldingTheButtonAndLettingGoSendsTheTranscriptAsTheMessage) {
    ScriptTranscript("Tell me about cats");
    ScriptReply("c-1", "Cats are wonderful!");
    events.PointerDown(MicrophoneButton());
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(Voice().IsRecording());
    Wait(2.0);
    events.PointerUp(MicrophoneButton());
    ASSERT_TRUE(WaitForReply("Cats are wonderful!"));

    EXPECT_THAT(ChatMessagesSent(), ElementsAre("Tell me about cats"));
    EXPECT_THAT(Bubbles(), Contains("user: Tell me about cats"));
    EXPECT_THAT(SpeechToTextEvents(), ElementsAre("TrackEvent SpeechToText Message=Tell me about cats"));
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(Voice().IsRecording());
    EXPECT_EQ(Voice().BarCount(), 0u);
    EXPECT_FALSE(Microphone.Device->IsCapturing());
}

TEST_F(SpeechToTextChatViewTest, AQuickTapKeepsRecordingAndASecondTapSends) {
    ScriptTranscript("Second tap");
    ScriptReply("c-1", "Heard you!");
    // Press and release come with no frame between them, which is what makes this a tap and not a
    // hold: recording goes on and nothing is uploaded yet.
    ui.Click(MicrophonePath);
    Wait(1.0);
    EXPECT_TRUE(Voice().IsRecording());
    EXPECT_EQ(TranscriptionRequests(), 0u);
    ui.Click(MicrophonePath);
    ASSERT_TRUE(WaitForReply("Heard you!"));
    EXPECT_THAT(ChatMessagesSent(), ElementsAre("Second tap"));
}

TEST_F(SpeechToTextChatViewTest, SwipingRightThrowsTheNoteAway) {
    const glm::vec2 press = MicrophoneButton();
    events.PointerDown(press);
    Wait(1.0);
    // 150 to the right of the press point, and the release happens there too. No transcript is
    // scripted because no request may go out; the analytics event is still sent, with an empty
    // message.
    events.PointerMove(press + glm::vec2(150.0f, 0.0f));
    Wait(0.5);
    events.PointerUp(press + glm::vec2(150.0f, 0.0f));
    Wait(1.0);
    EXPECT_FALSE(Voice().IsRecording());
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(TranscriptionRequests(), 0u);
    EXPECT_THAT(ChatMessagesSent(), IsEmpty());
    EXPECT_THAT(SpeechToTextEvents(), ElementsAre("TrackEvent SpeechToText Message="));
}

TEST_F(SpeechToTextChatViewTest, ARecordingThatReachesFifteenSecondsIsSent) {
    ScriptTranscript("A long story");
    ScriptReply("c-1", "What a story!");
    ui.Click(MicrophonePath);
    // 296 frames, 0.2 s short of the limit. The wait for the reply then carries the recording past
    // 15 s with no second tap, so the limit alone must have sent it.
    Wait(14.8);
    EXPECT_EQ(TranscriptionRequests(), 0u);
    ASSERT_TRUE(WaitForReply("What a story!"));
    EXPECT_THAT(ChatMessagesSent(), ElementsAre("A long story"));
    ui.Click(MicrophonePath); // a later press starts a new note
    EXPECT_TRUE(Voice().IsRecording());
    Voice().DiscardMessage();
    Wait(0.2);
}

TEST_F(SpeechToTextChatViewTest, LeavingTheChatWhileRecordingDiscardsTheNote) {
    ui.Click(MicrophonePath);
    Wait(1.0);
    chat->SetActive(false);
    // Time for an upload to show up, had leaving the chat sent the note.
    Wait(1.0);
    EXPECT_FALSE(Voice().IsRecording());
    EXPECT_EQ(TranscriptionRequests(), 0u);
    EXPECT_FALSE(Microphone.Device->IsCapturing());
}

TEST_F(SpeechToTextChatViewTest, ATranscriptOfSpacesSendsNothing) {
    ScriptTranscript("   ");
    ui.Click(MicrophonePath);
    Wait(1.0);
    ui.Click(MicrophonePath);
    Wait(1.0);
    // The blank can only be known once the transcript is back, so one upload is right here while
    // the chat gets nothing.
    EXPECT_EQ(TranscriptionRequests(), 1u);
    EXPECT_THAT(ChatMessagesSent(), IsEmpty());
    EXPECT_THAT(SpeechToTextEvents(), ElementsAre("TrackEvent SpeechToText Message="));
}

TEST_F(SpeechToTextChatViewTest, TheClockAndTheWaveformFollowTheRecording) {
    ui.Click(MicrophonePath);
    Wait(3.0);
    EXPECT_EQ(ui.GetComponent<engine::ui::Label>("AiNpcChatView/Footer/VoiceNote/ClockBox/Clock").GetText(),
              "00:03");
    std::vector<float> heights = BarHeights();
    ASSERT_FALSE(heights.empty());
    // Bars run from 18 for silence to 91 for full scale, so a level of 0.3 gives 18 + 0.3 * 73 =
    // 39.9. The comparison is exact, hence the sum is written out in floats.
    EXPECT_EQ(heights.back(), 18.0f + 0.3f * (91.0f - 18.0f));

    level = 0.0f;
    Wait(0.5);
    EXPECT_EQ(BarHeights().back(), 18.0f); // silence
    level = 1.0f;
    Wait(0.5);
    EXPECT_EQ(BarHeights().back(), 91.0f); // full scale
    // Brings the recording to 7 s in all, enough to fill the row to its limit of 35 bars yet well
    // short of the 15 s that would send it.
    Wait(3.0);
    EXPECT_EQ(BarHeights().size(), 35u); // the oldest bars go
    Voice().DiscardMessage();
    Wait(0.2);
    EXPECT_TRUE(BarHeights().empty());
}

TEST_F(SpeechToTextChatViewTest, TheTypedTextStepsAsideWhileRecording) {
    ui.Type(InputPath, "half a thought");
    ui.Click(MicrophonePath);
    auto& input = ui.GetComponent<engine::ui::InputField>(InputPath);
    // The field is emptied by the tap itself, before any frame; the draft comes back once the note
    // is discarded.
    EXPECT_EQ(input.GetText(), "");
    Voice().DiscardMessage();
    Wait(0.2);
    EXPECT_EQ(input.GetText(), "half a thought");
}

} // namespace
