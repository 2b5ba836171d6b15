/*
 * Checks what the event system finds under a point and where it sends presses, drags and clicks.
 * The first tests compare the list of hits with the yes-or-no question whether the pointer is over
 * the UI, which must agree through every change made to the scene. The later ones feed pointer
 * positions in the order down, move, up, and look at what a recorder, a button or an input field
 * received. The last test enters one layer higher, through queued mouse and touch input that the
 * input module passes on while the loop steps.
 */
#include "engine/ui/EventSystem.h"

#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiInputModule.h"

#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// Keeps each drag event as one line of text with its current and press positions, so a test can
// compare order and coordinates in one go.
class DragRecorder : public scene::Component,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    void OnBeginDrag(const PointerEventData& data) override { Record("begin", data); }
    void OnDrag(const PointerEventData& data) override { Record("drag", data); }
    void OnEndDrag(const PointerEventData& data) override { Record("end", data); }
    std::vector<std::string> events;

private:
    void Record(const char* what, const PointerEventData& data) {
        events.push_back(Format("{0} {1},{2} from {3},{4}", what, data.Position.x, data.Position.y,
                                data.PressPosition.x, data.PressPosition.y));
    }
};

class EventSystemTest : public uitest::UiTest {
protected:
    EventSystem events{scene};
    scene::GameObject& main = MakeCanvas("Main", 0);
    // Sorts above Main with its order of 5, so its graphics are hit first where the two overlap.
    scene::GameObject& overlay = MakeCanvas("Overlay", 5);

    Image& MakeImage(const char* name, scene::GameObject& parent, glm::vec2 position, glm::vec2 size) {
        return MakeRect(name, parent, position, size).GetGameObject().AddComponent<Image>();
    }
    // Keeps the order of the hits, so that the tests check which graphic is in front and not just
    // which ones are hit.
    std::vector<std::string> HitNames(glm::vec2 point) const {
        std::vector<std::string> names;
        for (const RaycastHit& hit : events.RaycastAll(point)) {
            names.push_back(hit.HitGraphic->GetGameObject().GetName());
        }
        return names;
    }
};

} // namespace

TEST_F(EventSystemTest, HitsComeFrontFirstAndRespectRaycastersGroupsAndTargets) {
    Image& background = MakeImage("Background", main, {0, 0}, {1080, 1920});
    MakeImage("Button", main, {100, 100}, {200, 100});
    // Covers 150 to 250 on both axes, so at 160,160 it lies over both the button and the
    // background.
    MakeImage("Cover", overlay, {150, 150}, {100, 100});
    const glm::vec2 point{160, 160};

    EXPECT_EQ(HitNames(point), (std::vector<std::string>{"Cover", "Button", "Background"}));
    EXPECT_EQ(HitNames({1000, 1000}), (std::vector<std::string>{"Background"}));

    overlay.GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(HitNames(point), (std::vector<std::string>{"Button", "Background"}));
    overlay.GetComponent<GraphicRaycaster>()->SetEnabled(true);

    // The raycaster is on again; this time the canvas group takes the overlay's graphics out of
    // the hits.
    overlay.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    EXPECT_EQ(HitNames(point), (std::vector<std::string>{"Button", "Background"}));

    background.SetRaycastTarget(false);
    background.SetColor({0, 0, 0, 0}); // alpha plays no part
    EXPECT_EQ(HitNames(point), (std::vector<std::string>{"Button"}));
    EXPECT_TRUE(events.IsPointerOverUi(point));
    // The background was the one graphic at this point, and it no longer counts as a target.
    EXPECT_FALSE(events.IsPointerOverUi({1000, 1000}));

    // A nested canvas without its own raycaster is not hit-tested.
    scene::GameObject& nested = scene.CreateObject("Nested", &main);
    nested.AddComponent<RectTransform>().Stretch();
    nested.AddComponent<Canvas>();
    MakeImage("InNested", nested, {0, 0}, {1080, 1920});
    // The image fills the screen, but Main's raycaster does not reach into a canvas nested below
    // it.
    EXPECT_EQ(HitNames({1000, 1000}), std::vector<std::string>{});
    nested.AddComponent<GraphicRaycaster>();
    EXPECT_EQ(HitNames({1000, 1000}), (std::vector<std::string>{"InNested"}));
}

