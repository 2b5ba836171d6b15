/*
 * Sets up the chat messaging service with the services it draws on, over the companion fixture's
 * scripted HTTP client, and builds the JSON for the player and for replies. The constructor
 * registers the activities and then calls the injection hooks itself, with messaging last. A test
 * typically fetches the chat player, scripts a reply before it sends a message, and then reads
 * back the recorded requests by address. The scripted addresses come from the same host and
 * endpoint objects that the services use.
 */
#pragma once

#include "engine/net/FakeWebSocket.h"
#include "game/AiCharacterService/Wispen.h"
#include "game/AiNpcChat/AiNpcChatMessageHistoryProvider.h"
#include "game/AiNpcChat/AiNpcChatMessageRequestBuilder.h"
#include "game/AiNpcChat/AiNpcChatMessagingService.h"
#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationship.h"
#include "game/Caring/CaringProvider.h"
#include "game/NpcInfo/NpcCollectionDataProvider.h"
#include "game/NpcInfo/NpcCollectionUnsafeDataSetter.h"
#include "game/Tutorial/TutorialEventsListener.h"
#include "game/UI/MainMenu/ActivitiesProvider.h"
#include "game/UI/MainMenu/ActivitiesServices.h"
#include "game/UserData/UserNameServices.h"
#include "game/UserData/UserOnboardingChoiceProvider.h"
#include "tests/game/support/CompanionServices.h"
#include "tests/game/support/RecordingMixpanel.h"

#include <memory>
#include <string>

namespace testsupport {

// Given to the AI service and also used in ChatUrl, so that scripted replies match the addresses
// requested.
inline constexpr const char* ChatAiHost = "ai.example.test";
inline constexpr const char* ChatCaringConfig =
    R"({"CaringConfig":{"MaxHunger":3,"MaxExcercise":1,"MaxClean":1,"MaxPet":1,"SicknessTriggerPeriod":2}})";

// A returning player "Ana" (survey answer "Likes tea") with npc-a selected: 20 XP (level 3), happiness 57,
// one feed to go. `sadSince` sets the sickness record (sick from two days on).
inline std::string ChatPlayerData(int hunger = 1, const std::string& sadSince = "0001-01-01T00:00:00Z") {
    // Hunger goes in as a bare number and sadSince between quotes, so the latter must be a
    // timestamp text like the default. The pieces only form valid JSON together, so a brace
    // changed in one must be balanced in another.
    return R"({"UserName":"Ana","IsOnboardingComplete":true,)"
           R"("NpcData":{"Collection":{"npc-a":{"ExperiencePoints":20,"RewardsClaimed":0,)"
           R"("CustomizationOptions":null}},"SelectedNpcId":"npc-a"},)"
           R"("NpcDataNew":{"NpcSpecificData":{"npc-a":{"NpcChecklist":{"CycleStartTime":"2024-03-10T09:00:00Z",)"
           R"("Hunger":)" +
           std::to_string(hunger) +
           R"(,"Exercise":0,"Clean":0,"Pet":0},"HappinessData":{"HappinessLevel":57},)"
           R"("SicknessData":{"SadDateStartUTC":")" +
           sadSince +
           R"("}}}},)"
           R"("Choices":{"AgeRange":"25-34","DownloadReason":"Curious","Familiarity":"New","Personal":"Likes tea",)"
           R"("UserMotive":null}})";
}

// Returned as a pointer to const, so a template cannot be altered through it once registered. The
// flag decides whether the activity gets its own conversation thread.
inline std::shared_ptr<const game::ActivityTemplate> ChatActivity(std::string id, bool separateThread) {
    auto activity = std::make_shared<game::ActivityTemplate>();
    activity->ActivityId = id;
    activity->ActivityName = "Activity " + id;
    activity->ActivityType = game::ActivityType::Chat;
    activity->StartSeparateConversationThread = separateThread;
    return activity;
}

// A companion's reply as the AI character service sends it.
inline std::string ChatReply(const std::string& conversationId, const std::string& content) {
    // Both arguments are inserted without escaping, so a quote or a backslash in them would break
    // the JSON. The emotion is "Happy" in every reply built here.
    return R"({"type":"chat_response","conversationId":")" + conversationId +
           R"(","message":{"role":"assistant","content":")" + content +
           R"("},"variables":{"npc_emotion":{"name":"npc_emotion","type":"string","value":"Happy",)"
           R"("defaultValue":null}}})";
}

