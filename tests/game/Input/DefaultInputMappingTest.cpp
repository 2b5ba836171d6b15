/*
 * Checks the default input map, from the bindings it declares to the calls its receivers get.
 * Mouse events are queued on the input system and take effect when the frame loop steps; an
 * enabled mapping then turns them into action phases, which the receiver records as text.
 * Comparing those records shows both the order of the phases and whether a receiver was called too
 * often.
 */
#include "game/Input/DefaultInputMapping.h"
#include "game/Input/PlayerInputController.h"

#include "engine/input/InputSystem.h"
#include "engine/loop/FrameLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::input::InputActionContext;

// Records every call as "<action> <phase>".
class Receiver : public game::IDefaultActions {
public:
    void OnScreenPress(const InputActionContext& context) override { Record("press", context); }
    void OnScreenDrag(const InputActionContext& context) override { Record("drag", context); }
    std::vector<std::string> calls;

private:
    // Both actions write to the same list, so their order relative to each other can be checked as
    // well.
    void Record(const char* action, const InputActionContext& context) {
        calls.push_back(std::string(action) + " " + std::string(InputActionPhaseName(context.GetPhase())));
    }
};

class DefaultInputMappingTest : public ::testing::Test {
protected:
    // A press, a move and the release, one frame each.
    void PressMoveRelease() {
        // The warp and the button share one frame, so the press begins at the starting point. The
        // later move of 30 to the right is what makes the drag start; a click without a move gives
        // press phases alone.
        input.QueueMouseWarp({100, 100});
        input.QueueMouseButton(true);
        loop.Step();
        input.QueueMouseMove({130, 100});
        loop.Step();
        input.QueueMouseButton(false);
        loop.Step();
    }

    engine::FrameLoop loop;
    engine::input::InputSystem input{loop};
    // Receivers get input only once a test enables the mapping, so the tests that send input call
    // Enable first.
    game::DefaultInputMapping mapping;
};

TEST_F(DefaultInputMappingTest, TheDefaultMapHoldsThePressAndTheDragOverMouseAndTouch) {
    const auto actions = mapping.GetActions();
    ASSERT_EQ(actions.size(), 2u);
    // Compares addresses: the typed accessor and the lookup by name must give the same action
    // object, whether the name includes the map or not.
    EXPECT_EQ(&mapping.Default().ScreenPress(), mapping.FindAction("Default/ScreenPress", true));
    EXPECT_EQ(&mapping.Default().ScreenDrag(), mapping.FindAction("ScreenDrag", true));
    EXPECT_TRUE(mapping.Default().ScreenPress().HasInitialStateCheck());
    EXPECT_FALSE(mapping.Default().ScreenDrag().HasInitialStateCheck());
    EXPECT_EQ(mapping.Default().ScreenPress().GetExpectedControlType(), "Button");
    EXPECT_TRUE(mapping.controlSchemes().empty());
    EXPECT_EQ(mapping.asset().GetName(), "DefaultInputMapping");

    std::vector<std::string> bindings;
    for (const auto& binding : mapping.bindings()) {
        // The ids must exist, but their values are not fixed by this test.
        EXPECT_FALSE(binding.Id.empty());
        bindings.push_back(binding.Action + " " + binding.Name + " " + binding.Path);
    }
    // Each OneModifier row is followed by its two parts, the modifier and the bound control: 2
    // actions with 2 devices and 3 rows each make 12. The press reads the position and the drag
    // reads the delta, both only while the button or touch is held. The order of the rows is
    // checked too.
    EXPECT_EQ(bindings, (std::vector<std::string>{
                            "ScreenPress Mouse OneModifier",
                            "ScreenPress modifier <Mouse>/leftButton",
                            "ScreenPress binding <Mouse>/position",
                            "ScreenPress TouchScreen OneModifier",
                            "ScreenPress modifier <Touchscreen>/primaryTouch/press",
                            "ScreenPress binding <Touchscreen>/primaryTouch/position",
                            "ScreenDrag Mouse OneModifier",
                            "ScreenDrag modifier <Mouse>/leftButton",
                            "ScreenDrag binding <Mouse>/delta",
                            "ScreenDrag TouchScreen OneModifier",
                            "ScreenDrag modifier <Touchscreen>/primaryTouch/press",
                            "ScreenDrag binding <Touchscreen>/primaryTouch/delta",
                        }));
}

TEST_F(DefaultInputMappingTest, AReceiverGetsEveryPhaseOnceHoweverOftenItIsAdded) {
    mapping.Enable();
    Receiver receiver;
    // Adding the same receiver twice must count once, and a null one must be ignored. If both
    // additions counted, the six entries below would be twelve.
    mapping.Default().AddCallbacks(&receiver);
    mapping.Default().AddCallbacks(&receiver);
    mapping.Default().AddCallbacks(nullptr);
    PressMoveRelease();
    EXPECT_EQ(receiver.calls,
              (std::vector<std::string>{"press Started", "press Performed", "drag Started", "drag Performed",
                                        "press Cancelled", "drag Cancelled"}));

    // Cleared so that the check below sees only calls made after the removal. One removal is
    // enough, although the receiver was added twice.
    receiver.calls.clear();
    mapping.Default().RemoveCallbacks(&receiver);
    PressMoveRelease();
    EXPECT_TRUE(receiver.calls.empty());
}

TEST_F(DefaultInputMappingTest, SetCallbacksReplacesEveryReceiver) {
    mapping.Enable();
    Receiver first;
    Receiver second;
    Receiver third;
    mapping.Default().AddCallbacks(&first);
    mapping.Default().AddCallbacks(&second);
    mapping.Default().SetCallbacks(&third);
    // Press and release are queued together, and one step delivers all three press phases. There
    // is no movement, so no drag entry follows.
    input.QueueMouseClick({10, 10});
    loop.Step();
    EXPECT_TRUE(first.calls.empty());
    EXPECT_TRUE(second.calls.empty());
    EXPECT_EQ(third.calls, (std::vector<std::string>{"press Started", "press Performed", "press Cancelled"}));
}

TEST_F(DefaultInputMappingTest, TheSharedMappingIsBuiltOnceAndEnabled) {
    // This calls a static function that has the same name as the mapping class. The object it
    // returns is shared beyond this fixture, so the test only reads it and adds no receivers.
    game::DefaultInputMapping& shared = game::PlayerInputController::DefaultInputMapping();
    EXPECT_EQ(&game::PlayerInputController::DefaultInputMapping(), &shared);
    // Nothing here calls Enable, so the accessor itself has to hand out an enabled mapping.
    EXPECT_TRUE(shared.IsEnabled());
    EXPECT_TRUE(shared.Default().enabled());
}

} // namespace
