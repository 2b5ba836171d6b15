#pragma once

#include "engine/events/Event.h"
#include "game/AiNpcChat/AiNpcMessageReceivedArgs.h"
#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationshipLevelsPointsDefinitions.h"
#include "game/UI/AiNpcChat/GiftingArguments.h"

#include <string>

namespace game {

class AiNpcChatMessagingService;
class CaringProvider;
class NpcCollectionDataProvider;

// The friendship experience and level of the companion that the chat last bound. It keeps no XP of its
// own: the total lives in the companion's saved record, and every gain saves and posts the record set.
class NpcPlayerRelationship {
public:
    // The XP of one chat reply.
    static constexpr int ChattingExperiencePoints = 1;

    using UpdatedEvent = engine::Event<engine::EmptyArgs>;

    // Binds the keeper to a companion. With `managesChatExperiencePoints` every reply of the messaging
    // service earns ChattingExperiencePoints (one subscription, replacing an earlier one); without it the
    // subscription is left as it was.
    void Initialize(std::string id, NpcCollectionDataProvider& collectionDataProvider,
                    CaringProvider& caringProvider, AiNpcChatMessagingService& chatMessagingService,
                    bool managesChatExperiencePoints);

    // The bound companion's total; 0 before the first Initialize.
    int ExperiencePoints() const;
    int RelationshipLevel() const;

    // Nothing while the companion is sick; otherwise saves the new total and raises
    // RelationshipUpdatedEvent with `sender`.
    void AddExperiencePoints(const void* sender, int amount);
    void AddExperiencePointsFromCaringReward(int amount);
    // A gift the backend accepted earns its ItemCost.
    void AddExperiencePointsFromGift(const void* sender, const GiftingArguments& args);

    UpdatedEvent& RelationshipUpdatedEvent() { return _relationshipUpdatedEvent; }
    const NpcPlayerRelationshipLevelsPointsDefinitions& LevelsPointsDefinitions() const {
        return _levelsPointsDefinitions;
    }

private:
    void OnMessageReceived(AiNpcChatMessagingService* sender, const AiNpcMessageReceivedArgs& args);

    std::string _id;
    NpcCollectionDataProvider* _collectionDataProvider = nullptr;
    CaringProvider* _caringProvider = nullptr;
    NpcPlayerRelationshipLevelsPointsDefinitions _levelsPointsDefinitions;
    UpdatedEvent _relationshipUpdatedEvent;
    engine::Event<AiNpcMessageReceivedArgs, AiNpcChatMessagingService>::ScopedConnection _messageReceived;
};

} // namespace game
