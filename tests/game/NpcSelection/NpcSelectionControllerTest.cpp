/*
 * Tests which companion model stands in the room and how it is turned. The controller combines two
 * inputs, the loaded catalogue and the current selection, and keeps one model under the parent
 * object, replacing it when the selection changes. Hiding is remembered apart from the model, so
 * it holds for models built later. The fixture puts together a container and scene in which models
 * are made from registered templates, and tests reach the controller through Selection and
 * RoomCatalogue. Turning the parent object is the work of a second component, driven by tweens.
 */
#include "game/NpcSelection/NpcSelectionController.h"
#include "engine/di/Container.h"
#include "engine/tween/TweenManager.h"
#include "game/NpcInfo/NpcInfoProvider.h"
#include "game/NpcSelection/NpcSelectionTransformController.h"
#include "tests/game/support/CompanionServices.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

using namespace testsupport;

namespace {

// The room's controllers in a scene whose container holds the selection services of the fixture. The
// room's own catalogue has not loaded yet.
class NpcSelectionControllerTest : public CompanionServicesTest {
protected:
    NpcSelectionControllerTest() {
        Content.Definitions->SetNpcScriptableObjects(
            {MakeDefinition(NpcA, "agent-a", true), MakeDefinition(NpcB, "agent-b"),
             MakeDefinition(game::NpcSelectionController::DefaultNpcId, "agent-default")});
        // Registers a template for each definition under its model name, which is why the
        // definitions are set first. The setup function copies the definition because it runs
        // later, when a model is made, and gives it to the model so that ShownNpcId can read the
        // id back.
        for (const auto& definition : Content.Definitions->GetAllNpcScriptableObjects()) {
            Content.Scene.Templates().Register(
                definition->NpcModel, [definition](engine::scene::GameObject& root) {
                    root.AddComponent<game::NpcInfoProvider>().SetNpcScriptableObject(definition);
                    root.AddComponent<game::NpcModel>();
                });
        }
        container.Bind<game::NpcSpawnProvider>();
        container.Bind<game::IUnlockableLoader>().FromInstance(RoomCatalogue);
        container.Bind<game::NpcSelectionServices>().FromInstance(Selection);
        container.Bind<game::NpcScriptableObjectProvider>().FromInstance(Content.Definitions);
        container.Bind<engine::TweenManager>().FromInstance(tweens);
        // Built by a function because the factory needs the container itself as well as the
        // definitions that are resolved from it.
        container.Bind<game::NpcModelFactory>().FromFactory([](engine::di::Injector& injector) {
            return std::make_unique<game::NpcModelFactory>(
                injector.GetContainer(), *injector.Resolve<game::NpcScriptableObjectProvider>());
        });
        screens = &Content.Scene.CreateObject("Screens").AddComponent<game::GameScreenController>();
        container.Bind<game::GameScreenController>().FromInstance(screens);
        // The bindings are complete before the container runs, and the scene receives it as its
        // injector after that. Objects created earlier, such as Screens, are handed over as
        // instances.
        container.SetScene(&Content.Scene);
        container.Run();
        Content.Scene.SetInjector(&container);

        location = &Content.Scene.CreateObject("NpcLocation");
        // The companion's parent hangs below this object without an offset of its own, so the
        // position set here is also the spawn point that a test expects.
        location->GetTransform().SetPosition(glm::vec3(1.0f, 0.0f, 3.0f));
        npcParent = &Content.Scene.CreateObject("NpcContainer", location);
    }

    // The container is a member of this class and is destroyed before the inherited scene. The
    // scene must let go of it first, or it would keep a pointer to a destroyed injector.
    ~NpcSelectionControllerTest() override { Content.Scene.SetInjector(nullptr); }

    // A controller at the room's companion location, its authored values set before it is injected.
    game::NpcSelectionController& AddController() {
        // The running number gives each controller a template name of its own, so a second call
        // does not register the same name again.
        const std::string name = "Controller" + std::to_string(++controllers);
        Content.Scene.Templates().Register(name, [this](engine::scene::GameObject& root) {
            auto& controller = root.AddComponent<game::NpcSelectionController>();
            controller.SetIsDefaultLocation(true);
            controller.SetNpcParent(npcParent);
        });
        return *container.InstantiateTemplate(name).GetComponent<game::NpcSelectionController>();
    }

    // Reads the id from the model's own info component, not from the selection, so a model that
    // was not rebuilt is noticed. Returns "none" while no model exists.
    std::string ShownNpcId(const game::NpcSelectionController& controller) const {
        const game::NpcModel* model = controller.GetCurrentNpcModel();
        return model ? model->GetGameObject().GetComponent<game::NpcInfoProvider>()->GetNpcId() : "none";
    }

