/*
 * Builds a running game around the shop screen and gives the tests short helpers to drive it. The
 * constructor runs the start-up work in order, shows the shop once so that its grid exists,
 * subscribes to the grid's load event and goes back to the main menu. From then on that event
 * writes the loaded category into `loaded`. The helpers clear it before an action and step frames
 * until the expected name appears. Frames advance through `Step` and `StepSeconds`, which also let
 * replies from the backend come in.
 */
#pragma once

#include "engine/log/Log.h"
#include "game/Ads/AdUnitIdProvider.h"
#include "game/Ads/AdsShowListener.h"
#include "game/Currency/CurrencyDataProvider.h"
#include "game/GameKernel/IInitializeOnLaunch.h"
#include "game/GameKernel/IInitializePostAuthentication.h"
#include "game/Inventory/IInventoryTemplateLoader.h"
#include "game/Inventory/InventoryProvider.h"
#include "game/Inventory/ItemTemplateScriptableObjectProvider.h"
#include "game/NpcSelection/NpcAttributesProvider.h"
#include "game/NpcVisual/Customization/NpcCustomizationServices.h"
#include "game/Screens/GameScreenExtensions.h"
#include "game/Screens/MainMenuGameScreen.h"
#include "game/Screens/ShopGameScreen.h"
#include "game/Shop/IShopCatalogueProvider.h"
#include "game/UI/Common/TopButtonsServices.h"
#include "game/UI/ItemList/ItemListSlot.h"
#include "game/UI/ItemList/ItemListView.h"
#include "game/UI/ItemShop/DetailedShopProductView.h"
#include "game/UI/ItemShop/PurchaseFeedbackView.h"
#include "game/UI/ItemShop/ShopCosmeticPreviewController.h"
#include "game/UI/ItemShop/ShopListView.h"
#include "scene/Inventory/ItemTemplateContent.h"
#include "scene/UI/ItemShop/ShopTemplates.h"
#include "scene/UI/MainMenu/MainMenuTemplates.h"
#include "tests/game/support/RoadTest.h"

#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shoptest {

// The same id stands in the JSON below, as the key in the collection and as the selected
// companion; the three must stay equal.
inline constexpr const char* Bramble = "b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e";
// Root of the paths that the helpers below build; they append "/Items", "/Detail" and the like.
inline constexpr const char* View = "UiRoot/Views/ShopView";
inline constexpr float FrameSeconds = 1.0f / 60.0f;

// A returning player, Ana, with 300 coins and 2 diamonds, who owns the beanie; Bramble, selected, wears
// its definition's outfit.
inline constexpr const char* ReturningPlayer =
    R"({"UserName":"Ana","IsOnboardingComplete":true,"CurrencyData":{"Coins":300,"Diamonds":2},)"
    R"("NpcData":{"Collection":{"b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e":{"ExperiencePoints":12,"RewardsClaimed":0,)"
    R"("CustomizationOptions":null}},"SelectedNpcId":"b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e"},)"
    R"("InventoryData":{"ItemCounts":{"npc_bramble":1,"hat_beanie":1}}})";

