#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"

#include <vector>

namespace game {

// The stars of the rating pop-up: a click on a star fills it and the stars before it, empties the ones
// after it, and makes the rating its position counted from 1.
class FeedbackStarRating : public engine::scene::Component {
public:
    // Authored: the star buttons in order (each button's target graphic is an Image), and the two pictures.
    void SetParts(std::vector<engine::ui::Button*> stars, engine::ui::SpriteHandle filledStar,
                  engine::ui::SpriteHandle unfilledStar);

    // 0 until a star is clicked.
    int Rating() const { return _rating; }
    void OnStarClicked(const engine::ui::Button& starClicked);

    void OnInjected() override;

private:
    std::vector<engine::scene::Handle<engine::ui::Button>> _stars;
    engine::ui::SpriteHandle _filledStar;
    engine::ui::SpriteHandle _unfilledStar;
    int _rating = 0;
    std::vector<engine::Event<engine::EmptyArgs, engine::ui::Button>::ScopedConnection> _clicks;
};

} // namespace game
