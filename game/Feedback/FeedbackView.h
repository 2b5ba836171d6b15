#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/Feedback/FeedbackProvider.h"

namespace game {

class FeedbackStarRating;
class IMixpanelImplementation;

// The feedback pop-up, on the component's own object: first the question, then the comment page or the
// rating page. Opening either page counts as feedback given. Closing hides it, uses up one request and
// stops listening, so it shows at most once per run.
class FeedbackView : public engine::scene::Component {
public:
    enum class FeedbackViewState { Initial = 0, Feedback = 1, Appstore = 2 };

    static constexpr const char* FeedbackGivenEvent = "FeedbackGiven";
    static constexpr const char* FeedbackProperty = "Feedback";
    static constexpr const char* AppRatingGivenEvent = "AppRatingGiven";
    static constexpr const char* RatingProperty = "Rating";

    struct Parts {
        engine::ui::InputField* InputField = nullptr;
        FeedbackStarRating* StarRating = nullptr;
        // The darkening overlay behind the pop-ups, stretched past the safe area.
        engine::ui::RectTransform* Overlay = nullptr;
        engine::scene::GameObject* InitialPopUp = nullptr;
        engine::scene::GameObject* FeedbackPopUp = nullptr;
        engine::scene::GameObject* AppStorePopUp = nullptr;
    };

    // Authored.
    void SetParts(const Parts& parts);

    void ShowInitialPopUp();
    void ShowFeedbackPopUp();
    void ShowAppStorePopUp();
    // Tracks the comment, then closes.
    void SendFeedback();
    // Tracks the rating, then closes. Opens no store page.
    void OpenAppStore();
    void Close();
    // The handler of ShowFeedbackEvent: shows the view in the state Initial.
    void Intialize(FeedbackProvider* sender, const engine::EmptyArgs& args);

    FeedbackViewState State() const { return _state; }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;

private:
    void SetState(FeedbackViewState state);

    engine::scene::Handle<engine::ui::InputField> _inputField;
    engine::scene::Handle<FeedbackStarRating> _starRating;
    engine::scene::Handle<engine::ui::RectTransform> _overlay;
    engine::scene::Handle<engine::scene::GameObject> _initialPopUp;
    engine::scene::Handle<engine::scene::GameObject> _feedbackPopUp;
    engine::scene::Handle<engine::scene::GameObject> _appStorePopUp;

    IMixpanelImplementation* _mixpanel = nullptr;
    FeedbackProvider* _feedbackProvider = nullptr;
    FeedbackViewState _state = FeedbackViewState::Initial;
    FeedbackProvider::ShowEvent::ScopedConnection _showFeedback;
};

} // namespace game
