/*
 * Ties the shared relationship object to the selected companion and passes its updates on to this
 * component's own listeners. Inject must run first, since OnInjected uses the resolved pointers.
 * From then on each confirmed selection leads through ApplySavedSelection to SetConversation,
 * which initializes the relationship again and renews the gift subscription.
 */
#include "game/AiNpcChat/NpcChatComponent.h"

#include "engine/di/Container.h"
#include "game/AiNpcChat/AiNpcChatMessagingService.h"
#include "game/Caring/CaringProvider.h"
#include "game/NpcInfo/NpcCollectionDataProvider.h"

namespace game {

void NpcChatComponent::Inject(engine::di::Injector& injector) {
    _npcSelectionServices = injector.Resolve<NpcSelectionServices>();
    _npcCollectionDataProvider = injector.Resolve<NpcCollectionDataProvider>();
    _caringProvider = injector.Resolve<CaringProvider>();
    _aiNpcChatMessagingService = injector.Resolve<AiNpcChatMessagingService>();
    _relationship = injector.Resolve<NpcPlayerRelationship>();
}

void NpcChatComponent::OnInjected() {
    _selectionConfirmed = _npcSelectionServices->NpcSelectionConfirmedEvent().Subscribe(
        this, &NpcChatComponent::OnNpcSelectionConfirmed);
    // Applied once directly, to pick up a selection saved before the subscription above existed.
    ApplySavedSelection();
    _relay.Disconnect();
    _relay = _relationship->RelationshipUpdatedEvent().Subscribe(
        this, [this](const void* sender, const engine::EmptyArgs& args) {
            // The original sender is passed on, whereas SetConversation raises the same event with
            // this component as sender.
            _relationshipUpdatedEvent.Raise(sender, args);
        });
}

void NpcChatComponent::OnDestroy() {
    _selectionConfirmed.Disconnect();
    _relay.Disconnect();
    _giftVerified.Disconnect();
}

void NpcChatComponent::SetGiftingController(GiftingController* controller) {
    // Only stored here. SetConversation subscribes to it, so a controller set later takes effect
    // with the next non-empty selection.
    _giftingController = controller;
}

void NpcChatComponent::SetConversation(const std::string& id) {
    // With an empty id the previous conversation and its gift subscription stay as they are.
    if (id.empty()) {
        return;
    }
    _relationship->Initialize(id, *_npcCollectionDataProvider, *_caringProvider, *_aiNpcChatMessagingService,
                              ManagesChatExperiencePoints);
    // Raised after Initialize, so listeners read the new companion's values.
    _relationshipUpdatedEvent.Raise(this, engine::EmptyArgs{});
    if (GiftingController* gifting = _giftingController.Get()) {
        // The old subscription is dropped first, so that one gift does not add points again for
        // each earlier selection.
        _giftVerified.Disconnect();
        NpcPlayerRelationship* relationship = _relationship;
        _giftVerified = gifting->AiNpcSendGiftEventVerified().Subscribe(
            this, [relationship](GiftingController* sender, const GiftingArguments& args) {
                relationship->AddExperiencePointsFromGift(sender, args);
            });
    }
}

void NpcChatComponent::OnNpcSelectionConfirmed(NpcSelectionServices* /*sender*/,
                                               const engine::EmptyArgs& /*args*/) {
    ApplySavedSelection();
}

void NpcChatComponent::ApplySavedSelection() {
    std::string id;
    // The result is not needed: if no id is written, the string stays empty and SetConversation
    // returns at once.
    _npcCollectionDataProvider->TryGetSelectedNpcId(id);
    SetConversation(id);
}

} // namespace game
