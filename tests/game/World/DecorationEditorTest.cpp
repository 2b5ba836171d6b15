/*
 * Works the decoration editor through its buttons and drag area, as a player would, and checks the
 * room, the visible controls and the posted saves. The fixture loads a room with three slots,
 * fills the catalogue, fetches a snapshot and opens the edit screen before the test body runs.
 * Press changes something, Room, Colors and Visible read the outcome, and Saved reads the recorded
 * requests. A choice shows in the room at once but stays pending until it is saved or discarded,
 * and a slot's pending state is judged against the record it started from.
 */
#include "engine/json/JsonCodec.h"
#include "game/Screens/DecorationEditGameScreen.h"
#include "game/Screens/GameScreenExtensions.h"
#include "game/Screens/MainMenuGameScreen.h"
#include "game/Screens/ShopGameScreen.h"
#include "game/UI/Decorations/DecorationEditCameraController.h"
#include "game/UI/Decorations/DecorationEditLocationView.h"
#include "game/WorldVisuals/Decorations/DecorationLocation.h"
#include "scene/UI/Decorations/DecorationEditTemplates.h"
#include "tests/game/World/RoomTestScene.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using game::DecorationCategory;

namespace {

// The editor's root view over three slots: "chair" (chairs chair_a with red and blue, chair_b with blue and
// green, chair_c with green and red, all owned), "carpet" (carpet_a, red and blue) and "vase" (vase_a, no
// colours). The room starts with the defaults: chair_a red, carpet_a red, vase_a.
class DecorationEditorTest : public roomtest::RoomTest {
protected:
    DecorationEditorTest() {
        scene::RegisterDecorationEditTemplates(scene.Templates());
        views.push_back(scene::DecorationEditUiObjectTemplate());
        Load([this](engine::scene::Scene& loading) {
            AddSlot(loading, "chair", "chair_a", DecorationCategory::Chair);
            AddSlot(loading, "carpet", "carpet_a", DecorationCategory::Carpet);
            AddSlot(loading, "vase", "vase_a", DecorationCategory::Vase);
        });
        for (const char* color : {"red", "blue", "green"}) {
            RegisterColor(color);
        }
        // The order of the colours matters: the first one is the decoration's default, so chair_a
        // starts red, chair_b blue and chair_c green.
        RegisterDecoration("chair_a", DecorationCategory::Chair, {"red", "blue"});
        RegisterDecoration("chair_b", DecorationCategory::Chair, {"blue", "green"});
        RegisterDecoration("chair_c", DecorationCategory::Chair, {"green", "red"});
        RegisterDecoration("carpet_a", DecorationCategory::Carpet, {"red", "blue"});
        RegisterDecoration("vase_a", DecorationCategory::Vase, {});
        // The snapshot has no decoration records, so the slots fall back to their defaults.
        Fetch(R"({"NpcData":{"SelectedNpcId":"npc-a"}})");
        Loop.Step(Dt);
        slots = Resolve<game::DecorationLocationProvider>();
        // Subscribed before the edit screen opens, so that the trace catches the companion being
        // hidden by it.
        Selection.NpcShowEvent().Subscribe([this](game::NpcSelectionServices*, const engine::EmptyArgs&) {
            trace.push_back("companion shown");
        });
        Selection.NpcHideEvent().Subscribe([this](game::NpcSelectionServices*, const engine::EmptyArgs&) {
            trace.push_back("companion hidden");
        });
        screens->ShowGameScreen<game::DecorationEditGameScreen>();
        Loop.Step(Dt);
    }

    void AddSlot(engine::scene::Scene& loading, const std::string& id, const char* defaultDecoration,
                 DecorationCategory category) {
        roomtest::GameObject& object = loading.CreateObject(id + "Slot");
        // The three slots share this point; the first test projects the same coordinates by hand
        // to find where a button belongs.
        object.GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
        roomtest::GameObject& center = loading.CreateObject("Center", &object);
        auto& slot = object.AddComponent<game::DecorationLocation>();
        slot.SetDecorationLocationId(id);
        slot.SetDefaultDecoration(game::UnlockableId(defaultDecoration));
        slot.SetDecorationCategory(category);
        slot.SetDecorationObjectCenter(&center);
    }

    // Presses a control, then lets the room take the change.
    void Press(const std::string& name) {
        driver.Click(name);
        Loop.Step(Dt);
    }

