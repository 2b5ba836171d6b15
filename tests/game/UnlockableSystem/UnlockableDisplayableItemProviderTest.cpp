/*
 * Follows display items from launch to disposal: the catalogue registers its entries, its loaded
 * event starts the item loads, and the provider then answers lookups by id. Asset loads end on
 * worker threads, so the tests step the frame loop until a task completes instead of expecting
 * results at once. Reference counts in the asset system show whether loads are shared and given
 * back. One test runs over the shipped content, the others over a two-item catalogue written to a
 * temporary folder.
 */
#include "tests/game/UnlockableSystem/CatalogueFixture.h"

#include "engine/async/Exceptions.h"
#include "game/ItemSystem/CustomDisplayableItem.h"
#include "game/UnlockableSystem/UnlockableDisplayableItemProvider.h"
#include "game/UnlockableSystem/UnlockablePreviewProvider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace cataloguetest;
using game::UnlockableId;

namespace {

class UnlockableDisplayableItemProviderTest : public CatalogueFixture {
protected:
    // Call after `CreateLoader`, because both providers are built on `*loader`. The previews come
    // first, as the display items take them by reference.
    void CreateProviders() {
        previews = std::make_unique<game::UnlockablePreviewProvider>(*loader);
        displayItems = std::make_unique<game::UnlockableDisplayableItemProvider>(*loader, *previews);
    }

    // The two launch tasks in their binding order, up to the catalogue's loaded event, which starts the
    // display items' loads.
    engine::Task<void> StartLaunch() {
        // Kept in a member so that `Launch` can still check how this task ended after
        // `StartLaunch` has returned the other one.
        catalogue = loader->Initialize();
        engine::Task<void> display = displayItems->Initialize();
        StepWithWorkersUntil([&] { return loader->IsUnlockablesLoaded(); });
        // Registration is not yet the end of the task: the loaded event follows a frame later. A
        // fatal assertion cannot be used here, since those return without a value and this method
        // returns a task.
        EXPECT_TRUE(loop.StepUntil([&] { return catalogue.IsCompleted(); }, 5));
        return display;
    }

    // Ends when the display items are ready.
    void Launch() {
        // On return from `StartLaunch` the loads may still be running on workers, so the wait
        // below has to take in worker results as well. A fatal failure in this method leaves only
        // the method, not the calling test.
        engine::Task<void> display = StartLaunch();
        StepWithWorkersUntil([&] { return display.IsCompleted(); });
        ASSERT_TRUE(catalogue.IsCompletedSuccessfully());
        ASSERT_TRUE(display.IsCompletedSuccessfully());
    }

    engine::Task<void> catalogue;

    // Members are destroyed in reverse order, so the display items go before the previews they
    // use, and both go before the loader in the base class.
    std::unique_ptr<game::UnlockablePreviewProvider> previews;
    std::unique_ptr<game::UnlockableDisplayableItemProvider> displayItems;
};

TEST_F(UnlockableDisplayableItemProviderTest, EverySampleItemGetsADisplayItemAndStaysLoadedOnce) {
    CreateLoader(std::filesystem::path(LUMAKIN_SOURCE_DIR) / "content");
    CreateProviders();
    Launch();

    const auto ids = loader->GetAllUnlockables();
    ASSERT_FALSE(ids.empty());
    for (const auto& id : ids) {
        SCOPED_TRACE(id.ToString());
        const auto item = displayItems->GetDisplayableItem(id);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->GetItemName().empty());
        EXPECT_FALSE(item->GetItemPreview().empty());
        // The display item's load and the preview's load ran at once and shared one asset; the preview
        // gave its reference back.
        EXPECT_EQ(AssetReferences("unlockables/" + id.ToString() + ".json"), 1);
    }
    // An unknown id is answered with null, not with an exception.
    EXPECT_EQ(displayItems->GetDisplayableItem(UnlockableId("nothing")), nullptr);
}

// Each test gets a new fixture object, and with it a new folder and new providers. Nothing has
// been launched when a test body begins.
class SmallCatalogueTest : public UnlockableDisplayableItemProviderTest {
protected:
    SmallCatalogueTest() {
        // The base constructor has already mapped the catalogue's key to `baked.json`, so this
        // name must stay the same. The files are written before `CreateLoader`, which works over
        // the content present at that point.
        Write(
            "baked.json",
            R"({"Data":[)"
            R"({"UnlockableBasicData":{"UnlockableId":"hat_red","UnlockableCategory":1},"AssetAddress":"hat.json"},)"
            R"({"UnlockableBasicData":{"UnlockableId":"top_plain","UnlockableCategory":2},"AssetAddress":"top.json"}]})");
        Write("hat.json", R"({"$type":"HatUnlockable","UnlockableId":"hat_red","UnlockableName":"Red Hat",)"
                          R"("UnlockableDescription":"Warm","PreviewSprite":"hat_red_icon"})");
        // Deliberately has no `PreviewSprite`, unlike the hat.
        Write("top.json",
              R"({"$type":"NpcTopUnlockable","UnlockableId":"top_plain","UnlockableName":"Plain"})");
        CreateLoader();
        CreateProviders();
    }
};

