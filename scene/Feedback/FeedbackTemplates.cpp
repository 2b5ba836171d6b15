/*
 * Builds the feedback pop-up as one object tree and wires its buttons to the FeedbackView on the
 * root. RegisterFeedbackTemplates stores BuildFeedbackView under a name, so nothing is built until
 * the template is used. From the first pop-up a tap leads to the star rating or the comment form,
 * or closes the view; the rating's submit button calls OpenAppStore and the form's send button
 * SendFeedback.
 */
#include "scene/Feedback/FeedbackTemplates.h"

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "game/Feedback/FeedbackStarRating.h"
#include "game/Feedback/FeedbackView.h"
#include "scene/UI/UiBuilders.h"

#include <string>
#include <vector>

namespace scene {

namespace {

using engine::scene::GameObject;
using game::FeedbackView;

// The star positions subtract 2, the middle index of five, so changing this count alone would put
// the row off centre.
constexpr int StarCount = 5;

// Offsets count from the middle of the pop-up. Buttons 120 high set 160 apart, such as 120, -40
// and -200, leave gaps of 40.
RectPlacement Row(float y, glm::vec2 size = {800, 120}) {
    return RectPlacement::Centered(size, {0, y});
}

GameObject& CreatePopUp(GameObject& root, std::string name, std::string question) {
    GameObject& popUp = CreateRectChild(root, std::move(name), RectPlacement::Centered({960, 1000}));
    popUp.AddComponent<engine::ui::Image>();
    CreateLabel(popUp, "Question", std::move(question), 52, Row(380, {900, 120}));
    return popUp;
}

void BuildFeedbackView(GameObject& root) {
    AddRect(root, RectPlacement::Stretch());
    auto& view = root.AddComponent<FeedbackView>();

    GameObject& overlay = CreateRectChild(root, "Overlay", RectPlacement::Stretch());
    overlay.AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 0.6f});

    GameObject& initial = CreatePopUp(root, "InitialPopUp", "Enjoying Lumakin?");
    auto& rate = CreateButton(initial, "RateButton", Row(120), "Rate us");
    auto& comment = CreateButton(initial, "CommentButton", Row(-40), "Write a comment");
    auto& notNow = CreateButton(initial, "NotNowButton", Row(-200), "Not now");

    GameObject& feedback = CreatePopUp(root, "FeedbackPopUp", "What could we do better?");
    auto& field = CreateInputField(feedback, "FeedbackField", Row(160, {800, 240}), "Your comment");
    field.SetMultiLine(true);
    auto& send = CreateButton(feedback, "SendButton", Row(-80), "Send");
    auto& commentClose = CreateButton(feedback, "CommentCloseButton", Row(-240), "Close");

    GameObject& appStore = CreatePopUp(root, "AppStorePopUp", "How would you rate Lumakin?");
    const auto filled = engine::ui::MakeSprite("StarFilled", {120, 120});
    const auto unfilled = engine::ui::MakeSprite("StarUnfilled", {120, 120});
    std::vector<engine::ui::Button*> stars;
    for (int i = 0; i < StarCount; ++i) {
        // Star i sits at (i - 2) * 150: -300 for the first, 0 for the third and 300 for the fifth,
        // which leaves 30 between stars 120 wide. Names count from 1, the index from 0.
        stars.push_back(&CreateButton(appStore, "Star" + std::to_string(i + 1),
                                      RectPlacement::Centered({120, 120}, {(i - 2) * 150.0f, 160}), {},
                                      unfilled));
    }
    auto& rating = appStore.AddComponent<game::FeedbackStarRating>();
    rating.SetParts(stars, filled, unfilled);
    auto& submit = CreateButton(appStore, "SubmitRatingButton", Row(-80), "Submit");
    auto& ratingClose = CreateButton(appStore, "RatingCloseButton", Row(-240), "Close");

    // The last three are all GameObject pointers, so swapping two of them would still compile but
    // mix up the pop-ups.
    view.SetParts(
        {&field, &rating, overlay.GetComponent<engine::ui::RectTransform>(), &initial, &feedback, &appStore});
    BindClick(rate, view, &FeedbackView::ShowAppStorePopUp);
    BindClick(comment, view, &FeedbackView::ShowFeedbackPopUp);
    BindClick(notNow, view, &FeedbackView::Close);
    BindClick(send, view, &FeedbackView::SendFeedback);
    BindClick(commentClose, view, &FeedbackView::Close);
    BindClick(submit, view, &FeedbackView::OpenAppStore);
    BindClick(ratingClose, view, &FeedbackView::Close);
}

} // namespace

void RegisterFeedbackTemplates(engine::scene::TemplateRegistry& registry) {
    registry.Register(FeedbackViewTemplateName, &BuildFeedbackView);
}

} // namespace scene
