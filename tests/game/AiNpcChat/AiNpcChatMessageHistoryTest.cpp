/*
 * Checks which message thread the history provider hands out for a companion and an activity, and
 * how a thread changes as messages and ids are set, removed or cleared. Lookups return shared
 * pointers, so comparing them tells whether two lookups reached the same thread. An activity
 * either has its own thread for each companion or uses that companion's main one. A lookup without
 * a needed id logs an error and gives a detached thread.
 */
#include "engine/log/Log.h"
#include "game/AiNpcChat/AiNpcChatMessageHistoryProvider.h"
#include "tests/game/support/ChatServices.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using game::AiNpcChatMessageHistory;
using game::ChatMessageSource;
using testsupport::ChatActivity;

class AiNpcChatMessageHistoryTest : public ::testing::Test {
protected:
    AiNpcChatMessageHistoryTest() {
        // The flag decides the thread: riddles keeps its own, story shares the main one. This body
        // runs after histories is constructed, so the provider must look activities up when asked,
        // not when built.
        activities.RegisterActivityTemplates({ChatActivity("riddles", true), ChatActivity("story", false)});
    }

    game::ActivitiesProvider activities;
    game::AiNpcChatMessageHistoryProvider histories{activities};
};

TEST_F(AiNpcChatMessageHistoryTest, ThreadsFollowTheCompanionAndWhetherTheActivityKeepsItsOwn) {
    const auto mainA = histories.GetMainChatMessageHistory("npc-a");
    EXPECT_EQ(histories.GetMainChatMessageHistory("npc-a"), mainA);
    EXPECT_NE(histories.GetMainChatMessageHistory("npc-b"), mainA);

    EXPECT_EQ(histories.GetRelevantChatMessageHistory("npc-a", ""), mainA);
    EXPECT_EQ(histories.GetRelevantChatMessageHistory("npc-a", "story"), mainA);
    // An activity that was never registered falls back to the main thread.
    EXPECT_EQ(histories.GetRelevantChatMessageHistory("npc-a", "no-such-activity"), mainA);

    const auto riddlesA = histories.GetRelevantChatMessageHistory("npc-a", "riddles");
    EXPECT_NE(riddlesA, mainA);
    EXPECT_EQ(histories.GetActivityChatMessageHistory("npc-a", "riddles"), riddlesA);
    EXPECT_NE(histories.GetRelevantChatMessageHistory("npc-b", "riddles"), riddlesA);
}

TEST_F(AiNpcChatMessageHistoryTest, ANewThreadHasNoConversationIdAndAClearedOneHasTheEmptyOne) {
    const auto thread = histories.GetMainChatMessageHistory("npc-a");
    EXPECT_FALSE(thread->ConversationId.has_value());
    EXPECT_EQ(thread->ColdOpenGuid, AiNpcChatMessageHistory::NoColdOpenGuid);

    thread->AppendMessage(ChatMessageSource::User, "hi", false);
    thread->AppendMessage(ChatMessageSource::Npc, "Oops", true);
    thread->SetConversationId("c-1");
    thread->SetColdOpenGuid("3f2a4c1e-0000-4000-8000-000000000001");
    ASSERT_EQ(thread->GetMessageSequence().size(), 2u);
    EXPECT_EQ(thread->GetLastMessage()->Message(), "Oops");
    EXPECT_TRUE(thread->GetLastMessage()->IsRetryable());
    EXPECT_EQ(thread->GetMessageSequence()[0]->Source(), ChatMessageSource::User);

    thread->ClearHistory();
    EXPECT_TRUE(thread->GetMessageSequence().empty());
    // Clearing leaves an empty string, not an absent id, so code that tests has_value sees a
    // cleared thread as different from a new one. The cold open guid survives the clearing.
    EXPECT_EQ(thread->ConversationId, std::optional<std::string>(""));
    EXPECT_EQ(thread->ColdOpenGuid, "3f2a4c1e-0000-4000-8000-000000000001");
    EXPECT_THROW(thread->GetLastMessage(), std::out_of_range);
}

TEST_F(AiNpcChatMessageHistoryTest, RemoveMessageTakesOutThatEntryOnly) {
    const auto thread = histories.GetMainChatMessageHistory("npc-a");
    thread->AppendMessage(ChatMessageSource::User, "same", false);
    thread->AppendMessage(ChatMessageSource::User, "same", false);
    // Both entries have the same source and text, so only the pointer can tell them apart. Holding
    // it also keeps the removed entry alive for the second RemoveMessage, which finds nothing and
    // returns false.
    const auto second = thread->GetLastMessage();
    EXPECT_TRUE(thread->RemoveMessage(second.get()));
    ASSERT_EQ(thread->GetMessageSequence().size(), 1u);
    EXPECT_NE(thread->GetLastMessage(), second);
    EXPECT_FALSE(thread->RemoveMessage(second.get()));
}

TEST_F(AiNpcChatMessageHistoryTest, MissingIdsLogAndGiveAThreadThatBelongsToNobody) {
    engine::ScopedLogCapture log;
    const auto lost = histories.GetMainChatMessageHistory("");
    lost->AppendMessage(ChatMessageSource::User, "lost", false);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "NpcId not provided, returning empty history"));
    // Each lookup without an id creates a new thread. Because lost is still held, its address
    // cannot be reused and the comparison is reliable.
    EXPECT_TRUE(histories.GetRelevantChatMessageHistory("", "").get() != lost.get());
    // The message appended to lost does not show up here, so nothing leaks between callers that
    // lack an id.
    EXPECT_TRUE(histories.GetMainChatMessageHistory("")->GetMessageSequence().empty());

    const auto noActivity = histories.GetActivityChatMessageHistory("npc-a", "");
    EXPECT_TRUE(
        log->Contains(engine::LogLevel::Error, "Null or empty ActivityId provided, returning empty history"));
    EXPECT_NE(noActivity, histories.GetActivityChatMessageHistory("npc-a", ""));
}

} // namespace
