/*
 * Drives the chat's input side as a player would and judges it by what leaves the client and what
 * the widgets then show. The fixture opens a returning player's chat before each test; the tests
 * then type, submit and click by scene path, or call a controller directly. Replies are scripted
 * or held on the fake HTTP layer before the send that needs them. Sent requests are read back from
 * their JSON bodies, while bubbles, sprites, active flags and recorded tracking calls show the
 * effect on screen and in analytics.
 */
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/Screens/GameScreenFactory.h"
#include "game/UI/AiNpcChat/AiNpcChatMessageSenderView.h"
#include "game/UI/AiNpcChat/AiNpcResponseFeedbackView.h"
#include "game/UI/AiNpcChat/ChatOptionsContentView.h"
#include "game/UI/AiNpcChat/UserPrefilledDialogController.h"
#include "tests/game/UI/AiNpcChat/ChatViewTestSupport.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace chatviewtest;
using namespace testsupport;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr const char* OptionsPath = "AiNpcChatView/Options";

class AiNpcChatInputTest : public ChatViewTest {
protected:
    void SetUp() override { OpenReturningChat(); }

    engine::ui::InputField& Input() { return ui.GetComponent<engine::ui::InputField>(InputPath); }
    // Decodes each request made to the chat URL, in order. A body that can't be read or has no
    // message still adds a marker entry, so the list's length equals the number of requests and a
    // malformed one fails the comparison instead of vanishing.
    std::vector<std::string> SentTexts() {
        std::vector<std::string> texts;
        for (const auto& request : RequestsTo(ChatUrl())) {
            const auto read = engine::json::Read<game::AiNpcChatRequest>(request.Body.value_or(""));
            texts.push_back(read.Value ? read.Value->Message.value_or("<null>") : "<unreadable>");
        }
        return texts;
    }
    game::UserPrefilledDialogController& QuickReplies() {
        return ui.GetComponent<game::UserPrefilledDialogController>(OptionsPath);
    }
    std::string ToggleSprite() {
        return ui.GetComponent<engine::ui::Image>("AiNpcChatView/Options/QuickReplies").GetSprite()->Name;
    }

    // Sends "hi", lets the reply type out and returns the reply bubble's feedback row.
    game::AiNpcResponseFeedbackView& ExchangeAndGetFeedback() {
        ScriptReply("c-1", "Hey!");
        ui.Type(InputPath, "hi");
        ui.Submit(InputPath);
        // An ASSERT macro returns void and so can't stand in a function that returns a reference;
        // hence EXPECT here. Waiting for the full text matters because the reply types out
        // character by character.
        EXPECT_TRUE(StepUntil([&] { return Bubbles().back() == "npc: Hey!"; }));
        return *Views().back()->FeedbackView();
    }
};

TEST_F(AiNpcChatInputTest, ABlankSubmitSendsNothingAndATrailingLineBreakSendsTheWord) {
    ui.Type(InputPath, "   ");
    ui.Submit(InputPath);
    EXPECT_EQ(Input().GetText(), "   ");
    EXPECT_THAT(SentTexts(), IsEmpty());

    // Typing adds to what the field already holds, so the three refused spaces are removed before
    // the next word.
    Input().SetText("");
    ScriptReply("c-1", "Ok");
    // No Submit follows: the line break alone sends the message, and it is cut off the text that
    // goes out.
    ui.Type(InputPath, "word\n");
    EXPECT_EQ(Input().GetText(), "");
    EXPECT_THAT(SentTexts(), ElementsAre("word"));
    // No frame has been stepped since the send, so only the first letter of "word" is showing.
    EXPECT_EQ(Bubbles().back(), "user: w");
}