TEST_F(SmallCatalogueTest, AnItemWithoutPreviewHasADisplayItemWithoutPicture) {
    Launch();
    const auto hat = std::dynamic_pointer_cast<const game::CustomDisplayableItem>(
        displayItems->GetDisplayableItem(UnlockableId("hat_red")));
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->GetItemPreview(), "hat_red_icon");
    EXPECT_EQ(hat->GetItemDescription(), "Warm");
    const auto top = std::dynamic_pointer_cast<const game::CustomDisplayableItem>(
        displayItems->GetDisplayableItem(UnlockableId("top_plain")));
    ASSERT_NE(top, nullptr);
    // The missing picture does not hold back the item: it exists, has its name and reports that
    // there is no preview.
    EXPECT_FALSE(top->HasPreview());
    EXPECT_EQ(top->GetItemName(), "Plain");
}

TEST_F(SmallCatalogueTest, APreviewIsReadOnceAndCached) {
    Launch();
    // No frame is stepped between this call and the check, so only an answer that was ready at
    // once can pass.
    const engine::Task<std::optional<std::string>> again = previews->GetPreview(UnlockableId("hat_red"));
    ASSERT_TRUE(again.IsCompletedSuccessfully()) << "answered from the cache, without a load";
    EXPECT_EQ(again.Result(), "hat_red_icon");
    // The launch left one reference for the display item; a second read of the asset that kept its
    // own would show as 2.
    EXPECT_EQ(AssetReferences("hat.json"), 1);
}

TEST_F(SmallCatalogueTest, DisposingWhileWaitingForTheCatalogueCancelsTheLaunch) {
    // The loader is never initialized here, so the task can only be waiting for the catalogue.
    // Disposal has to end it directly, without a further frame.
    engine::Task<void> display = displayItems->Initialize();
    displayItems->Dispose();
    EXPECT_TRUE(display.IsCanceled());
}

TEST_F(SmallCatalogueTest, DisposingWhileTheLoadsRunCancelsThemWithoutAnErrorOfItsOwn) {
    // Opened before the launch, so the counts at the end cover the start, the disposal and the
    // late worker results.
    engine::ScopedLogCapture capture;
    engine::Task<void> display = StartLaunch();
    // Guards the setup: if the loads had already finished, disposal would have nothing left to
    // cancel.
    ASSERT_FALSE(display.IsCompleted());

    displayItems->Dispose();
    // Loads in flight still have to report back, so the cancelled state is awaited here, unlike in
    // the test above.
    StepWithWorkersUntil([&] { return display.IsCompleted(); });
    EXPECT_TRUE(display.IsCanceled());
    EXPECT_EQ(capture->Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(capture->Count(engine::LogLevel::Exception), 0u);
    EXPECT_EQ(displayItems->GetDisplayableItem(UnlockableId("hat_red")), nullptr);
}

TEST_F(SmallCatalogueTest, ALaunchTriedAgainStartsFromACleanState) {
    // The baked entry for the top stays valid, so the catalogue registers normally and only the
    // load of this item fails.
    Write("top.json", "not json");
    CreateLoader();
    CreateProviders();
    engine::ScopedLogCapture capture;
    engine::Task<void> display = StartLaunch();
    StepWithWorkersUntil([&] { return display.IsCompleted(); });
    ASSERT_TRUE(display.IsFaulted());
    // The hat loaded before the run failed and still holds its reference. The second run must not
    // add another to it.
    EXPECT_EQ(AssetReferences("hat.json"), 1);

    // Only the display items are started again; the loader keeps the catalogue it has already
    // registered.
    Write("top.json", R"({"$type":"NpcTopUnlockable","UnlockableId":"top_plain","UnlockableName":"Plain"})");
    // Drops the messages of the failed run, so the duplicate check below speaks for the second run
    // alone.
    capture->Clear();
    engine::Task<void> again = displayItems->Initialize();
    StepWithWorkersUntil([&] { return again.IsCompleted(); });
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    // A second run that loaded on top of the first one's leftovers would leave 2 here.
    EXPECT_EQ(AssetReferences("hat.json"), 1) << "one reference, not one per run";
    EXPECT_EQ(AssetReferences("top.json"), 1);
    EXPECT_FALSE(capture->ContainsAnywhere("Duplicate entry")) << "no false duplicate";
    EXPECT_NE(displayItems->GetDisplayableItem(UnlockableId("top_plain")), nullptr);
}

} // namespace