// The chat's services over one scripted HTTP client, wired and subscribed in the container's order. The
// activities "riddles" (its own thread) and "story" (the main thread) exist.
class ChatServicesTest : public CompanionServicesTest {
protected:
    ChatServicesTest() {
        // Registered before the hooks below run, so the activities exist by the time the services
        // are injected.
        ActivityList.RegisterActivityTemplates({ChatActivity("riddles", true), ChatActivity("story", false)});
        Activities.OnInjected();
        Caring.OnInjected();
        UserNames.OnInjected();
        Choices.OnInjected();
        NpcData.OnInjected();
        // Messaging comes last because it is built on the activities and caring services, which
        // have had their hooks called by now.
        Messaging.OnInjected();
    }

    // The player data above, with the chat's caring configuration.
    void FetchChatPlayer(int hunger = 1, const std::string& sadSince = "0001-01-01T00:00:00Z") {
        // Configuration and player data go in together, so the caring limits in force belong to
        // this player's checklist.
        FetchWith(ChatCaringConfig, ChatPlayerData(hunger, sadSince));
    }

    std::string ChatUrl(const std::string& agentId = "agent-a") const {
        return std::string("https://") + ChatAiHost + "/chat/" + agentId;
    }
    std::string ChatLogUrl() const { return Endpoints.UserChatDataStore.EndpointLink(); }

    // Scripts one reply of the AI character service and the chat log's answer.
    void ScriptReply(const std::string& conversationId, const std::string& content) {
        // Uses the default agent's address. A test that talks to another agent has to queue the
        // reply under ChatUrl with that agent's id.
        Http.EnqueueFor(ChatUrl(),
                        engine::net::FakeHttpReply::Status(200, ChatReply(conversationId, content)));
        // One exchange takes two answers, the companion's reply and the chat log's, so both are
        // queued together.
        ScriptChatLog();
    }
    // Separate from ScriptReply so that a test can answer the log alone, for instance when it
    // scripts the companion's side itself.
    void ScriptChatLog() { Http.EnqueueFor(ChatLogUrl(), engine::net::FakeHttpReply::Status(200)); }

    // Returns copies in the order recorded, and an empty list when nothing went to that address.
    // The whole address must match, so a query string would make it a different one.
    std::vector<engine::net::HttpRequest> RequestsTo(const std::string& url) const {
        std::vector<engine::net::HttpRequest> found;
        for (const auto& request : Http.Requests()) {
            if (request.Url == url) {
                found.push_back(request);
            }
        }
        return found;
    }

    RecordingMixpanel Mixpanel;
    game::TutorialEventsListener TutorialEvents;
    // Refers to TutorialEvents and Mixpanel, which therefore have to be declared above it.
    game::CaringProvider Caring{Endpoints.NpcChecklistAction,
                                Endpoints.SetNpcHappiness,
                                Selection,
                                RemoteConfigs,
                                Provider,
                                TutorialEvents,
                                Mixpanel,
                                Loop};
    game::ActivitiesProvider ActivityList;
    game::ActivitiesServices Activities{ActivityList, Selection, Mixpanel};
    game::UserNameServices UserNames{Provider, Endpoints.SetUserName, Mixpanel};
    game::UserOnboardingChoiceProvider Choices{Mixpanel, Provider};
    game::NpcCollectionUnsafeDataSetter DataSetter{Endpoints.SetNpcData, Endpoints.Auth};
    // Reads through the provider and is given the setter declared just above, which holds the
    // endpoint for changes.
    game::NpcCollectionDataProvider NpcData{Provider, Selection, DataSetter, Endpoints.Auth};
    game::NpcPlayerRelationship Relationship;
    // Refers to four services of this fixture, so they all stand above it: caring, user names,
    // choices and relationship.
    game::AiNpcChatMessageRequestBuilder Builder{Caring, UserNames, Choices, Relationship, Endpoints.Auth};
    game::AiNpcChatMessageHistoryProvider Histories{ActivityList};
    engine::net::FakeWebSocketFactory WebSockets;
    // Shares the base fixture's HTTP client, so its requests appear in the same record as those of
    // the backend endpoints. Its sockets come from the fake factory.
    game::Wispen AiService{Http, WebSockets, Endpoints.Auth, game::Constants(ChatAiHost)};
    // Declared last, so it is destroyed before the services it refers to.
    game::AiNpcChatMessagingService Messaging{
        Selection, Activities, Caring, Endpoints.Auth, Builder, Histories, Endpoints.UserChatDataStore,
        AiService};
};

} // namespace testsupport
