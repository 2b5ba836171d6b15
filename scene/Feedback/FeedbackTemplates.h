#pragma once

namespace engine::scene {
class TemplateRegistry;
}

namespace scene {

inline constexpr const char* FeedbackViewTemplateName = "FeedbackView";

// Registers "FeedbackView", the feedback pop-up (placed under "UiRoot/PopUps"; hidden until asked for):
// the darkening "Overlay" and three pop-ups:
// - "InitialPopUp": "RateButton", "CommentButton" and "NotNowButton";
// - "FeedbackPopUp": the field "FeedbackField", "SendButton" and "CommentCloseButton";
// - "AppStorePopUp": the stars "Star1" to "Star5", "SubmitRatingButton" and "RatingCloseButton".
void RegisterFeedbackTemplates(engine::scene::TemplateRegistry& registry);

} // namespace scene
