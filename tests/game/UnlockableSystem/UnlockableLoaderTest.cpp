/*
 * Runs the unlockable loader against a small baked catalogue and asset files written by the
 * fixture, with a frame loop stepped by hand so that timing can be checked. Control goes from
 * reading the catalogue, through one event per usable entry, to a loaded event a frame later;
 * after that, ids can be queried and their assets loaded. Requests for the same id share one asset
 * load and are counted, and many tests check that count through AssetReferences. The second
 * fixture starts without a catalogue, so its tests supply missing, malformed or empty ones and
 * look at how the launch task ends.
 */
#include "tests/game/UnlockableSystem/CatalogueFixture.h"

#include "engine/async/Exceptions.h"
#include "game/UnlockableSystem/BasicData/NpcBasicData.h"
#include "game/UnlockableSystem/Npcs/NpcUnlockable.h"
#include "game/UnlockableSystem/UnlockableNotFoundException.h"
#include "game/UnlockableSystem/Unlockables/HatUnlockable.h"
#include "game/UnlockableSystem/Unlockables/NpcTopUnlockable.h"
#include "game/Utils/InvalidCastException.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using namespace cataloguetest;
using engine::LogLevel;
using game::HatUnlockable;
using game::UnlockableBase;
using game::UnlockableCategory;
using game::UnlockableId;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Builds one catalogue entry. The tag becomes the last part of the `$type` name, so NpcBasicData
// yields `Orvells.UnlockableSystem.BasicData.NpcBasicData, Orvells`. The members argument is a raw
// JSON fragment without braces, and it must not be empty because a comma is written in front of
// it.
std::string Entry(const std::string& tag, const std::string& members, const std::string& address) {
    return R"({"UnlockableBasicData":{"$type":"Orvells.UnlockableSystem.BasicData.)" + tag +
           R"(, Orvells",)" + members + R"(},"AssetAddress":")" + address + R"("})";
}

// Builds the asset body of a hat. Both arguments are pasted in unescaped, so they must not contain
// quotes or backslashes.
std::string Hat(const std::string& id, const std::string& name) {
    return R"({"$type":"HatUnlockable","UnlockableId":")" + id + R"(","UnlockableName":")" + name +
           R"(","HatModel":"Hat_Model"})";
}

class UnlockableLoaderTest : public CatalogueFixture {
protected:
    // Lays out seven entries that cover the special cases: hat_red is listed twice with different
    // addresses, vase points at a file that is not written, broken points at cut-off JSON, and the
    // last entry has an address but null data. Tests rely on this order, so adding or moving an
    // entry changes the expected lists below.
    UnlockableLoaderTest() {
        Write("baked.json",
              R"({"Data":{"$values":[)" +
                  Entry("UnlockableBasicData", R"("UnlockableId":"hat_red","UnlockableCategory":1)",
                        "items/hat_red.json") +
                  "," +
                  Entry("UnlockableBasicData", R"("UnlockableId":"top_blue","UnlockableCategory":2)",
                        "items/top_blue.json") +
                  "," +
                  Entry("NpcBasicData", R"("UnlockableId":"npc_ann","UnlockableCategory":8,"NpcId":"ann")",
                        "items/npc_ann.json") +
                  "," +
                  Entry("DecorationBasicData", R"("UnlockableId":"vase","UnlockableCategory":5)",
                        "items/missing.json") +
                  "," +
                  Entry("UnlockableBasicData", R"("UnlockableId":"broken","UnlockableCategory":1)",
                        "items/broken.json") +
                  "," +
                  Entry("UnlockableBasicData", R"("UnlockableId":"hat_red","UnlockableCategory":1)",
                        "items/hat_red_2.json") +
                  R"(,{"UnlockableBasicData":null,"AssetAddress":"items/nothing.json"}]}})");
        // The two hat files share an id but differ in name, which lets a test tell which address
        // was used.
        Write("items/hat_red.json", Hat("hat_red", "Old Red Hat"));
        Write("items/hat_red_2.json", Hat("hat_red", "Red Hat"));
        Write("items/top_blue.json", R"({"$type":"NpcTopUnlockable","UnlockableId":"top_blue"})");
        Write("items/npc_ann.json", R"({"$type":"NpcUnlockable","UnlockableId":"npc_ann","NpcId":"ann"})");
        // The text stops after a colon, so parsing this asset fails. The catalogue entry itself is
        // well formed, so the id still registers and the failure shows up when the asset is
        // loaded.
        Write("items/broken.json", R"({"$type":"HatUnlockable","UnlockableId":)");
        CreateLoader();
    }

