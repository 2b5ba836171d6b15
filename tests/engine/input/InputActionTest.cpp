/*
 * Feeds queued mouse and touch events through InputSystem and checks what the actions, the asset
 * that holds them and the pointer event report. Queued events take effect in FrameLoop::Step, so
 * the tests queue, step and then compare a log of phases and values. The fixture's mapping has two
 * actions whose bindings yield a position or a movement while a button or touch is held. The
 * remaining tests cover enabling and disabling, filters, handler errors, lookup in the asset and
 * the mappings that FromJson refuses.
 */
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::input;

namespace {

// Both actions have a mouse and a touch composite, and a composite takes three entries: its
// header, the modifier that must be held and the binding that supplies the value. That makes 12
// entries, indexed 0 to 11 in this order, which the lookup test relies on. ScreenPress asks for
// the initial state check and ScreenDrag doesn't.
constexpr const char* defaultMapping = R"({
  "name": "DefaultInputMapping",
  "maps": [{
    "name": "Default", "id": "6f1c2a0e-4b7d-4e38-9a51-2d0c8e7b3f10",
    "actions": [
      {"name": "ScreenPress", "type": "Button", "id": "0b6e6d52-98a4-4c1f-b3e2-5a7d9c41e806",
       "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": true},
      {"name": "ScreenDrag", "type": "Button", "id": "c3f09e27-1d5b-4a86-8e4f-7b2a6d15c9e3",
       "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false}
    ],
    "bindings": [
      {"name": "Mouse", "id": "a1", "path": "OneModifier", "action": "ScreenPress", "isComposite": true},
      {"name": "modifier", "id": "a2", "path": "<Mouse>/leftButton", "action": "ScreenPress", "isPartOfComposite": true},
      {"name": "binding", "id": "a3", "path": "<Mouse>/position", "action": "ScreenPress", "isPartOfComposite": true},
      {"name": "TouchScreen", "id": "b1", "path": "OneModifier", "action": "ScreenPress", "isComposite": true},
      {"name": "modifier", "id": "b2", "path": "<Touchscreen>/primaryTouch/press", "action": "ScreenPress", "isPartOfComposite": true},
      {"name": "binding", "id": "b3", "path": "<Touchscreen>/primaryTouch/position", "action": "ScreenPress", "isPartOfComposite": true},
      {"name": "Mouse", "id": "c1", "path": "OneModifier", "action": "ScreenDrag", "isComposite": true},
      {"name": "modifier", "id": "c2", "path": "<Mouse>/leftButton", "action": "ScreenDrag", "isPartOfComposite": true},
      {"name": "binding", "id": "c3", "path": "<Mouse>/delta", "action": "ScreenDrag", "isPartOfComposite": true},
      {"name": "TouchScreen", "id": "d1", "path": "OneModifier", "action": "ScreenDrag", "isComposite": true},
      {"name": "modifier", "id": "d2", "path": "<Touchscreen>/primaryTouch/press", "action": "ScreenDrag", "isPartOfComposite": true},
      {"name": "binding", "id": "d3", "path": "<Touchscreen>/primaryTouch/delta", "action": "ScreenDrag", "isPartOfComposite": true}
    ]
  }],
  "controlSchemes": []
})";

class InputActionTest : public ::testing::Test {
protected:
    InputActionTest() : asset(InputActionAsset::FromJson(defaultMapping)) {
        press = asset->FindAction("Default/ScreenPress", true);
        drag = asset->FindAction("Default/ScreenDrag", true);
        for (InputAction* action : {press, drag}) {
            Record(*action, action->Started());
            Record(*action, action->Performed());
            Record(*action, action->Cancelled());
        }
        asset->Enable();
    }

    void Record(InputAction& action, Event<InputActionContext, InputAction>& event) {
        event.Subscribe([this, &action](InputAction*, const InputActionContext& context) {
            // Reads as 0,0 in a cancelled phase, because the binding no longer supplies a value.
            const glm::vec2 value = context.ReadValue<glm::vec2>();
            // Dropping six characters removes the word Screen, so ScreenPress is logged as Press.
            // The casts cut off fractions, which the whole-number test inputs don't have.
            log.push_back(action.GetName().substr(6) + " " +
                          std::string(InputActionPhaseName(context.GetPhase())) + " " +
                          std::to_string(static_cast<int>(value.x)) + "," +
                          std::to_string(static_cast<int>(value.y)));
        });
    }

