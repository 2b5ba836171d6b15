#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationship.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/UI/AiNpcChat/GiftingController.h"

#include <string>

namespace game {

class AiNpcChatMessagingService;
class CaringProvider;
class NpcCollectionDataProvider;

// Binds the shared friendship keeper to the saved selection when the chat screen is injected and at every
// selection confirmation, and relays the keeper's updates to the chat's views.
class NpcChatComponent : public engine::scene::Component {
public:
    // Editor value: chat replies earn XP through this component.
    bool ManagesChatExperiencePoints = false;
    // Editor value (optional): the gifts it accepts earn the keeper their price.
    void SetGiftingController(GiftingController* controller);

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnDestroy() override;

    // Nothing for an empty id; otherwise binds the keeper to it and raises RelationshipUpdatedEvent.
    void SetConversation(const std::string& id);

    NpcPlayerRelationship* Relationship() const { return _relationship; }
    // Sender: the component itself, or the keeper's sender for relayed updates.
    NpcPlayerRelationship::UpdatedEvent& RelationshipUpdatedEvent() { return _relationshipUpdatedEvent; }

private:
    void OnNpcSelectionConfirmed(NpcSelectionServices* sender, const engine::EmptyArgs& args);
    void ApplySavedSelection();

    NpcSelectionServices* _npcSelectionServices = nullptr;
    NpcCollectionDataProvider* _npcCollectionDataProvider = nullptr;
    CaringProvider* _caringProvider = nullptr;
    AiNpcChatMessagingService* _aiNpcChatMessagingService = nullptr;
    NpcPlayerRelationship* _relationship = nullptr;

    NpcPlayerRelationship::UpdatedEvent _relationshipUpdatedEvent;
    NpcSelectionServices::SelectionEvent<engine::EmptyArgs>::ScopedConnection _selectionConfirmed;
    NpcPlayerRelationship::UpdatedEvent::ScopedConnection _relay;
    engine::scene::Handle<GiftingController> _giftingController;
    GiftingController::GiftEvent::ScopedConnection _giftVerified;
};

} // namespace game