TEST_F(AiNpcChatInputTest, ASubmitWhileTheLastMessageWaitsSendsNothing) {
    // Holding the first reply keeps the sender busy for as long as the test wants, so the second
    // submit surely falls into the waiting time.
    engine::net::FakeHttpHold first = Http.HoldFor(ChatUrl());
    ScriptChatLog();
    ui.Type(InputPath, "first");
    ui.Submit(InputPath);
    ui.Type(InputPath, "second");
    ui.Submit(InputPath);
    // A refused submit leaves the text where it is, which is why the later submit can send
    // "second" without typing it again.
    EXPECT_EQ(Input().GetText(), "second");
    EXPECT_THAT(SentTexts(), ElementsAre("first"));

    first.Release(200, ChatReply("c-1", "Reply"));
    StepUntil([&] {
        return !ui.GetComponent<game::AiNpcChatMessageSenderView>("AiNpcChatView/Footer").IsSendingMessage();
    });
    ScriptReply("c-1", "Second reply");
    ui.Submit(InputPath);
    EXPECT_EQ(Input().GetText(), "");
    // A further second of frames runs before the count, so a request sent late or twice would show
    // up in the list.
    Loop.StepSeconds(1.0, 0.05f);
    EXPECT_THAT(SentTexts(), ElementsAre("first", "second"));
}

TEST_F(AiNpcChatInputTest, AQuickReplySendsItsTextAndClosesThePanelOneButtonPerFrame) {
    EXPECT_EQ(ToggleSprite(), "QuickRepliesClosed");
    ui.Click("AiNpcChatView/Options/QuickReplies");
    EXPECT_TRUE(QuickReplies().IsShowingOptions());
    EXPECT_EQ(ToggleSprite(), "QuickRepliesOpen");
    const auto choices = scene::AiNpcChatQuickReplies();
    EXPECT_THAT(ui.VisibleTexts(), ::testing::IsSupersetOf(choices));

    ScriptReply("c-1", "Fine!");
    // The buttons are numbered from 1 and the choices from 0, so Reply2 carries choices[1].
    ui.Click("AiNpcChatView/Options/QuickReplyPanel/Reply2");
    EXPECT_THAT(SentTexts(), ElementsAre(choices[1]));
    EXPECT_FALSE(QuickReplies().IsShowingOptions());
    EXPECT_EQ(ToggleSprite(), "QuickRepliesClosed");
    // Closing has two stages: the showing flag and the toggle's sprite change with the click, but
    // the panel object stays active while its buttons go one per frame. Three frames are enough
    // for it to end.
    EXPECT_TRUE(ui.Find("AiNpcChatView/Options/QuickReplyPanel")->IsActiveSelf());
    Loop.StepFrames(3);
    EXPECT_FALSE(ui.Find("AiNpcChatView/Options/QuickReplyPanel")->IsActiveSelf());
    EXPECT_EQ(Views().back()->Message(), choices[1]);
}

TEST_F(AiNpcChatInputTest, OpeningAgainWhileThePanelClosesStopsTheClosing) {
    const auto choices = scene::AiNpcChatQuickReplies();
    ui.Click("AiNpcChatView/Options/QuickReplies");
    ui.Click("AiNpcChatView/Options/QuickReplies"); // closing: one button per frame
    Loop.Step();
    ui.Click("AiNpcChatView/Options/QuickReplies"); // open again before the closing has ended
    // The test above sees a complete closing within three frames, so five would have hidden the
    // panel if the interrupted closing were still running.
    Loop.StepFrames(5);
    EXPECT_TRUE(QuickReplies().IsShowingOptions());
    EXPECT_TRUE(ui.Find("AiNpcChatView/Options/QuickReplyPanel")->IsActiveSelf());
    EXPECT_THAT(ui.VisibleTexts(), ::testing::IsSupersetOf(choices)) << "every button still holds its reply";

    // Closing once more shows that the cancelled run left nothing behind that keeps a normal
    // closing from ending.
    ui.Click("AiNpcChatView/Options/QuickReplies");
    Loop.StepFrames(5);
    EXPECT_FALSE(ui.Find("AiNpcChatView/Options/QuickReplyPanel")->IsActiveSelf());
}