    // Runs registration and checks just that it did not fail. The launch task is still open at
    // this point, because it completes on the following frame, but the loader already answers
    // queries. The assertion leaves this helper, not the calling test.
    void Register() {
        engine::Task<void> launch = RegisterCatalogue();
        ASSERT_FALSE(launch.IsFaulted());
    }
};

// Records the order of the registration events and the frame numbers of both events, then compares
// them. The subscriptions come before the launch because registration raises its events while
// RegisterCatalogue runs.
TEST_F(UnlockableLoaderTest, RegistersEveryEntryAndAnnouncesTheLoadOneFrameLater) {
    engine::ScopedLogCapture capture;
    std::vector<std::string> registered;
    std::int64_t registeredFrame = -1;
    std::int64_t loadedFrame = -1;
    int loadedEvents = 0;
    loader->UnlockableRegisteredEvent().Subscribe(
        [&](game::IUnlockableLoader* sender, const game::UnlockableRegisteredArgs& args) {
            EXPECT_EQ(sender, loader.get());
            // The loaded flag has to stay false until the last entry is in, so a handler cannot
            // take a partial catalogue for a finished one.
            EXPECT_FALSE(loader->IsUnlockablesLoaded()) << "registration is still running";
            registered.push_back(args.UnlockableBasicData->UnlockableId);
            registeredFrame = loop.FrameCount();
            // The `$type` tag selects the concrete record, so this entry arrives as NpcBasicData
            // and carries an NpcId that the base record lacks.
            if (args.UnlockableBasicData->UnlockableId == "npc_ann") {
                auto npc = std::dynamic_pointer_cast<const game::NpcBasicData>(args.UnlockableBasicData);
                ASSERT_NE(npc, nullptr);
                EXPECT_EQ(npc->NpcId, "ann");
            }
        });
    loader->UnlockablesLoadedEvent().Subscribe([&](game::IUnlockableLoader*, const engine::EmptyArgs&) {
        ++loadedEvents;
        loadedFrame = loop.FrameCount();
    });

    EXPECT_TRUE(loader->GetAllUnlockables().empty());
    engine::Task<void> launch = RegisterCatalogue();
    // The repeated hat_red raises a second event, while the entry with null data raises none:
    // seven entries give six events.
    EXPECT_THAT(registered, ElementsAre("hat_red", "top_blue", "npc_ann", "vase", "broken", "hat_red"));
    // Registration is finished here, yet the loaded event and the launch task both wait for the
    // next frame.
    EXPECT_EQ(loadedEvents, 0);
    EXPECT_FALSE(launch.IsCompleted());

    loop.Step();
    EXPECT_EQ(loadedEvents, 1);
    // If registration ran in frame 4, the loaded event must come in frame 5.
    EXPECT_EQ(loadedFrame, registeredFrame + 1);
    ASSERT_TRUE(launch.IsCompletedSuccessfully());
    // Further frames must not raise the loaded event again.
    loop.StepFrames(3);
    EXPECT_EQ(loadedEvents, 1);

    const auto timings = capture->Messages(LogLevel::Information);
    ASSERT_EQ(timings.size(), 1u);
    EXPECT_THAT(timings[0], ::testing::MatchesRegex("Loading unlockable Ids took [0-9]+ ms"));
    // An entry without data is skipped with a warning that names its address, and the rest of the
    // catalogue still loads.
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "items/nothing.json"));
}

