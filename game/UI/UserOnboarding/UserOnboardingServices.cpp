/*
 * Gathers the slides' answers into one set of choices and hands it on to analytics, the backend
 * and the choice provider, with a bare completion event for Facebook.
 */
#include "game/UI/UserOnboarding/UserOnboardingServices.h"

#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"
#include "game/Endpoints/UserOnboardingSurveyEndpoint.h"
#include "game/UI/UserOnboarding/UserOnboardingSlide.h"
#include "sdk/facebook/IFacebookSdk.h"

namespace game {

// The four services are held by reference and must outlive this object.
UserOnboardingServices::UserOnboardingServices(IMixpanelImplementation& mixpanel,
                                               UserOnboardingSurveyEndpoint& surveyEndpoint,
                                               UserOnboardingChoiceProvider& choiceProvider,
                                               sdk::IFacebookSdk& facebook)
    : _mixpanel(mixpanel), _surveyEndpoint(surveyEndpoint), _choiceProvider(choiceProvider),
      _facebook(facebook) {}

void UserOnboardingServices::SaveOnboardingChoices(
    const std::vector<engine::scene::Handle<UserOnboardingSlide>>& slides) {
    UserOnboardingChoiceProvider::Choices choices;
    for (const auto& handle : slides) {
        const UserOnboardingSlide* slide = handle.Get();
        if (!slide) {
            continue;
        }
        // An absent answer adds no key, while an empty string is stored like any other answer.
        if (std::optional<std::string> answer = slide->GetUserSelectionString()) {
            choices[slide->GetSlideTitle()] = std::move(*answer);
        }
    }
    _mixpanel.TrackEvent(EventKey, AnalyticsProperties(choices.begin(), choices.end()));
    // The answers are not passed here, just the event name.
    _facebook.LogAppEvent(EventKey, std::nullopt, {});
    // The result is not awaited, so the choice provider gets its data whatever the outcome of the
    // request.
    _surveyEndpoint.SetSurveyResult(choices).Forget();
    _choiceProvider.SetData(choices);
}

} // namespace game