TEST_F(AiNpcChatInputTest, ShowingTheGiftPanelHidesTheQuickRepliesAtOnce) {
    QuickReplies().TogglePrefilledDialog(true);
    // Without this guard the checks below would also pass for a panel that had never opened.
    ASSERT_TRUE(ui.Find("AiNpcChatView/Options/QuickReplyPanel")->IsActiveSelf());
    ui.GetComponent<game::ChatOptionsContentView>(OptionsPath).ToggleGifts(true);
    EXPECT_FALSE(QuickReplies().IsShowingOptions());
    // No frame is stepped after ToggleGifts, so this way of hiding must skip the button-by-button
    // closing that a click starts.
    EXPECT_FALSE(ui.Find("AiNpcChatView/Options/QuickReplyPanel")->IsActiveSelf());
}

TEST_F(AiNpcChatInputTest, AVoiceNoteSetsTheTypedTextAndThePlaceholderAside) {
    auto& sender = ui.GetComponent<game::AiNpcChatMessageSenderView>("AiNpcChatView/Footer");
    ui.Type(InputPath, "half a thought");
    // The recording callbacks are called directly, so no microphone is involved. Start has to keep
    // the draft before it empties the field, since End brings the same text back.
    sender.OnMicrophoneRecordingStarted();
    auto& placeholder = ui.GetComponent<engine::ui::Label>("AiNpcChatView/Footer/Input/Placeholder");
    EXPECT_EQ(Input().GetText(), "");
    EXPECT_EQ(placeholder.GetText(), "");
    sender.OnMicrophoneRecordingEnded();
    EXPECT_EQ(Input().GetText(), "half a thought");
    EXPECT_EQ(placeholder.GetText(), "Type a message...");
}

TEST_F(AiNpcChatInputTest, TheActivitiesButtonOpensTheActivitiesScreen) {
    // The type is local to this test, so the cast below succeeds only if the button reached the
    // factory entry registered here.
    struct ActivitiesScreen : game::GameScreen {};
    game::GameScreenFactory::ScopedKind kind("ActivitiesGameScreen",
                                             [] { return std::make_shared<ActivitiesScreen>(); });
    ui.Click("AiNpcChatView/Footer/Activities");
    EXPECT_NE(dynamic_cast<ActivitiesScreen*>(screens->ActiveGameScreen()), nullptr);
}

TEST_F(AiNpcChatInputTest, ARatingIsTrackedWithTheExchangeAndLeavesItsThumbShown) {
    game::AiNpcResponseFeedbackView& feedback = ExchangeAndGetFeedback();
    const std::string row =
        engine::testing::UiDriver::PathOf(feedback.GetGameObject()) + "/TextContainer/Feedback";
    EXPECT_TRUE(ui.Find(row + "/ThumbsUp")->IsActiveInHierarchy());
    EXPECT_TRUE(ui.Find(row + "/ThumbsDown")->IsActiveInHierarchy());
    EXPECT_TRUE(ui.Find(row + "/Edit")->IsActiveInHierarchy());

    // Calls tracked while the chat opened and the message was sent are dropped, so the count below
    // comes from the clicks alone.
    Mixpanel.Calls.clear();
    ui.Click(row + "/ThumbsUp");
    // A second click on the same thumb is tracked again: two clicks, two calls.
    ui.Click(row + "/ThumbsUp");
    ASSERT_EQ(Mixpanel.Calls.size(), 2u);
    // A pattern is needed only for the date and time, which change from run to run; the pattern
    // must match the whole call, so the ids and both messages are checked exactly.
    EXPECT_THAT(Mixpanel.Calls[0],
                ::testing::MatchesRegex("TrackEvent ChatFeedback UserId=user-1 ConversationId=c-1 "
                                        "FeedbackType=Positive DateTime=[0-9]{2}/[0-9]{2}/[0-9]{4} "
                                        "[0-9]{2}:[0-9]{2}:[0-9]{2} RequestMessage=hi ResponseMessage=Hey!"));
    EXPECT_FALSE(ui.Find(row + "/ThumbsDown")->IsActiveInHierarchy());
    EXPECT_FALSE(ui.Find(row + "/Edit")->IsActiveInHierarchy());
}

