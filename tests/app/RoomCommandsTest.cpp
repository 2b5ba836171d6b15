/*
 * Runs console scripts against a small room and checks what the simulated taps reach. The fixture
 * builds the scene, and Run feeds lines to a script-mode ConsoleFrontEnd, steps the loop until it
 * finishes and returns the printed text. Touches from the room and from the button land in one
 * list, so a test sees both which target took a tap and in what order.
 */
#include "app/console/RoomCommands.h"
#include "app/console/ConsoleFrontEnd.h"
#include "engine/camera/Camera.h"
#include "engine/di/Container.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiInputModule.h"
#include "game/World/Interactable/WorldInteractableController.h"
#include "game/World/Interactable/WorldInteractableObject.h"
#include "game/World/Interactable/WorldInteractableObjectListener.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Outlives each test, so the fixture's constructor has to empty it.
std::vector<std::string> touches;

// Notes every touch of its object.
class NotingListener : public game::WorldInteractableObjectListener {
public:
    void Interact(const game::WorldInteractionArgs&) override {
        touches.push_back(GetWorldInteractableObject()->GetGameObject().GetName());
    }
    bool IsInteractable() override { return true; }
};

// A room seen by the main camera from the origin: the touchable "Ball" 5 m ahead, and a button over the
// lower-left part of the screen with the touchable "Box" behind it.
class RoomCommandsTest : public uitest::UiTest {
protected:
    RoomCommandsTest() {
        touches.clear();
        // The input system is bound and the container run before the scene takes it as injector,
        // so the components added below are created with it in place.
        container.Bind<engine::input::InputSystem>().FromInstance(&input);
        container.SetScene(&scene);
        container.Run();
        scene.SetInjector(&container);
        scene.CreateObject("Main Camera").AddComponent<engine::camera::Camera>(true);
        AddTouchable("Ball", {0.0f, 0.0f, 5.0f});
        AddTouchable("Box", {-1.0f, -2.0f, 5.0f});
        engine::scene::GameObject& canvas = MakeCanvas("Canvas");
        engine::scene::GameObject& button =
            MakeRect("CoverButton", canvas, {0, 0}, {500, 900}).GetGameObject();
        button.AddComponent<engine::ui::Image>();
        button.AddComponent<engine::ui::Button>().Clicked().Subscribe(
            [](engine::ui::Button*, const engine::EmptyArgs&) { touches.push_back("button"); });
        scene.CreateObject("Touches")
            .AddComponent<game::WorldInteractableController>()
            .SetWorldInteractableMask(engine::physics::LayerBit(8));
        loop.Step();
    }

    // The container is destroyed before the scene, which must therefore let go of it first.
    ~RoomCommandsTest() override { scene.SetInjector(nullptr); }

    void AddTouchable(const std::string& name, glm::vec3 position) {
        engine::scene::GameObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.SetLayer(8);
        object.AddComponent<engine::physics::SphereCollider>();
        auto& touchable = object.AddComponent<game::WorldInteractableObject>();
        // Each object gets a template of its own, because the listener has to be tied to that
        // object's touchable.
        scene.Templates().Register(name + "Listener", [&touchable](engine::scene::GameObject& root) {
            root.AddComponent<NotingListener>().SetWorldInteractableObject(&touchable);
        });
        container.InstantiateTemplate(name + "Listener", &object);
    }

    std::string Run(std::initializer_list<const char*> lines) {
        // Made before the front end, whose commands use it, and so destroyed after it.
        app::ScreenTaps taps(loop, input);
        app::ConsoleFrontEndOptions options;
        options.ScriptMode = true;
        options.ExtraCommands = app::RoomCommands(container, scene, taps);
        std::ostringstream out;
        app::ConsoleFrontEnd frontEnd(loop, scene, out, options);
        for (const char* line : lines) {
            frontEnd.AddLine(line);
        }
        frontEnd.EndInput();
        // Gives up at the limit of 1000, so a script that never ends fails the test instead of
        // hanging it.
        EXPECT_TRUE(loop.StepUntil([&] { return frontEnd.IsFinished(); }, 1000));
        exitCode = frontEnd.ExitCode();
        return out.str();
    }

    engine::input::InputSystem input{loop};
    engine::ui::EventSystem events{scene};
    engine::ui::UiInputModule uiInput{input, events};
    engine::di::Container container{&loop};
    int exitCode = -1;
};

} // namespace

TEST_F(RoomCommandsTest, TapPressesTheScreenWhereTheRoomOrTheUserInterfaceTakesIt) {
    // The ball is seen at the centre; the box at about (208, 295), under the button.
    const std::string out = Run({"room", "tap 540 960", "tap 208 295", "tap 1000 1800", "wait 0.5", "quit"});
    EXPECT_THAT(touches, ElementsAre("Ball", "button"));
    EXPECT_THAT(out, HasSubstr("[room] touch Ball at 540 960 (can be touched now)\n"));
    EXPECT_THAT(out, HasSubstr("[room] touch Box at 207 295 (can be touched now)\n"));
    EXPECT_EQ(exitCode, 0);
}

TEST_F(RoomCommandsTest, StrokePressesOnceAndMovesTheHeldPointerBeforeReleasing) {
    std::vector<std::string> seen;
    const std::uint64_t hook = loop.AddHook(engine::FramePhase::Update, [&] {
        const engine::input::MouseState& mouse = input.GetMouse();
        if (mouse.LeftButton && glm::length(mouse.Delta) > 0.0f) {
            seen.push_back("moved while held");
        }
    });
    const std::string out = Run({"stroke 540 960", "tap 208 295", "wait 0.5", "quit"});
    // The hook refers to locals of this test, so it must go before they do.
    loop.RemoveHook(hook);
    EXPECT_THAT(touches, ElementsAre("Ball", "button")) << "one press per stroke, then the next gesture";
    EXPECT_GE(seen.size(), 2u);
    EXPECT_FALSE(input.GetMouse().LeftButton);
    EXPECT_EQ(exitCode, 0);
}

TEST_F(RoomCommandsTest, TapNeedsTwoNumbers) {
    // Covers a missing, single, non-numeric and surplus argument, and "nan", which number parsers
    // commonly accept but which is no screen point.
    for (const char* line : {"tap", "tap 10", "tap 10 ten", "tap 1 2 3", "tap nan 4"}) {
        SCOPED_TRACE(line);
        const std::string out = Run({line});
        EXPECT_EQ(exitCode, 1);
        EXPECT_THAT(out, HasSubstr("tap needs the x and y of a screen point in pixels"));
    }
    EXPECT_TRUE(touches.empty());
}
