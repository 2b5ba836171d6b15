/*
 * Checks how a tutorial step gets its tooltip, cursor and occluder on screen and how they are
 * taken away again. A step names a location type, and a location component registers itself under
 * such a type; when the current step and a registered location match, the target object is lifted
 * above the rest by canvas sorting and the views move to the location's parents. Some tests run
 * this whole path through a tutorial, others call a location or the registry directly. Several
 * effects settle one frame later, so the places where Loop is stepped, or deliberately not
 * stepped, are part of what is tested.
 */
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ItemSystem/CustomDisplayableItem.h"
#include "game/Tutorial/TutorialAddTooltipTextLocationIfItemListContains.h"
#include "game/Tutorial/TutorialTooltipBlockingFade.h"
#include "game/Tutorial/TutorialTooltipCursorView.h"
#include "game/Tutorial/TutorialTooltipLocation.h"
#include "game/Tutorial/TutorialTooltipLocationCustom.h"
#include "game/Tutorial/TutorialTooltipView.h"
#include "game/UI/ItemList/ItemListSlot.h"
#include "scene/UI/ItemList/ItemListTemplates.h"
#include "tests/game/Tutorial/TutorialTestScene.h"

#include <gmock/gmock.h>

using game::TutorialTooltipLocationType;
using namespace testsupport;

namespace {

// A root canvas with a button to point at, the tooltip box, the cursor and the occluder.
class TutorialTooltipTest : public TutorialTest {
protected:
    // Start has to come first, because the templates are instantiated through the container and
    // need its tutorial services. The three views are created under ui, which is therefore the
    // parent they must return to when a tutorial ends. Each template assigns the view's fields
    // while building, so they are set before the instance is handed out.
    TutorialTooltipTest() {
        Start();
        ui = &Scene.CreateObject("Ui");
        ui->AddComponent<engine::ui::Canvas>();
        button = &Scene.CreateObject("Button", ui);
        tooltipParent = &Scene.CreateObject("TooltipParent", ui);
        cursorParent = &Scene.CreateObject("CursorParent", ui);
        Scene.Templates().Register("TooltipView", [](engine::scene::GameObject& root) {
            auto& view = root.AddComponent<game::TutorialTooltipView>();
            view._canvas = &root.AddComponent<engine::ui::Canvas>();
            view._label = &root.GetScene().CreateObject("Text", &root).AddComponent<engine::ui::Label>();
        });
        Scene.Templates().Register("Cursor", [](engine::scene::GameObject& root) {
            auto& cursor = root.AddComponent<game::TutorialTooltipCursorView>();
            cursor._canvas = &root.AddComponent<engine::ui::Canvas>();
        });
        Scene.Templates().Register("Fade", [](engine::scene::GameObject& root) {
            root.AddComponent<game::TutorialTooltipBlockingFade>()._view =
                &root.GetScene().CreateObject("Occluder", &root);
        });
        tooltip = container.InstantiateTemplate("TooltipView", ui).GetComponent<game::TutorialTooltipView>();
        cursor = container.InstantiateTemplate("Cursor", ui).GetComponent<game::TutorialTooltipCursorView>();
        fade = container.InstantiateTemplate("Fade", ui).GetComponent<game::TutorialTooltipBlockingFade>();
    }

    // Creates a location that shares the fixture's tooltip and cursor parents and lifts the given
    // target. It is registered by the time this returns, with no frame in between, unless its type
    // is already taken. The counter keeps template names apart (Location1, Location2), as a test
    // may add several.
    game::TutorialTooltipLocation& AddLocation(TutorialTooltipLocationType type,
                                               engine::scene::GameObject* target) {
        const std::string name = "Location" + std::to_string(++locations);
        Scene.Templates().Register(name, [this, type, target](engine::scene::GameObject& root) {
            auto& location = root.AddComponent<game::TutorialTooltipLocation>();
            location._tutorialTooltipLocationType = type;
            location._highlightedObject = target;
            location._tooltipParent = tooltipParent;
            location._cursorParent = cursorParent;
        });
        return *container.InstantiateTemplate(name, ui).GetComponent<game::TutorialTooltipLocation>();
    }