// Asks the same loader before and after registration. Early queries throw instead of returning an
// empty answer, which a caller could mistake for an unknown id.
TEST_F(UnlockableLoaderTest, QueriesFailWhileLoadingAndAnswerInCatalogueOrderAfterwards) {
    // Runs a query and compares the text of the std::logic_error it throws. A query that returns
    // normally is reported as a failure, and an exception of another type escapes and fails the
    // test. The parameter is generic because each lambda passed in has its own type.
    const auto expectFailure = [](auto query, const std::string& message) {
        try {
            query();
            ADD_FAILURE() << "no failure for: " << message;
        } catch (const std::logic_error& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    };
    const std::string categoriesMessage =
        "Attempting to access unlockable categories before unlockables have loaded";
    expectFailure([&] { loader->GetUnlockableCategory(UnlockableId("hat_red")); }, categoriesMessage);
    expectFailure([&] { loader->IsValidUnlockableId(UnlockableId("hat_red")); }, categoriesMessage);
    // The category listing has its own message, different from the one shared by the two id
    // queries above.
    expectFailure([&] { loader->GetAllUnlockablesInCategory(UnlockableCategory::Hat); },
                  "Attempting to access unlockables during load!");
    // Unlike the queries above, the flag may be read during loading without an exception.
    EXPECT_FALSE(loader->IsUnlockablesLoaded());

    Register();
    EXPECT_TRUE(loader->IsUnlockablesLoaded());
    // The duplicate hat_red is listed once, at the place of its first entry, although its later
    // address is the one used for loading.
    EXPECT_THAT(loader->GetAllUnlockables(), ElementsAre("hat_red", "top_blue", "npc_ann", "vase", "broken"));
    EXPECT_THAT(loader->GetAllUnlockablesInCategory(UnlockableCategory::Hat),
                ElementsAre("hat_red", "broken"));
    EXPECT_THAT(loader->GetAllUnlockablesInCategory(UnlockableCategory::Npc), ElementsAre("npc_ann"));
    // A category without entries gives an empty list, not an error.
    EXPECT_TRUE(loader->GetAllUnlockablesInCategory(UnlockableCategory::Shoes).empty());
    EXPECT_EQ(loader->GetUnlockableCategory(UnlockableId("vase")), UnlockableCategory::Decoration);
    // Once loading is done, an unknown id and the None id both map to the None category instead of
    // throwing.
    EXPECT_EQ(loader->GetUnlockableCategory(UnlockableId("ghost")), UnlockableCategory::None);
    EXPECT_EQ(loader->GetUnlockableCategory(UnlockableId::None), UnlockableCategory::None);
    EXPECT_TRUE(loader->IsValidUnlockableId(UnlockableId("top_blue")));
    // Ids are compared with case, so Top_Blue does not match top_blue.
    EXPECT_FALSE(loader->IsValidUnlockableId(UnlockableId("Top_Blue")));
}

// The second hat_red entry replaces the address of the first, so the asset named "Red Hat" is
// loaded rather than "Old Red Hat".
TEST_F(UnlockableLoaderTest, ARepeatedIdLoadsFromItsLastAddress) {
    Register();
    auto hat = Await(loader->LoadUnlockable<HatUnlockable>(UnlockableId("hat_red")));
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->UnlockableName, "Red Hat");
    EXPECT_EQ(hat->UnlockableCategory(), UnlockableCategory::Hat);
    // The replaced address must not be loaded along the way, so its count stays at zero.
    EXPECT_EQ(AssetReferences("items/hat_red.json"), 0);
}

