/*
 * Follows messages through the chat's transcript: from a thread's history or a send, over the
 * user's bubble and the typing dots, to the reply that types itself out. Most tests fill the main
 * thread before opening the chat, because an empty one makes it ask for a greeting. HTTP replies
 * are scripted, held or left unanswered to fix the moment under test, and the frame loop is
 * stepped by hand. Results are read from the bubbles on screen, the stored histories and the
 * blocker that holds messages back while a bubble types.
 */
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/AiNpcChat/AiNpcChatMessageView.h"
#include "game/UI/AiNpcChat/ChatTextFormatter.h"
#include "tests/game/UI/AiNpcChat/ChatViewTestSupport.h"

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

using namespace chatviewtest;
using namespace testsupport;
using engine::net::FakeHttpReply;
using game::AiNpcChatMessageView;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Stands in the companion's thread, and in its bubble, when no answer comes in time; both are
// compared with it word for word.
constexpr const char* TimeOutText = "Sorry! Dozed off for a bit. What were you saying?";

class AiNpcChatTranscriptTest : public ChatViewTest {
protected:
    // A returning player whose main thread already holds an exchange, so the chat opens without a greeting.
    void OpenChatWithHistory() {
        FetchChatPlayer();
        const auto thread = Histories.GetMainChatMessageHistory(NpcA);
        thread->AppendMessage(game::ChatMessageSource::User, "Earlier", false);
        // The text ends in a backslash and the letter "n" as two characters, not a line break. The
        // bubble must show neither, and the asterisks must become italics.
        thread->AppendMessage(game::ChatMessageSource::Npc, "*smiles* Hello again\\n", false);
        thread->SetConversationId("c-1");
        // Opening comes last because the chat decides then, from the thread's content, whether to
        // ask for a greeting.
        OpenChat();
    }

    // Types a message and submits it, as the player does.
    void Say(const std::string& text) {
        ui.Type(InputPath, text);
        ui.Submit(InputPath);
    }

    // Copes with an empty transcript, so it can be polled before the first bubble exists.
    bool LastBubbleIs(const std::string& line) {
        const auto bubbles = Bubbles();
        return !bubbles.empty() && bubbles.back() == line;
    }
};

TEST_F(AiNpcChatTranscriptTest, RebuiltBubblesShowTheirTextAtOnceFormattedAndTrimmed) {
    OpenChatWithHistory();
    EXPECT_THAT(Bubbles(), ElementsAre("user: Earlier", "npc: smiles Hello again"));
    const auto views = Views();
    // Bubbles() gives the text without its tags; the raw output is read here to see the italics
    // themselves.
    EXPECT_EQ(views[1]->TextOutput()->GetText(), "<i>smiles</i> Hello again");
    // A bubble rebuilt from history offers no rating, unlike a reply that has just been typed out.
    EXPECT_FALSE(views[1]->GetGameObject().FindChild("TextContainer")->FindChild("Feedback")->IsActiveSelf());
    EXPECT_TRUE(RequestsTo(ChatUrl()).empty());
}