    // A running tutorial whose one step points at a location type.
    ManualTutorialStep& StartPointingStep(TutorialTooltipLocationType type) {
        auto& tutorial = AddTutorial("t");
        auto& step = AddStep(tutorial, "Point");
        step.TutorialTooltipLocationType = type;
        step.TooltipText = "Say hi";
        step.ShowCursor = true;
        step.ShowOccluder = true;
        Controller->SetTutorials({&tutorial});
        // The fetch makes the step current, so its location type, text and flags have to be set
        // before this.
        Fetch(Progress(""));
        return step;
    }

    // True when the object has its own canvas with overriding sorting at order 51 and a raycaster
    // beside it, which a nested canvas needs for its graphics to receive presses. A missing canvas
    // gives false, and so does a canvas that overrides at another order, such as 7.
    bool Lifted(const engine::scene::GameObject& object) const {
        auto* canvas = object.GetComponent<engine::ui::Canvas>();
        return canvas && canvas->GetOverrideSorting() && canvas->GetSortingOrder() == 51 &&
               object.GetComponent<engine::ui::GraphicRaycaster>();
    }
    // The tooltip and the cursor are shown by enabling their canvases, so their objects can stay
    // active while hidden; the occluder is shown by activating an object instead.
    bool TooltipShown() const { return tooltip->_canvas->IsEnabled(); }
    bool CursorShown() const { return cursor->_canvas->IsEnabled(); }
    bool OccluderShown() const { return fade->_view->IsActiveSelf(); }

