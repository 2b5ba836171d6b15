#pragma once

#include "engine/events/Event.h"

namespace engine {
class IPreferences;
}

namespace game {

class NpcPlayerRelationship;

// Decides when to ask for feedback: from friendship level LevelThreshold on, while requests are left. The
// requests left are counted in the preference store under Key (MaxRequestForFeedback at the first start);
// 0 or less means feedback was given or the requests are used up.
class FeedbackProvider {
public:
    static constexpr const char* Key = "FeedbackRequests";
    static constexpr int MaxRequestForFeedback = 3;
    static constexpr int LevelThreshold = 5;

    using ShowEvent = engine::Event<engine::EmptyArgs, FeedbackProvider>;

    FeedbackProvider(NpcPlayerRelationship& relationship, engine::IPreferences& preferences)
        : _relationship(relationship), _preferences(preferences) {}
    FeedbackProvider(const FeedbackProvider&) = delete;
    FeedbackProvider& operator=(const FeedbackProvider&) = delete;

    // Listens to the friendship updates unless feedback was given.
    void OnInjected();

    bool HasProvidedFeedback() const;
    // Sets the requests left to 0 and saves, unless feedback was given.
    void SetFeedbackProvided();
    // Lowers the requests left by 1 and saves, unless feedback was given.
    void DecrementFeedbackRequests();
    // The friendship update handler: asks the view to show the prompt from level LevelThreshold on.
    void TryShowFeedback(const void* sender, const engine::EmptyArgs& args);

    ShowEvent& ShowFeedbackEvent() { return _showFeedbackEvent; }

private:
    int RequestsLeft() const;

    NpcPlayerRelationship& _relationship;
    engine::IPreferences& _preferences;
    ShowEvent _showFeedbackEvent;
    engine::Event<engine::EmptyArgs>::ScopedConnection _relationshipUpdated;
};

} // namespace game
