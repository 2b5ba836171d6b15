/*
 * Builds small companion models in a scene and checks which parts, materials and hats they show as
 * outfits change. An outfit reaches a model in two ways: through the outfit services, whose
 * changes the listener passes on, or by a direct call to the customization controller, which hands
 * it to the hat, top and bottom customizers. Shown turns the visible result into one string, and
 * the catalogue's reference counts show whether loaded items are given back. The fixture binds the
 * services and registers the templates first, so Build may only be used after its constructor.
 */
#include "engine/di/Container.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/NpcInfo/NpcInfoProvider.h"
#include "game/NpcVisual/Customization/NpcBottomCustomizer.h"
#include "game/NpcVisual/Customization/NpcCustomizationController.h"
#include "game/NpcVisual/Customization/NpcCustomizationListener.h"
#include "game/NpcVisual/Customization/NpcHatCustomizer.h"
#include "game/NpcVisual/Customization/NpcTopCustomizer.h"
#include "game/NpcVisual/NpcModel.h"
#include "tests/game/NpcVisual/OutfitCatalogue.h"

#include <gtest/gtest.h>

#include <string>

using namespace testsupport;
using game::CustomizationType;
using game::NpcCustomizationData;
using game::UnlockableId;

namespace {

// Companion models with the three customizers, the customization controller and listener (initialised in
// that order), in a scene whose container holds the outfit services of the fixture.
class NpcCustomizersTest : public OutfitServicesTest {
protected:
    // The services are bound before Run, and the templates are registered before a test builds a
    // model, because Build asks the container for an instance by template name.
    NpcCustomizersTest() {
        container.Bind<game::IUnlockableLoader>().FromInstance(Catalogue);
        container.Bind<game::NpcCustomizationServices>().FromInstance(Outfits);
        container.Bind<game::NpcSelectionServices>().FromInstance(Selection);
        container.SetScene(&Content.Scene);
        container.Run();
        for (const char* hat : {"HatModel_A", "HatModel_B"}) {
            // The builder does nothing: a bare object is enough, as the tests read only a hat's
            // name.
            Content.Scene.Templates().Register(hat, [](engine::scene::GameObject&) {});
        }
        for (const auto& definition : Content.Definitions->GetAllNpcScriptableObjects()) {
            // Each definition's model name becomes a template. The shared pointer is captured by
            // value because the builder runs later, after this loop variable is gone.
            Content.Scene.Templates().Register(
                definition->NpcModel,
                [definition](engine::scene::GameObject& root) { BuildModel(root, definition); });
        }
    }

    // Puts together one model with the least the customizers need: an anchor for hats, five top
    // parts, two bottom parts, and the controller and listener wired to them.
    static void BuildModel(engine::scene::GameObject& root,
                           const std::shared_ptr<const game::NpcScriptableObject>& definition) {
        engine::scene::Scene& scene = root.GetScene();
        auto& info = root.AddComponent<game::NpcInfoProvider>();
        info.SetNpcScriptableObject(definition);
        auto part = [&](const char* name, engine::scene::GameObject& parent) -> engine::render::Renderer& {
            engine::scene::GameObject& object = scene.CreateObject(name, &parent);
            // Parts start inactive, so any part that Shown reports was switched on by a
            // customizer.
            object.SetActive(false);
            return object.AddComponent<engine::render::Renderer>();
        };
        auto& hat = root.AddComponent<game::NpcHatCustomizer>();
        hat.SetHatParent(&scene.CreateObject("HatAnchor", &root));
        engine::scene::GameObject& topRoot = scene.CreateObject("Top", &root);
        auto& top = root.AddComponent<game::NpcTopCustomizer>();
        std::vector<engine::render::Renderer*> tops;
        for (const char* name : {"LongSleeve", "ShortSleeve", "Strapless", "TankTop", "VNeck"}) {
            tops.push_back(&part(name, topRoot));
        }
        // Passed by position, so this order must match the list of names above: index 0 is
        // LongSleeve and index 4 is VNeck.
        top.SetObjects(&tops[0]->GetGameObject(), &tops[1]->GetGameObject(), &tops[2]->GetGameObject(),
                       &tops[3]->GetGameObject(), &tops[4]->GetGameObject());
        top.SetRenderers(tops);
        engine::scene::GameObject& bottomRoot = scene.CreateObject("Bottom", &root);
        auto& pants = part("Pants", bottomRoot);
        auto& skirt = part("Skirt", bottomRoot);
        auto& bottom = root.AddComponent<game::NpcBottomCustomizer>();
        bottom.SetObjects(&pants.GetGameObject(), &skirt.GetGameObject());
        bottom.SetRenderers({&pants, &skirt});
        auto& controller = root.AddComponent<game::NpcCustomizationController>();
        controller.SetNpcCustomizers({&hat, &top, &bottom});
        controller.SetNpcInfoProvider(&info);
        auto& listener = root.AddComponent<game::NpcCustomizationListener>();
        listener.SetParts(&info, &controller);
        root.AddComponent<game::NpcModel>().SetNpcInitializables({&listener, &controller});
    }