// Follows the two levels of counting. The asset itself is referenced once, while the loader counts
// requests: two loads give 2, one unload 1, the third load 2 again, and two more unloads 0, at
// which point the asset is released.
TEST_F(UnlockableLoaderTest, LoadsAtOnceShareOneAssetLoadAndEachHoldAReference) {
    Register();
    const UnlockableId id("hat_red");
    auto first = loader->LoadUnlockable<HatUnlockable>(id);
    // Asking for the base type joins the load already started for HatUnlockable, so the requested
    // type does not split the sharing.
    auto second = loader->LoadUnlockable<UnlockableBase>(id);
    ASSERT_FALSE(first.IsCompleted());
    ASSERT_FALSE(second.IsCompleted());
    const auto firstHat = Await(first);
    const auto secondAsset = Await(second);
    EXPECT_EQ(firstHat.get(), secondAsset.get());
    EXPECT_EQ(AssetReferences("items/hat_red_2.json"), 1) << "one asset load for both requests";

    loader->UnloadUnlockable(id);
    EXPECT_EQ(AssetReferences("items/hat_red_2.json"), 1) << "the second reference keeps it";
    auto third = loader->LoadUnlockable<HatUnlockable>(id);
    // No frame is stepped between the request and this check: a kept asset completes the task
    // immediately.
    ASSERT_TRUE(third.IsCompleted()) << "a loaded id is answered at once";
    EXPECT_EQ(third.Result().get(), firstHat.get());

    loader->UnloadUnlockable(id);
    loader->UnloadUnlockable(id);
    EXPECT_EQ(AssetReferences("items/hat_red_2.json"), 0) << "the last reference releases the asset";
    // Three unloads with nothing to release: a surplus one, the None id and an id that was not
    // loaded. They must be ignored. If the surplus one drove the count below zero, the load that
    // follows would start from a wrong count.
    loader->UnloadUnlockable(id);
    loader->UnloadUnlockable(UnlockableId::None);
    loader->UnloadUnlockable(UnlockableId("top_blue"));

    auto again = loader->LoadUnlockable<HatUnlockable>(id);
    EXPECT_FALSE(again.IsCompleted()) << "released: the next request loads anew";
    EXPECT_NE(Await(again), nullptr);
    EXPECT_EQ(AssetReferences("items/hat_red_2.json"), 1);
}

// Before registration the loader cannot tell a late id from an unknown one, so both requests stay
// open for as many frames as it takes. Registration then settles them: the known id goes on to
// load its asset, and the unknown one fails.
TEST_F(UnlockableLoaderTest, ALoadRequestedBeforeRegistrationWaitsForIt) {
    auto early = loader->LoadUnlockable<game::NpcUnlockable>(UnlockableId("npc_ann"));
    auto ghost = loader->LoadUnlockable(UnlockableId("ghost"));
    loop.StepFrames(3);
    EXPECT_FALSE(early.IsCompleted());
    EXPECT_FALSE(ghost.IsCompleted());
    Register();
    auto npc = Await(early);
    EXPECT_EQ(npc->NpcId, "ann");
    // The ghost request has no asset to wait for, so it has already failed by the time the other
    // load is done.
    ASSERT_TRUE(ghost.IsFaulted());
    try {
        // Result rethrows the exception stored in the task, which gives access to its message.
        ghost.Result();
        FAIL();
    } catch (const game::UnlockableNotFoundException& error) {
        EXPECT_STREQ(error.what(), "Could not find an unlockable with Id ghost");
    }
}

