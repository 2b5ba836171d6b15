/*
 * Builds requests by reading the player's and companion's current state from the collaborators
 * into a map of named, typed variables, then joining it with the text, user id and conversation
 * id. CreateColdOpenRequest goes through CreateChatRequest too, so a greeting carries the same set
 * of variables as a typed message.
 */
#include "game/AiNpcChat/AiNpcChatMessageRequestBuilder.h"

#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationship.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/Caring/CaringProvider.h"
#include "game/UserData/UserNameServices.h"
#include "game/UserData/UserOnboardingChoiceProvider.h"

#include <string>
#include <utility>

namespace game {

namespace {

constexpr const char* HappinessScore = "happiness_score";
constexpr const char* UserFacts = "user_facts";
constexpr const char* UserName = "user_name";
constexpr const char* FriendshipLevel = "friendship_level";
constexpr const char* CurrentActivity = "current_activity";
constexpr const char* NpcState = "npc_state";

// The name serves as both map key and the variable's own name, so adding a name twice replaces the
// first value. A nullopt value still leaves the variable in the map, without a value.
void Add(VariableMap& variables, const char* name, const char* type, std::optional<std::string> value) {
    variables[name] = Variable(name, type, std::move(value));
}

} // namespace

AiNpcChatMessageRequestBuilder::AiNpcChatMessageRequestBuilder(
    CaringProvider& caringProvider, UserNameServices& userNameServices,
    UserOnboardingChoiceProvider& userOnboardingChoiceProvider, NpcPlayerRelationship& npcPlayerRelationship,
    IOrvellsFirebaseAuth& auth)
    : _caringProvider(caringProvider), _userNameServices(userNameServices),
      _userOnboardingChoiceProvider(userOnboardingChoiceProvider),
      _npcPlayerRelationship(npcPlayerRelationship), _auth(auth) {}

// The state is read during this call, but the activity comes from args, which the caller may have
// captured earlier, as SendMessageAsync does before its wait.
AiNpcChatRequest
AiNpcChatMessageRequestBuilder::CreateChatRequest(const AiNpcChatMessageRequestBuilderArgs& args) {
    VariableMap variables;
    // Before the care data has arrived there is no happiness record: the score is sent without a value.
    const NpcHappinessData* happiness = _caringProvider.CurrentNpcHappinessData();
    // Values travel as text even for numbers; the type field tells them apart. The pointer may be
    // null and is tested before use.
    Add(variables, HappinessScore, NumberType,
        happiness ? std::optional<std::string>(std::to_string(happiness->HappinessLevel)) : std::nullopt);
    Add(variables, UserFacts, StringType, _userOnboardingChoiceProvider.GetChoices().Personal);
    Add(variables, UserName, StringType, _userNameServices.GetUserName());
    Add(variables, FriendshipLevel, NumberType, std::to_string(_npcPlayerRelationship.RelationshipLevel()));
    // Passed on unchanged: an absent activity gives a variable without a value, an empty one gives
    // the value "".
    Add(variables, CurrentActivity, StringType, args.ActivityId());
    Add(variables, NpcState, StringType,
        _caringProvider.IsConditionSatisfied(NpcChecklistAction::Feed) ? "none" : "hungry");
    return AiNpcChatRequest(args.Message(), _auth.GetUserId(), args.ConversationId(), std::move(variables));
}

AiNpcChatRequest
AiNpcChatMessageRequestBuilder::CreateColdOpenRequest(const std::optional<std::string>& activityId) {
    if (!activityId || activityId->empty()) {
        // The main thread's greeting has neither message nor conversation id, only the variables.
        return CreateChatRequest(AiNpcChatMessageRequestBuilderArgs(std::nullopt, activityId, std::nullopt));
    }
    // For activity "x" both the message and the activity are "x". The conversation id stays absent
    // even if the activity's thread already has one.
    AiNpcChatRequest request =
        CreateChatRequest(AiNpcChatMessageRequestBuilderArgs(activityId, activityId, std::nullopt));
    (*request.Variables)[CurrentActivity] = Variable(CurrentActivity, StringType, activityId);
    return request;
}

} // namespace game
