#pragma once

#include "game/AiCharacterService/Definitions/AiNpcChatRequest.h"
#include "game/AiNpcChat/AiNpcChatMessageRequestBuilderArgs.h"

#include <optional>
#include <string>

namespace game {

class CaringProvider;
class IOrvellsFirebaseAuth;
class NpcPlayerRelationship;
class UserNameServices;
class UserOnboardingChoiceProvider;

// Turns one outgoing chat text into the AI character service's request, with the six context variables
// read at the moment of building:
//   "happiness_score" (number), "user_facts", "user_name", "friendship_level" (number),
//   "current_activity" and "npc_state" ("none" when the feeding task is done, else "hungry").
// It checks and catches nothing: a collaborator's exception reaches the caller.
class AiNpcChatMessageRequestBuilder {
public:
    static constexpr const char* NumberType = "number";
    static constexpr const char* StringType = "string";

    AiNpcChatMessageRequestBuilder(CaringProvider& caringProvider, UserNameServices& userNameServices,
                                   UserOnboardingChoiceProvider& userOnboardingChoiceProvider,
                                   NpcPlayerRelationship& npcPlayerRelationship, IOrvellsFirebaseAuth& auth);

    AiNpcChatRequest CreateChatRequest(const AiNpcChatMessageRequestBuilderArgs& args);
    // The request with which the companion opens a conversation, never with a conversation id. For an
    // activity its id is the message and the "current_activity" value.
    AiNpcChatRequest CreateColdOpenRequest(const std::optional<std::string>& activityId);

private:
    CaringProvider& _caringProvider;
    UserNameServices& _userNameServices;
    UserOnboardingChoiceProvider& _userOnboardingChoiceProvider;
    NpcPlayerRelationship& _npcPlayerRelationship;
    IOrvellsFirebaseAuth& _auth;
};

} // namespace game
