/*
 * Shows the feedback pop-up when the provider asks for it, moves between its three pages and
 * reports the player's answer to analytics. SetState is the one place that switches pages, and it
 * tells the provider when the player has gone past the question. Both ways of sending an answer
 * end in Close, which hides the view and ends its subscription.
 */
#include "game/Feedback/FeedbackView.h"

#include "engine/di/Container.h"
#include "engine/platform/Platform.h"
#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"
#include "game/Feedback/FeedbackStarRating.h"

#include <string>

namespace game {

namespace {

void SetActive(const engine::scene::Handle<engine::scene::GameObject>& object, bool active) {
    if (auto* target = object.Get()) {
        target->SetActive(active);
    }
}

} // namespace

void FeedbackView::SetParts(const Parts& parts) {
    _inputField = parts.InputField;
    _starRating = parts.StarRating;
    _overlay = parts.Overlay;
    _initialPopUp = parts.InitialPopUp;
    _feedbackPopUp = parts.FeedbackPopUp;
    _appStorePopUp = parts.AppStorePopUp;
}

void FeedbackView::Inject(engine::di::Injector& injector) {
    _mixpanel = injector.Resolve<IMixpanelImplementation>();
    _feedbackProvider = injector.Resolve<FeedbackProvider>();
}

void FeedbackView::OnInjected() {
    // The view starts hidden; its subscription is what brings it back.
    GetGameObject().SetActive(false);
    _showFeedback = _feedbackProvider->ShowFeedbackEvent().Subscribe(
        [this](FeedbackProvider* sender, const engine::EmptyArgs& args) { Intialize(sender, args); });
    auto* overlay = _overlay.Get();
    auto* platform = engine::platform::Platform::TryCurrent();
    // The height check also guards the division below.
    if (overlay && platform && platform->GetScreen().Height() > 0) {
        // The overlay grows by the safe area's share of the screen at both ends. With a screen
        // 2000 high and a safe area of 1800 the ratio is 0.9, so the anchors run from -0.9 to 1.9,
        // 2.8 times the parent's height.
        const float ratio =
            platform->GetScreen().SafeArea().Height / static_cast<float>(platform->GetScreen().Height());
        overlay->SetAnchorMin(glm::vec2(0.0f, -ratio));
        overlay->SetAnchorMax(glm::vec2(1.0f, 1.0f + ratio));
    }
}

void FeedbackView::Intialize(FeedbackProvider* /*sender*/, const engine::EmptyArgs& /*args*/) {
    GetGameObject().SetActive(true);
    SetState(FeedbackViewState::Initial);
}

void FeedbackView::SetState(FeedbackViewState state) {
    _state = state;
    SetActive(_initialPopUp, state == FeedbackViewState::Initial);
    SetActive(_feedbackPopUp, state == FeedbackViewState::Feedback);
    SetActive(_appStorePopUp, state == FeedbackViewState::Appstore);
    // The requests are used up as soon as a page opens, even if the player then closes it without
    // sending anything.
    if (state != FeedbackViewState::Initial) {
        _feedbackProvider->SetFeedbackProvided();
    }
}

void FeedbackView::ShowInitialPopUp() {
    SetState(FeedbackViewState::Initial);
}

void FeedbackView::ShowFeedbackPopUp() {
    SetState(FeedbackViewState::Feedback);
}

void FeedbackView::ShowAppStorePopUp() {
    SetState(FeedbackViewState::Appstore);
}

void FeedbackView::SendFeedback() {
    const auto* field = _inputField.Get();
    // An input field that is gone is tracked as an empty comment.
    _mixpanel->TrackEvent(FeedbackGivenEvent, FeedbackProperty, field ? field->GetText() : std::string());
    Close();
}

void FeedbackView::OpenAppStore() {
    const auto* rating = _starRating.Get();
    // A rating of 0 is tracked when no star was clicked or the star row is gone.
    _mixpanel->TrackEvent(AppRatingGivenEvent, RatingProperty, std::to_string(rating ? rating->Rating() : 0));
    Close();
}

void FeedbackView::Close() {
    GetGameObject().SetActive(false);
    // Closing from the question lowers the count by one, for example from 3 to 2. After either
    // page it is already 0 and stays there.
    _feedbackProvider->DecrementFeedbackRequests();
    _showFeedback.Disconnect();
}

} // namespace game