// Requests every id as a hat, so each case fails at a different stage: no catalogue entry, no
// file, unreadable file, and finally a loaded asset of the wrong kind. The caller gets an
// unsuccessful result with a null unlockable, and the exception type and text go to the log.
TEST_F(UnlockableLoaderTest, TryLoadTurnsEveryFailureIntoALoggedUnsuccessfulResult) {
    Register();
    engine::ScopedLogCapture capture;
    struct Case {
        std::string id;
        std::string logged;
    };
    const Case cases[] = {
        {"ghost", "Could not load unlockable game::UnlockableNotFoundException: Could not find an unlockable "
                  "with Id ghost"},
        {"vase", "Could not load unlockable std::runtime_error: No asset at address `items/missing.json`"},
        {"broken",
         "Could not load unlockable std::runtime_error: Asset `items/broken.json` could not be loaded"},
        {"npc_ann",
         "Could not load unlockable game::InvalidCastException: Unable to cast unlockable `npc_ann` of type "
         "`game::NpcUnlockable` to type `game::HatUnlockable`"},
    };
    for (const auto& c : cases) {
        // Clearing the log per case lets the count below show that one failure logs exactly one
        // error.
        capture->Clear();
        const auto result = Await(loader->TryLoadUnlockable<HatUnlockable>(UnlockableId(c.id)));
        EXPECT_FALSE(result.IsSuccessful) << c.id;
        EXPECT_EQ(result.Unlockable, nullptr) << c.id;
        const auto errors = capture->Messages(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.id;
        EXPECT_THAT(errors[0], HasSubstr(c.logged));
    }
    // The kind can be checked only after the asset is in, so the refused load did hold a reference
    // for a while and has to return it.
    EXPECT_EQ(AssetReferences("items/npc_ann.json"), 0) << "a refused kind gives its reference back";

    const auto hat = Await(loader->TryLoadUnlockable<HatUnlockable>(UnlockableId("hat_red")));
    EXPECT_TRUE(hat.IsSuccessful);
    EXPECT_EQ(hat.Unlockable->UnlockableName, "Red Hat");
}

// Cancels one of two requests that share a load, then a request that is alone. Cancelling must
// neither stop the load for the other caller nor leave a reference behind.
TEST_F(UnlockableLoaderTest, ACancelledRequestEndsCancelledAndTakesNoReference) {
    Register();
    const UnlockableId id("top_blue");
    engine::CancellationTokenSource cancelled;
    auto kept = loader->LoadUnlockable<game::NpcTopUnlockable>(id);
    auto dropped = loader->LoadUnlockable<game::NpcTopUnlockable>(id, cancelled.Token());
    cancelled.Cancel();
    // Cancelling does not complete the task on the spot, so the test has to step on until both
    // requests have ended.
    EXPECT_FALSE(dropped.IsCompleted()) << "the request ends when the asset is in";
    StepWithWorkersUntil([&] { return kept.IsCompleted() && dropped.IsCompleted(); });
    EXPECT_TRUE(kept.IsCompletedSuccessfully());
    ASSERT_TRUE(dropped.IsCanceled());
    EXPECT_THROW(dropped.Result(), engine::OperationCanceledException);
    EXPECT_EQ(AssetReferences("items/top_blue.json"), 1);
    // A single unload brings the count to zero. Had the cancelled request been counted too, the
    // asset would still be held here.
    loader->UnloadUnlockable(id);
    EXPECT_EQ(AssetReferences("items/top_blue.json"), 0) << "only the request that got it held a reference";

    // With no other request to keep it, the asset must be released again once the cancelled load
    // ends.
    engine::CancellationTokenSource alone;
    auto single = loader->LoadUnlockable(id, alone.Token());
    alone.Cancel();
    StepWithWorkersUntil([&] { return single.IsCompleted(); });
    EXPECT_TRUE(single.IsCanceled());
    EXPECT_EQ(AssetReferences("items/top_blue.json"), 0);
    // A kept asset would complete this request at once, so an open task shows that the cancelled
    // load left nothing behind.
    EXPECT_FALSE(loader->LoadUnlockable(id).IsCompleted()) << "nothing was kept loaded";
}

// Sets up three requests: one made before registration, one made after it, and one with its own
// token. Dispose cancels the first two, while the third stays under its caller's control and
// completes normally.
TEST_F(UnlockableLoaderTest, DisposeCancelsTheLoadsThatHaveNoCancellationOfTheirOwn) {
    auto waiting = loader->LoadUnlockable(UnlockableId("hat_red"));
    engine::Task<void> launch = RegisterCatalogue();
    auto inFlight = loader->LoadUnlockable(UnlockableId("npc_ann"));
    engine::CancellationTokenSource own;
    auto withOwnToken = loader->LoadUnlockable(UnlockableId("top_blue"), own.Token());
    (void)launch;

    // A request still waiting for registration ends at once.
    auto beforeRegistration = [&] {
        // This second loader is not initialized, so its request can only be waiting for
        // registration. Dispose has to complete it without any frame being stepped.
        auto other = std::make_unique<game::UnlockableLoader>(*bakedDataLoader, *assets);
        auto pending = other->LoadUnlockable(UnlockableId("hat_red"));
        other->Dispose();
        EXPECT_TRUE(pending.IsCanceled());
        EXPECT_THROW(pending.Result(), engine::OperationCanceledException);
    };
    beforeRegistration();

    // The loads are still running here, so their tasks end during the steps that follow and not
    // inside Dispose.
    loader->Dispose();
    StepWithWorkersUntil(
        [&] { return inFlight.IsCompleted() && withOwnToken.IsCompleted() && waiting.IsCompleted(); });
    EXPECT_THROW(inFlight.Result(), engine::OperationCanceledException);
    EXPECT_TRUE(withOwnToken.IsCompletedSuccessfully());
    EXPECT_THROW(waiting.Result(), engine::OperationCanceledException);
    EXPECT_EQ(AssetReferences("items/npc_ann.json"), 0);
    // The request that survived keeps its reference after Dispose, while the cancelled one gave
    // its reference back.
    EXPECT_EQ(AssetReferences("items/top_blue.json"), 1);
}

// The task outlives the loader that made it. It must still complete, as cancelled, and the asset
// that arrives afterwards must be released even though the loader is gone.
TEST_F(UnlockableLoaderTest, DeletingTheLoaderWhileLoadsRunIsSafe) {
    Register();
    auto pending = loader->LoadUnlockable(UnlockableId("hat_red"));
    loader.reset();
    StepWithWorkersUntil([&] { return pending.IsCompleted(); });
    EXPECT_THROW(pending.Result(), engine::OperationCanceledException);
    EXPECT_EQ(AssetReferences("items/hat_red_2.json"), 0);
}

// Writes no files and creates no loader up front, so that each test can put its catalogue in place
// before calling CreateLoader.
class UnlockableLaunchFailureTest : public CatalogueFixture {};

// Goes through the ways a catalogue can be unusable. An empty file and the text `null` both count
// as failed deserialization, whereas `{}` and a null Data member do yield an object and are
// reported as having no data.
TEST_F(UnlockableLaunchFailureTest, TheLaunchTaskFailsWithTheBakedDataTexts) {
    struct Case {
        const char* baked; // nullptr: no file
        std::string error;
    };
    const Case cases[] = {
        {nullptr, "Could not load baked data asset. Was data baked?"},
        {"null", "Could not deserialize baked data asset"},
        {"", "Could not deserialize baked data asset"},
        {"{}", "Unlockables baked data asset data was null"},
        {R"({"Data":null})", "Unlockables baked data asset data was null"},
    };
    for (const auto& c : cases) {
        // Removes the file of the previous case, so the nullptr case really finds none. Removing a
        // file that does not exist is not an error.
        std::filesystem::remove(root / "baked.json");
        if (c.baked) {
            Write("baked.json", c.baked);
        }
        // A new loader per case keeps the state of a failed launch from reaching the next one.
        CreateLoader();
        engine::Task<void> launch = loader->Initialize();
        StepWithWorkersUntil([&] { return launch.IsCompleted(); });
        ASSERT_TRUE(launch.IsFaulted()) << c.error;
        try {
            launch.Result();
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
        EXPECT_FALSE(loader->IsUnlockablesLoaded()) << "the catalogue stays loading";
    }
}

// The text is well-formed JSON, so the error comes from binding it to the catalogue types, not
// from its syntax. It must reach the caller as JsonError and not as one of the fixed texts of the
// previous test.
TEST_F(UnlockableLaunchFailureTest, AnUnparsableCatalogueFailsWithTheParseError) {
    Write("baked.json", R"({"Data":[{"UnlockableBasicData":{"$type":"Ghost, Orvells"}}]})");
    CreateLoader();
    engine::Task<void> launch = loader->Initialize();
    StepWithWorkersUntil([&] { return launch.IsCompleted(); });
    EXPECT_THROW(launch.Result(), engine::json::JsonError);
}

// An empty list differs from missing data: it is logged as a warning and the launch succeeds. The
// loaded step still takes its one frame, hence the single Step.
TEST_F(UnlockableLaunchFailureTest, AnEmptyCatalogueWarnsAndFinishesLoading) {
    engine::ScopedLogCapture capture;
    Write("baked.json", R"({"Data":{"$type":"List","$values":[]}})");
    CreateLoader();
    engine::Task<void> launch = RegisterCatalogue();
    loop.Step();
    EXPECT_TRUE(launch.IsCompletedSuccessfully());
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "Unlockables baked data contains no unlockables"));
    EXPECT_TRUE(loader->GetAllUnlockables().empty());
}

} // namespace