    // These services are declared before the container that is given their addresses, so they are
    // still alive when it is destroyed. The pointers below refer to objects that belong to the
    // scene.
    FakeUnlockableLoader RoomCatalogue;
    engine::TweenManager tweens{Loop};
    engine::di::Container container{&Loop};
    game::GameScreenController* screens = nullptr;
    engine::scene::GameObject* location = nullptr;
    engine::scene::GameObject* npcParent = nullptr;
    int controllers = 0;
};

TEST_F(NpcSelectionControllerTest, TheDefaultCompanionAppearsOnceTheCatalogueHasLoaded) {
    game::NpcSelectionController& controller = AddController();
    EXPECT_EQ(ShownNpcId(controller), "none");
    // The spawn point is known although no model has been built yet, so it does not depend on the
    // catalogue.
    EXPECT_EQ(container.Resolve<game::NpcSpawnProvider>()->GetSpawnPoint(), glm::vec3(1.0f, 0.0f, 3.0f));

    RoomCatalogue.FinishLoading();
    EXPECT_EQ(ShownNpcId(controller), game::NpcSelectionController::DefaultNpcId);
    EXPECT_EQ(controller.GetCurrentNpcModel()->GetGameObject().GetParent(), npcParent);
}

TEST_F(NpcSelectionControllerTest, EverySelectionUpdateReplacesTheOneModel) {
    RoomCatalogue.FinishLoading();
    game::NpcSelectionController& controller = AddController();
    ASSERT_EQ(ShownNpcId(controller), game::NpcSelectionController::DefaultNpcId) << "nothing confirmed yet";

    // Setting the selection is enough to replace the model; no confirmation is needed.
    ASSERT_TRUE(Selection.TrySetSelection(NpcB));
    EXPECT_EQ(ShownNpcId(controller), NpcB);
    ASSERT_TRUE(Selection.TrySetSelection(NpcA));
    EXPECT_EQ(ShownNpcId(controller), NpcA);
    // Three models have been built by now: the default one, npc-b and npc-a. Replaced objects are
    // removed when the frame ends, so the children are counted after a step.
    Loop.Step();
    EXPECT_EQ(npcParent->GetChildCount(), 1u) << "the replaced models are gone at the end of the frame";
}

TEST_F(NpcSelectionControllerTest, AControllerMadeAfterAConfirmationShowsTheSelectedCompanion) {
    RoomCatalogue.FinishLoading();
    // The selection arrives before the controller exists, so no event can tell it about npc-b. It
    // has to read the current state when it is set up, instead of starting with the default
    // companion.
    Fetch(R"({"NpcData":{"SelectedNpcId":"npc-b"}})");
    game::NpcSelectionController& controller = AddController();
    EXPECT_EQ(ShownNpcId(controller), NpcB);
}

TEST_F(NpcSelectionControllerTest, HideAndShowFollowTheModelAcrossRebuilds) {
    game::NpcSelectionController& controller = AddController();
    // At this point there is no model to deactivate. The controller notes the wish and applies it
    // when the catalogue brings the first model.
    Selection.HideNpc();
    EXPECT_FALSE(controller.IsNpcShown()) << "recorded without a model";
    RoomCatalogue.FinishLoading();
    ASSERT_NE(controller.GetCurrentNpcModel(), nullptr);
    EXPECT_FALSE(controller.GetCurrentNpcModel()->GetGameObject().IsActiveSelf());

    Selection.ShowNpc();
    EXPECT_TRUE(controller.GetCurrentNpcModel()->GetGameObject().IsActiveSelf());
    Selection.HideNpc();
    // Selecting npc-a builds a new model, which must start out inactive because the companion was
    // hidden before.
    ASSERT_TRUE(Selection.TrySetSelection(NpcA));
    EXPECT_FALSE(controller.GetCurrentNpcModel()->GetGameObject().IsActiveSelf());
}

TEST_F(NpcSelectionControllerTest, TheOrientationTurnsTheContainerTheShortestWay) {
    Content.Scene.Templates().Register("Turner", [this](engine::scene::GameObject& root) {
        auto& turner = root.AddComponent<game::NpcSelectionTransformController>();
        turner.SetNpcContainer(npcParent);
        turner.SetTransitionDuration(0.25f);
        // The first rotation belongs to the default orientation, the second, 40 degrees about the
        // vertical axis, to the chat view.
        turner.SetRotations(glm::vec3(0.0f), glm::vec3(0.0f, -40.0f, 0.0f));
    });
    container.InstantiateTemplate("Turner");
    auto rotation = [this] {
        return npcParent->GetTransform().GetLocalRotation();
    };
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // ignored. Above 0.9999 the two differ by less than about 1.6 degrees.
    auto near = [](glm::quat a, glm::quat b) {
        return std::abs(glm::dot(a, b)) > 0.9999f;
    };
    const glm::quat chatView = engine::scene::EulerDegreesToQuat(glm::vec3(0.0f, -40.0f, 0.0f));

    Selection.SetOrientation(game::NpcOrientation::NpcChatView);
    // 0.1 of the 0.25 seconds have passed, so the rotation must have left the start without
    // reaching the chat view.
    Loop.StepSeconds(0.1, 0.05f);
    const glm::quat halfway = rotation();
    EXPECT_FALSE(near(halfway, chatView));
    EXPECT_FALSE(near(halfway, glm::quat(1, 0, 0, 0)));

    Selection.SetOrientation(game::NpcOrientation::Default); // stops the first turn where it is
    EXPECT_TRUE(near(rotation(), halfway));
    // 0.3 seconds are longer than the turn, which must therefore be complete. It ends at the
    // identity rotation even though it began partway.
    Loop.StepSeconds(0.3, 0.05f);
    EXPECT_TRUE(near(rotation(), glm::quat(1, 0, 0, 0)));

    Selection.SetOrientation(game::NpcOrientation::NpcChatView);
    Loop.StepSeconds(0.3, 0.05f);
    EXPECT_TRUE(near(rotation(), chatView));
}

} // namespace