    // The models go before the catalogue they hold references of.
    ~NpcCustomizersTest() override {
        // Handles are used because some tests destroy their model themselves; such a handle gives
        // null here and is skipped instead of being destroyed twice.
        for (const auto& model : models) {
            if (engine::scene::GameObject* root = model.Get()) {
                Content.Scene.DestroyImmediate(*root);
            }
        }
    }

    // Goes from companion id to definition to template name, initialises the new model, and keeps
    // a handle so that the destructor can remove it.
    engine::scene::GameObject& Build(const std::string& npcId) {
        engine::scene::GameObject& root =
            container.InstantiateTemplate(Content.Definitions->GetNpcScriptableObject(npcId)->NpcModel);
        root.GetComponent<game::NpcModel>()->InitializeNpc();
        models.emplace_back(&root);
        return root;
    }

    // What the model shows: the hat's object, the active top and bottom parts and their materials.
    static std::string Shown(engine::scene::GameObject& model) {
        std::string shown;
        engine::scene::GameObject* anchor = model.FindChild("HatAnchor");
        for (std::size_t i = 0; i < anchor->GetChildCount(); ++i) {
            // A hat that has been taken off can still be a child of the anchor while its
            // destruction is pending, so it is left out.
            if (!anchor->GetChild(i).IsDestroying()) {
                shown += "hat " + anchor->GetChild(i).GetName() + "; ";
            }
        }
        for (const char* group : {"Top", "Bottom"}) {
            engine::scene::GameObject* parts = model.FindChild(group);
            // Parts are listed in creation order, tops before bottoms, so the expected strings
            // must follow it: ShortSleeve comes before TankTop.
            for (std::size_t i = 0; i < parts->GetChildCount(); ++i) {
                engine::scene::GameObject& part = parts->GetChild(i);
                if (part.IsActiveSelf()) {
                    auto material = part.GetComponent<engine::render::Renderer>()->GetSharedMaterial();
                    // An active part without a material appears as "-" instead of being dropped.
                    shown += part.GetName() + " " + (material ? material->GetName() : "-") + "; ";
                }
            }
        }
        return shown;
    }

    static game::NpcCustomizationController& Controller(engine::scene::GameObject& model) {
        return *model.GetComponent<game::NpcCustomizationController>();
    }