    engine::scene::GameObject* ui = nullptr;
    engine::scene::GameObject* button = nullptr;
    engine::scene::GameObject* tooltipParent = nullptr;
    engine::scene::GameObject* cursorParent = nullptr;
    game::TutorialTooltipView* tooltip = nullptr;
    game::TutorialTooltipCursorView* cursor = nullptr;
    game::TutorialTooltipBlockingFade* fade = nullptr;
    int locations = 0;
};

TEST_F(TutorialTooltipTest, AStepShowsOnceItsLocationRegistersAndHidesWithTheTooltipView) {
    StartPointingStep(TutorialTooltipLocationType::NpcMessageGeneral);
    EXPECT_FALSE(TooltipShown());
    EXPECT_FALSE(CursorShown());
    EXPECT_FALSE(OccluderShown());
    // Starting the tutorial may already have reported the step. Clearing the list makes sure that
    // the "Point" found below comes from the location registering.
    Updates.clear();

    AddLocation(TutorialTooltipLocationType::NpcMessageGeneral, button);
    EXPECT_TRUE(Lifted(*button));
    EXPECT_TRUE(TooltipShown());
    EXPECT_EQ(tooltip->GetGameObject().GetParent(), tooltipParent);
    EXPECT_EQ(tooltip->_label->GetText(), "Say hi");
    EXPECT_TRUE(CursorShown());
    EXPECT_EQ(cursor->GetGameObject().GetParent(), cursorParent);
    EXPECT_TRUE(OccluderShown());
    EXPECT_THAT(Updates, ::testing::Contains("Point"));

    // Disabling the view has to undo the highlight within the call. The button had no canvas of
    // its own, so the added one must be gone entirely and not just switched back.
    tooltip->SetEnabled(false);
    EXPECT_EQ(button->GetComponent<engine::ui::Canvas>(), nullptr);
    EXPECT_FALSE(CursorShown());
    EXPECT_FALSE(OccluderShown());
    // The step is still current and its location still registered, so enabling the view is enough
    // to bring everything back.
    tooltip->SetEnabled(true);
    EXPECT_TRUE(Lifted(*button));
    EXPECT_TRUE(CursorShown());
    EXPECT_TRUE(OccluderShown());
}

TEST_F(TutorialTooltipTest, TheEndOfTheTutorialPutsEverythingBack) {
    ManualTutorialStep& step = StartPointingStep(TutorialTooltipLocationType::NpcMessageGeneral);
    AddLocation(TutorialTooltipLocationType::NpcMessageGeneral, button);
    // This is the only step, so completing it ends the tutorial.
    step.Complete();

    EXPECT_EQ(button->GetComponent<engine::ui::Canvas>(), nullptr);
    EXPECT_EQ(button->GetComponent<engine::ui::GraphicRaycaster>(), nullptr);
    EXPECT_FALSE(TooltipShown());
    EXPECT_EQ(tooltip->GetGameObject().GetParent(), ui);
    // The text is cleared as well, so the words of a finished step cannot reappear with the next
    // one.
    EXPECT_EQ(tooltip->_label->GetText(), "");
    EXPECT_FALSE(CursorShown());
    EXPECT_EQ(cursor->GetGameObject().GetParent(), ui);
    EXPECT_FALSE(OccluderShown());
}

TEST_F(TutorialTooltipTest, AStepWithoutALocationTypeShowsNothing) {
    StartPointingStep(TutorialTooltipLocationType::None);
    // The location is registered and usable, but the step names no type, so nothing may connect
    // the two.
    AddLocation(TutorialTooltipLocationType::NpcMessageGeneral, button);
    EXPECT_FALSE(TooltipShown());
    EXPECT_FALSE(CursorShown());
    EXPECT_FALSE(OccluderShown());
    EXPECT_EQ(button->GetComponent<engine::ui::Canvas>(), nullptr);
}

// Runs a highlight and its end over objects with different canvases. A canvas that already
// overrides sorting keeps its own order, here 7, while the others are raised to 51. Afterwards the
// canvas, its override flag and its order must be what they were before.
TEST_F(TutorialTooltipTest, AHighlightRestoresTheCanvasItFoundAndRemovesOnlyTheOneItAdded) {
    struct Case {
        const char* Name;
        bool HasCanvas;
        bool Override;
        int Order;
        int LiftedOrder;
    };
    // The last case is an authored canvas whose order is -1: it stays when the highlight stops.
    for (const Case& c : {Case{"none", false, false, 0, 51}, Case{"overriding", true, true, 7, 7},
                          Case{"plain", true, false, 3, 51}, Case{"order -1", true, false, -1, 51}}) {
        SCOPED_TRACE(c.Name);
        engine::scene::GameObject& object = Scene.CreateObject(c.Name, ui);
        if (c.HasCanvas) {
            auto& canvas = object.AddComponent<engine::ui::Canvas>();
            canvas.SetOverrideSorting(c.Override);
            canvas.SetSortingOrder(c.Order);
        }
        auto& location = AddLocation(TutorialTooltipLocationType::ActivityButton, &object);
        location.HighlightLocation();
        // A canvas may take its sorting override only a frame after the highlight starts, so the
        // lifted state is read after a step.
        Loop.Step();
        ASSERT_NE(object.GetComponent<engine::ui::Canvas>(), nullptr);
        EXPECT_TRUE(object.GetComponent<engine::ui::Canvas>()->GetOverrideSorting());
        EXPECT_EQ(object.GetComponent<engine::ui::Canvas>()->GetSortingOrder(), c.LiftedOrder);

        location.StopHighlightingLocation();
        auto* canvas = object.GetComponent<engine::ui::Canvas>();
        EXPECT_EQ(canvas != nullptr, c.HasCanvas);
        if (canvas) {
            EXPECT_EQ(canvas->GetOverrideSorting(), c.Override);
            EXPECT_EQ(canvas->GetSortingOrder(), c.Order);
        }
        // None of the cases starts with a raycaster, so one found here would be left over from the
        // highlight.
        EXPECT_EQ(object.GetComponent<engine::ui::GraphicRaycaster>(), nullptr);
        // Frees the ActivityButton type for the next case, whose location would otherwise be
        // reported as a duplicate.
        Scene.DestroyImmediate(location.GetGameObject());
    }
}

TEST_F(TutorialTooltipTest, ANewCanvasThatRefusesSortingInItsFirstFrameGetsItInTheNext) {
    // Works for as long as it is in scope, so it has to be alive when the highlight adds its
    // canvas.
    engine::ui::Canvas::ScopedNewCanvasOverrideRefusal refusal;
    auto& location = AddLocation(TutorialTooltipLocationType::ActivityButton, button);
    location.HighlightLocation();
    // The canvas exists at once but has refused the override, so the highlight must try again in
    // the next frame.
    EXPECT_FALSE(button->GetComponent<engine::ui::Canvas>()->GetOverrideSorting());
    Loop.Step();
    EXPECT_TRUE(Lifted(*button));
}

TEST_F(TutorialTooltipTest, StoppingBeforeTheSortingHoldsLeavesAnOwnCanvasAlone) {
    engine::scene::GameObject& object = Scene.CreateObject("Own", ui);
    object.AddComponent<engine::ui::Canvas>();
    auto& location = AddLocation(TutorialTooltipLocationType::ActivityButton, &object);
    location.HighlightLocation();
    location.StopHighlightingLocation();
    // Gives any sorting work still waiting from the highlight a chance to run. If stopping did not
    // cancel it, the override would be switched on here with nothing left to switch it off.
    Loop.Step();
    EXPECT_FALSE(object.GetComponent<engine::ui::Canvas>()->GetOverrideSorting());
}

TEST_F(TutorialTooltipTest, TheRegistryKeepsTheFirstLocationOfATypeAndADuplicateEndingLeavesItRegistered) {
    // The capture must exist before the second location is added, as the error is logged during
    // that call.
    engine::ScopedLogCapture capture;
    auto& first = AddLocation(TutorialTooltipLocationType::NpcMessageInputField, button);
    auto& second = AddLocation(TutorialTooltipLocationType::NpcMessageInputField, button);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error,
                                  "TooltipTextLocation `NpcMessageInputField` already exists"));
    EXPECT_EQ(&Locations->GetTooltipLocation(TutorialTooltipLocationType::NpcMessageInputField), &first);

    // Removal has to compare the location itself and not just its type, or the end of this
    // duplicate would unregister the first one.
    Scene.DestroyImmediate(second.GetGameObject());
    EXPECT_EQ(&Locations->GetTooltipLocation(TutorialTooltipLocationType::NpcMessageInputField), &first);
    Scene.DestroyImmediate(first.GetGameObject());
    EXPECT_FALSE(Locations->TooltipLocationExists(TutorialTooltipLocationType::NpcMessageInputField));
    EXPECT_FALSE(Locations->TooltipLocationExists(TutorialTooltipLocationType::None));
    // The exception is caught by hand so that its message, which carries the type's name, can be
    // compared too.
    try {
        Locations->GetTooltipLocation(TutorialTooltipLocationType::ActivityButton);
        ADD_FAILURE() << "no throw";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Could not find TooltipTextLocation of type `ActivityButton`");
    }
}