TEST_F(AiNpcChatTranscriptTest, BubblesSitOnTheirOwnSide) {
    OpenChatWithHistory();
    const auto views = Views();
    auto* userText =
        views[0]->GetGameObject().FindChild("TextContainer")->GetComponent<engine::ui::RectTransform>();
    auto* userSpace =
        views[0]->GetGameObject().FindChild("EmptySpace")->GetComponent<engine::ui::RectTransform>();
    auto* npcText =
        views[1]->GetGameObject().FindChild("TextContainer")->GetComponent<engine::ui::RectTransform>();
    // Anchors are fractions of the bubble's width: the user's text runs from 0.45 to 1 and the
    // companion's from 0 to 0.55, so both are 55% wide but on opposite sides.
    EXPECT_FLOAT_EQ(userText->GetAnchorMin().x, 0.45f);
    EXPECT_FLOAT_EQ(userText->GetAnchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(userSpace->GetAnchorMax().x, 0.55f);
    EXPECT_FLOAT_EQ(npcText->GetAnchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(npcText->GetAnchorMax().x, 0.55f);
    EXPECT_EQ(views[0]->TextOutput()->GetTextComponent()->GetAlignment(),
              engine::ui::Label::Alignment::TopRight);
    EXPECT_EQ(views[1]->TextOutput()->GetTextComponent()->GetAlignment(),
              engine::ui::Label::Alignment::TopLeft);
}

TEST_F(AiNpcChatTranscriptTest, AnEmptyMainThreadOpensWithTheGreetingAndNoDots) {
    FetchChatPlayer();
    // The greeting is requested while the chat opens, before any frame is stepped, so its reply
    // has to be queued first.
    ScriptReply("c-9", "Hi Ana!");
    OpenChat();
    ASSERT_EQ(RequestsTo(ChatUrl()).size(), 1u);
    EXPECT_THAT(Bubbles(), IsEmpty());
    ASSERT_TRUE(StepUntil([&] { return LastBubbleIs("npc: Hi Ana!"); }));
    EXPECT_THAT(Bubbles(), ElementsAre("npc: Hi Ana!"));
}

TEST_F(AiNpcChatTranscriptTest, ATypedMessageShowsItsBubbleThenTheDotsThenTheReplyTypedOut) {
    OpenChatWithHistory();
    // With the reply held, the stages before it can be checked one at a time, without racing
    // against an answer.
    engine::net::FakeHttpHold reply = Http.HoldFor(ChatUrl());
    ScriptChatLog();
    Say("hi");
    EXPECT_EQ(ui.GetComponent<engine::ui::InputField>(InputPath).GetText(), "");
    EXPECT_TRUE(LastBubbleIs("user: h"));
    // Messages are blocked while the user's own bubble types. The dots appear once it has
    // finished, and by then the block is gone.
    EXPECT_TRUE(Messaging.IsMessageBlocked());

    ASSERT_TRUE(StepUntil([&] { return LastBubbleIs("dots"); }));
    EXPECT_THAT(Bubbles(), ElementsAre("user: Earlier", "npc: smiles Hello again", "user: hi", "dots"));
    EXPECT_FALSE(Messaging.IsMessageBlocked());

    reply.Release(200, ChatReply("c-1", "Hey you!"));
    // rfind with position 0 is a "starts with" test. It stops the loop at the reply's first
    // character, in the frame where the reply has taken the place of the dots.
    ASSERT_TRUE(StepUntil([&] { return Bubbles().back().rfind("npc: ", 0) == 0; }, 1.0));
    EXPECT_THAT(Bubbles(), ElementsAre("user: Earlier", "npc: smiles Hello again", "user: hi", "npc: H"));
    ASSERT_TRUE(StepUntil([&] { return LastBubbleIs("npc: Hey you!"); }));
    const auto views = Views();
    EXPECT_TRUE(
        views.back()->GetGameObject().FindChild("TextContainer")->FindChild("Feedback")->IsActiveSelf());
    // The full text is showing, but the bubble still counts as animating, because the 0.3 s pause
    // after "!" belongs to the typing; 0.35 s gets past it.
    EXPECT_EQ(transcript->AnimatingMessageCount(), 1u);
    Loop.StepSeconds(0.35, 0.05f); // the pause after "!"
    EXPECT_EQ(transcript->AnimatingMessageCount(), 0u);
}

TEST_F(AiNpcChatTranscriptTest, TypingPausesAfterSentenceEnds) {
    OpenChatWithHistory();
    ScriptReply("c-1", "Hi. Ok?");
    Messaging.SendMessage("go");
    // Time of first showing for every length of the reply bubble's text.
    std::map<std::size_t, double> shownAt;
    const double start = Loop.Time().Time();
    Loop.StepUntil(
        [&] {
            const auto views = Views();
            if (views.back()->MessageSenderType() == game::MessageSenderType::AiNpc) {
                // emplace doesn't overwrite, so each length keeps the time at which it was first
                // seen. The text is plain ASCII, so its size in bytes is also its number of
                // characters.
                shownAt.emplace(views.back()->TextOutput()->GetText().size(), Loop.Time().Time() - start);
            }
            return shownAt.count(7) == 1;
        },
        1000, 0.01f);
    // Seven entries for seven characters mean that no length was skipped, so each gap below is
    // between true neighbours.
    ASSERT_EQ(shownAt.size(), 7u);
    // "H" "i" "." pause " " "O" "k" "?" : 0.05 s apart, 0.3 s after ".".
    const double gaps[] = {0.05, 0.05, 0.3, 0.05, 0.05, 0.05};
    for (std::size_t length = 2; length <= 7; ++length) {
        // Times are known only to the 0.01 s frame in which a length was seen, so the tolerance is
        // about one and a half frames.
        EXPECT_NEAR(shownAt[length] - shownAt[length - 1], gaps[length - 2], 0.0151)
            << "character " << length;
    }
}

TEST_F(AiNpcChatTranscriptTest, ATypedOutTextNeverSplitsACodePoint) {
    OpenChatWithHistory();
    // The characters take one, two, three and four bytes in UTF-8, so typing byte by byte would
    // produce invalid text at every one but the first and last.
    ScriptReply("c-1", "h\u00e9\u2022\U0001F600!");
    Messaging.SendMessage("go");
    std::vector<std::string> seen;
    ASSERT_TRUE(StepUntil(
        [&] {
            const auto views = Views();
            if (views.back()->MessageSenderType() == game::MessageSenderType::AiNpc) {
                const std::string text = views.back()->TextOutput()->GetText();
                // Only changes are recorded, so the list holds the typing steps and not the
                // frames.
                if (seen.empty() || seen.back() != text) {
                    seen.push_back(text);
                }
            }
            return !seen.empty() && seen.back() == "h\u00e9\u2022\U0001F600!";
        },
        3.0, 0.01f));
    EXPECT_THAT(seen, ElementsAre("h", "h\u00e9", "h\u00e9\u2022", "h\u00e9\u2022\U0001F600",
                                  "h\u00e9\u2022\U0001F600!"));
    for (const std::string& text : seen) {
        EXPECT_TRUE(engine::IsValidUtf8(text));
    }
}

TEST_F(AiNpcChatTranscriptTest, AnItalicRunShowsItsOpeningAsteriskUntilItCloses) {
    OpenChatWithHistory();
    ScriptReply("c-1", "*hug* ok");
    Messaging.SendMessage("go");
    std::vector<std::string> seen;
    ASSERT_TRUE(StepUntil([&] {
        const auto views = Views();
        if (views.back()->MessageSenderType() == game::MessageSenderType::AiNpc) {
            const std::string text = views.back()->TextOutput()->GetText();
            if (seen.empty() || seen.back() != text) {
                seen.push_back(text);
            }
        }
        return !seen.empty() && seen.back() == "<i>hug</i> ok";
    }));
    // The part typed so far is formatted afresh at each step. An asterisk without a partner is
    // shown as it is, and the closing one turns the whole run italic at once.
    EXPECT_THAT(seen, ElementsAre("*", "*h", "*hu", "*hug", "<i>hug</i>", "<i>hug</i> ", "<i>hug</i> o",
                                  "<i>hug</i> ok"));
}

TEST_F(AiNpcChatTranscriptTest, TheFormatterItalicisesShortestRunsOnOneLine) {
    // Runs are matched from the left and can't cross a line break. In "*line\nbreak* *x*" the
    // first asterisk finds no partner on its line, so the one after "break" pairs with the next
    // and only the space between them turns italic. With three asterisks in a line the third stays
    // over.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"no stars", "no stars"},
        {"*a* and *b*", "<i>a</i> and <i>b</i>"},
        {"**", "<i></i>"},
        {"*open", "*open"},
        {"*line\nbreak* *x*", "*line\nbreak<i> </i>x*"},
        {"a * b * c *", "a <i> b </i> c *"},
    };
    for (const auto& [text, formatted] : cases) {
        EXPECT_EQ(game::ChatTextFormatter::FormatString(text), formatted) << text;
    }
}

TEST_F(AiNpcChatTranscriptTest, TheDotsPulseByTheFormula) {
    EXPECT_EQ(AiNpcChatMessageView::DotsText(0.0), "<alpha=#33>\u2022<alpha=#77>\u2022<alpha=#BB>\u2022");
    EXPECT_EQ(AiNpcChatMessageView::DotsText(0.3), "<alpha=#FF>\u2022<alpha=#BB>\u2022<alpha=#77>\u2022");
    EXPECT_EQ(AiNpcChatMessageView::DotsText(0.6), AiNpcChatMessageView::DotsText(0.0));
    // The values fit a dot that rises from 33 to FF in 0.3 s and falls back in the next 0.3 s,
    // each dot 0.1 s behind the one before. At 0.45 the first is half-way down, at 99; the others
    // stand at 0.35 and 0.25, equally far from the peak, so both show DD.
    EXPECT_EQ(AiNpcChatMessageView::DotsText(0.45), "<alpha=#99>\u2022<alpha=#DD>\u2022<alpha=#DD>\u2022");

    // The shown dots follow the frame loop's time.
    OpenChatWithHistory();
    Http.HoldFor(ChatUrl());
    Say("hi");
    ASSERT_TRUE(StepUntil([&] { return LastBubbleIs("dots"); }));
    Loop.Step();
    AiNpcChatMessageView* dots = transcript->GetTypingBubble();
    EXPECT_EQ(dots->TextOutput()->GetText(), AiNpcChatMessageView::DotsText(Loop.Time().Time()));
}

TEST_F(AiNpcChatTranscriptTest, ATimeOutReplyOffersARetryThatResendsTheLastUserText) {
    OpenChatWithHistory();
    // This request is never answered, so the canned text can only come from the time-out, which
    // has to happen within the 30 s allowed below.
    Http.HoldFor(ChatUrl());
    ScriptChatLog();
    Say("are you there");
    ASSERT_TRUE(StepUntil([&] { return LastBubbleIs(std::string("npc: ") + TimeOutText); }, 30.0));
    auto views = Views();
    // The retry button sits on the user's bubble, the one just before the canned reply.
    game::AiNpcChatMessageView* userBubble = views[views.size() - 2];
    ASSERT_NE(userBubble->RetryButton(), nullptr);
    EXPECT_TRUE(userBubble->RetryButton()->GetGameObject().IsActiveSelf());
    // The button gets half a second to reach its full scale.
    Loop.StepSeconds(0.5, 0.05f);
    EXPECT_FLOAT_EQ(userBubble->RetryButton()->GetGameObject().GetTransform().GetLocalScale().x, 1.0f);

    ScriptReply("c-1", "Yes!");
    ui.Click(engine::testing::UiDriver::PathOf(userBubble->RetryButton()->GetGameObject()));
    EXPECT_FALSE(userBubble->RetryButton()->GetGameObject().IsActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return LastBubbleIs("npc: Yes!"); }));
    EXPECT_EQ(Bubbles()[Bubbles().size() - 2], "user: are you there");
    const auto entries = Histories.GetMainChatMessageHistory(NpcA)->GetMessageSequence();
    // A retry appends and replaces nothing: the two earlier entries, the message, the canned
    // reply, the message again at index 4, and the new reply.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[4]->Message(), "are you there");
}