    FrameLoop loop;
    InputSystem input{loop};
    std::unique_ptr<InputActionAsset> asset;
    InputAction* press = nullptr;
    InputAction* drag = nullptr;
    std::vector<std::string> log;
};

// One step of a case: Queue adds the events, and Expected is the complete log of the step that
// follows, so an empty list asserts silence.
struct Frame {
    std::function<void(InputSystem&)> Queue;
    std::vector<std::string> Expected;
};

// Frames run in order on the same devices, and state carries over from frame to frame. A case has
// to end with buttons and touches released, because the next one uses the same fixture.
struct PhaseCase {
    const char* Name;
    std::vector<Frame> Frames;
};

TEST_F(InputActionTest, PhasesOfPressAndDrag) {
    const std::vector<PhaseCase> cases = {
        {"touch tap over two frames",
         {{[](InputSystem& i) {
               i.QueueTouch(1, TouchPhase::Began, {100, 200});
           },
           {"Press Started 100,200", "Press Performed 100,200"}},
          {[](InputSystem& i) {
               i.QueueTouch(1, TouchPhase::Ended, {100, 200});
           },
           {"Press Cancelled 0,0"}}}},
        {"mouse click within one frame",
         {{[](InputSystem& i) {
               // Press and release arrive before a single step and still give three events, so the
               // queue is worked through event by event and not sampled at its end.
               i.QueueMouseClick({40, 50});
           },
           {"Press Started 40,50", "Press Performed 40,50", "Press Cancelled 0,0"}}}},
        {"mouse drag performs once per continuous movement",
         {{[](InputSystem& i) {
               // A warp sets the position without a movement, so pressing in the same frame
               // doesn't start a drag.
               i.QueueMouseWarp({10, 10});
               i.QueueMouseButton(true);
           },
           {"Press Started 10,10", "Press Performed 10,10"}},
          {[](InputSystem& i) {
               // The movement is 20,10 minus 10,10, which is 10,0.
               i.QueueMouseMove({20, 10});
           },
           {"Drag Started 10,0", "Drag Performed 10,0"}},
          {[](InputSystem& i) {
               // The movement is 10,5, still not zero, so the drag goes on without a new event.
               // The empty frame after this one brings it to zero and cancels the drag.
               i.QueueMouseMove({30, 15});
           },
           {}},
          {[](InputSystem&) {}, {"Drag Cancelled 0,0"}},
          {[](InputSystem& i) {
               i.QueueMouseMove({30, 5});
           },
           {"Drag Started 0,-10", "Drag Performed 0,-10"}},
          {[](InputSystem& i) { i.QueueMouseButton(false); },
           {"Press Cancelled 0,0", "Drag Cancelled 0,0"}}}},
        {"moving without the button does nothing",
         {{[](InputSystem& i) {
               // There is movement, but the modifier isn't held, so neither action starts.
               i.QueueMouseMove({300, 300});
           },
           {}},
          {[](InputSystem&) {}, {}}}},
        {"touch drag ends with the lift",
         {{[](InputSystem& i) {
               i.QueueTouch(3, TouchPhase::Began, {50, 50});
           },
           {"Press Started 50,50", "Press Performed 50,50"}},
          {[](InputSystem& i) {
               i.QueueTouch(3, TouchPhase::Moved, {50, 80});
           },
           {"Drag Started 0,30", "Drag Performed 0,30"}},
          {[](InputSystem& i) {
               i.QueueTouch(3, TouchPhase::Moved, {50, 90});
           },
           {}},
          {[](InputSystem& i) {
               i.QueueTouch(3, TouchPhase::Ended, {50, 90});
           },
           {"Press Cancelled 0,0", "Drag Cancelled 0,0"}}}},
        {"a second finger does not move the primary touch",
         {{[](InputSystem& i) {
               i.QueueTouch(1, TouchPhase::Began, {10, 10});
               // Finger 1 went down first and stays the primary touch, so this one has no effect
               // on the actions.
               i.QueueTouch(2, TouchPhase::Began, {500, 500});
           },
           {"Press Started 10,10", "Press Performed 10,10"}},
          {[](InputSystem& i) {
               i.QueueTouch(2, TouchPhase::Moved, {600, 600});
           },
           {}},
          {[](InputSystem& i) {
               // A cancelled touch ends the press just as a lifted one does. Finger 2 is still
               // down but doesn't take over as primary.
               i.QueueTouch(1, TouchPhase::Cancelled, {10, 10});
           },
           {"Press Cancelled 0,0"}},
          {[](InputSystem& i) {
               i.QueueTouch(2, TouchPhase::Ended, {600, 600});
           },
           {}}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        for (std::size_t f = 0; f < testCase.Frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f + 1));
            log.clear();
            testCase.Frames[f].Queue(input);
            loop.Step();
            EXPECT_EQ(log, testCase.Frames[f].Expected);
        }
        loop.Step(); // deltas back to zero
        EXPECT_EQ(press->GetPhase(), InputActionPhase::Waiting);
        EXPECT_EQ(drag->GetPhase(), InputActionPhase::Waiting);
    }
}