// The shop screen over the game's services against the loopback backend, with the room's companion. The
// launch tasks (but the traits, which ask the AI service) and the post-authentication step have run, and
// the player's first rotation has arrived. `beforeStart` runs before the game's services start.
class ShopViewTest : public testsupport::RoadTest {
protected:
    // Lets a derived fixture set up backend faults that must already hold during the start-up work
    // below, which is over before a test body runs.
    explicit ShopViewTest(std::function<void(fixtures::FakeBackendServer&)> beforeStart = {})
        : RoadTest(ReturningPlayer,
                   {[this, beforeStart](engine::scene::TemplateRegistry& registry) {
                        // Calling an empty std::function throws, so the default argument is
                        // skipped here.
                        if (beforeStart) {
                            beforeStart(backend);
                        }
                        scene::RegisterShopTemplates(registry);
                        scene::RegisterMainMenuTemplates(registry);
                    },
                    {scene::ShopUiObjectTemplate(), scene::MainMenuUiObjectTemplate()},
                    {game::CameraType::Default, game::CameraType::NpcCustomizationPreview}}) {
        // The backend's clock follows the game's.
        loop.AddHook(engine::FramePhase::Input, [this] { SyncBackendClock(); });
        // The hook runs when a frame is stepped, so the clock is also set once by hand before the
        // launch tasks start.
        SyncBackendClock();
        // The cast is to a reference: if another loader type is bound it throws std::bad_cast and
        // the set-up stops here. The templates are in place before any launch task starts.
        dynamic_cast<game::ItemTemplateScriptableObjectProvider&>(
            *Container().Resolve<game::IInventoryTemplateLoader>())
            .SetItemTemplates(scene::LoadItemTemplates(ContentRoot()));
        // Each task runs to its end before the next one starts, so a later task can build on what
        // an earlier one loaded.
        for (auto* launch : Container().ResolveAll<game::IInitializeOnLaunch>()) {
            if (!dynamic_cast<game::NpcAttributesProvider*>(launch)) {
                engine::Task<void> task = launch->Initialize();
                EXPECT_TRUE(Step([&] { return task.IsCompleted(); })) << "a launch task did not end";
            }
        }
        loop.StepFrames(2);
        // Runs the last of the resolved steps. The task is kept in a local so that its completion
        // can be polled.
        auto postAuthentication =
            Container().ResolveAll<game::IInitializePostAuthentication>().back()->Initialize();
        EXPECT_TRUE(Step([&] { return postAuthentication.IsCompleted(); }));
        // The rotation arrives some frames later, so the set-up polls the catalogue until the
        // category has products.
        EXPECT_TRUE(Step([&] { return !Catalogue().GetCurrentCatalogue("Cosmetics").empty(); }))
            << "the first rotation";
        // The shop's view is made when first shown; the grid's loads are followed from then on.
        screens->ShowGameScreen(std::make_shared<game::ShopGameScreen>());
        // This needs the view that the line above creates. The handler stores the category's name,
        // which is what the waits compare against.
        Grid().ItemsLoadedEvent().Subscribe(
            [this](game::ItemListView*, const game::ItemsLoadedArgs& args) { loaded = args.Category; });
        // Tests start from the main menu, so opening the shop is a real change of screen.
        screens->ShowGameScreen(std::make_shared<game::MainMenuGameScreen>());
    }

