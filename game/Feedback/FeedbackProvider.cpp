/*
 * Turns friendship updates into requests to show the feedback prompt, limited by a countdown kept
 * in the preferences. The provider only raises the event; the count falls when its listener
 * reports back through SetFeedbackProvided or DecrementFeedbackRequests.
 */
#include "game/Feedback/FeedbackProvider.h"

#include "engine/prefs/IPreferences.h"
#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationship.h"

namespace game {

void FeedbackProvider::OnInjected() {
    if (HasProvidedFeedback()) {
        return;
    }
    _relationshipUpdated = _relationship.RelationshipUpdatedEvent().Subscribe(
        [this](const void* sender, const engine::EmptyArgs& args) { TryShowFeedback(sender, args); });
}

int FeedbackProvider::RequestsLeft() const {
    return _preferences.GetInt(Key, MaxRequestForFeedback);
}

bool FeedbackProvider::HasProvidedFeedback() const {
    return RequestsLeft() <= 0;
}

void FeedbackProvider::SetFeedbackProvided() {
    if (HasProvidedFeedback()) {
        return;
    }
    // After this, a later DecrementFeedbackRequests returns early, so the stored count does not
    // drop below 0.
    _preferences.SetInt(Key, 0);
    _preferences.Save();
}

void FeedbackProvider::DecrementFeedbackRequests() {
    if (HasProvidedFeedback()) {
        return;
    }
    _preferences.SetInt(Key, RequestsLeft() - 1);
    _preferences.Save();
}

void FeedbackProvider::TryShowFeedback(const void* /*sender*/, const engine::EmptyArgs& /*args*/) {
    if (HasProvidedFeedback()) {
        // The count can run out while the handler is still subscribed; the first update after that
        // ends the subscription.
        _relationshipUpdated.Disconnect();
        return;
    }
    if (_relationship.RelationshipLevel() < LevelThreshold) {
        return;
    }
    _showFeedbackEvent.Raise(this);
}

} // namespace game
