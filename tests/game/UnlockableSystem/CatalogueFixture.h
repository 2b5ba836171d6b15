#pragma once

#include "engine/assets/AssetSystem.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "game/UnlockableSystem/UnlockableAddressablesBasicDataLoader.h"
#include "game/UnlockableSystem/UnlockableLoader.h"
#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace cataloguetest {

// A content root of its own, the asset system over it and a catalogue loader. Asset loads finish on a
// worker thread, so the steps that wait for them block on the loop's posted work.
class CatalogueFixture : public ::testing::Test {
protected:
    CatalogueFixture() : root(folder.Path() / "content") {
        std::filesystem::create_directories(root);
        Write(engine::assets::AssetSystem::CatalogueFileName,
              R"({"Orvells_UnlockableAddressablesBasicDataBaked": "baked.json"})");
    }

    void Write(const std::string& relative, const std::string& text) const {
        const auto path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Builds the asset system and the loader over the content written so far.
    void CreateLoader(const std::filesystem::path& contentRoot = {}) {
        loader.reset();
        bakedDataLoader.reset();
        assets = std::make_unique<engine::assets::AssetSystem>(contentRoot.empty() ? root : contentRoot);
        bakedDataLoader = std::make_unique<game::UnlockableAddressablesBasicDataLoader>(assets.get());
        loader = std::make_unique<game::UnlockableLoader>(*bakedDataLoader, *assets);
    }

    // Steps frames, each after any worker result is in, until the condition holds.
    template <class F> void StepWithWorkersUntil(F done) {
        for (int i = 0; i < 100 && !done(); ++i) {
            loop.WaitForPostedWork(5.0);
            loop.Step();
        }
        ASSERT_TRUE(done());
    }

    // Runs the launch task up to the end of registration (the loaded event is one frame later).
    engine::Task<void> RegisterCatalogue() {
        engine::Task<void> launch = loader->Initialize();
        StepWithWorkersUntil([&] { return loader->IsUnlockablesLoaded() || launch.IsCompleted(); });
        return launch;
    }

    template <class T> T Await(const engine::Task<T>& task) {
        StepWithWorkersUntil([&] { return task.IsCompleted(); });
        return task.Result();
    }

    int AssetReferences(const std::string& address) const {
        return assets->GetReferenceCount<game::UnlockableBase>(address);
    }

    engine::FrameLoop loop;
    engine::testing::TempFolder folder;
    std::filesystem::path root;
    std::unique_ptr<engine::assets::AssetSystem> assets;
    std::unique_ptr<game::UnlockableAddressablesBasicDataLoader> bakedDataLoader;
    std::unique_ptr<game::UnlockableLoader> loader;
};

// The shipped catalogue, read through the real loader from the repository's content folder, with every
// registered record by id.
class ShippedCatalogueFixture : public CatalogueFixture {
protected:
    void SetUp() override {
        CreateLoader(std::filesystem::path(LUMAKIN_SOURCE_DIR) / "content");
        loader->UnlockableRegisteredEvent().Subscribe(
            [this](game::IUnlockableLoader*, const game::UnlockableRegisteredArgs& args) {
                records[args.UnlockableBasicData->UnlockableId] = args.UnlockableBasicData;
            });
        engine::Task<void> launch = RegisterCatalogue();
        loop.Step();
        ASSERT_TRUE(launch.IsCompletedSuccessfully());
    }

    std::map<std::string, std::shared_ptr<const game::UnlockableBasicData>> records;
};

} // namespace cataloguetest
