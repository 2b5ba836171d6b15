/*
 * Drives the scenery loader frame by frame and records three things: the templates built, the
 * cover's alpha at each announced change, and the number of fades begun. The constructor registers
 * the templates, loads the scene, then resolves the loader and subscribes to its event. The tests
 * make requests, step the loop and compare the records. Since a transition advances with the
 * frames, nothing but an immediate load or a refused request is settled without stepping.
 */
#include "engine/ui/Image.h"
#include "game/WorldVisuals/Scenery/SceneryInWorld.h"
#include "game/WorldVisuals/Scenery/SceneryLoader.h"
#include "tests/game/World/RoomTestScene.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using game::SceneryType;

namespace {

// The loader with the scene's cover (fade 0.5 s, hold 0.2 s) and the room's scenery built from three
// templates, each counting its builds.
class SceneryTest : public roomtest::RoomTest {
protected:
    SceneryTest() {
        for (const char* name : {"SceneryA", "SceneryB", "SceneryC"}) {
            // Registered before the scene is loaded, since injection already builds the first
            // scenery. The builder keeps only the pointer `name`, which is fine because it points
            // to a string literal.
            scene.Templates().Register(name,
                                       [this, name](roomtest::GameObject&) { built.emplace_back(name); });
        }
        Load([this](engine::scene::Scene& loading) {
            roomtest::GameObject& room = loading.CreateObject("Scenery");
            auto& inWorld = room.AddComponent<game::SceneryInWorld>();
            // The room object is its own scenery parent, so the built scenery is its child, which
            // the first test looks up as child 0.
            inWorld.SetSceneryParent(&room);
            inWorld.SetSceneryTemplates("SceneryA", "SceneryB", "SceneryC");
            sceneryInWorld = &inWorld;
        });
        loader = Resolve<game::SceneryLoader>();
        cover = driver.Get("SceneryTransitionCover/Background").GetComponent<engine::ui::Image>();
        loader->SceneryChangedEvent().Subscribe([this](game::SceneryLoader*, const engine::EmptyArgs&) {
            // to_string prints six decimals, so a change under a fully opaque cover reads "Kitchen
            // under alpha 1.000000" and a visibly lower alpha fails the text comparison.
            changes.push_back(std::string(*engine::json::EnumName(loader->LoadedSceneryType())) +
                              " under alpha " + std::to_string(cover->GetAlpha()));
        });
    }

    // Steps frames, counting the fades: each time the cover starts rising from clear.
    void StepSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame: a quotient of 5.9999 gives 6 frames, where plain
        // truncation would give 5.
        for (int frame = 0; frame < static_cast<int>(seconds / Dt + 0.5); ++frame) {
            Loop.Step(Dt);
            // Only a rise from exactly clear counts. lastAlpha is kept between calls, so a fade
            // that spans several calls is counted once.
            if (lastAlpha == 0.0f && cover->GetAlpha() > 0.0f) {
                ++fades;
            }
            lastAlpha = cover->GetAlpha();
        }
    }

    game::SceneryLoader* loader = nullptr;
    game::SceneryInWorld* sceneryInWorld = nullptr;
    engine::ui::Image* cover = nullptr;
    std::vector<std::string> built;
    std::vector<std::string> changes;
    int fades = 0;
    float lastAlpha = 0.0f;
};

} // namespace