TEST_F(InputActionTest, InitialStateCheckActsOnAPressHeldWhenEnabled) {
    asset->Disable();
    input.QueueTouch(1, TouchPhase::Began, {70, 80});
    loop.Step();
    EXPECT_TRUE(log.empty());

    asset->Enable();
    EXPECT_TRUE(log.empty()); // evaluated in the next Input phase
    loop.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Press Started 70,80", "Press Performed 70,80"}));

    // ScreenDrag has no initial state check: a delta already present at enable waits for its release.
    asset->Disable();
    // Disabling has just cancelled the held press, and that line must not count below.
    log.clear();
    // From 70,80 this is a movement of 20,0 with the touch held, so the drag binding is actuated
    // when Enable is called. Press starts again from its state check, and Drag stays silent.
    input.QueueTouch(1, TouchPhase::Moved, {90, 80});
    loop.Step();
    asset->Enable();
    loop.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Press Started 90,80", "Press Performed 90,80"}));
}

TEST_F(InputActionTest, DisablingAPerformedActionCancelsItAndStopsEvents) {
    input.QueueTouch(1, TouchPhase::Began, {5, 6});
    loop.Step();
    ASSERT_TRUE(press->IsPressed());
    EXPECT_EQ(press->ReadValue<glm::vec2>(), glm::vec2(5, 6));
    // The bound control yields a vec2, and reading it as a float throws instead of converting.
    EXPECT_THROW(press->ReadValue<float>(), std::logic_error);
    log.clear();

    // Disable raises Cancelled at once, without waiting for a step.
    press->Disable();
    EXPECT_EQ(log, (std::vector<std::string>{"Press Cancelled 0,0"}));
    EXPECT_EQ(press->GetPhase(), InputActionPhase::Disabled);
    EXPECT_TRUE(asset->IsEnabled()); // ScreenDrag still is

    input.QueueTouch(1, TouchPhase::Ended, {5, 6});
    input.QueueTouch(2, TouchPhase::Began, {7, 8});
    loop.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Press Cancelled 0,0"}));

    asset->Disable();
    EXPECT_FALSE(asset->IsEnabled());
    EXPECT_FALSE(asset->FindActionMap("Default")->IsEnabled());
}

TEST_F(InputActionTest, AHandlerMayDisableTheActionItIsRaisedFor) {
    // Subscribed after the recorder, so Started is logged first. Disable then raises Cancelled
    // from inside the Started raise, and Performed must be skipped for an action that is now
    // disabled.
    press->Started().Subscribe([this](InputAction*, const InputActionContext&) { press->Disable(); });
    input.QueueTouch(1, TouchPhase::Began, {5, 6});
    loop.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Press Started 5,6", "Press Cancelled 0,0"}));
    EXPECT_EQ(press->GetPhase(), InputActionPhase::Disabled);
}