TEST_F(AiNpcChatTranscriptTest, TheNextSendHidesTheRetryButton) {
    OpenChatWithHistory();
    Http.EnqueueFor(ChatUrl(), FakeHttpReply::Status(500));
    ScriptChatLog();
    Say("one");
    ASSERT_TRUE(
        StepUntil([&] { return LastBubbleIs("npc: Oops, something went wrong. Please try again."); }));
    // Bubbles 0 and 1 come from the history, so index 2 is the user's "one". The pointer is kept
    // because further bubbles follow after the next send.
    auto* retry = Views()[2]->RetryButton();
    EXPECT_TRUE(retry->GetGameObject().IsActiveSelf());
    Http.HoldFor(ChatUrl());
    Say("two");
    EXPECT_FALSE(retry->GetGameObject().IsActiveSelf());
}

// Mend: an empty bubble used to wait forever for its typing to finish.
TEST_F(AiNpcChatTranscriptTest, AnEmptyBubbleFinishesAtOnceSoNothingWaitsForIt) {
    OpenChatWithHistory();
    // Replies are used up in the order they are queued: the empty one answers the first send,
    // "Still here" the second.
    ScriptReply("c-1", "");
    ScriptReply("c-1", "Still here");
    Say("\\n");
    // The typed text of a backslash and "n" makes an empty bubble: it blocks nothing.
    EXPECT_FALSE(Messaging.IsMessageBlocked());
    // With nothing to type, the dots follow at once, without a single frame being stepped.
    EXPECT_TRUE(LastBubbleIs("dots"));
    ASSERT_TRUE(StepUntil([&] { return LastBubbleIs("npc: "); }, 1.0));
    EXPECT_EQ(transcript->AnimatingMessageCount(), 0u);

    // A second exchange that runs to its end shows that neither empty bubble left the queue
    // blocked.
    Say("again");
    ASSERT_TRUE(StepUntil([&] { return LastBubbleIs("npc: Still here"); }));
}

