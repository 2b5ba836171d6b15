/*
 * Checks the chat requests built from the player's data, for typed texts and for cold opens, where
 * the companion speaks first. The fixture supplies the builder and its data sources; each test
 * chooses how much of that data is loaded before building. Most checks flatten the request's
 * variables into text lines, so that names, types, values and order are compared together. One
 * test also pins the start of the JSON that is sent.
 */
#include "game/AiNpcChat/AiNpcChatMessageRequestBuilder.h"
#include "engine/json/JsonCodec.h"
#include "tests/game/support/ChatServices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace testsupport;

namespace {

using game::AiNpcChatMessageRequestBuilderArgs;
using game::AiNpcChatRequest;
using game::Variable;

// "name type value" of every variable, in map order ("<null>" for an absent value).
std::vector<std::string> Variables(const AiNpcChatRequest& request) {
    std::vector<std::string> lines;
    // The call to value() throws when the request has no variables at all, so such a request fails
    // the test instead of giving an empty list.
    for (const auto& [name, variable] : request.Variables.value()) {
        // Each map key must repeat the variable's own name, and no default value may be sent.
        EXPECT_EQ(name, variable.Name.value_or(""));
        EXPECT_FALSE(variable.DefaultValue.has_value());
        lines.push_back(name + " " + variable.Type.value_or("<null>") + " " +
                        variable.Value.value_or("<null>"));
    }
    return lines;
}

class AiNpcChatMessageRequestBuilderTest : public ChatServicesTest {
protected:
    // Only the first test calls this, and it is the one that expects friendship level 3; without
    // it and the player data the level is 0.
    void BindRelationship() { Relationship.Initialize("npc-a", NpcData, Caring, Messaging, false); }
};

TEST_F(AiNpcChatMessageRequestBuilderTest, ATypedTextCarriesTheSixVariablesInTheirOrder) {
    FetchChatPlayer();
    BindRelationship();

    const AiNpcChatRequest request =
        Builder.CreateChatRequest(AiNpcChatMessageRequestBuilderArgs("I like cats", "", std::nullopt));
    EXPECT_EQ(request.Message, std::optional<std::string>("I like cats"));
    EXPECT_EQ(request.UserId, std::optional<std::string>("user-1"));
    EXPECT_FALSE(request.ConversationId.has_value());
    // The order is part of the check: sorted by name, current_activity would come first. A line
    // that ends in a space, such as "current_activity string ", has a present but empty value.
    EXPECT_EQ(Variables(request), (std::vector<std::string>{
                                      "happiness_score number 57",
                                      "user_facts string Likes tea",
                                      "user_name string Ana",
                                      "friendship_level number 3",
                                      "current_activity string ",
                                      "npc_state string hungry",
                                  }));
    // A result of 0 from rfind with start 0 means the text begins with this prefix. The absent
    // conversation id is written as null, not left out.
    EXPECT_EQ(engine::json::Write(request).rfind(R"({"type":"chat_request","conversationId":null,)", 0), 0u);
}

TEST_F(AiNpcChatMessageRequestBuilderTest, TheStateIsNoneOnceTheFeedingTaskIsDone) {
    // The 0 is what makes npc_state "none"; the first test fetches with the default and gets
    // "hungry".
    FetchChatPlayer(0);
    const AiNpcChatRequest request =
        Builder.CreateChatRequest(AiNpcChatMessageRequestBuilderArgs("hi", "story", "c-7"));
    EXPECT_EQ(request.ConversationId, std::optional<std::string>("c-7"));
    EXPECT_EQ(Variables(request).back(), "npc_state string none");
    EXPECT_EQ(Variables(request)[4], "current_activity string story");
}

TEST_F(AiNpcChatMessageRequestBuilderTest, BeforeThePlayerDataTheValuesAreEmptyAndTheCompanionHungry) {
    const AiNpcChatRequest request =
        Builder.CreateChatRequest(AiNpcChatMessageRequestBuilderArgs("hi", "", std::nullopt));
    // Missing data shows in different ways: the happiness and the facts have no value, the user
    // name is an empty string and the friendship level is 0.
    EXPECT_EQ(Variables(request), (std::vector<std::string>{
                                      "happiness_score number <null>",
                                      "user_facts string <null>",
                                      "user_name string ",
                                      "friendship_level number 0",
                                      "current_activity string ",
                                      "npc_state string hungry",
                                  }));
}

TEST_F(AiNpcChatMessageRequestBuilderTest, AMainThreadColdOpenHasNoTextAndNoConversation) {
    FetchChatPlayer();
    // An absent and an empty activity id both mean the main thread.
    for (const std::optional<std::string>& activityId :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        const AiNpcChatRequest request = Builder.CreateColdOpenRequest(activityId);
        EXPECT_FALSE(request.Message.has_value());
        EXPECT_FALSE(request.ConversationId.has_value());
        const Variable& current = request.Variables->at("current_activity");
        // The variable keeps the form it was given: absent stays absent and "" stays "".
        EXPECT_EQ(current.Value, activityId);
        EXPECT_EQ(current.Type, std::optional<std::string>("string"));
    }
}

TEST_F(AiNpcChatMessageRequestBuilderTest, AnActivityColdOpenSendsTheActivityIdAsItsText) {
    FetchChatPlayer();
    const AiNpcChatRequest request = Builder.CreateColdOpenRequest("riddles");
    // The id travels twice, as the message and as current_activity.
    EXPECT_EQ(request.Message, std::optional<std::string>("riddles"));
    EXPECT_FALSE(request.ConversationId.has_value());
    const std::vector<std::string> variables = Variables(request);
    // Stops the test before the index below could run past the end.
    ASSERT_EQ(variables.size(), 6u);
    EXPECT_EQ(variables[4], "current_activity string riddles");
}

} // namespace