TEST_F(InputActionTest, AThrowingHandlerIsLoggedAndTheOtherActionsRun) {
    ScopedLogCapture capture;
    // The recorder was subscribed earlier and has logged Performed before this one throws. The
    // exception is caught and logged, so the drag queued for the same step still runs.
    press->Performed().Subscribe(
        [](InputAction*, const InputActionContext&) { throw std::runtime_error("handler broke"); });
    input.QueueMouseWarp({1, 1});
    input.QueueMouseButton(true);
    input.QueueMouseMove({4, 5});
    loop.Step();
    EXPECT_TRUE(capture->Contains(LogLevel::Exception, "handler broke"));
    EXPECT_EQ(log, (std::vector<std::string>{"Press Started 1,1", "Press Performed 1,1", "Drag Started 3,4",
                                             "Drag Performed 3,4"}));
}

TEST_F(InputActionTest, DeviceRestrictionAndBindingMaskFilterBindings) {
    asset->SetDevices(std::vector<std::string>{"Touchscreen"});
    input.QueueMouseClick({10, 10});
    loop.Step();
    EXPECT_TRUE(log.empty());
    input.QueueTouch(1, TouchPhase::Began, {3, 4});
    loop.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Press Started 3,4", "Press Performed 3,4"}));

    asset->SetDevices(std::nullopt);
    asset->SetBindingMask("Gamepad"); // no binding is in that group
    // Cleared after the mask is set, so the Cancelled line below comes from the next step: the
    // touch is still held, but its binding is masked out.
    log.clear();
    loop.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Press Cancelled 0,0"}));
}

TEST(InputActionAssetTest, ReadsMapsActionsAndBindings) {
    auto asset = InputActionAsset::FromJson(defaultMapping);
    EXPECT_EQ(asset->GetName(), "DefaultInputMapping");
    ASSERT_EQ(asset->GetActionMaps().size(), 1u);
    // Lookup by id accepts braces and upper-case letters, though the mapping's id has neither.
    InputActionMap& map = *asset->FindActionMap("{6F1C2A0E-4B7D-4E38-9A51-2D0C8E7B3F10}", true);
    EXPECT_EQ(map.GetName(), "Default");
    EXPECT_EQ(map.GetActions().size(), 2u);
    EXPECT_EQ(asset->GetBindings().size(), 12u);
    EXPECT_TRUE(asset->GetControlSchemes().empty());

    // An action can be found by bare name, by id or as Map/Action. A miss gives null, or throws
    // when the second argument is true.
    InputAction* press = asset->FindAction("ScreenPress");
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(asset->FindAction("0b6e6d52-98a4-4c1f-b3e2-5a7d9c41e806"), press);
    EXPECT_TRUE(press->HasInitialStateCheck());
    EXPECT_FALSE(asset->FindAction("ScreenDrag")->HasInitialStateCheck());
    EXPECT_EQ(press->GetBindings().size(), 6u);
    EXPECT_TRUE(asset->Contains(*press));
    EXPECT_EQ(asset->FindAction("Missing"), nullptr);
    EXPECT_THROW(asset->FindAction("Default/Missing", true), std::invalid_argument);
    EXPECT_THROW(asset->FindActionMap("Other", true), std::invalid_argument);

    InputAction* bound = nullptr;
    InputBinding mask;
    mask.Path = "<Touchscreen>/primaryTouch/delta";
    // The index counts through the asset's whole binding list, composite headers included; the
    // touch movement is the last entry, so it is 11. The action it belongs to is returned through
    // the pointer, and a miss gives -1.
    EXPECT_EQ(asset->FindBinding(mask, &bound), 11);
    EXPECT_EQ(bound, asset->FindAction("ScreenDrag"));
    mask.Path = "<Keyboard>/space";
    EXPECT_EQ(asset->FindBinding(mask, &bound), -1);
    EXPECT_FALSE(asset->IsEnabled());
}