    // "chair_b blue" for what the slot shows now.
    std::string Room(const std::string& slotId) const {
        // The result is used without a null check, so slotId must be one of the ids given to
        // AddSlot.
        const game::DecorationLocation* slot = slots->GetDecorationLocation(slotId);
        std::string shown = slot->GetCurrentDecorationId().ToString();
        // A decoration without colours gives its id alone, as in "vase_a".
        if (slot->GetCurrentColorId().IsValid()) {
            shown += " " + slot->GetCurrentColorId().ToString();
        }
        return shown;
    }

    bool Visible(const std::string& name) const {
        const roomtest::GameObject* object = driver.Find(name);
        // A name that is not found counts as hidden, and so does a control whose own flag is on
        // but whose parent is switched off.
        return object && object->IsActiveInHierarchy();
    }

    // The colour buttons shown, in order.
    std::vector<std::string> Colors() const {
        std::vector<std::string> names;
        const roomtest::GameObject& colors = *driver.Get("LocationView").FindChild("Colors");
        for (std::size_t i = 0; i < colors.GetChildCount(); ++i) {
            // Inactive children are skipped, so the list holds just the colours on offer now.
            if (colors.GetChild(i).IsActiveInHierarchy()) {
                names.push_back(colors.GetChild(i).GetName());
            }
        }
        return names;
    }

    // The bodies of the "set-decoration-v1" calls, in order.
    std::vector<nlohmann::json> Saved() const {
        std::vector<nlohmann::json> bodies;
        for (const auto& request : Http.Requests()) {
            // The fake HTTP client records other requests as well, so the list is narrowed by
            // address.
            if (request.Url == Endpoints.SetDecoration.EndpointLink()) {
                // A request without a body becomes a JSON null, which fails the comparison in the
                // test instead of throwing here.
                bodies.push_back(nlohmann::json::parse(request.Body.value_or("null")));
            }
        }
        return bodies;
    }

    void ExpectSaves(int count) {
        // Queues one empty 200 reply for each expected post. Call it before the button that saves.
        for (int i = 0; i < count; ++i) {
            Http.EnqueueFor(Endpoints.SetDecoration.EndpointLink(),
                            engine::net::FakeHttpReply::Status(200, ""));
        }
    }

    game::DecorationLocationProvider* slots = nullptr;
    std::vector<std::string> trace;
};

nlohmann::json Body(const char* slot, const char* object, const char* color) {
    // Compared as JSON values, so the order of the keys in the posted text does not matter.
    return {{"DecorationLocationId", slot}, {"DecorationObjectId", object}, {"DecorationColorId", color}};
}

} // namespace

TEST_F(DecorationEditorTest, TheEditorShowsTheSlotButtonsThroughItsCameraWithTheCompanionHidden) {
    EXPECT_TRUE(game::GameScreenExtensions::IsGameScreenType<game::DecorationEditGameScreen>(
        screens->ActiveGameScreen()));
    EXPECT_EQ(cameras->GetCurrentActiveCameraType(), game::CameraType::DecorationEdit);
    EXPECT_EQ(trace, (std::vector<std::string>{"companion hidden"}));
    for (const char* button : {"SlotButton_chair", "SlotButton_carpet", "SlotButton_vase"}) {
        EXPECT_TRUE(Visible(button)) << button;
    }
    EXPECT_FALSE(Visible("LocationView"));
    EXPECT_FALSE(Visible("SaveDiscardButtons"));

    // The slot button floats over its slot as the main camera sees it (from the edit camera's place).
    Loop.Step(Dt);
    const roomtest::GameObject& button = driver.Get("SlotButton_chair");
    const glm::vec2 area = button.GetParent()->GetComponent<engine::ui::RectTransform>()->GetSize();
    // Viewport coordinates run from 0 to 1 across the view, so they are scaled by the size of the
    // button's parent: 0.5 on an area 1000 wide means 500.
    const glm::vec3 seen = camera->WorldToViewportPoint({0.0f, 0.0f, 4.0f});
    EXPECT_LT(seen.y, 0.5f) << "the slot lies below the camera";
    EXPECT_NEAR(button.GetComponent<engine::ui::RectTransform>()->GetAnchoredPosition().x, seen.x * area.x,
                0.5f);
    EXPECT_NEAR(button.GetComponent<engine::ui::RectTransform>()->GetAnchoredPosition().y, seen.y * area.y,
                0.5f);

    // Drops the "companion hidden" entry from opening the editor, so that the check sees what
    // leaving adds.
    trace.clear();
    screens->ShowGameScreen<game::MainMenuGameScreen>();
    EXPECT_EQ(trace, (std::vector<std::string>{"companion shown"}));
}

