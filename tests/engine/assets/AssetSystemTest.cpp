/*
 * Checks how an address becomes a loaded asset, using real files written to a temporary folder
 * before each test. An address is either a name in the catalogue or a path relative to the content
 * root, and a request for it returns a task. Loading finishes through work posted to the frame
 * loop, so Await keeps stepping the loop until the task is done. Outcomes such as a missing file
 * or a loader error come back as a status in the result, and a counter in the Settings loader
 * tells a cached answer from a fresh load.
 */
#include "engine/assets/AssetSystem.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

using namespace engine;
using namespace engine::assets;
namespace fs = std::filesystem;

namespace {

// A type of the test's own, which AssetSystem can load because SetUp registers a loader for it.
struct Settings {
    std::string Name;
    int Level = 0;
};

// Reduces a result of any asset type to its status, so that one table can hold requests for
// different types.
template <class T> Task<AssetStatus> StatusOf(Task<AssetResult<T>> task) {
    AssetResult<T> result = co_await task;
    co_return result.Status;
}

class AssetSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root lies one level below the temporary folder, so secret.txt exists and
        // `../secret.txt` would reach it. A refusal therefore cannot be confused with a missing
        // file.
        root = folder.Path() / "content";
        fs::create_directories(root / "ui");
        Write(root / "ui/intro.txt", "Hello");
        Write(root / "data/settings.json", R"({"Name": "Mia", "Level": 3})");
        Write(root / "data/broken.json", "{not json");
        Write(folder.Path() / "secret.txt", "outside the root");
        // Dangling names a file that is not written, and Escape leads out of the root through the
        // catalogue rather than through the address itself.
        Write(root / AssetSystem::CatalogueFileName, R"({
            "Intro": "ui/intro.txt",
            "Settings": "data/settings.json",
            "Broken": "data/broken.json",
            "Dangling": "data/missing.json",
            "Escape": "../secret.txt"
        })");
        // The link's own path is inside the root; its target shows up as outside once the link is
        // resolved.
        fs::create_symlink(folder.Path() / "secret.txt", root / "ui/link.txt");
        // This call reads the catalogue, so the file has to be written before it.
        assets.SetContentRoot(root);
        assets.RegisterLoader<Settings>([this](const std::string& text) {
            ++settingsLoads;
            // Both parse and at throw on bad content. That exception is how Broken ends up with
            // the status Failed.
            const auto json = nlohmann::json::parse(text);
            return std::make_shared<Settings>(
                Settings{json.at("Name").get<std::string>(), json.at("Level").get<int>()});
        });
    }

    static void Write(const fs::path& path, const std::string& text) {
        // Creating the parent first lets callers name a folder such as data/ that does not exist
        // yet. The temporary stream closes at the end of its statement, so the file is complete
        // when Write returns.
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Steps the loop until the task ends; the worker's result arrives as posted work.
    template <class T> T Await(const Task<T>& task) {
        // Waiting comes before stepping: the wait returns when a worker has posted something, and
        // the step then runs it. The bound of 200 rounds keeps a lost result from hanging the test
        // run.
        for (int i = 0; i < 200 && !task.IsCompleted(); ++i) {
            loop.WaitForPostedWork(5.0);
            loop.Step();
        }
        return task.Result();
    }

    // Destroyed in reverse order: the asset system goes before the folder with its files and
    // before the loop.
    FrameLoop loop;
    engine::testing::TempFolder folder;
    fs::path root;
    AssetSystem assets;
    std::atomic<int> settingsLoads{0};
};

} // namespace

TEST_F(AssetSystemTest, LoadsTextByCatalogueAddressAndByRelativePath) {
    auto byCatalogue = Await(assets.LoadAsync<TextAsset>("Intro"));
    ASSERT_TRUE(byCatalogue.IsLoaded()) << byCatalogue.Error;
    EXPECT_EQ(byCatalogue.Asset->Text, "Hello");

    auto byPath = Await(assets.LoadAsync<TextAsset>("ui/intro.txt"));
    ASSERT_TRUE(byPath.IsLoaded()) << byPath.Error;
    EXPECT_EQ(byPath.Asset->Text, "Hello");
}

TEST_F(AssetSystemTest, TypedAssetsComeFromTheirLoader) {
    auto result = Await(assets.LoadAsync<Settings>("Settings"));
    ASSERT_TRUE(result.IsLoaded()) << result.Error;
    EXPECT_EQ(result.Asset->Name, "Mia");
    EXPECT_EQ(result.Asset->Level, 3);
}

TEST_F(AssetSystemTest, RequestsWhileLoadingShareOneLoad) {
    Task<AssetResult<Settings>> first = assets.LoadAsync<Settings>("Settings");
    Task<AssetResult<Settings>> second = assets.LoadAsync<Settings>("Settings");
    // No step has been taken, so the first load is still under way when the second request joins
    // it.
    EXPECT_FALSE(first.IsCompleted());
    auto a = Await(first);
    auto b = Await(second);
    ASSERT_TRUE(a.IsLoaded() && b.IsLoaded());
    EXPECT_EQ(a.Asset, b.Asset);
    EXPECT_EQ(settingsLoads.load(), 1);
    // One load ran, yet both requests hold a reference, so it takes two releases to drop the
    // asset.
    EXPECT_EQ(assets.GetReferenceCount<Settings>("Settings"), 2);
}