// The per-frame question takes the same rays as the full cast: under an inactive parent, a disabled
// graphic, a graphic that is no target, and a point outside everything.
TEST_F(EventSystemTest, PointerOverUiAnswersAsTheFullCastDoes) {
    scene::GameObject& hidden = scene.CreateObject("Hidden", &main);
    hidden.AddComponent<RectTransform>().Stretch();
    MakeImage("UnderHidden", hidden, {0, 0}, {300, 300});
    hidden.SetActive(false);
    Image& disabled = MakeImage("Disabled", main, {400, 0}, {300, 300});
    disabled.SetEnabled(false);
    Image& notTarget = MakeImage("NotTarget", overlay, {0, 400}, {300, 300});
    notTarget.SetRaycastTarget(false);
    MakeImage("Button", main, {400, 400}, {300, 300});

    // The first four points lie on the four images above in turn, the last one on none of them.
    for (const glm::vec2 point : {glm::vec2{100, 100}, glm::vec2{500, 100}, glm::vec2{100, 500},
                                  glm::vec2{500, 500}, glm::vec2{1000, 1800}}) {
        SCOPED_TRACE(testing::Message() << point.x << "," << point.y);
        EXPECT_EQ(events.IsPointerOverUi(point), !events.RaycastAll(point).empty());
    }
    EXPECT_TRUE(events.IsPointerOverUi({500, 500}));
    EXPECT_FALSE(events.IsPointerOverUi({100, 100}));
    // The image under it was never changed itself, so its answer depends on the state of its
    // parent.
    hidden.SetActive(true);
    EXPECT_TRUE(events.IsPointerOverUi({100, 100}));
}

// The per-frame question answers from the list of raycast targets: after each change that list could
// miss, it still answers as the full cast does, at a point on the graphic and at one beside it.
TEST_F(EventSystemTest, PointerOverUiFollowsEveryChangeAsTheFullCastDoes) {
    scene::GameObject& group = scene.CreateObject("Group", &main);
    group.AddComponent<RectTransform>().Stretch();
    RectTransform& rect = MakeRect("Target", group, {100, 100}, {200, 200});
    // A handle rather than a reference, because the component is removed, replaced and destroyed
    // in the steps below and the test checks at the end that the handle has gone empty.
    scene::Handle<Image> target(rect.GetGameObject().AddComponent<Image>());
    scene::GameObject& elsewhere = MakeCanvas("Elsewhere", 1);
    // Starts switched off for the step that moves the group here; a later step switches it on.
    elsewhere.GetComponent<GraphicRaycaster>()->SetEnabled(false);
    scene::GameObject& inactive = scene.CreateObject("Inactive", &main);
    inactive.AddComponent<RectTransform>().Stretch();
    inactive.SetActive(false);

    // Another scene's graphic at the same place never answers for this one.
    scene::Scene other{loop};
    scene::GameObject& otherCanvas = other.CreateObject("OtherCanvas");
    otherCanvas.AddComponent<RectTransform>();
    otherCanvas.AddComponent<Canvas>();
    otherCanvas.AddComponent<GraphicRaycaster>();
    scene::GameObject& otherObject = other.CreateObject("OtherImage", &otherCanvas);
    otherObject.AddComponent<RectTransform>().Stretch();
    otherObject.AddComponent<Image>();

    // Compares the quick answer with the full cast at both points and then with the stated answer,
    // so the two being wrong in the same way is noticed as well.
    const auto expectAsFullCast = [&](const char* step, bool overTarget) {
        SCOPED_TRACE(step);
        for (const glm::vec2 point : {glm::vec2{150, 150}, glm::vec2{650, 650}}) {
            EXPECT_EQ(events.IsPointerOverUi(point), !events.RaycastAll(point).empty());
        }
        EXPECT_EQ(events.IsPointerOverUi({150, 150}), overTarget);
        EXPECT_FALSE(events.IsPointerOverUi({650, 650}));
    };
    // The steps run in order on the same objects, and each starts from the state the one before
    // left, so they can't be reordered or dropped singly. Each function makes its change and
    // returns whether the target should then be hit at 150,150.
    const std::vector<std::pair<const char*, std::function<bool()>>> steps = {
        {"as made",
         [] {
             return true;
         }},
        {"object deactivated",
         [&] {
             rect.GetGameObject().SetActive(false);
             return false;
         }},
        {"object activated",
         [&] {
             rect.GetGameObject().SetActive(true);
             return true;
         }},
        {"parent deactivated",
         [&] {
             group.SetActive(false);
             return false;
         }},
        {"parent activated",
         [&] {
             group.SetActive(true);
             return true;
         }},
        {"graphic disabled",
         [&] {
             target->SetEnabled(false);
             return false;
         }},
        {"target off while disabled",
         [&] {
             // Changes the flag while the graphic is out of play anyway; the next step enables the
             // graphic, which must not bring it back as a target.
             target->SetRaycastTarget(false);
             return false;
         }},
        {"enabled while no target",
         [&] {
             target->SetEnabled(true);
             return false;
         }},
        {"target on",
         [&] {
             target->SetRaycastTarget(true);
             return true;
         }},
        {"moved away",
         [&] {
             // Now covers 800 to 1000 by 1200 to 1400, away from both points that are checked.
             rect.SetAnchoredPosition({800, 1200});
             return false;
         }},
        {"moved back",
         [&] {
             rect.SetAnchoredPosition({100, 100});
             return true;
         }},
        {"parent moved away",
         [&] {
             // The target's own position stays the same; it moves with its parent to 800,1100, so
             // a stored place for it would be out of date.
             group.GetComponent<RectTransform>()->SetAnchoredPosition({700, 1000});
             return false;
         }},
        {"parent moved back",
         [&] {
             group.GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
             return true;
         }},
        {"under an inactive parent",
         [&] {
             // The group stays active itself and is switched off through its new parent.
             group.SetParent(&inactive, false);
             return false;
         }},
        {"back under the canvas",
         [&] {
             group.SetParent(&main, false);
             return true;
         }},
        {"under a canvas without a working raycaster",
         [&] {
             group.SetParent(&elsewhere, false);
             return false;
         }},
        {"that raycaster enabled",
         [&] {
             // Nothing about the graphic or its parents changes here, only the raycaster of the
             // canvas they are under.
             elsewhere.GetComponent<GraphicRaycaster>()->SetEnabled(true);
             return true;
         }},
        {"a canvas group blocking",
         [&] {
             elsewhere.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
             return false;
         }},
        {"the canvas group letting rays through",
         [&] {
             elsewhere.GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
             return true;
         }},
        {"the canvas disabled",
         [&] {
             elsewhere.GetComponent<Canvas>()->SetEnabled(false);
             return false;
         }},
        {"the canvas enabled",
         [&] {
             elsewhere.GetComponent<Canvas>()->SetEnabled(true);
             return true;
         }},
        {"graphic removed",
         [&] {
             // The object and its rectangle stay; only the image goes.
             rect.GetGameObject().RemoveComponent(*target);
             return false;
         }},
        {"graphic added again",
         [&] {
             // A new component, so the handle has to be pointed at it for the check after the last
             // step.
             target = &rect.GetGameObject().AddComponent<Image>();
             return true;
         }},
        {"destroyed at the end of the frame",
         [&] {
             scene.Destroy(rect.GetGameObject());
             // Destroy takes effect at the end of the frame, so a step is needed before the target
             // is gone.
             loop.Step(0.1f);
             return false;
         }},
    };
    for (const auto& [step, overTarget] : steps) {
        // Calling the function is what makes the change, so it has to come before the check.
        const bool expected = overTarget();
        expectAsFullCast(step, expected);
    }
    EXPECT_FALSE(target);

    Image& again = MakeImage("Again", main, {100, 100}, {200, 200});
    expectAsFullCast("made again", true);
    // No step follows: the answer must be right straight after the call.
    scene.DestroyImmediate(again.GetGameObject());
    expectAsFullCast("destroyed at once", false);
}