TEST_F(DecorationEditorTest, SteppingThroughTheChairsAndBackRestoresTheStartWithNothingPending) {
    Press("SlotButton_chair");
    EXPECT_TRUE(Visible("LocationView"));
    EXPECT_FALSE(Visible("SlotButton_chair"));
    EXPECT_EQ(Colors(), (std::vector<std::string>{"red", "blue"}));

    Press("NextDecorationButton");
    // chair_b also comes in blue and green, so moving on does not carry over the red of chair_a.
    EXPECT_EQ(Room("chair"), "chair_b blue") << "each in its default colour";
    EXPECT_EQ(Colors(), (std::vector<std::string>{"blue", "green"}));
    EXPECT_TRUE(Visible("SaveDiscardButtons"));
    Press("NextDecorationButton");
    EXPECT_EQ(Room("chair"), "chair_c green");
    // The third step wraps from chair_c to chair_a. The slot matches its starting record again, so
    // nothing is pending although three changes were made.
    Press("NextDecorationButton");
    EXPECT_EQ(Room("chair"), "chair_a red") << "back at the start: its starting colour";
    EXPECT_FALSE(Visible("SaveDiscardButtons"));
    EXPECT_FALSE(Resolve<game::DecorationLocationServices>()->DoDecorationDataChangesExist());

    Press("PreviousDecorationButton");
    EXPECT_EQ(Room("chair"), "chair_c green") << "the arrows wrap at both ends";
}

TEST_F(DecorationEditorTest, AColourPickOnANewChairKeepsItAndTheStartingColourOnTheStartingChairUndoes) {
    Press("SlotButton_chair");
    // The colour buttons carry the colour's id as their name.
    Press("blue");
    EXPECT_EQ(Room("chair"), "chair_a blue");
    EXPECT_TRUE(Visible("SaveDiscardButtons"));
    Press("red");
    EXPECT_EQ(Room("chair"), "chair_a red");
    EXPECT_FALSE(Visible("SaveDiscardButtons")) << "the slot's changes were undone";

    Press("PreviousDecorationButton");
    EXPECT_EQ(Room("chair"), "chair_c green");
    // Red is the starting colour, but the slot started with chair_a. Both the decoration and the
    // colour must match the start for the change to count as undone.
    Press("red");
    EXPECT_EQ(Room("chair"), "chair_c red") << "the starting colour on another chair is a change";
    EXPECT_TRUE(Visible("SaveDiscardButtons"));
}

TEST_F(DecorationEditorTest, ASlotWithNothingToChooseShowsTheNoItemPopupLeadingToTheShop) {
    // The vase slot has a single decoration and no colours. The carpet slot also has a single
    // decoration, but its two colours are enough to open the view.
    Press("SlotButton_vase");
    EXPECT_TRUE(Visible("NoItemPopup"));
    EXPECT_FALSE(Visible("LocationView"));
    Press("CloseNoItemButton");
    EXPECT_FALSE(Visible("NoItemPopup"));
    Press("SlotButton_vase");
    Press("ShopButton");
    auto* shop = dynamic_cast<game::ShopGameScreen*>(screens->ActiveGameScreen());
    ASSERT_NE(shop, nullptr);
    // The extra info tells the shop screen which part the player came for.
    EXPECT_EQ(shop->GetUiObjectViewArgs().ExtraInfo, std::optional<std::string>("Decorations"));
}

TEST_F(DecorationEditorTest, SavingPostsEveryChangedSlotOnceAndASavedSlotStartsAnew) {
    Press("SlotButton_chair");
    Press("NextDecorationButton");
    // Back closes the slot's view here and leaves the editor only when pressed again at the slot
    // buttons.
    Press("DecorationBackButton");
    EXPECT_TRUE(Visible("SlotButton_chair")) << "back at the slot buttons, the change stays pending";
    EXPECT_TRUE(Visible("SaveDiscardButtons"));
    Press("SlotButton_carpet");
    Press("blue");
    Press("DecorationBackButton");
    // Two slots were changed, so two replies are queued.
    ExpectSaves(2);
    Press("SaveButton");
    Loop.Step(Dt);
    // The carpet comes first although the chair was changed first, so this also fixes the order of
    // the posts.
    EXPECT_EQ(Saved(), (std::vector<nlohmann::json>{Body("carpet", "carpet_a", "blue"),
                                                    Body("chair", "chair_b", "blue")}));
    EXPECT_FALSE(Visible("SaveDiscardButtons"));

    Press("SlotButton_chair");
    // Goes on to chair_c and back to chair_b. Measured against chair_a, the record before the
    // save, this would still be a pending change.
    Press("NextDecorationButton");
    Press("PreviousDecorationButton");
    EXPECT_EQ(Room("chair"), "chair_b blue");
    EXPECT_FALSE(Visible("SaveDiscardButtons")) << "the saved chair is the slot's start now";
    Press("DecorationBackButton");
    // Leaving the slot without a change posts nothing more.
    EXPECT_EQ(Saved().size(), 2u);
}

