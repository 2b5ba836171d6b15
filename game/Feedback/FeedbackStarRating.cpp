/*
 * Turns clicks on a row of star buttons into a rating and repaints the row to match. SetParts must
 * run before OnInjected, which subscribes to the stars known at that moment.
 */
#include "game/Feedback/FeedbackStarRating.h"

#include "engine/ui/Image.h"

namespace game {

void FeedbackStarRating::SetParts(std::vector<engine::ui::Button*> stars, engine::ui::SpriteHandle filledStar,
                                  engine::ui::SpriteHandle unfilledStar) {
    _stars.clear();
    for (engine::ui::Button* star : stars) {
        _stars.emplace_back(star);
    }
    _filledStar = std::move(filledStar);
    _unfilledStar = std::move(unfilledStar);
}

void FeedbackStarRating::OnInjected() {
    for (const auto& star : _stars) {
        if (engine::ui::Button* button = star.Get()) {
            _clicks.push_back(button->Clicked().Subscribe(
                [this](engine::ui::Button* sender, const engine::EmptyArgs&) { OnStarClicked(*sender); }));
        }
    }
    _rating = 0;
}

void FeedbackStarRating::OnStarClicked(const engine::ui::Button& starClicked) {
    bool passed = false;
    // With five stars and a click on the third, indexes 0 to 2 are filled, the rating becomes 3,
    // and indexes 3 and 4 are emptied. A star that is gone is skipped but keeps its position in
    // the count.
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        engine::ui::Button* star = _stars[i].Get();
        if (!star) {
            continue;
        }
        if (auto* image = dynamic_cast<engine::ui::Image*>(star->GetTargetGraphic())) {
            image->SetSprite(passed ? _unfilledStar : _filledStar);
        }
        // Tested after the picture is set, so that the clicked star is itself filled.
        if (star == &starClicked) {
            passed = true;
            _rating = static_cast<int>(i) + 1;
        }
    }
}

} // namespace game
