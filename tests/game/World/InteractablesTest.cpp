/*
 * Checks which object in the room a press reaches, when the kinds of interactable may be used, and
 * what using them sets off: care requests, outlines, the fridge's food list and the food model.
 * The fixture puts touchable spheres before a camera at the origin and hangs listeners on them. A
 * press travels from queued mouse input through the controller's layer mask to a listener's
 * Interact, though some tests call the listener directly. Care data and replies come from a fake
 * HTTP service, with replies queued before the action that uses them. Frames pass only as a test
 * steps the loop.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshOutline.h"
#include "game/Caring/CaringFoodDisplay.h"
#include "game/Caring/CaringPetController.h"
#include "game/Screens/CaringGameScreen.h"
#include "game/Screens/MainMenuGameScreen.h"
#include "game/World/Interactable/ChecklistActionInteractable.h"
#include "game/World/Interactable/ChecklistFeedingActionInteractable.h"
#include "game/World/Interactable/KitchenFridgeInteractable.h"
#include "game/World/Interactable/WorldInteractableController.h"
#include "game/World/Interactable/WorldInteractableObject.h"
#include "tests/game/World/RoomTestScene.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using engine::net::FakeHttpReply;
using game::NpcChecklistAction;
using roomtest::GameObject;

namespace {

// The controller's mask holds just this layer's bit, so a press passes over an object on another
// layer, such as layer 3 in the first test.
constexpr int TouchLayer = 8;

// The limits that go with the checklist counts; the tests keep their counts between 0 and these
// maxima of 2.
const std::string Config = R"({"CaringConfig":{"MaxHunger":2,"MaxExcercise":2,"MaxClean":2,"MaxPet":2}})";

// The same JSON serves twice: nested in the care data, and as the whole body of a checklist reply.
// The numbers are what is left to do, so Checklist(1, 0, 1, 1) is a cycle whose exercise is done.
std::string Checklist(int hunger, int exercise, int clean, int pet) {
    return R"({"CycleStartTime":"2030-01-01T00:00:00Z","Hunger":)" + std::to_string(hunger) +
           R"(,"Exercise":)" + std::to_string(exercise) + R"(,"Clean":)" + std::to_string(clean) +
           R"(,"Pet":)" + std::to_string(pet) + "}";
}

// The care data of npc-a (selected) with these tasks left.
std::string CareData(int hunger, int exercise, int clean, int pet) {
    // The four braces at the end close npc-a, NpcSpecificData, NpcDataNew and the root; the
    // checklist brings its own. The inventory holds three apples and no other item.
    return R"({"NpcData":{"SelectedNpcId":"npc-a"},"InventoryData":{"ItemCounts":{"apple":3}},)"
           R"("NpcDataNew":{"NpcSpecificData":{"npc-a":{"NpcChecklist":)" +
           Checklist(hunger, exercise, clean, pet) + "}}}}";
}

// A listener whose use is set by the test; it notes every touch.
class RecordingListener : public game::WorldInteractableObjectListener {
public:
    // Read anew on each call of IsInteractable, so a test can change it between two presses.
    bool Usable = true;
    // Points at the fixture's list, which it does not own. It is null until AddRecording sets it,
    // which must happen before the first press.
    std::vector<std::string>* Touches = nullptr;
    void Interact(const game::WorldInteractionArgs&) override {
        // Takes the name from the touchable object, because the listener itself sits on a child of
        // it.
        Touches->push_back(GetWorldInteractableObject()->GetGameObject().GetName());
    }
    bool IsInteractable() override { return Usable; }
};

// The room's picking over the fixture's scene, with the caring screen's button over the lower left part
// of the screen while the caring screen shows.
class InteractablesTest : public roomtest::RoomTest {
protected:
    // Sets up one food and one item of another type, then loads the room with a controller for
    // presses. The model templates are registered under the same names as the items' prefabs,
    // since a picked item is shown by that name.
    InteractablesTest() {
        auto apple = std::make_shared<game::ItemTemplate>();
        apple->ItemId = "apple";
        apple->ItemType = game::ItemType::Food;
        apple->ItemPrefab = "Model_apple";
        auto bandage = std::make_shared<game::ItemTemplate>();
        bandage->ItemId = "bandage";
        bandage->ItemType = game::ItemType::Care;
        bandage->ItemPrefab = "Model_bandage";
        Templates.SetItemTemplates({apple, bandage});
        // Initialize must have finished when it returns: the loop is not stepped here to let it
        // complete later.
        EXPECT_TRUE(Inventory.Initialize().IsCompletedSuccessfully());
        // Empty models are enough, because the tests look at whether a model exists and where it
        // hangs, not at its content.
        scene.Templates().Register("Model_apple", [](GameObject&) {});
        scene.Templates().Register("Model_bandage", [](GameObject&) {});
        Load([this](engine::scene::Scene& loading) {
            // This runs inside Load, so room is set before a test body adds objects under it.
            room = &loading.CreateObject("Room");
            loading.CreateObject("Touches", room)
                .AddComponent<game::WorldInteractableController>()
                .SetWorldInteractableMask(engine::physics::LayerBit(TouchLayer));
        });
    }

    // A touchable sphere of radius 0.5 at `position`, with a mesh child "Mesh" to outline.
    game::WorldInteractableObject& AddTouchable(const std::string& name, glm::vec3 position, int priority = 0,
                                                int layer = TouchLayer) {
        // Only the parent carries the collider and the touchable, while the outline goes on the
        // child. A listener is not added here, so a touchable alone has nothing that can react to
        // a press.
        GameObject& object = scene.CreateObject(name, room);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        GameObject& mesh = scene.CreateObject("Mesh", &object);
        object.AddComponent<engine::physics::SphereCollider>();
        auto& touchable = object.AddComponent<game::WorldInteractableObject>();
        touchable.SetInteractionPriority(priority);
        touchable.SetOutlinedObjects({&mesh});
        return touchable;
    }

    // Adds a listener of any kind by registering a template made for this one call and
    // instantiating it under the touchable. The callback holds the touchable by reference, which
    // is valid because the instantiation happens right here.
    template <class T> T& AddListener(game::WorldInteractableObject& touchable) {
        // Built from a template, so that its object is set before it is injected (on a child of the object).
        GameObject& object = touchable.GetGameObject();
        // The counter gives each listener a template name of its own, Listener1 and then
        // Listener2, so that a later registration cannot clash with an earlier one bound to
        // another touchable.
        scene.Templates().Register("Listener" + std::to_string(++listeners), [&touchable](GameObject& root) {
            root.AddComponent<T>().SetWorldInteractableObject(&touchable);
        });
        // The counter is not raised again, so this names the template registered just above.
        GameObject& holder = Container().InstantiateTemplate("Listener" + std::to_string(listeners), &object);
        return *holder.GetComponent<T>();
    }

    // The use and the list are set after the listener is already in the scene. No frame is stepped
    // in between, so no press can meet it half set up.
    RecordingListener& AddRecording(const std::string& name, glm::vec3 position, bool usable = true,
                                    int priority = 0, int layer = TouchLayer) {
        auto& listener = AddListener<RecordingListener>(AddTouchable(name, position, priority, layer));
        listener.Usable = usable;
        listener.Touches = &touches;
        return listener;
    }

    // Drops the depth that WorldToScreenPoint also returns; the pointer needs just x and y.
    glm::vec2 ScreenPoint(glm::vec3 world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }

    // The pointer rests on the point for a frame, then presses and releases there.
    void PressAt(glm::vec2 point) {
        // The move gets a frame of its own before the button. Press and release are then queued
        // together ahead of a single Step, so the whole click falls into one frame, unlike the
        // stroke in the petting test.
        input.QueueMouseWarp(point);
        Loop.Step(Dt);
        input.QueueMouseButton(true);
        input.QueueMouseButton(false);
        Loop.Step(Dt);
    }

    // The step lets the screen change take effect in a frame before the test goes on.
    void ShowCaring() {
        screens->ShowGameScreen<game::CaringGameScreen>();
        Loop.Step(Dt);
    }

    // Counts what has been sent since the test began, so callers compare with running totals. An
    // action is recognised by its quoted name in the body, and the quotes keep it from matching a
    // part of a longer word. A request without a body counts as empty text and does not match.
    int CareRequests(const std::string& action) const {
        int count = 0;
        for (const auto& request : Http.Requests()) {
            if (request.Url == Endpoints.NpcChecklistAction.EndpointLink() &&
                request.Body.value_or("").find("\"" + action + "\"") != std::string::npos) {
                ++count;
            }
        }
        return count;
    }

    // Parent of the touchables and the food spot; null until the loading callback has made it.
    GameObject* room = nullptr;
    // Names in the order of the touches, so a test sees both who was touched and how often.
    std::vector<std::string> touches;
    int listeners = 0;
};

} // namespace

// One ray meets several objects, and each case changes a single condition to move the press to
// another target. The same scene is used throughout, so each round sets all three conditions
// again.
TEST_F(InteractablesTest, APressTouchesTheNearestUsableObjectOfTheHighestPriorityOnTheMaskOutsideTheUi) {
    struct Case {
        const char* Name;
        bool NearUsable;
        int FarPriority;
        bool OverUi;
        std::vector<std::string> Touched;
    };
    // The first row is the base case. Raising Far to priority 1 beats the shorter distance; making
    // Near unusable lets Far win at equal priority 0; the button over the point stops the press
    // before it reaches the room.
    const std::vector<Case> cases{
        {"the nearest of equal priority", true, 0, false, {"Near"}},
        {"a higher priority behind", true, 1, false, {"Far"}},
        {"the nearest unusable", false, 0, false, {"Far"}},
        {"a press over the user interface", true, 0, true, {}},
    };
    // In front of both: a usable object on a layer outside the mask.
    AddRecording("Hidden", {-0.6f, -1.2f, 3.0f}, true, 5, 3);
    // With the camera at the origin, points that are multiples of each other share a ray: Far is
    // Near times 1.6 and Hidden is Near times 0.6. Hidden is closer and has priority 5, so it
    // would win if the mask were not applied.
    RecordingListener& near = AddRecording("Near", {-1.0f, -2.0f, 5.0f});
    RecordingListener& far = AddRecording("Far", {-1.6f, -3.2f, 8.0f});
    ShowCaring();
    const glm::vec2 point = ScreenPoint({-1.0f, -2.0f, 5.0f});
    // Guards the set-up: if the camera or the positions changed, the cases could pass or fail for
    // the wrong reason.
    ASSERT_NEAR(glm::distance(point, ScreenPoint({-1.6f, -3.2f, 8.0f})), 0.0f, 2.0f) << "one ray meets both";
    ASSERT_LT(point.x, 500.0f) << "under the caring screen's button";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        touches.clear();
        near.Usable = c.NearUsable;
        far.GetWorldInteractableObject()->SetInteractionPriority(c.FarPriority);
        driver.Get("CaringButton").SetActive(c.OverUi);
        PressAt(point);
        EXPECT_EQ(touches, c.Touched);
    }
    // Near and Far are still under the point and the button is out of the way, so only their use
    // can keep the list empty.
    touches.clear();
    near.Usable = false;
    far.Usable = false;
    driver.Get("CaringButton").SetActive(false);
    PressAt(point);
    EXPECT_TRUE(touches.empty()) << "nothing usable, nothing touched";
}

// Asks the five kinds directly, without a press, and changes the care data, the picked item and
// the screen in turn. The fridge is the one kind that needs no open task.
TEST_F(InteractablesTest, EachKindIsUsableOnlyOnTheCaringScreenWhileItsTaskIsOpen) {
    auto& exercise = AddListener<game::ChecklistActionInteractable>(AddTouchable("Ball", {0, 0, 5}));
    exercise.SetNpcChecklistAction(NpcChecklistAction::Exercise);
    auto& cleaning = AddListener<game::ChecklistActionInteractable>(AddTouchable("Tub", {1, 0, 5}));
    cleaning.SetNpcChecklistAction(NpcChecklistAction::Clean);
    auto& petting = AddListener<game::CaringPetController>(AddTouchable("Companion", {2, 0, 5}));
    auto& feeding = AddListener<game::ChecklistFeedingActionInteractable>(AddTouchable("Plate", {3, 0, 5}));
    auto& fridge = AddListener<game::KitchenFridgeInteractable>(AddTouchable("Fridge", {4, 0, 5}));
    std::vector<std::pair<std::string, game::WorldInteractableObjectListener*>> kinds{{"exercise", &exercise},
                                                                                      {"cleaning", &cleaning},
                                                                                      {"petting", &petting},
                                                                                      {"feeding", &feeding},
                                                                                      {"fridge", &fridge}};
    // A map keyed by name makes a failed comparison print which kind differs.
    const auto usable = [&] {
        std::map<std::string, bool> result;
        for (const auto& [name, listener] : kinds) {
            result[name] = listener->IsInteractable();
        }
        return result;
    };
    using Usable = std::map<std::string, bool>;

    ShowCaring();
    EXPECT_EQ(usable(), (Usable{{"exercise", false},
                                {"cleaning", false},
                                {"petting", false},
                                {"feeding", false},
                                {"fridge", true}}))
        << "no checklist yet";

    // Hunger, exercise and petting have one left and cleaning has none. Feeding also needs a food
    // to be picked, so the apple is selected before asking.
    FetchWith(Config, CareData(1, 1, 0, 1));
    Feeding.SetSelectedItemId("apple");
    EXPECT_EQ(usable(), (Usable{{"exercise", true},
                                {"cleaning", false},
                                {"petting", true},
                                {"feeding", true},
                                {"fridge", true}}));
    Feeding.SetSelectedItemId("bandage");
    EXPECT_FALSE(feeding.IsInteractable()) << "not a food";
    // The food is picked again so that the next feeding result comes from the hunger count of 0
    // and not from the bandage.
    Feeding.SetSelectedItemId("apple");

    // The opposite data: only cleaning is left, so each of the four task kinds has now been seen
    // both open and closed.
    FetchWith(Config, CareData(0, 0, 1, 0));
    EXPECT_EQ(usable(), (Usable{{"exercise", false},
                                {"cleaning", true},
                                {"petting", false},
                                {"feeding", false},
                                {"fridge", true}}));

    // Cleaning still has one left in the data, so its change to false comes from the screen alone.
    // No frame is stepped, so the listeners must see the new screen at once.
    screens->ShowGameScreen<game::MainMenuGameScreen>();
    EXPECT_EQ(usable(), (Usable{{"exercise", false},
                                {"cleaning", false},
                                {"petting", false},
                                {"feeding", false},
                                {"fridge", false}}))
        << "off the caring screen";
    EXPECT_EQ(Feeding.SelectedItemId(), std::optional<std::string>(""))
        << "leaving the screen clears the food";

    // An action value it does not know must raise an error instead of reading as not usable. The
    // main menu still shows, so the action is checked even away from the caring screen.
    exercise.SetNpcChecklistAction(static_cast<NpcChecklistAction>(7));
    EXPECT_THROW(exercise.IsInteractable(), std::invalid_argument) << "a scene fault";
}

// A tap sends the action once its series has reached three taps, and further taps in the same
// series send again. The replies keep exercise at 2, so the task stays open throughout.
TEST_F(InteractablesTest, TapsCountInSeriesTimedFromTheirFirstTap) {
    auto& ball = AddListener<game::ChecklistActionInteractable>(AddTouchable("Ball", {0, 0, 5}));
    ball.SetNpcChecklistAction(NpcChecklistAction::Exercise);
    ball.SetRequiredPressCount(3);
    ball.SetPressCountResetTime(2.0f);
    FetchWith(Config, CareData(1, 2, 1, 1));
    ShowCaring();
    for (int i = 0; i < 2; ++i) {
        Http.EnqueueFor(Endpoints.NpcChecklistAction.EndpointLink(),
                        FakeHttpReply::Status(200, Checklist(1, 2, 1, 1)));
    }
    // Each pair is a tap's time and the requests sent so far. The third tap at 1.0 sends the first
    // and the fourth at 1.5 the second. The tap at 2.5 is past 2.0 seconds from the first tap, so
    // it starts again at one and sends nothing. Timed from the latest tap, the gap would be just
    // 1.0 and it would still count.
    const std::vector<std::pair<double, int>> taps{{0.0, 0}, {0.5, 0}, {1.0, 1}, {1.5, 2}, {2.5, 2}};
    const double start = Loop.Time().Time();
    for (const auto& [at, started] : taps) {
        SCOPED_TRACE(at);
        // The small tolerance keeps rounding in the summed frame times from adding one more frame.
        while (Loop.Time().Time() - start < at - 1e-6) {
            Loop.Step(Dt);
        }
        ball.Interact(game::WorldInteractionArgs::Empty());
        EXPECT_EQ(CareRequests("Exercise"), started);
    }
    EXPECT_EQ(ball.GetPressCount(), 1) << "a new series began";
}

// Follows one outline through being made, pulsing, switching off when the task is done, and coming
// back. The reference to it is kept the whole time, so the effect must be disabled and not
// removed.
TEST_F(InteractablesTest, AUsableObjectIsOutlinedWithAPulseAndAgainInANewCycle) {
    game::WorldInteractableObject& touchable = AddTouchable("Ball", {0, 0, 5});
    auto& ball = AddListener<game::ChecklistActionInteractable>(touchable);
    ball.SetNpcChecklistAction(NpcChecklistAction::Exercise);
    FetchWith(Config, CareData(1, 1, 1, 1));
    Loop.Step(Dt);
    EXPECT_FALSE(touchable.IsOutlining()) << "off the caring screen";
    EXPECT_TRUE(touchable.GetOutlines().empty()) << "made on the first outline";

    ShowCaring();
    ASSERT_TRUE(touchable.IsOutlining());
    ASSERT_EQ(touchable.GetOutlines().size(), 1u);
    engine::render::MeshOutline& outline = *touchable.GetOutlines().front();
    EXPECT_EQ(&outline.GetGameObject(), touchable.GetGameObject().FindChild("Mesh"));
    EXPECT_EQ(outline.GetColor(), glm::vec4(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    EXPECT_EQ(outline.GetMode(), engine::render::OutlineMode::VisibleOnly);
    float lowest = 10.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 45; ++frame) {
        Loop.Step(Dt);
        // A triangle wave on the loop's absolute time, between 5 and 8 with a period of two
        // seconds. At 1.0 s, t is 3 and the width 8; at 1.5 s, t is 4.5 and the width 6.5.
        const double t = Loop.Time().Time() * 3.0;
        const double expected = 5.0 + (3.0 - std::abs(std::fmod(t, 6.0) - 3.0));
        EXPECT_NEAR(outline.GetWidth(), expected, 1e-3);
        lowest = std::min(lowest, outline.GetWidth());
        highest = std::max(highest, outline.GetWidth());
    }
    // The 45 frames cover 2.25 seconds, more than one period, and the width moves 0.15 a frame, so
    // some frame comes within these margins of both ends.
    EXPECT_LT(lowest, 5.2f);
    EXPECT_GT(highest, 7.8f);

    // Exercise comes back as 0, which closes the task. The happiness reply is queued as well, for
    // the request that follows a finished task.
    Http.EnqueueFor(Endpoints.NpcChecklistAction.EndpointLink(),
                    FakeHttpReply::Status(200, Checklist(1, 0, 1, 1)));
    Http.EnqueueFor(Endpoints.SetNpcHappiness.EndpointLink(),
                    FakeHttpReply::Status(200, R"({"HappinessLevel":60})"));
    ball.Interact(game::WorldInteractionArgs::Empty());
    Loop.StepSeconds(0.5, Dt);
    EXPECT_FALSE(touchable.IsOutlining()) << "its task is done";
    EXPECT_FALSE(outline.IsEnabled());

    // The exercise is open again, and leaving and re-entering the screen makes the touchable judge
    // its outline anew.
    FetchWith(Config, CareData(1, 1, 1, 1));
    screens->ShowGameScreen<game::MainMenuGameScreen>();
    ShowCaring();
    EXPECT_TRUE(touchable.IsOutlining()) << "a new cycle";
    EXPECT_TRUE(outline.IsEnabled());
    EXPECT_EQ(touchable.GetOutlines().size(), 1u) << "the same effect again";
}

// Petting needs a press that then moves. The replies leave two pets to do, so a second request in
// one stroke could not be ruled out by a closed task.
TEST_F(InteractablesTest, AStrokeOnTheCompanionPetsOnceAndANewPressCanPetAgain) {
    game::WorldInteractableObject& companion = AddTouchable("Companion", {0, 0, 5});
    auto& petting = AddListener<game::CaringPetController>(companion);
    FetchWith(Config, CareData(1, 1, 1, 2));
    ShowCaring();
    for (int i = 0; i < 2; ++i) {
        Http.EnqueueFor(Endpoints.NpcChecklistAction.EndpointLink(),
                        FakeHttpReply::Status(200, Checklist(1, 1, 1, 2)));
    }
    const glm::vec2 point = ScreenPoint({0, 0, 5});
    for (int stroke = 1; stroke <= 2; ++stroke) {
        SCOPED_TRACE(stroke);
        // The last stroke ended 60 pixels to the right, so the pointer is first brought back onto
        // the companion.
        input.QueueMouseWarp(point);
        Loop.Step(Dt);
        input.QueueMouseButton(true);
        Loop.Step(Dt);
        EXPECT_TRUE(petting.IsPetting());
        EXPECT_EQ(CareRequests("Pet"), stroke - 1) << "a press alone does not pet";
        // The offsets are measured from the press point and not from the previous position, so the
        // pointer moves by 5, 10 and 15 pixels.
        for (float x : {5.0f, 15.0f, 30.0f}) {
            input.QueueMouseMove(point + glm::vec2(x, 0.0f));
            Loop.Step(Dt);
        }
        Loop.Step(Dt); // the movement stops
        // Moving again after the pause, with the button still down, belongs to the same stroke and
        // must not send another request.
        input.QueueMouseMove(point + glm::vec2(60.0f, 0.0f));
        Loop.Step(Dt);
        EXPECT_EQ(CareRequests("Pet"), stroke) << "once per stroke";
        input.QueueMouseButton(false);
        Loop.Step(Dt);
        EXPECT_FALSE(petting.IsPetting());
        Loop.StepSeconds(0.5, Dt);
    }
}

// The doors follow the visibility of the food list, not the press itself, which the last step
// shows by opening the list without touching the fridge.
TEST_F(InteractablesTest, TheFridgeTogglesTheFoodListAndItsDoorsFollowIt) {
    game::WorldInteractableObject& body = AddTouchable("Fridge", {0, 0, 5});
    GameObject& door = scene.CreateObject("Door", &body.GetGameObject());
    auto& fridge = AddListener<game::KitchenFridgeInteractable>(body);
    fridge.SetKitchenDoorObjects({&door});
    ShowCaring();
    const glm::vec2 point = ScreenPoint({0, 0, 5});

    PressAt(point);
    EXPECT_TRUE(CaringView.IsFoodInventoryVisible());
    // Gives the doors time to finish turning. The angle is read back in the range from 0 to 360,
    // so -90 appears as 270.
    Loop.StepSeconds(0.4, Dt);
    EXPECT_NEAR(door.GetTransform().GetLocalEulerAngles().y, 270.0f, 0.01f) << "-90 degrees";

    PressAt(point);
    EXPECT_FALSE(CaringView.IsFoodInventoryVisible());
    EXPECT_FALSE(fridge.IsOpen());
    Loop.StepSeconds(0.4, Dt);
    // Compares the rotation's total angle, because an Euler angle close to zero may also read as
    // nearly 360.
    EXPECT_NEAR(glm::angle(door.GetTransform().GetLocalRotation()), 0.0f, 1e-3f);

    CaringView.TrySetFoodInventoryVisibility(true);
    Loop.StepSeconds(0.4, Dt);
    EXPECT_NEAR(door.GetTransform().GetLocalEulerAngles().y, 270.0f, 0.01f) << "the list opened elsewhere";
}

// The display reacts to the selection at once, so the model is read without a step. The spot's
// template sets the food parent before the display is injected.
TEST_F(InteractablesTest, ThePickedFoodShowsAtTheFoodSpotUntilThePickIsCleared) {
    GameObject& spot = scene.CreateObject("FoodSpot", room);
    GameObject& anchor = scene.CreateObject("Anchor", &spot);
    scene.Templates().Register("FoodSpotDisplay", [&anchor](GameObject& root) {
        root.AddComponent<game::CaringFoodDisplay>().SetFoodParent(&anchor);
    });
    auto& display =
        *Container().InstantiateTemplate("FoodSpotDisplay", &spot).GetComponent<game::CaringFoodDisplay>();
    EXPECT_EQ(display.GetDisplayedModel(), nullptr);

    Feeding.SetSelectedItemId("apple");
    GameObject* model = display.GetDisplayedModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetParent(), &anchor);
    EXPECT_EQ(model->GetTransform().GetLocalPosition(), glm::vec3(0.0f));
    // Picking the same food again must keep the model, which the unchanged pointer shows.
    Feeding.SetSelectedItemId("apple");
    EXPECT_EQ(display.GetDisplayedModel(), model) << "not built again";

    Feeding.ClearSelectedItem();
    EXPECT_EQ(display.GetDisplayedModel(), nullptr);
    // The display forgets the model at once, but the object itself is given a frame to leave the
    // anchor.
    Loop.Step(Dt);
    EXPECT_EQ(anchor.GetChildCount(), 0u);

    // Two ways of not being a food: the bandage is a known item of another type and even has a
    // model, while the pear has no item template.
    for (const char* notFood : {"bandage", "pear"}) {
        Feeding.SetSelectedItemId(notFood);
        EXPECT_EQ(display.GetDisplayedModel(), nullptr) << notFood;
    }
}
