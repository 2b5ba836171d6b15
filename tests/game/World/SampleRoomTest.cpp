/*
 * Checks the shipped catalogue against the room that the scene code builds: decorations against
 * object templates, slots against what is available by default, and touchable objects against
 * their layer, collider and listeners. The base fixture supplies the catalogue, then this one
 * registers the room templates in its own scene, so the tests can instantiate by template name.
 * Most expectations are worked out from the catalogue records. The slot ids, the touchable names
 * and the exception for "walls" are written out here and must change with the room.
 */
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "game/UnlockableSystem/BasicData/DecorationBasicData.h"
#include "game/UnlockableSystem/Decoration/DecorationColorUnlockable.h"
#include "game/UnlockableSystem/Decoration/DecorationUnlockable.h"
#include "game/World/Interactable/WorldInteractableObject.h"
#include "game/World/Interactable/WorldInteractableObjectListener.h"
#include "game/WorldVisuals/Decorations/DecorationLocation.h"
#include "game/WorldVisuals/Decorations/DecorationObject.h"
#include "scene/Inventory/ItemTemplateContent.h"
#include "scene/Room/RoomTemplates.h"
#include "tests/game/UnlockableSystem/CatalogueFixture.h"

#include <gmock/gmock.h>

#include <map>
#include <set>
#include <string>

using game::UnlockableCategory;
using game::UnlockableId;

namespace {

// The shipped catalogue beside the room's templates and objects.
class SampleRoomTest : public cataloguetest::ShippedCatalogueFixture {
protected:
    void SetUp() override {
        ShippedCatalogueFixture::SetUp();
        // A fatal assertion in the base only returns from the base's own function, so it is
        // checked here before the set-up goes on.
        ASSERT_FALSE(HasFatalFailure());
        scene::RegisterRoomTemplates(scene.Templates());
    }

    const game::DecorationBasicData& Decoration(const std::string& id) const {
        // An unknown id throws from at(), and an id of another kind of record throws from the
        // reference cast, so a wrong id ends the test instead of giving a null.
        return dynamic_cast<const game::DecorationBasicData&>(*records.at(id));
    }
    bool OwnedByDefault(const std::string& id) const { return records.at(id)->AvailableByDefault; }

    engine::scene::Scene scene{loop};
};

} // namespace

TEST_F(SampleRoomTest, EveryDecorationHasAnObjectTemplateAndLoadableColours) {
    for (const UnlockableId& id : loader->GetAllUnlockablesInCategory(UnlockableCategory::Decoration)) {
        SCOPED_TRACE(id.ToString());
        auto decoration = Await(loader->LoadUnlockable<game::DecorationUnlockable>(id));
        // Asserted, not expected, because the next line instantiates this template. A miss ends
        // the whole loop at this decoration, and the trace names it.
        ASSERT_TRUE(scene.Templates().Contains(decoration->DecorationObjectPrefab));
        engine::scene::GameObject& object = scene.Instantiate(decoration->DecorationObjectPrefab);
        EXPECT_NE(object.GetComponent<game::DecorationObject>(), nullptr);
        for (const std::string& color : Decoration(id.ToString()).ColorSelectionIds) {
            auto unlockable =
                Await(loader->LoadUnlockable<game::DecorationColorUnlockable>(UnlockableId(color)));
            EXPECT_FALSE(unlockable->DecorationMaterial.empty()) << color;
            // Each colour is unloaded before the next is loaded, and the decoration itself only
            // after all its colours.
            loader->UnloadUnlockable(UnlockableId(color));
        }
        loader->UnloadUnlockable(id);
    }
}