TEST_F(SceneryTest, ASwitchSwapsTheSceneryUnderTheOpaqueCoverAndRebuildsTheRoomOnce) {
    EXPECT_EQ(built, (std::vector<std::string>{"SceneryA"})) << "the loaded scenery is built when injected";
    engine::Task<void> load = loader->LoadScenery(SceneryType::Kitchen);
    EXPECT_TRUE(loader->IsTransitioning());
    // 0.45 s lies inside the 0.5 s fade and the next 0.1 s passes its end, so the two checks
    // enclose the moment of the switch.
    StepSeconds(0.45);
    EXPECT_FALSE(load.IsCompleted());
    EXPECT_EQ(loader->LoadedSceneryType(), SceneryType::Default) << "not yet under a full cover";
    StepSeconds(0.1);
    // The task ends with the switch, not with the cover's disappearance, which takes the hold and
    // a second fade.
    EXPECT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_EQ(changes, (std::vector<std::string>{"Kitchen under alpha 1.000000"}));
    EXPECT_EQ(built, (std::vector<std::string>{"SceneryA", "SceneryB"}));
    StepSeconds(1.0);
    EXPECT_EQ(cover->GetAlpha(), 0.0f) << "the cover fades out on its own";
    EXPECT_EQ(fades, 1);
    ASSERT_EQ(sceneryInWorld->GetGameObject().GetChildCount(), 1u) << "the kitchen replaced the default room";
    EXPECT_EQ(sceneryInWorld->GetGameObject().GetChild(0).GetName(), "SceneryB");
}

TEST_F(SceneryTest, AskingForTheLoadedSceneryWhileIdleDoesNothing) {
    engine::Task<void> load = loader->LoadScenery(SceneryType::Default);
    EXPECT_TRUE(load.IsCompletedSuccessfully());
    StepSeconds(1.5);
    EXPECT_EQ(fades, 0);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(built.size(), 1u);
}

TEST_F(SceneryTest, TheLastRequestDuringASwitchWinsWithOneFade) {
    struct Case {
        std::vector<SceneryType> Requests;
        SceneryType Loaded;
        std::vector<std::string> Changes;
    };
    const std::vector<Case> cases{
        {{SceneryType::Kitchen, SceneryType::Bathroom},
         SceneryType::Bathroom,
         {"Bathroom under alpha 1.000000"}},
        // The fade plays to its end, but the room stays as it was.
        {{SceneryType::Kitchen, SceneryType::Default}, SceneryType::Default, {}},
        {{SceneryType::Kitchen, SceneryType::Bathroom, SceneryType::Kitchen},
         SceneryType::Kitchen,
         {"Kitchen under alpha 1.000000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Requests.back()));
        // Puts each case back to the default scenery. The records are cleared afterwards, because
        // this reset can announce a change of its own.
        loader->LoadSceneryImmediate(SceneryType::Default);
        StepSeconds(0.1);
        changes.clear();
        fades = 0;
        for (SceneryType type : c.Requests) {
            loader->LoadScenery(type).Forget();
            // Requests come 0.1 s apart, so the third is made at about 0.2 s, well before the
            // cover is opaque at 0.5 s. All of them therefore fall into one fade.
            StepSeconds(0.1);
        }
        StepSeconds(1.5);
        EXPECT_EQ(loader->LoadedSceneryType(), c.Loaded);
        EXPECT_EQ(changes, c.Changes);
        EXPECT_EQ(fades, 1);
        EXPECT_FALSE(loader->IsTransitioning());
    }
}

TEST_F(SceneryTest, ATypeWithoutATemplateIsRefusedAndWithoutACoverTheLoaderStaysIdle) {
    loader->LoadSceneryImmediate(SceneryType::Kitchen);
    try {
        sceneryInWorld->SetSceneryTemplates("SceneryA", "SceneryB", "SceneryC");
        loader->LoadSceneryImmediate(SceneryType::None);
        FAIL() << "None has no template";
    } catch (const std::invalid_argument& error) {
        // The exception's text is just the name of the refused argument.
        EXPECT_STREQ(error.what(), "sceneryType");
    }

    game::UiSceneryTransitionViewProvider noCover;
    game::SceneryLoader uncovered(noCover);
    engine::Task<void> load = uncovered.LoadScenery(SceneryType::Kitchen);
    // The failure arrives through the returned task and is not thrown by the call itself.
    EXPECT_TRUE(load.IsFaulted());
    load.MarkObserved();
    EXPECT_FALSE(uncovered.IsTransitioning()) << "a later request switches again";
    EXPECT_EQ(uncovered.LoadedSceneryType(), SceneryType::Default);
}