    engine::di::Container container{&Loop};
    std::vector<engine::scene::Handle<engine::scene::GameObject>> models;
};

// Sets the slots as given, without the equip rules, so a test can hand the controller a top and a
// full-body piece together.
NpcCustomizationData Outfit(std::map<CustomizationType, UnlockableId> slots) {
    NpcCustomizationData data;
    data.EquippedUnlockables = std::move(slots);
    return data;
}

TEST_F(NpcCustomizersTest, AModelOfAnotherCompanionWearsItsDefaultsAndTheSelectedOneItsSavedOutfit) {
    Fetch(
        R"({"NpcData":{"Collection":{"npc-b":{"CustomizationOptions":{"Hat":"hat_b","Bottom":"bottom_b"}}}}})");
    engine::scene::GameObject& a = Build(NpcA);
    // The player data has no record for npc-a, so this model wears the defaults.
    EXPECT_EQ(Shown(a), "hat HatModel_A; ShortSleeve Mat_TopA; TankTop Mat_TopA; Skirt Mat_BottomA; ");

    ASSERT_TRUE(Selection.TrySetSelection(NpcB));
    engine::scene::GameObject& b = Build(NpcB);
    // The saved outfit has no top slot, and no top part is shown: defaults do not fill the gaps of
    // a saved outfit.
    EXPECT_EQ(Shown(b), "hat HatModel_B; Pants Mat_BottomB; ") << "the saved outfit, not the defaults";
    EXPECT_EQ(Shown(a), "hat HatModel_A; ShortSleeve Mat_TopA; TankTop Mat_TopA; Skirt Mat_BottomA; ")
        << "a selection update of another companion leaves this model alone";

    AnswerSaves(1);
    Outfits.SetCustomization(NpcB, "full_a");
    // One full-body item drives two customizers, the top one with its top material and the bottom
    // one with its bottom material, and both replace what they showed before.
    EXPECT_EQ(Shown(b), "hat HatModel_B; ShortSleeve Mat_FullTop; VNeck Mat_FullTop; Pants Mat_FullBottom; ");
    Outfits.SetCustomization(NpcA, "hat_b");
    EXPECT_EQ(Shown(b), "hat HatModel_B; ShortSleeve Mat_FullTop; VNeck Mat_FullTop; Pants Mat_FullBottom; ")
        << "another companion's change";
    // "hat HatModel_B; " is exactly 16 characters, so only the hat entry is compared.
    EXPECT_EQ(Shown(a).substr(0, 16), "hat HatModel_B; ");
}

TEST_F(NpcCustomizersTest, AnEmptyHatSlotTakesTheHatOffAndOtherEmptySlotsChangeNothing) {
    engine::scene::GameObject& model = Build(NpcA);
    Controller(model).ApplyNpcCustomization(Outfit({{CustomizationType::Hat, UnlockableId::None},
                                                    {CustomizationType::Top, UnlockableId::None},
                                                    {CustomizationType::Bottom, "bottom_b"}}));
    // None means "remove" for the hat alone. The top keeps top_a, while bottom_b replaces the
    // default skirt.
    EXPECT_EQ(Shown(model), "ShortSleeve Mat_TopA; TankTop Mat_TopA; Pants Mat_BottomB; ");
    EXPECT_EQ(Catalogue.References["hat_a"], 0) << "the hat's asset went with it";
    EXPECT_EQ(Catalogue.References["bottom_a"], 0);
    EXPECT_EQ(Catalogue.References["bottom_b"], 1);

    // The full-body piece first, then a top over it.
    Controller(model).ApplyNpcCustomization(
        Outfit({{CustomizationType::Top, "top_a"}, {CustomizationType::FullBody, "full_a"}}));
    // The map holds both pieces, yet the top wins on the upper body and the full-body piece shows
    // only below.
    EXPECT_EQ(Shown(model), "ShortSleeve Mat_TopA; TankTop Mat_TopA; Pants Mat_FullBottom; ");
    EXPECT_EQ(Catalogue.References["full_a"], 1) << "only the bottom customizer still holds the piece";

    // Destroyed at once, not at the end of a frame, so the counts can be read on the next line.
    Content.Scene.DestroyImmediate(model);
    for (const auto& [id, references] : Catalogue.References) {
        EXPECT_EQ(references, 0) << id << ": every reference is given back with the model";
    }
}

TEST_F(NpcCustomizersTest, OnlyTheItemLastAskedForIsShownWhicheverLoadEndsLast) {
    engine::scene::GameObject& model = Build(NpcA);
    // Held only after Build, so the default outfit has already loaded and only the requests below
    // stay pending.
    Catalogue.HoldLoads();
    for (bool olderEndsLast : {true, false}) {
        SCOPED_TRACE(olderEndsLast ? "the older load ends last" : "the older load ends first");
        Controller(model).ApplyNpcCustomization(Outfit({{CustomizationType::Hat, "hat_b"}}));
        Controller(model).ApplyNpcCustomization(Outfit({{CustomizationType::Hat, "hat_a"}}));
        if (olderEndsLast) {
            // The assertion also proves that this load was still waiting when it was released.
            // Without that, the order of completion would not be tested.
            ASSERT_TRUE(Catalogue.ReleaseLoad("hat_a"));
            ASSERT_TRUE(Catalogue.ReleaseLoad("hat_b"));
        } else {
            ASSERT_TRUE(Catalogue.ReleaseLoad("hat_b"));
            ASSERT_TRUE(Catalogue.ReleaseLoad("hat_a"));
        }
        EXPECT_EQ(Shown(model).substr(0, 16), "hat HatModel_A; ");
        EXPECT_EQ(Catalogue.References["hat_b"], 0) << "the unwanted load is given back";
        EXPECT_EQ(Catalogue.References["hat_a"], 1);
        // Takes the hat off and steps once, so the second pass starts bare and its result cannot
        // be left over from the first.
        Controller(model).ApplyNpcCustomization(Outfit({{CustomizationType::Hat, UnlockableId::None}}));
        Loop.Step();
    }

    // A model destroyed while its items load applies nothing and keeps nothing.
    Controller(model).ApplyNpcCustomization(Outfit({{CustomizationType::Top, "top_b"}}));
    EXPECT_EQ(Catalogue.HeldLoadCount(), 1u);
    Content.Scene.DestroyImmediate(model);
    // Destroying the model must withdraw the pending request itself; nothing releases the load
    // here.
    EXPECT_EQ(Catalogue.HeldLoadCount(), 0u);
    EXPECT_EQ(Catalogue.References["top_b"], 0);
}

} // namespace