TEST_F(TutorialTooltipTest, ARunTimeLocationRegistersAFrameLaterOnlyWhileItLives) {
    engine::scene::GameObject& holder = Scene.CreateObject("Adder", ui);
    auto& custom = holder.AddComponent<game::TutorialTooltipLocationCustom>();
    custom.SetTooltipDetails(tooltipParent, cursorParent, button,
                             TutorialTooltipLocationType::ActivityButton);
    // The details are complete, yet registration waits for a frame, so the type must still be
    // free.
    EXPECT_FALSE(Locations->TooltipLocationExists(TutorialTooltipLocationType::ActivityButton));
    Loop.Step();
    EXPECT_TRUE(Locations->TooltipLocationExists(TutorialTooltipLocationType::ActivityButton));
    // Removal works at once, unlike registration, so no frame is stepped before the check.
    holder.RemoveComponent(custom);
    EXPECT_FALSE(Locations->TooltipLocationExists(TutorialTooltipLocationType::ActivityButton));

    // Destroyed within its delay: it never registers.
    auto& early = holder.AddComponent<game::TutorialTooltipLocationCustom>();
    early.SetTooltipDetails(tooltipParent, cursorParent, button, TutorialTooltipLocationType::ActivityButton);
    holder.RemoveComponent(early);
    // The frame in which the removed component would have registered passes here; a delayed call
    // that outlived it would show up as a registered type.
    Loop.Step();
    EXPECT_FALSE(Locations->TooltipLocationExists(TutorialTooltipLocationType::ActivityButton));
}

// A source that answers every category with the same products at once.
class FixedListProvider final : public game::IItemListViewListProvider {
public:
    void SwitchCategory(const std::string&) override {}
    engine::Task<std::vector<game::ItemDisplayOptions>> GetItemList(std::string,
                                                                    engine::CancellationToken) override {
        std::vector<game::ItemDisplayOptions> items;
        // The order matters: p_hat_blue comes second, so the test expects its location on slot 1.
        // Each product id is "p_" plus an item id, which is how the catalogue in the test pairs
        // them.
        for (const char* productId : {"p_hat_red", "p_hat_blue"}) {
            auto item = std::make_shared<game::CustomDisplayableItem>("Icon", productId, "");
            items.push_back(game::ItemDisplayOptions::FromShopProduct(item, productId, 10, false));
        }
        co_return items;
    }
};