TEST_F(DecorationEditorTest, LeavingWithPendingChangesAsksFirstAndDiscardingRestoresTheRoom) {
    Press("SlotButton_chair");
    Press("NextDecorationButton");
    Press("DecorationBackButton");
    // The first press returned to the slot buttons; this one would leave the editor.
    Press("DecorationBackButton");
    EXPECT_TRUE(Visible("ChangesExistPopup")) << "asked instead of leaving";
    EXPECT_TRUE(game::GameScreenExtensions::IsGameScreenType<game::DecorationEditGameScreen>(
        screens->ActiveGameScreen()));
    Press("KeepEditingButton");
    EXPECT_FALSE(Visible("ChangesExistPopup"));

    Press("DiscardButton");
    EXPECT_TRUE(Visible("ConfirmDiscardPopup"));
    // Cancelling must leave the pending chair in the room, not just close the popup.
    Press("CancelDiscardButton");
    EXPECT_EQ(Room("chair"), "chair_b blue");

    // The editor is already at the slot buttons, so a single press asks again.
    Press("DecorationBackButton");
    Press("DiscardAndExitButton");
    EXPECT_EQ(Room("chair"), "chair_a red");
    EXPECT_TRUE(
        game::GameScreenExtensions::IsGameScreenType<game::MainMenuGameScreen>(screens->ActiveGameScreen()));
    // Neither the change nor its undoing was ever posted.
    EXPECT_TRUE(Saved().empty());

    // Opening the editor again shows that discarding cleared the pending state and did not merely
    // hide the buttons.
    screens->ShowGameScreen<game::DecorationEditGameScreen>();
    Loop.Step(Dt);
    EXPECT_FALSE(Visible("SaveDiscardButtons")) << "nothing is pending any more";
}

TEST_F(DecorationEditorTest, DraggingPansTheEditCameraAgainstTheDragAndStopsAtTheBounds) {
    auto& pan = driver.GetComponent<game::DecorationEditCameraController>("DragArea");
    // The x range of -1 to 1 sets the bound reached below. The drag speed is in world units per
    // pixel.
    pan.SetConstraints({-1.0f, 2.0f, -4.0f}, {1.0f, 4.0f, -2.0f});
    pan.SetDragSpeed(0.01f);
    engine::camera::VirtualCamera* editCamera = cameras->GetCamera(game::CameraType::DecorationEdit);
    const glm::vec3 start = editCamera->GetTransform().GetPosition();
    // The drag begins 20 px from the press (the event system's threshold is 10 px).
    events.PointerDown({300, 1500});
    events.PointerMove({320, 1500});
    events.PointerMove({360, 1500});
    Loop.Step(Dt);
    // Movement counts from where the drag began, at 320, not from the press at 300: 40 px times
    // 0.01 gives 0.4, where counting from the press would give 0.6.
    EXPECT_NEAR(editCamera->GetTransform().GetPosition().x, start.x - 0.4f, 1e-4f)
        << "dragging right moves left";
    // Another 700 px would move the camera 7 units, far past the bound at -1.
    events.PointerMove({1060, 1500});
    Loop.Step(Dt);
    EXPECT_NEAR(editCamera->GetTransform().GetPosition().x, -1.0f, 1e-4f) << "held at the bound";
    EXPECT_EQ(editCamera->GetTransform().GetPosition().y, start.y);
    EXPECT_NEAR(camera->GetTransform().GetPosition().x, -1.0f, 1e-4f) << "the main camera follows";
    events.PointerUp({1060, 1500});
    EXPECT_FALSE(pan.IsDragging());

    screens->ShowGameScreen<game::MainMenuGameScreen>();
    // The camera was left at the bound, so equality with start proves that it was put back.
    screens->ShowGameScreen<game::DecorationEditGameScreen>();
    Loop.Step(Dt);
    EXPECT_EQ(editCamera->GetTransform().GetPosition(), start) << "each visit starts where the camera began";
}
