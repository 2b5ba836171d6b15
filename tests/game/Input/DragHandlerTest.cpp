#include "game/Input/DragHandler.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DragHandlerTest : public uitest::UiTest {
protected:
    DragHandlerTest() {
        engine::scene::GameObject& canvas = MakeCanvas("Canvas");
        engine::scene::GameObject& area = MakeRect("SwipeArea", canvas, {0, 0}, {1080, 1920}).GetGameObject();
        area.AddComponent<engine::ui::Image>();
        handler = &area.AddComponent<game::DragHandler>();
        handler->SetDragThreshold(100.0f);
        Record(handler->SwipeRightEvent(), "right");
        Record(handler->SwipeLeftEvent(), "left");
        Record(handler->SwipeUpEvent(), "up");
        Record(handler->SwipeDownEvent(), "down");
    }

    void Record(game::DragHandler::SwipeEvent& event, std::string name) {
        event.Subscribe(
            [this, name](game::DragHandler*, const engine::EmptyArgs&) { swipes.push_back(name); });
    }

    // A press at `from`, moves through each point, and the release at the last one.
    std::vector<std::string> Drag(glm::vec2 from, const std::vector<glm::vec2>& moves) {
        swipes.clear();
        events.PointerDown(from);
        for (glm::vec2 point : moves) {
            events.PointerMove(point);
        }
        events.PointerUp(moves.empty() ? from : moves.back());
        return swipes;
    }

    engine::ui::EventSystem events{scene};
    game::DragHandler* handler = nullptr;
    std::vector<std::string> swipes;
};

TEST_F(DragHandlerTest, TheLargerComponentFromThePressPositionPicksTheSwipe) {
    const glm::vec2 press{500, 900};
    struct Case {
        glm::vec2 Offset;
        std::vector<std::string> Expected;
    };
    const std::vector<Case> cases = {
        {{60, 60}, {}},        // about 85 px: below the threshold
        {{80, 70}, {"right"}}, // about 106 px
        {{-80, 70}, {"left"}},    {{70, -80}, {"down"}},
        {{-70, 80}, {"up"}},      {{100, 100}, {"up"}}, // equal components count as vertical
        {{-100, -100}, {"down"}}, {{60, 80}, {"up"}},   // exactly the threshold counts
        {{80, -60}, {"right"}},   {{99.9f, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Offset.x << "," << c.Offset.y);
        EXPECT_EQ(Drag(press, {press + c.Offset}), c.Expected);
    }
}

TEST_F(DragHandlerTest, ADragPastTheThresholdSwipesOnEveryDragEventMeasuredFromThePress) {
    const glm::vec2 press{500, 900};
    // The drag begins 20 px from the press; at 100 px from the press it swipes, though only 80 px from
    // where the drag began, and again at each later move past the threshold.
    EXPECT_EQ(Drag(press, {{520, 900}, {560, 900}, {600, 900}, {650, 910}, {560, 900}}),
              (std::vector<std::string>{"right", "right"}));
}

} // namespace
