#pragma once

#include "engine/json/Json.h"
#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"
#include "game/UserData/InitDataProvider.h"
#include "game/UserData/UserOnboardingChoiceData.h"

#include <optional>
#include <string>

namespace game {

// The onboarding survey's answers and whether the survey is complete.
class UserOnboardingChoiceProvider {
public:
    // The survey's answers keyed by slide name.
    using Choices = engine::json::OrderedMap<std::string, std::string>;

    UserOnboardingChoiceProvider(IMixpanelImplementation& mixpanel, InitDataProvider& initDataProvider);

    // Subscribes to the player-data fetches.
    void OnInjected();

    // The answers, or a new empty record while none are known.
    UserOnboardingChoiceData GetChoices() const;
    // Takes the five answers from the survey's map (a missing entry gives ""), hands them to analytics and
    // marks the survey complete.
    void SetData(const Choices& choices);

    // False until the answers are known; once true it stays true.
    bool IsOnboardingComplete() const { return _isOnboardingComplete; }
    void SetIsOnboardingComplete(bool value) { _isOnboardingComplete = value; }

private:
    void OnInitDataFetched(InitDataProvider* sender, const InitDataFetchedArgs& args);
    void Publish(UserOnboardingChoiceData choices);

    IMixpanelImplementation& _mixpanel;
    InitDataProvider& _initDataProvider;
    std::optional<UserOnboardingChoiceData> _choices;
    bool _isOnboardingComplete = false;
    InitDataProvider::FetchedEvent::ScopedConnection _initDataFetched;
};

} // namespace game