// Mend: a bubble destroyed while it types releases its blocker.
TEST_F(AiNpcChatTranscriptTest, ABubbleDestroyedWhileTypingReleasesItsBlocker) {
    OpenChatWithHistory();
    Http.HoldFor(ChatUrl());
    Say("a rather long message that takes a while to type out");
    // After two frames only the start of the long text is out, so the bubble is destroyed in the
    // middle of its typing.
    Loop.StepFrames(2);
    ASSERT_TRUE(Messaging.IsMessageBlocked());
    // Changing the companion sends a request of its own, so its answer is queued before the
    // selection.
    Http.EnqueueFor(Endpoints.SetNpcData.EndpointLink(), FakeHttpReply::Status(200));
    ASSERT_TRUE(Selection.TrySetSelection(std::string(NpcB)));
    Selection.ConfirmNpcSelection();
    // The selection change rebuilds the transcript. If the destroyed bubble kept its blocker, no
    // later message could get through, as nothing would be left to finish the typing.
    EXPECT_FALSE(Messaging.IsMessageBlocked());
    EXPECT_EQ(transcript->AnimatingMessageCount(), 0u);

    // The same holds for a bubble destroyed any other way. (The field still waits for the first reply.)
    Http.HoldFor("https://ai.example.test/chat/agent-b");
    // Messaging is called directly because the input field would refuse a second send at this
    // point.
    Messaging.SendMessage("another long message to type");
    ASSERT_TRUE(Messaging.IsMessageBlocked());
    scene.Destroy(Views().back()->GetGameObject());
    Loop.Step();
    EXPECT_FALSE(Messaging.IsMessageBlocked());
}

