/*
 * Checks how a slot turns a record of decoration and colour into an object in the room, and that
 * catalogue references come out even however the change ends. Records arrive through
 * FetchDecorations, or through Show for the chair slot alone. A change loads the object first and
 * its colour after that; holding the catalogue's loads lets a test step in between the two. Shown
 * and Children then read the room, and Held reads the references still taken.
 */
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "game/WorldVisuals/Decorations/DecorationLocation.h"
#include "tests/game/World/RoomTestScene.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using game::DecorationCategory;
using game::DecorationLocationData;

namespace {

// Two slots ("chair": default chair_a, "vase": default vase_a) and the catalogue: chairs chair_a (red,
// blue), chair_b (blue, green) and chair_c (green, red), vase_a (no colours), and the colours red, blue,
// green and broken (a catalogue colour whose item cannot be loaded).
class DecorationsTest : public roomtest::RoomTest {
protected:
    DecorationsTest() {
        Load([this](engine::scene::Scene& loading) {
            // Plain pointers to components that the scene owns; they must not be used once the
            // slot is destroyed or the scene unloaded.
            chair = &AddSlot(loading, "ChairSlot", "chair", "chair_a", DecorationCategory::Chair);
            vase = &AddSlot(loading, "VaseSlot", "vase", "vase_a", DecorationCategory::Vase);
        });
        for (const char* color : {"red", "blue", "green"}) {
            RegisterColor(color);
        }
        RegisterColor("broken", true, false);
        RegisterDecoration("chair_a", DecorationCategory::Chair, {"red", "blue"});
        RegisterDecoration("chair_b", DecorationCategory::Chair, {"blue", "green"});
        RegisterDecoration("chair_c", DecorationCategory::Chair, {"green", "red"});
        RegisterDecoration("vase_a", DecorationCategory::Vase, {});
        data = Resolve<game::DecorationLocationDataProvider>();
        services = Resolve<game::DecorationLocationServices>();
    }

    game::DecorationLocation& AddSlot(engine::scene::Scene& loading, const char* name, const char* id,
                                      const char* defaultDecoration, DecorationCategory category) {
        roomtest::GameObject& object = loading.CreateObject(name);
        roomtest::GameObject& center = loading.CreateObject("Center", &object);
        auto& slot = object.AddComponent<game::DecorationLocation>();
        slot.SetDecorationLocationId(id);
        slot.SetDefaultDecoration(game::UnlockableId(defaultDecoration));
        slot.SetDecorationCategory(category);
        slot.SetDecorationObjectCenter(&center);
        return slot;
    }

    void FetchDecorations(const std::string& decorations) {
        // The argument is spliced in as JSON text, so it has to be a whole object; "{}" stands for
        // a player with no saved choices.
        Fetch(R"({"DecorationData":{"Decorations":)" + decorations + "}}");
        Loop.Step(Dt);
    }

    // What the slot shows, with the material its object is drawn with: "chair_a red Mat_red".
    static std::string Shown(const game::DecorationLocation& slot) {
        const game::DecorationObject* object = slot.GetCurrentDecorationObject();
        // A slot has no object until the player's data has arrived.
        if (!object) {
            return "nothing";
        }
        const auto* renderer = object->GetGameObject().GetComponentInChildren<engine::render::Renderer>();
        const auto material = renderer ? renderer->GetSharedMaterial() : nullptr;
        // An empty colour leaves two spaces in a row, as in "vase_a  template".
        return slot.GetCurrentDecorationId().ToString() + " " + slot.GetCurrentColorId().ToString() + " " +
               (material ? material->GetName() : "template");
    }

    // The objects under the slot's centre, by name.
    static std::vector<std::string> Children(const game::DecorationLocation& slot) {
        std::vector<std::string> names;
        const roomtest::GameObject* center = slot.GetDecorationObjectCenter();
        for (std::size_t i = 0; i < center->GetChildCount(); ++i) {
            names.push_back(center->GetChild(i).GetName());
        }
        return names;
    }

    // The catalogue references held, without the ids that hold none.
    std::map<std::string, int> Held() const {
        std::map<std::string, int> held;
        for (const auto& [id, count] : Catalogue.References) {
            // Only zero is dropped, so a reference given back once too often shows up as a
            // negative count.
            if (count != 0) {
                held[id] = count;
            }
        }
        return held;
    }

