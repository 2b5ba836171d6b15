/*
 * Funnels gains from chat replies, gifts and caring rewards through AddExperiencePoints, which
 * reads the bound companion's total from its record, saves the sum and then raises the update
 * event. The level is derived from that total at each request. Initialize has to run first: until
 * then the total reads as 0 and gains are dropped.
 */
#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationship.h"

#include "engine/log/Log.h"
#include "game/AiNpcChat/AiNpcChatMessagingService.h"
#include "game/Caring/CaringProvider.h"
#include "game/NpcInfo/NpcCollectionDataProvider.h"
#include "game/Utils/SaturatingMath.h"

#include <utility>

namespace game {

void NpcPlayerRelationship::Initialize(std::string id, NpcCollectionDataProvider& collectionDataProvider,
                                       CaringProvider& caringProvider,
                                       AiNpcChatMessagingService& chatMessagingService,
                                       bool managesChatExperiencePoints) {
    _id = std::move(id);
    _collectionDataProvider = &collectionDataProvider;
    _caringProvider = &caringProvider;
    if (managesChatExperiencePoints) {
        // OnMessageReceived uses the id bound when a reply arrives, so a rebind needs no second
        // subscription; an old one kept beside the new would earn 2 XP per reply.
        _messageReceived.Disconnect();
        _messageReceived = chatMessagingService.AiNpcMessageReceivedEvent().Subscribe(
            this, &NpcPlayerRelationship::OnMessageReceived);
    }
    const int experiencePoints = ExperiencePoints();
    engine::Log::Info("Successfuly Loaded Relationship: Xp: {0}, Level {1}", experiencePoints,
                      _levelsPointsDefinitions.GetLevelForPoints(experiencePoints));
}

int NpcPlayerRelationship::ExperiencePoints() const {
    if (!_collectionDataProvider) {
        return 0;
    }
    return _collectionDataProvider->GetNpcDataById(_id).GetExperiencePoints();
}

int NpcPlayerRelationship::RelationshipLevel() const {
    return _levelsPointsDefinitions.GetLevelForPoints(ExperiencePoints());
}

void NpcPlayerRelationship::AddExperiencePoints(const void* sender, int amount) {
    // A gain during sickness is lost, not postponed: nothing is saved and no listener is told.
    if (!_collectionDataProvider || (_caringProvider && _caringProvider->IsNpcSick())) {
        return;
    }
    _collectionDataProvider->UpdateNpcRelationship(_id, SaturatingAdd(ExperiencePoints(), amount));
    // Raised after the save, so that a listener asking for ExperiencePoints reads the record with
    // the gain in it.
    _relationshipUpdatedEvent.Raise(sender, engine::EmptyArgs{});
}

void NpcPlayerRelationship::AddExperiencePointsFromCaringReward(int amount) {
    AddExperiencePoints(this, amount);
}

void NpcPlayerRelationship::AddExperiencePointsFromGift(const void* /*sender*/,
                                                        const GiftingArguments& args) {
    AddExperiencePoints(this, args.ItemCost);
}

void NpcPlayerRelationship::OnMessageReceived(AiNpcChatMessagingService* sender,
                                              const AiNpcMessageReceivedArgs& /*args*/) {
    AddExperiencePoints(sender, ChattingExperiencePoints);
}

} // namespace game