    void SyncBackendClock() {
        // The backend runs 50 ms ahead of the game's clock.
        const engine::DateTime now = loop.Time().UtcNow().AddMilliseconds(50);
        // A tick is 100 ns, hence the factor: 1 ms after the Unix epoch is 10,000 ticks, which
        // gives 1,000,000 ns.
        backend.SetNow(fixtures::FakeBackendServer::Clock::time_point(
            std::chrono::nanoseconds((now.Ticks() - engine::DateTime::UnixEpochTicks) * 100)));
    }
    // Steps frames, waiting for replies from the network between them, until the condition holds.
    bool Step(const std::function<bool()>& done, int frames = 3000) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // default of 3000 frames is about 50 seconds of game time. The condition is evaluated once
        // more for the result, so it should have no side effects.
        for (int i = 0; i < frames && !done(); ++i) {
            loop.WaitForPostedWork(0.01);
            loop.Step(FrameSeconds);
        }
        return done();
    }
    void StepSeconds(double seconds) {
        // The cast drops the fraction. The float frame length is a hair above 1/60, so 2.5 seconds
        // gives 149 frames, not 150.
        for (int i = 0; i < static_cast<int>(seconds / FrameSeconds); ++i) {
            loop.WaitForPostedWork(0.001);
            loop.Step(FrameSeconds);
        }
    }

    game::IShopCatalogueProvider& Catalogue() { return *Container().Resolve<game::IShopCatalogueProvider>(); }
    game::CurrencyDataProvider& Currency() { return *Container().Resolve<game::CurrencyDataProvider>(); }
    game::ShopListView& List() { return ui.GetComponent<game::ShopListView>(View); }
    game::ItemListView& Grid() { return ui.GetComponent<game::ItemListView>(std::string(View) + "/Items"); }
    game::DetailedShopProductView& Detail() {
        return ui.GetComponent<game::DetailedShopProductView>(std::string(View) + "/Detail");
    }
    // Sits on the same object as the detail view, hence the same path as `Detail`.
    game::ShopCosmeticPreviewController& Preview() {
        return ui.GetComponent<game::ShopCosmeticPreviewController>(std::string(View) + "/Detail");
    }
    // The default is the pop-up of the product panel; a failed refresh has its own, passed as
    // "RefreshFailed".
    game::PurchaseFeedbackView& Feedback(const char* name = "Detail/PurchaseFeedback") {
        return ui.GetComponent<game::PurchaseFeedbackView>(std::string(View) + "/" + name);
    }
    // False as well when a parent is hidden, so it tells whether the whole branch is active.
    bool Shown(const std::string& path) {
        return ui.Get(std::string(View) + "/" + path).IsActiveInHierarchy();
    }
    std::string Text(const std::string& path) {
        return ui.GetComponent<engine::ui::Label>(std::string(View) + "/" + path).GetText();
    }
    // `WhyNotClickable` gives a reason as text; an empty one means that a click would reach the
    // button.
    bool BuyUsable() { return ui.WhyNotClickable(std::string(View) + "/Detail/BuyButton").empty(); }
    // Reads the object's own flag, unlike `Shown`, so the answer still means something after the
    // panel around it has closed.
    bool FadeOn() { return ui.Get(std::string(View) + "/Detail/BlockingFade").IsActiveSelf(); }

    // Waits for the grid to show a category.
    void WaitForList(const std::string& /*category*/) { loaded.clear(); }
    // Clears the record first, as the load may finish during the call that shows the screen. A
    // failed ASSERT returns from this helper but not from the test that called it; the same goes
    // for the other helpers that assert.
    void Open(const std::string& page) {
        WaitForList(page);
        screens->ShowGameScreen(
            std::make_shared<game::ShopGameScreen>(game::UiObjectViewArgs(game::UiElementType::Shop, page)));
        ASSERT_TRUE(Step([&] { return loaded == page; })) << page;
    }
    // Selecting a tab reloads the grid, even when the name is that of the category already
    // recorded, because the record is cleared first.
    void Tab(const std::string& category) {
        WaitForList(category);
        ui.Click(std::string(View) + "/Items/Tabs/" + category);
        ASSERT_TRUE(Step([&] { return loaded == category; })) << category;
    }
    // Each slot's name and number text, and "owned" for an owned one.
    std::vector<std::string> Slots() {
        std::vector<std::string> slots;
        for (game::ItemListSlot* slot : Grid().Slots()) {
            engine::scene::GameObject& object = slot->GetGameObject();
            // One space joins the two labels and the price keeps its sprite tag, as in "Cake
            // <sprite=0>25" or "1 Diamond Free".
            std::string line = object.FindChild("Name")->GetComponent<engine::ui::Label>()->GetText() + " " +
                               object.FindChild("Number")->GetComponent<engine::ui::Label>()->GetText();
            if (object.FindChild("Owned")->IsActiveSelf()) {
                line += " owned";
            }
            slots.push_back(line);
        }
        return slots;
    }
    // Compares the bare name, without price or "owned", and gives the first match or null when no
    // slot has it.
    engine::scene::GameObject* SlotNamed(const std::string& name) {
        for (game::ItemListSlot* slot : Grid().Slots()) {
            if (slot->GetGameObject().FindChild("Name")->GetComponent<engine::ui::Label>()->GetText() ==
                name) {
                return &slot->GetGameObject();
            }
        }
        return nullptr;
    }
    // Needs the category that holds the product to be in the grid already. The click goes to the
    // slot's inner button, through the path worked out from the object found.
    void OpenProduct(const std::string& name) {
        loop.Step(FrameSeconds); // the slots take taps from their first frame on
        engine::scene::GameObject* slot = SlotNamed(name);
        ASSERT_NE(slot, nullptr) << name;
        ui.Click(engine::testing::UiDriver::PathOf(*slot->FindChild("ItemButton")));
        ASSERT_TRUE(List().IsProductOpen()) << name;
    }
    // Raises the back event itself instead of clicking a button. With a product open it returns to
    // the grid; otherwise it leaves the shop.
    void Back() {
        auto* topButtons = Container().Resolve<game::TopButtonsServices>();
        topButtons->BackButtonPressedEvent().Raise(topButtons);
    }
    void Buy() { ui.Click(std::string(View) + "/Detail/BuyButton"); }
    void Ok(const char* popUp = "Detail/PurchaseFeedback") {
        ui.Click(std::string(View) + "/" + popUp + "/OkButton");
    }
    bool PopUpShown(const char* popUp = "Detail/PurchaseFeedback") { return Shown(popUp); }
    // Waits for the result pop-up of a purchase.
    void WaitForPopUp(const char* popUp = "Detail/PurchaseFeedback") {
        ASSERT_TRUE(Step([&] { return PopUpShown(popUp); })) << "no pop-up";
    }

    // Category of the grid's latest load. It keeps its value until cleared, so a second wait for
    // the same name passes at once unless `WaitForList` ran in between.
    std::string loaded;
};

} // namespace shoptest