TEST_F(EventSystemTest, DragsBeginPastTheThresholdAndCarryThePressAndCurrentPositions) {
    Image& pad = MakeImage("Pad", main, {0, 0}, {500, 500});
    auto& recorder = pad.GetGameObject().AddComponent<DragRecorder>();
    MakeImage("Child", pad.GetGameObject(), {0, 0}, {100, 100}); // hits on it go to the pad

    events.PointerDown({50, 50});
    // The distance from the press is the root of 25 + 4, about 5.4 px.
    events.PointerMove({55, 52}); // below 10 px
    EXPECT_TRUE(recorder.events.empty());
    // Exactly 10 px is enough. This one move produces both the begin and the first drag.
    events.PointerMove({60, 50});
    events.PointerMove({200, 80});
    // The release brings an end with its own position, and no further drag before it.
    events.PointerUp({210, 90});
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"begin 60,50 from 50,50", "drag 60,50 from 50,50",
                                                         "drag 200,80 from 50,50", "end 210,90 from 50,50"}));
    recorder.events.clear();
    // Without a press a move starts no drag, however far it goes.
    events.PointerMove({300, 300}); // not pressed: nothing
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(EventSystemTest, AClickNeedsThePressAndReleaseOnTheButtonAndADragOfItsScrollViewCancelsIt) {
    RectTransform& viewport = MakeRect("Scroll", main, {0, 0}, {500, 500});
    auto& scroll = viewport.GetGameObject().AddComponent<ScrollRect>();
    viewport.GetGameObject().AddComponent<Image>();
    RectTransform& content = MakeRect("Content", viewport.GetGameObject(), {0, 0}, {500, 500});
    scroll.SetContent(&content);
    Image& buttonImage = MakeImage("Button", content.GetGameObject(), {100, 100}, {200, 100});
    auto& button = buttonImage.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button.Clicked().Subscribe([&](Button*, const EmptyArgs&) { ++clicks; });

    events.PointerDown({150, 150});
    // About 14 px from the press, but with no move in between no drag has begun, so it is still a
    // click.
    events.PointerUp({160, 160});
    EXPECT_EQ(clicks, 1);

    events.PointerDown({150, 150});
    // Still inside the scroll view's content, but outside the button.
    events.PointerUp({400, 400}); // released elsewhere
    EXPECT_EQ(clicks, 1);

    events.PointerDown({150, 150});
    // 30 px is past the threshold. The release point is still on the button, so it is the drag
    // that cancels the click and not the place.
    events.PointerMove({150, 180}); // the scroll view takes the drag
    events.PointerUp({150, 180});
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    events.PointerDown({150, 150});
    events.PointerUp({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PressingAnInputFieldFocusesItAndPressingElsewhereDeselectsIt) {
    // The height the simulated keyboard will report once it is open.
    platform.Keyboard().SetOpenHeightPixels(840);
    // Gives the later press something to hit, so that the deselection comes from pressing another
    // graphic and not from pressing nothing.
    MakeImage("Background", main, {0, 0}, {1080, 1920});
    Image& frame = MakeImage("Field", main, {100, 100}, {600, 80});
    auto& field = frame.GetGameObject().AddComponent<InputField>();
    std::vector<std::string> log;
    field.Selected().Subscribe([&](InputField*, const std::string&) { log.push_back("selected"); });
    field.FocusGained().Subscribe([&](InputField*, const std::string&) { log.push_back("focus"); });
    field.EditEnded().Subscribe([&](InputField*, const std::string&) { log.push_back("end edit"); });
    field.Deselected().Subscribe([&](InputField*, const std::string&) { log.push_back("deselected"); });

    events.PointerDown({120, 120});
    events.PointerUp({120, 120});
    EXPECT_TRUE(field.IsFocused());
    EXPECT_EQ(events.GetSelected(), &frame.GetGameObject());
    EXPECT_TRUE(platform.Keyboard().IsVisible());
    EXPECT_EQ(platform.Keyboard().HeightPixels(), 840);

    // Outside the field, which ends at 700,180.
    events.PointerDown({900, 1500});
    events.PointerUp({900, 1500});
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(events.GetSelected(), nullptr);
    EXPECT_FALSE(platform.Keyboard().IsVisible());
    // Selection comes before focus, and on the way out the edit ends before the field is
    // deselected.
    EXPECT_EQ(log, (std::vector<std::string>{"selected", "focus", "end edit", "deselected"}));
}

TEST_F(EventSystemTest, TheInputModuleAnswersPointerOverUiAndForwardsPressesAndDrags) {
    input::InputSystem inputSystem(loop);
    // Links the two systems: pointer questions to the input system are answered by the event
    // system, and queued input reaches it as presses and moves.
    UiInputModule module(inputSystem, events);
    Image& buttonImage = MakeImage("Button", main, {100, 100}, {200, 100});
    int clicks = 0;
    buttonImage.GetGameObject().AddComponent<Button>().Clicked().Subscribe(
        [&](Button*, const EmptyArgs&) { ++clicks; });
    Image& pad = MakeImage("Pad", main, {500, 500}, {400, 400});
    auto& recorder = pad.GetGameObject().AddComponent<DragRecorder>();

    // Moves the mouse onto the button without pressing; the queued input takes effect in the next
    // step.
    inputSystem.QueueMouseWarp({150, 150});
    loop.Step();
    EXPECT_TRUE(inputSystem.IsPointerOverUi());
    // Press and release arrive in the same frame and must still count as one click.
    inputSystem.QueueMouseClick({150, 150});
    loop.Step();
    EXPECT_EQ(clicks, 1);
    inputSystem.QueueMouseMove({50, 50});
    loop.Step();
    EXPECT_FALSE(inputSystem.IsPointerOverUi());

    inputSystem.QueueTouch(3, input::TouchPhase::Began, {600, 600});
    // Queued for the same frame as the start of the touch. The recorder has to see both positions,
    // so the two are passed on one after the other and not merged.
    inputSystem.QueueTouch(3, input::TouchPhase::Moved, {600, 650});
    loop.Step();
    EXPECT_TRUE(inputSystem.IsPointerOverUi(3));
    EXPECT_TRUE(inputSystem.IsPointerOverUi()); // the touch came last
    // No touch with this id was ever queued.
    EXPECT_FALSE(inputSystem.IsPointerOverUi(4));
    inputSystem.QueueTouch(3, input::TouchPhase::Ended, {600, 700});
    loop.Step();
    EXPECT_FALSE(inputSystem.IsPointerOverUi(3)); // no longer down
    // The press position stays at 600,600 throughout, and the last position shows up in the end
    // event alone.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"begin 600,650 from 600,600", "drag 600,650 from 600,600",
                                        "end 600,700 from 600,600"}));
}
