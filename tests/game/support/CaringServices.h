/*
 * Wires the care services over the companion fixture's endpoints, selection and player data, and
 * binds the same objects in a container. Code resolved from the container thus works on the very
 * members that a test reads or changes. The services are plain members, so the constructor calls
 * their injection hooks itself, fills the item templates and starts the inventory before it makes
 * the bindings. SickCareData writes matching player data for companions that have been sad for
 * some days.
 */
#pragma once

#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationship.h"
#include "game/Caring/CaringFeedingServices.h"
#include "game/Caring/CaringProvider.h"
#include "game/Caring/CaringViewServices.h"
#include "game/Currency/CurrencyDataProvider.h"
#include "game/Inventory/InventoryProvider.h"
#include "game/Inventory/ItemTemplateScriptableObjectProvider.h"
#include "game/NpcVisual/Expressions/NpcAnimationPresetProvider.h"
#include "game/NpcVisual/Expressions/NpcGenericAnimationInfoProvider.h"
#include "game/Screens/GameScreenController.h"
#include "game/Tutorial/TutorialEventsListener.h"
#include "game/UI/Common/TopButtonsServices.h"
#include "game/UI/Transition/UiSceneryTransitionViewProvider.h"
#include "game/WorldVisuals/Scenery/SceneryLoader.h"
#include "tests/game/support/CompanionServices.h"
#include "tests/game/support/RecordingMixpanel.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// Name and icon are derived from the id, so "apple" gives "Name of apple" and "Icon_apple", and
// tests can predict both. Fields not set here keep their defaults.
inline std::shared_ptr<game::ItemTemplate> MakeItemTemplate(std::string id, game::ItemType type) {
    auto item = std::make_shared<game::ItemTemplate>();
    item->ItemId = id;
    item->ItemName = "Name of " + id;
    item->ItemPreview = "Icon_" + id;
    item->ItemType = type;
    return item;
}

// The care services of the selected companion over the player-data fixture, with the item templates
// "apple" and "bread" (foods) and "cure_potion" (a care item), and a container over the fixture's scene
// that binds them with the cure endpoint and a screen controller.
class CaringServicesTest : public CompanionServicesTest {
protected:
    CaringServicesTest() {
        Caring.OnInjected();
        Currency.OnInjected();
        // The templates are in place before the inventory that refers to them is injected and
        // initialised.
        Templates.SetItemTemplates({MakeItemTemplate("apple", game::ItemType::Food),
                                    MakeItemTemplate("bread", game::ItemType::Food),
                                    MakeItemTemplate("cure_potion", game::ItemType::Care)});
        Inventory.OnInjected();
        engine::Task<void> launch = Inventory.Initialize();
        // The launch must finish within the call, as no frame is stepped here. It is an EXPECT
        // because the fatal ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(launch.IsCompletedSuccessfully());

        // The bindings point to this fixture's members, so the container and the tests share one
        // state.
        container.Bind<game::CaringProvider>().FromInstance(&Caring);
        container.Bind<game::CaringFeedingServices>().FromInstance(&Feeding);
        container.Bind<game::CaringViewServices>().FromInstance(&CaringView);
        container.Bind<game::InventoryProvider>().FromInstance(&Inventory);
        container.Bind<game::NpcSelectionServices>().FromInstance(&Selection);
        container.Bind<game::TutorialEventsListener>().FromInstance(&Tutorial);
        container.Bind<game::RemoteConfigsProvider>().FromInstance(&RemoteConfigs);
        // The cure endpoint is bound on its own. The checklist and happiness endpoints reach the
        // caring provider through its constructor instead.
        container.Bind<game::NpcCureActionEndpoint>().FromInstance(&Endpoints.NpcCureAction);
        container.Bind<game::IMixpanelImplementation>().FromInstance(&Mixpanel);
        container.Bind<game::GameScreenController>().FromInstance(Screens);
        container.Bind<game::CurrencyDataProvider>().FromInstance(&Currency);
        container.Bind<game::NpcPlayerRelationship>().FromInstance(&Relationship);
        container.Bind<game::TopButtonsServices>().FromInstance(&TopButtons);
        container.Bind<game::UiSceneryTransitionViewProvider>().FromInstance(&SceneryCover);
        container.Bind<game::SceneryLoader>().FromInstance(&Scenery);
        container.Bind<game::NpcGenericAnimationInfoProvider>().FromInstance(&AnimationInfo);
    }

    // Care data in which each listed companion's sad period started `sadDaysAgo` days ago.
    std::string SickCareData(const std::vector<std::string>& npcIds, int sadDaysAgo,
                             const std::string& itemCounts = "{}") const {
        // Becomes one JSON member per id, joined by commas. An empty list leaves it empty, which
        // still gives a valid empty object below.
        std::string records;
        for (const std::string& npcId : npcIds) {
            // The explicit std::string is needed because the conditional yields a plain character
            // pointer, and two of those cannot be added. The date counts back from the loop's
            // clock, so it follows the time of the test and not that of the machine.
            records += (records.empty() ? "" : ",") + std::string("\"") + npcId +
                       R"(":{"SicknessData":{"SadDateStartUTC":")" +
                       Loop.Time().UtcNow().AddDays(-sadDaysAgo).ToIso8601() + R"("}})";
        }
        // npc-a is selected whichever ids are listed. itemCounts is inserted as it stands, so it
        // must be a complete JSON object such as {"apple":2}.
        return R"({"NpcData":{"SelectedNpcId":"npc-a"},"InventoryData":{"ItemCounts":)" + itemCounts +
               R"(},"NpcDataNew":{"NpcSpecificData":{)" + records + "}}}";
    }

    game::TutorialEventsListener Tutorial;
    RecordingMixpanel Mixpanel;
    // Takes references to members declared above it and to some of the base fixture. Feeding in
    // turn refers to this one, so the order of the declarations matters.
    game::CaringProvider Caring{Endpoints.NpcChecklistAction,
                                Endpoints.SetNpcHappiness,
                                Selection,
                                RemoteConfigs,
                                Provider,
                                Tutorial,
                                Mixpanel,
                                Loop};
    // The component belongs to the base fixture's scene and this is only a reference to it. The
    // scene, being in the base, is still alive when the members here are destroyed.
    game::ItemTemplateScriptableObjectProvider& Templates =
        Content.Scene.CreateObject("Items").AddComponent<game::ItemTemplateScriptableObjectProvider>();
    game::InventoryProvider Inventory{Templates, Provider};
    game::CaringFeedingServices Feeding{Caring, Inventory, Tutorial};
    game::CaringViewServices CaringView;
    game::CurrencyDataProvider Currency{Provider};
    game::NpcPlayerRelationship Relationship;
    game::TopButtonsServices TopButtons;
    game::UiSceneryTransitionViewProvider SceneryCover;
    game::SceneryLoader Scenery{SceneryCover};
    // No animator controller: every care action's clip is 0 s long unless a test hands one over.
    game::NpcAnimationPresetProvider& Presets =
        Content.Scene.CreateObject("Presets").AddComponent<game::NpcAnimationPresetProvider>();
    game::NpcGenericAnimationInfoProvider AnimationInfo{Presets};
    game::GameScreenController* Screens =
        &Content.Scene.CreateObject("Screens").AddComponent<game::GameScreenController>();
    // Declared last, so it is destroyed first, while the objects it is bound to still exist.
    engine::di::Container container{&Loop};
};

} // namespace testsupport