TEST_F(SampleRoomTest, ANewPlayerCanOpenEverySlotButTheWallsInTheEditor) {
    engine::scene::GameObject& room = scene.CreateObject("Room");
    scene.CreateObject("NpcLocation", &room);
    scene::BuildRoomObjects(room);
    std::set<std::string> slots;
    for (game::DecorationLocation* slot : room.GetComponentsInChildren<game::DecorationLocation>(true)) {
        const std::string id = slot->GetDecorationLocationId();
        SCOPED_TRACE(id);
        slots.insert(id);
        // What a slot shows at first must fit the slot's category and be available by default, so
        // a new player starts with something they own.
        const auto& fallback = Decoration(slot->GetDefaultDecoration().ToString());
        EXPECT_EQ(fallback.DecorationCategory, slot->GetDecorationCategory());
        EXPECT_TRUE(OwnedByDefault(fallback.UnlockableId));
        int owned = 0;
        int ownedColors = 0;
        for (const UnlockableId& decoration :
             loader->GetAllUnlockablesInCategory(UnlockableCategory::Decoration)) {
            const auto& record = Decoration(decoration.ToString());
            if (record.DecorationCategory == slot->GetDecorationCategory() && record.AvailableByDefault) {
                ++owned;
                for (const std::string& color : record.ColorSelectionIds) {
                    ownedColors += OwnedByDefault(color) ? 1 : 0;
                }
            }
        }
        // A slot offers a choice with two owned decorations, or with one that has two owned
        // colours. One decoration with one colour gives owned 1 and ownedColors 1, so it is not
        // editable. The colour sum runs over all owned decorations, but it is read only when there
        // is exactly one.
        const bool editable = owned >= 2 || (owned == 1 && ownedColors >= 2);
        // The comparison works both ways: "walls" must offer no choice, and a slot with another id
        // must offer one.
        EXPECT_EQ(editable, id != "walls");
    }
    EXPECT_EQ(slots, (std::set<std::string>{"chair", "vase", "carpet", "walls"}));
}

TEST_F(SampleRoomTest, TheSceneriesAndTheCompanionHoldTouchableObjectsAndTheFoodsTheirModels) {
    engine::scene::GameObject& room = scene.CreateObject("Room");
    scene.CreateObject("NpcLocation", &room);
    scene::BuildRoomObjects(room);
    std::map<std::string, std::vector<std::string>> touchables;
    const auto collect = [&touchables](const std::string& where, engine::scene::GameObject& root) {
        for (game::WorldInteractableObject* touchable :
             root.GetComponentsInChildren<game::WorldInteractableObject>()) {
            engine::scene::GameObject& object = touchable->GetGameObject();
            EXPECT_EQ(object.GetLayer(), scene::InteractableLayer) << object.GetName();
            EXPECT_NE(object.GetComponent<engine::physics::Collider>(), nullptr) << object.GetName();
            EXPECT_FALSE(object.GetComponents<game::WorldInteractableObjectListener>().empty())
                << object.GetName();
            // Reached only for a touchable that was found, so a root without one leaves no key in
            // the map and the final comparison fails.
            touchables[where].push_back(object.GetName());
        }
    };
    for (const char* scenery : {scene::DefaultSceneryTemplateName, scene::KitchenSceneryTemplateName,
                                scene::BathroomSceneryTemplateName}) {
        // The template name is both what is instantiated and the key of the result.
        collect(scenery, scene.Instantiate(scenery));
    }
    // The companion's touch area is looked for under NpcLocation alone. The test creates that
    // object empty, so its content comes from BuildRoomObjects.
    collect("Room", *room.FindChild("NpcLocation"));
    // The map sorts its keys, so the order of the sceneries is free, but names within one scenery
    // must come in the order found: "Fridge" before "FoodSpot".
    EXPECT_EQ(touchables,
              (std::map<std::string, std::vector<std::string>>{{"Room", {"NpcTouchArea"}},
                                                               {"Scenery_Bathroom", {"Bathtub"}},
                                                               {"Scenery_Default", {"ExerciseBall"}},
                                                               {"Scenery_Kitchen", {"Fridge", "FoodSpot"}}}));

    for (const auto& item : scene::LoadItemTemplates(std::filesystem::path(LUMAKIN_SOURCE_DIR) / "content")) {
        if (item->ItemType == game::ItemType::Food) {
            EXPECT_TRUE(scene.Templates().Contains(item->ItemPrefab)) << item->ItemId;
        }
    }
}