TEST(InputActionAssetTest, RefusesWhatItCannotRun) {
    // In order: text that isn't JSON, a root that isn't an object, the type Value, a binding to an
    // action that doesn't exist, an unsupported composite, a composite with no modifier, and a
    // name that isn't a string. These are all reported as invalid_argument.
    const char* cases[] = {
        "not json",
        R"([])",
        R"({"maps":[{"name":"M","actions":[{"name":"A","type":"Value"}]}]})",
        R"({"maps":[{"name":"M","actions":[{"name":"A"}],"bindings":[{"path":"<Mouse>/position","action":"B"}]}]})",
        R"({"maps":[{"name":"M","actions":[{"name":"A"}],"bindings":[{"name":"C","path":"TwoModifiers","action":"A","isComposite":true}]}]})",
        R"({"maps":[{"name":"M","actions":[{"name":"A"}],"bindings":[{"name":"C","path":"OneModifier","action":"A","isComposite":true},
            {"name":"binding","path":"<Mouse>/position","action":"A","isPartOfComposite":true}]}]})",
        R"({"maps":[{"name":7}]})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(InputActionAsset::FromJson(text), std::invalid_argument);
    }
}

TEST(InputActionAssetTest, AnUnknownControlIsLoggedAndNeverActuates) {
    FrameLoop loop;
    InputSystem input(loop);
    ScopedLogCapture capture;
    InputActionAsset asset("Built");
    InputActionMap& map = asset.AddActionMap("Map");
    InputAction& action = asset.AddAction(map, "Jump");
    asset.AddBinding(map, {.Path = "<Keyboard>/space", .Action = "Jump"});
    // This binding stands alone, without a composite, so the button itself supplies the value, 1
    // when held. The unknown control beside it must not stop the action from working.
    asset.AddBinding(map, {.Path = "<Mouse>/leftButton", .Action = "Jump"});
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "<Keyboard>/space"));
    int performed = 0;
    float value = 0;
    action.Performed().Subscribe([&](InputAction*, const InputActionContext& context) {
        ++performed;
        value = context.ReadValue<float>();
        EXPECT_EQ(context.GetControlPath(), "<Mouse>/leftButton");
    });
    asset.Enable();
    input.QueueMouseButton(true);
    loop.Step();
    EXPECT_EQ(performed, 1);
    EXPECT_EQ(value, 1.0f);
}

TEST(InputSystemTest, ReportsPointerEventsAndAsksTheUiLayer) {
    // Declared before the input system, which is given a pointer to it, so it is destroyed later.
    struct OverUi : IPointerOverUiQuery {
        bool IsPointerOverUi(int pointerId) const override { return pointerId == 4; }
    } query;
    FrameLoop loop;
    InputSystem input(loop);
    EXPECT_EQ(&InputSystem::Current(), &input);
    EXPECT_FALSE(input.IsPointerOverUi(4));
    input.SetPointerOverUiQuery(&query);
    EXPECT_TRUE(input.IsPointerOverUi(4));
    EXPECT_FALSE(input.IsPointerOverUi());

    std::vector<PointerEventArgs> events;
    input.PointerEvent().Subscribe([&](InputSystem*, const PointerEventArgs& e) { events.push_back(e); });
    input.QueueTouch(4, TouchPhase::Began, {1, 2});
    input.QueueTouch(4, TouchPhase::Moved, {4, 6});
    input.QueueTouch(4, TouchPhase::Ended, {4, 6});
    EXPECT_EQ(input.PendingEventCount(), 3u);
    loop.Step();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Type, PointerEventType::Down);
    EXPECT_TRUE(events[0].Pressed);
    EXPECT_EQ(events[1].Type, PointerEventType::Move);
    EXPECT_EQ(events[1].Delta, glm::vec2(3, 4));
    EXPECT_EQ(events[2].Type, PointerEventType::Up);
    EXPECT_EQ(events[2].PointerId, 4);
    // The lift came at the same place and so moved by 0,0, yet the frame's movement of 3,4 remains
    // readable until the next step resets it.
    EXPECT_EQ(input.GetPrimaryTouch().Delta, glm::vec2(3, 4));
    loop.Step();
    EXPECT_EQ(input.GetPrimaryTouch().Delta, glm::vec2(0, 0));
    EXPECT_FALSE(input.GetPrimaryTouch().Pressed);
}

} // namespace
