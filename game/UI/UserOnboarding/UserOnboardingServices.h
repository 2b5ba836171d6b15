#pragma once

#include "engine/scene/Handle.h"
#include "game/UserData/UserOnboardingChoiceProvider.h"

#include <vector>

namespace sdk {
class IFacebookSdk;
}

namespace game {

class IMixpanelImplementation;
class UserOnboardingSlide;
class UserOnboardingSurveyEndpoint;

// Saves the survey's answers when the player finishes it.
class UserOnboardingServices {
public:
    static constexpr const char* EventKey = "UserOnboardingCompleted";

    UserOnboardingServices(IMixpanelImplementation& mixpanel, UserOnboardingSurveyEndpoint& surveyEndpoint,
                           UserOnboardingChoiceProvider& choiceProvider, sdk::IFacebookSdk& facebook);

    // The answers keyed by slide name, in slide order (slides without an answer left out; a later slide
    // of the same name overwrites the answer): tracked as "UserOnboardingCompleted", sent as that
    // Facebook app event, posted to the backend without waiting, and handed to the choice provider, which
    // marks the survey complete.
    void SaveOnboardingChoices(const std::vector<engine::scene::Handle<UserOnboardingSlide>>& slides);

private:
    IMixpanelImplementation& _mixpanel;
    UserOnboardingSurveyEndpoint& _surveyEndpoint;
    UserOnboardingChoiceProvider& _choiceProvider;
    sdk::IFacebookSdk& _facebook;
};

} // namespace game