// Mend: a canned reply of another companion has no conversation id, like this companion's new thread.
TEST_F(AiNpcChatTranscriptTest, AnotherCompanionsCannedReplyNeverShowsHere) {
    FetchChatPlayer();
    // A thread without a conversation yet, so the chat opens without a greeting.
    Histories.GetMainChatMessageHistory(NpcA)->AppendMessage(game::ChatMessageSource::User, "Earlier", false);
    OpenChat();
    Http.HoldFor(ChatUrl());
    Say("hello a");
    // A second of frames lets the message type out and the dots appear before the companion is
    // changed.
    Loop.StepSeconds(1.0, 0.05f);
    Http.EnqueueFor(Endpoints.SetNpcData.EndpointLink(), FakeHttpReply::Status(200));
    ASSERT_TRUE(Selection.TrySetSelection(std::string(NpcB)));
    Selection.ConfirmNpcSelection();
    // The dots stay until a reply bubble is made.
    EXPECT_THAT(Bubbles(), ElementsAre("dots"));
    // Neither thread has a conversation id, so comparing ids alone would take the other
    // companion's reply for this one's.
    ASSERT_FALSE(Histories.GetMainChatMessageHistory(NpcB)->ConversationId.has_value());

    Loop.StepSeconds(20.0, 0.05f);
    const auto threadA = Histories.GetMainChatMessageHistory(NpcA);
    // Proves that the time-out did happen and was stored in the first companion's thread; without
    // it, the unchanged bubbles below would prove nothing.
    ASSERT_EQ(threadA->GetLastMessage()->Message(), TimeOutText);
    ASSERT_FALSE(threadA->ConversationId.has_value());
    Loop.StepSeconds(1.0, 0.05f);
    EXPECT_THAT(Bubbles(), ElementsAre("dots"));
}

TEST_F(AiNpcChatTranscriptTest, AnActivityWithItsOwnThreadStartsClearedWithDotsAndStoppingGoesBack) {
    OpenChatWithHistory();
    const auto riddles = Histories.GetActivityChatMessageHistory(NpcA, "riddles");
    riddles->AppendMessage(game::ChatMessageSource::Npc, "Old riddle", false);
    ScriptReply("c-r", "Riddle me this");
    Activities.StartActivityFromUI("riddles");
    // Starting the activity empties its old thread, so "Old riddle" must be neither stored nor
    // shown, and the dots wait for the fresh greeting.
    EXPECT_TRUE(riddles->GetMessageSequence().empty());
    EXPECT_THAT(Bubbles(), ElementsAre("dots"));
    ASSERT_TRUE(StepUntil([&] { return LastBubbleIs("npc: Riddle me this"); }));
    EXPECT_THAT(Bubbles(), ElementsAre("npc: Riddle me this"));

    Activities.StopActivity();
    // Going back rebuilds the main thread's bubbles with their full text at once; no frame is
    // stepped.
    EXPECT_THAT(Bubbles(), ElementsAre("user: Earlier", "npc: smiles Hello again"));
}