TEST_F(AssetSystemTest, ReferencesAreCountedAndTheLastReleaseDropsTheAsset) {
    auto first = Await(assets.LoadAsync<Settings>("Settings"));
    auto again = Await(assets.LoadAsync<Settings>("Settings")); // cached: no second read
    EXPECT_EQ(settingsLoads.load(), 1);
    EXPECT_EQ(first.Asset, again.Asset);
    EXPECT_EQ(assets.GetReferenceCount<Settings>("Settings"), 2);
    EXPECT_EQ(assets.GetReferenceCount<TextAsset>("Settings"), 0); // references are per type

    EXPECT_TRUE(assets.Release<Settings>("Settings"));
    EXPECT_EQ(assets.GetReferenceCount<Settings>("Settings"), 1);
    EXPECT_TRUE(assets.Release<Settings>("Settings"));
    EXPECT_EQ(assets.GetReferenceCount<Settings>("Settings"), 0);
    // At zero references a release reports false and the count does not go negative. The same
    // holds for Intro, which was not loaded as Settings.
    EXPECT_FALSE(assets.Release<Settings>("Settings"));
    EXPECT_FALSE(assets.Release<Settings>("Intro"));

    auto reloaded = Await(assets.LoadAsync<Settings>("Settings"));
    EXPECT_TRUE(reloaded.IsLoaded());
    // The second release dropped the cached asset, so this request runs the loader again and the
    // count goes from 1 to 2.
    EXPECT_EQ(settingsLoads.load(), 2);
}

TEST_F(AssetSystemTest, NoAssetAtAnAddressIsToldApartFromAFailure) {
    struct Unregistered {};
    struct Case {
        const char* what;
        // A function rather than a task, so each request starts when its turn in the loop comes.
        std::function<Task<AssetStatus>()> load;
        AssetStatus status;
    };
    // NotFound means that nothing is there to load, which includes a folder. Failed means that
    // something was found or promised but could not be delivered: the catalogue lists Dangling, so
    // its missing file is a failure and not an unknown address.
    const Case cases[] = {
        {"unknown address", [&] { return StatusOf(assets.LoadAsync<TextAsset>("Nowhere")); },
         AssetStatus::NotFound},
        {"unknown path", [&] { return StatusOf(assets.LoadAsync<TextAsset>("ui/none.txt")); },
         AssetStatus::NotFound},
        {"a folder", [&] { return StatusOf(assets.LoadAsync<TextAsset>("ui")); }, AssetStatus::NotFound},
        {"catalogue entry without its file",
         [&] { return StatusOf(assets.LoadAsync<TextAsset>("Dangling")); }, AssetStatus::Failed},
        {"loader error", [&] { return StatusOf(assets.LoadAsync<Settings>("Broken")); }, AssetStatus::Failed},
        {"no loader for the type", [&] { return StatusOf(assets.LoadAsync<Unregistered>("Intro")); },
         AssetStatus::Failed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Await(c.load()), c.status) << c.what;
    }
    auto broken = Await(assets.LoadAsync<Settings>("Broken"));
    EXPECT_NE(broken.Error.find("Asset `Broken` could not be loaded"), std::string::npos) << broken.Error;
    // A failed load leaves no reference behind, even after two attempts, so the caller owes no
    // release.
    EXPECT_EQ(assets.GetReferenceCount<Settings>("Broken"), 0);
}

TEST_F(AssetSystemTest, AddressesCannotLeaveTheContentRoot) {
    // Ways out of the root: a direct step up, a step up hidden behind a folder (`ui/../../` climbs
    // from ui past content), an absolute path, a catalogue entry and a symbolic link. The empty
    // address is refused with the same status.
    const char* addresses[] = {"../secret.txt", "ui/../../secret.txt", "/etc/hostname",
                               "Escape",        "ui/link.txt",         ""};
    for (const char* address : addresses) {
        auto result = Await(assets.LoadAsync<TextAsset>(address));
        EXPECT_EQ(result.Status, AssetStatus::InvalidAddress) << address;
        EXPECT_EQ(result.Asset, nullptr) << address;
    }
    auto result = Await(assets.LoadAsync<TextAsset>("../secret.txt"));
    EXPECT_EQ(result.Error, "Asset address `../secret.txt` leaves the content root");
}

TEST_F(AssetSystemTest, AnUnreadableCatalogueIsLoggedAndEmpty) {
    Write(root / AssetSystem::CatalogueFileName, "[1, 2");
    // The capture has to exist before the root is set again, because the error is logged during
    // that call.
    ScopedLogCapture capture;
    assets.SetContentRoot(root);
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "The asset catalogue"));
    // Intro was known through the catalogue alone, so it is lost with it. The relative path below
    // needs no catalogue and still loads.
    EXPECT_EQ(Await(assets.LoadAsync<TextAsset>("Intro")).Status, AssetStatus::NotFound);
    EXPECT_TRUE(Await(assets.LoadAsync<TextAsset>("ui/intro.txt")).IsLoaded());
}