// Follows one adder through a first load, a rebuild, a category change and an item that cannot be
// found. The adder watches the grid, creates a run-time location for the slot that shows its item,
// and drops that location when the list changes.
TEST_F(TutorialTooltipTest, TheItemListAdderKeepsOneLocationForTheItemsSlotOfTheLatestLoad) {
    scene::RegisterItemListTemplates(Scene.Templates());
    Scene.Templates().Register("Grid", [](engine::scene::GameObject& root) {
        scene::AddRect(root, scene::RectPlacement::Stretch());
        scene::BuildItemListView(root, "List", scene::RectPlacement::Stretch(),
                                 {{game::ShopProductType::Item, game::ItemType::Food, "Hats"},
                                  {game::ShopProductType::Item, game::ItemType::Care, "Rugs"}});
    });
    auto& grid =
        *container.InstantiateTemplate("Grid", ui).FindChild("List")->GetComponent<game::ItemListView>();
    FixedListProvider provider;
    grid.SetupItemListViewProvider(&provider);
    auto catalogue = std::make_shared<game::ShopCatalogue>();
    // The adder is given an item id while the list holds product ids, so the catalogue has to link
    // them: hat_blue leads to p_hat_blue.
    for (const char* id : {"hat_red", "hat_blue"}) {
        game::ShopItem item;
        item.ItemId = id;
        item.ProductId = std::string("p_") + id;
        catalogue->Items.push_back(item);
    }
    engine::scene::GameObject& holder = Scene.CreateObject("Adder", ui);
    auto& adder = holder.AddComponent<game::TutorialAddTooltipTextLocationIfItemListContains>();
    // The adder is fully set up before the grid loads, so it is already listening when the first
    // list arrives.
    adder._category = "Hats";
    adder._itemId = "hat_blue";
    adder._tooltipType = TutorialTooltipLocationType::ActivityButton;
    adder.SetShopListView([catalogue] { return catalogue; });
    adder.SetItemListView(&grid);
    adder.SetTooltipParent(tooltipParent);
    adder.SetCursorParent(cursorParent);
    // Returns the object the registered location points at, or null when the type has no location.
    // Comparing objects shows which slot is meant, and not merely that some location exists.
    auto registered = [&]() -> engine::scene::GameObject* {
        game::TutorialTooltipLocationBase* location = nullptr;
        return Locations->TryGetTooltipLocation(TutorialTooltipLocationType::ActivityButton, location)
                   ? location->HighlightedObject()
                   : nullptr;
    };

    grid.InitializeForCategory("Hats");
    grid.InitializeView();
    // One frame lets the list fill and the new location pass its registration delay.
    Loop.Step();
    ASSERT_EQ(grid.Slots().size(), 2u);
    EXPECT_EQ(registered(), &grid.Slots()[1]->GetGameObject());

    // The list rebuilds: the location of the old slot goes at once, one for the new slot registers.
    grid.InitializeView();
    EXPECT_EQ(registered(), nullptr);
    Loop.Step();
    // The old location component must have been removed from the holder; otherwise one more would
    // pile up with each rebuild.
    EXPECT_EQ(holder.GetComponents<game::TutorialTooltipLocationCustom>().size(), 1u);
    EXPECT_EQ(registered(), &grid.Slots()[1]->GetGameObject());

    // Another category: no location; back to Hats with an item missing from the catalogue: none either.
    grid.SwitchDisplayedCategory("Rugs");
    // The provider returns the same products for Rugs, so hat_blue is still listed. The location
    // has to disappear because of the category and not because the item is missing.
    Loop.Step();
    EXPECT_EQ(adder.CustomTooltip(), nullptr);
    EXPECT_EQ(registered(), nullptr);
    adder._itemId = "hat_green";
    grid.SwitchDisplayedCategory("Hats");
    // Two frames leave room for a late registration, so the null below does not just mean that it
    // was read too early.
    Loop.StepFrames(2);
    EXPECT_EQ(registered(), nullptr);
}

TEST_F(TutorialTooltipTest, PressingTheTooltipRaisesItsEvent) {
    int pressed = 0;
    // No tutorial runs here: the event belongs to the view alone and is raised within the call, so
    // the count is read without stepping Loop.
    tooltip->TooltipPressedEvent().Subscribe(
        [&](game::TutorialTooltipView*, const engine::EmptyArgs&) { ++pressed; });
    tooltip->TooltipPressed();
    EXPECT_EQ(pressed, 1);
}

} // namespace