    void Show(const std::string& object, const std::string& color) {
        data->SetDecorationLocationDataLocal("chair", DecorationLocationData{object, color});
    }

    game::DecorationLocation* chair = nullptr;
    game::DecorationLocation* vase = nullptr;
    game::DecorationLocationDataProvider* data = nullptr;
    game::DecorationLocationServices* services = nullptr;
};

using Refs = std::map<std::string, int>;
using Names = std::vector<std::string>;

} // namespace

TEST_F(DecorationsTest, BadOrMissingChoicesAreRepairedToTheSlotsDefaultsAndItsDecorationsDefaultColour) {
    struct Case {
        const char* Slot;
        DecorationLocationData Saved;
        DecorationLocationData Safe;
    };
    // The decoration and the colour are repaired separately. An unknown chair with green becomes
    // chair_a but keeps green, while chair_b with an unknown colour takes blue, the first of its
    // own. An id that exists but is no colour, such as chair_c, counts as unknown. vase_a has no
    // colours to fall back on, so its empty colour stays empty.
    const std::vector<Case> cases{
        {"chair", {"", ""}, {"chair_a", "red"}},
        {"chair", {"chair_b", ""}, {"chair_b", "blue"}},
        {"chair", {"chair_b", "green"}, {"chair_b", "green"}},
        // A catalogue colour of another decoration stays.
        {"chair", {"chair_b", "red"}, {"chair_b", "red"}},
        {"chair", {"no_such_chair", "green"}, {"chair_a", "green"}},
        // Filed under another category.
        {"chair", {"red", "blue"}, {"chair_a", "blue"}},
        {"chair", {"chair_b", "chair_c"}, {"chair_b", "blue"}},
        {"chair", {"chair_b", "no_such_colour"}, {"chair_b", "blue"}},
        {"vase", {"vase_a", "red"}, {"vase_a", "red"}},
        {"vase", {"vase_a", ""}, {"vase_a", ""}},
        {"vase", {"no_such_vase", ""}, {"vase_a", ""}},
        {"no_such_slot", {"", ""}, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Saved.DecorationObjectId + " / " + c.Saved.DecorationColorId);
        EXPECT_EQ(services->MakeDecorationLocationDataSafe(c.Slot, c.Saved), c.Safe);
    }
}

TEST_F(DecorationsTest, TheFetchedChoicesAreRepairedAndShownAndOtherSlotsRecordsKept) {
    EXPECT_FALSE(data->IsDecorationDataLoaded());
    EXPECT_EQ(Shown(*chair), "nothing") << "nothing shows before the player's data";
    FetchDecorations(R"({"chair":{"DecorationObjectId":"gone","DecorationColorId":"blue"},
                         "old_slot":{"DecorationObjectId":"gone","DecorationColorId":"gone"}})");
    EXPECT_TRUE(data->IsDecorationDataLoaded());
    EXPECT_EQ(Shown(*chair), "chair_a blue Mat_blue");
    EXPECT_EQ(Shown(*vase), "vase_a  template") << "no saved record: the default, in its template's colours";
    // This room has no such slot, so the record is neither repaired nor dropped.
    EXPECT_EQ(data->GetAllLocationData().at("old_slot"), (DecorationLocationData{"gone", "gone"}));
    // The vase is shown without a colour, so it holds a single reference.
    EXPECT_EQ(Held(), (Refs{{"blue", 1}, {"chair_a", 1}, {"vase_a", 1}}));
    for (const auto& request : Http.Requests()) {
        EXPECT_EQ(request.Url.find("set-decoration"), std::string::npos) << "a repair is not posted back";
    }
}

TEST_F(DecorationsTest, ANewColourKeepsTheBuiltObjectAndANewObjectReplacesIt) {
    // With no saved records the chair slot starts as chair_a in red.
    FetchDecorations("{}");
    const game::DecorationObject* built = chair->GetCurrentDecorationObject();
    Show("chair_a", "blue");
    Loop.Step(Dt);
    EXPECT_EQ(chair->GetCurrentDecorationObject(), built) << "the same object, in a new material";
    EXPECT_EQ(Shown(*chair), "chair_a blue Mat_blue");
    // The reference to red was given back when blue took its place.
    EXPECT_EQ(Held(), (Refs{{"blue", 1}, {"chair_a", 1}, {"vase_a", 1}}));

    Show("chair_b", "blue");
    Loop.Step(Dt);
    EXPECT_EQ(Shown(*chair), "chair_b blue Mat_blue");
    EXPECT_EQ(Children(*chair), Names{"Deco_chair_b"});
    // Both records use blue, so the second change loads a colour that the slot already holds; the
    // count must end at 1, not 2.
    EXPECT_EQ(Held(), (Refs{{"blue", 1}, {"chair_b", 1}, {"vase_a", 1}}))
        << "the colour loaded again is given back";
}