TEST_F(AiNpcChatTranscriptTest, AReplyForAThreadNotOnScreenChangesNothing) {
    OpenChatWithHistory();
    engine::net::FakeHttpHold greeting = Http.HoldFor(ChatUrl());
    ScriptChatLog();
    Activities.StartActivityFromUI("riddles");
    // The activity is left while its greeting is still under way, so the answer arrives for a
    // thread that is no longer on screen.
    Activities.StopActivity();
    ASSERT_THAT(Bubbles(), ElementsAre("user: Earlier", "npc: smiles Hello again"));
    greeting.Release(200, ChatReply("c-r", "Riddle me this"));
    Loop.StepSeconds(1.0, 0.05f);
    // The late reply isn't lost: it is stored in the activity's own thread, and only the display
    // ignores it.
    EXPECT_EQ(Histories.GetActivityChatMessageHistory(NpcA, "riddles")->GetMessageSequence().size(), 1u);
    EXPECT_THAT(Bubbles(), ElementsAre("user: Earlier", "npc: smiles Hello again"));
}

TEST_F(AiNpcChatTranscriptTest, AVoiceMessageAndItsReplyAddNoBubble) {
    OpenChatWithHistory();
    ScriptReply("c-v", "Heard you");
    engine::Task<void> voice = Messaging.SendVoiceMessageAsync("spoken");
    StepUntilDone(Loop, voice);
    // The task being done doesn't rule out a bubble made in a later frame, so another second
    // passes before the check.
    Loop.StepSeconds(1.0, 0.05f);
    EXPECT_THAT(Bubbles(), ElementsAre("user: Earlier", "npc: smiles Hello again"));
}

TEST_F(AiNpcChatTranscriptTest, EachTypedSendPlaysBothParticleEffectsAndAVoiceMessageNone) {
    OpenChatWithHistory();
    auto& left = ui.GetComponent<engine::render::ParticleSystem>("AiNpcChatView/Transcript/LeftParticles");
    auto& right = ui.GetComponent<engine::render::ParticleSystem>("AiNpcChatView/Transcript/RightParticles");
    EXPECT_FALSE(left.IsPlaying());
    EXPECT_FALSE(right.IsPlaying());

    // The voice message goes first, while both effects are still idle; after a typed send they
    // would be playing already and couldn't show whether it had started them.
    ScriptReply("c-v", "Heard you");
    engine::Task<void> voice = Messaging.SendVoiceMessageAsync("spoken");
    StepUntilDone(Loop, voice);
    EXPECT_FALSE(left.IsPlaying() || right.IsPlaying());

    engine::net::FakeHttpHold reply = Http.HoldFor(ChatUrl());
    ScriptChatLog();
    Say("hi");
    EXPECT_TRUE(left.IsPlaying());
    EXPECT_TRUE(right.IsPlaying());
    reply.Release(200, ChatReply("c-1", "Hey"));
}

TEST_F(AiNpcChatTranscriptTest, AtItsStartTheTranscriptBringsTheCanvasesLayoutUpToDate) {
    engine::scene::GameObject& surface = scene.CreateObject("Surface");
    surface.AddComponent<engine::ui::RectTransform>();
    auto& canvas = surface.AddComponent<engine::ui::Canvas>();
    engine::scene::GameObject& panel = scene.CreateObject("Panel", &surface);
    panel.AddComponent<engine::ui::RectTransform>();
    // One frame passes before the chat opens, so the canvas has been through a normal frame before
    // its layout is marked dirty on purpose.
    Loop.Step();
    OpenChatWithHistory();
    engine::ui::LayoutRebuilder::MarkLayoutForRebuild(panel);
    ASSERT_TRUE(canvas.IsLayoutDirty());
    // Starts as true so that the test fails if the hook never runs.
    bool dirtyAfterStart = true;
    // The flag has to be read inside the frame. Afterwards the canvas's own LateUpdate would have
    // cleared it anyway, and the transcript's part in it couldn't be seen.
    const auto hook =
        Loop.AddHook(engine::FramePhase::ServiceTick, [&] { dirtyAfterStart = canvas.IsLayoutDirty(); });
    Loop.Step(); // the transcript starts in this frame's Update, before the canvases' own LateUpdate
    // The hook refers to local variables of this test, so it is removed before they go out of
    // scope.
    Loop.RemoveHook(hook);
    EXPECT_TRUE(transcript->HasStarted());
    EXPECT_FALSE(dirtyAfterStart);
}

} // namespace