TEST_F(AiNpcChatInputTest, ACorrectionIsTrackedWithTheEditedText) {
    game::AiNpcResponseFeedbackView& feedback = ExchangeAndGetFeedback();
    const std::string bubble = engine::testing::UiDriver::PathOf(feedback.GetGameObject());
    const std::string row = bubble + "/TextContainer/Feedback";
    auto& field = ui.GetComponent<engine::ui::InputField>(bubble + "/TextContainer/Text");
    auto& autoSize = ui.GetComponent<game::AutoSizeFromChildText>(bubble);
    ui.Click(row + "/Edit");
    EXPECT_TRUE(field.IsFocused());
    EXPECT_FALSE(field.GetReadOnly());
    // Edit mode raises the padding to 60, and confirming puts it back to 40, as checked further
    // down.
    EXPECT_EQ(autoSize.GetHeightPadding(), 60);
    EXPECT_TRUE(ui.Find(row + "/Confirm")->IsActiveInHierarchy());

    Mixpanel.Calls.clear();
    // The typed text lands after the reply already in the field: "Hey!" becomes "Hey! You look
    // great.", while ResponseMessage keeps the original.
    ui.Type(bubble + "/TextContainer/Text", " You look great.");
    ui.Click(row + "/Confirm");
    ASSERT_EQ(Mixpanel.Calls.size(), 1u);
    EXPECT_THAT(Mixpanel.Calls[0], ::testing::HasSubstr("FeedbackType=EditedMessage"));
    EXPECT_THAT(Mixpanel.Calls[0],
                ::testing::EndsWith("ResponseMessage=Hey! EditMessage=Hey! You look great."));
    EXPECT_TRUE(field.GetReadOnly());
    EXPECT_EQ(autoSize.GetHeightPadding(), 40);
    EXPECT_TRUE(ui.Find(row + "/Edited")->IsActiveInHierarchy());
    // The history keeps the reply as received.
    EXPECT_EQ(Histories.GetMainChatMessageHistory(NpcA)->GetLastMessage()->Message(), "Hey!");
}

// A correction that needs more lines sizes its bubble, and the transcript is laid out with it, in the
// frame it is typed.
TEST_F(AiNpcChatInputTest, ACorrectionThatNeedsMoreLinesResizesItsBubbleInTheFrameItIsTyped) {
    game::AiNpcResponseFeedbackView& feedback = ExchangeAndGetFeedback();
    const std::string bubble = engine::testing::UiDriver::PathOf(feedback.GetGameObject());
    auto& size = ui.GetComponent<engine::ui::LayoutElement>(bubble);
    auto& rect = ui.GetComponent<engine::ui::RectTransform>(bubble);
    ui.Click(bubble + "/TextContainer/Feedback/Edit");
    // Edit mode changes the bubble's padding, so a frame passes before the height is taken; the
    // growth measured later then comes from the text alone.
    Loop.Step();
    const float before = size.GetMinHeight();

    std::string correction;
    // Twelve repeats of a 33-character sentence give 396 characters, far more than the reply's
    // single short line.
    for (int i = 0; i < 12; ++i) {
        correction += " And the weather is lovely today.";
    }
    ui.Type(bubble + "/TextContainer/Text", correction);
    Loop.Step();
    EXPECT_GT(size.GetMinHeight(), before);
    // A larger minimum height is only a request to the layout; the rectangle having the same
    // height proves that the layout pass ran in that frame too.
    EXPECT_FLOAT_EQ(rect.GetSize().y, size.GetMinHeight());
}

} // namespace