TEST_F(DecorationsTest, ANewerRecordCancelsAnUnfinishedChangeAndNothingOfItIsLeft) {
    FetchDecorations("{}");
    Catalogue.HoldLoads(true);
    Show("chair_b", "green");
    Show("chair_c", "green");
    // Both waiting loads are objects; a colour is not asked for until its object has loaded.
    EXPECT_EQ(Catalogue.HeldLoadCount(), 2u);
    Catalogue.ReleaseHeldLoads(); // chair_b's load fails as cancelled; chair_c's goes on to its colour
    Catalogue.ReleaseHeldLoads();
    Loop.Step(Dt);
    EXPECT_EQ(Shown(*chair), "chair_c green Mat_green");
    EXPECT_EQ(Children(*chair), Names{"Deco_chair_c"});
    EXPECT_EQ(Held(), (Refs{{"chair_c", 1}, {"green", 1}, {"vase_a", 1}}));
    EXPECT_FALSE(chair->IsChanging());
}

// A change whose object was built, then cancelled or failing at its colour, left the object in the room
// and held its references for good.
TEST_F(DecorationsTest, AChangeEndingAfterItsObjectWasBuiltTakesItAwayAndGivesEveryReferenceBack) {
    FetchDecorations("{}");
    Catalogue.HoldLoads(true);
    Show("chair_b", "green");
    Catalogue.ReleaseHeldLoads(); // the object loads and is built; its colour is held
    // The old chair stays until the new one has its colour, so for a while both hang under the
    // centre.
    EXPECT_EQ(Children(*chair), (Names{"Deco_chair_a", "Deco_chair_b"}));
    // Arrives while the green colour of chair_b is still held, so the object already built has to
    // be removed as well.
    Show("chair_c", "blue");
    Catalogue.ReleaseHeldLoads(); // the green colour (cancelled) and chair_c
    Catalogue.ReleaseHeldLoads(); // the blue colour
    Loop.Step(Dt);
    EXPECT_EQ(Shown(*chair), "chair_c blue Mat_blue");
    EXPECT_EQ(Children(*chair), Names{"Deco_chair_c"});
    EXPECT_EQ(Held(), (Refs{{"blue", 1}, {"chair_c", 1}, {"vase_a", 1}}));

    // Loads now finish by themselves, so chair_b is built before its colour fails.
    Catalogue.HoldLoads(false);
    Show("chair_b", "broken");
    Loop.Step(Dt);
    EXPECT_EQ(Shown(*chair), "chair_c blue Mat_blue") << "a failed colour leaves what was shown";
    EXPECT_EQ(Children(*chair), Names{"Deco_chair_c"});
    EXPECT_EQ(Held(), (Refs{{"blue", 1}, {"chair_c", 1}, {"vase_a", 1}}));
}

TEST_F(DecorationsTest, ASlotOrSceneThatEndsDuringAChangeLeavesNoReferenceBehind) {
    FetchDecorations("{}");
    Catalogue.HoldLoads(true);
    Show("chair_b", "green");
    Catalogue.ReleaseHeldLoads();
    // Destroyed with chair_b built and its green colour still loading. The load is released only
    // after the slot is gone, and its reference must still be given back.
    scene.Destroy(chair->GetGameObject());
    Loop.Step(Dt);
    Catalogue.ReleaseHeldLoads();
    EXPECT_EQ(Held(), (Refs{{"vase_a", 1}}));

    data->SetDecorationLocationDataLocal("vase", DecorationLocationData{"vase_a", "red"});
    // vase_a is already in the room, so the change waits for the colour alone.
    EXPECT_EQ(Catalogue.HeldLoadCount(), 1u);
    // The red load is never released here; unloading the scene must settle it along with the
    // vase's own reference.
    runner.Unload();
    EXPECT_TRUE(Held().empty());
}
