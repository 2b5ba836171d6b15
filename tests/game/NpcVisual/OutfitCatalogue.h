#pragma once

#include "game/NpcInfo/NpcCollectionDataProvider.h"
#include "game/NpcInfo/NpcCollectionUnsafeDataSetter.h"
#include "game/NpcVisual/Customization/NpcCustomizationServices.h"
#include "game/UnlockableSystem/BasicData/UnlockableBasicData.h"
#include "game/UnlockableSystem/Unlockables/HatUnlockable.h"
#include "game/UnlockableSystem/Unlockables/NpcBottomUnlockable.h"
#include "game/UnlockableSystem/Unlockables/NpcFullBodyUnlockable.h"
#include "game/UnlockableSystem/Unlockables/NpcTopUnlockable.h"
#include "tests/game/support/CompanionServices.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A small outfit catalogue in a FakeUnlockableLoader:
// - hats "hat_a" (owned by default; object "HatModel_A") and "hat_b" ("HatModel_B");
// - tops "top_a" (owned by default; a short-sleeved tank top, "Mat_TopA") and "top_b" (long sleeves,
//   "Mat_TopB"; only npc-b may wear it);
// - bottoms "bottom_a" (owned by default; a skirt, "Mat_BottomA") and "bottom_b" (pants, "Mat_BottomB");
// - the full-body piece "full_a" (a short-sleeved v-neck over pants, "Mat_FullTop" and "Mat_FullBottom");
// - "shoes_a" of category Shoes and "deco_a", a decoration, both without an authored asset.
inline void RegisterOutfitCatalogue(FakeUnlockableLoader& catalogue) {
    auto record = [](const game::UnlockableBase& item) {
        return std::make_shared<game::UnlockableBasicData>(game::UnlockableBasicData::FromUnlockable(item));
    };
    auto hat = [&](const std::string& id, const std::string& model, bool owned) {
        auto item = std::make_shared<game::HatUnlockable>();
        item->SetUnlockableId(id);
        item->SetAvailableByDefault(owned);
        item->UnlockableName = "Hat " + id;
        item->PreviewSprite = "Preview_" + id;
        item->HatModel = model;
        catalogue.Register(record(*item), item);
    };
    auto top = [&](const std::string& id, game::TopType type, game::SleeveType sleeves,
                   const std::string& material, bool owned, std::vector<std::string> npcs) {
        auto item = std::make_shared<game::NpcTopUnlockable>();
        item->SetUnlockableId(id);
        item->SetAvailableByDefault(owned);
        item->UnlockableName = "Top " + id;
        item->NpcIdAvailableList = std::move(npcs);
        item->NpcTopDetails.TopType = type;
        item->NpcTopDetails.SleeveType = sleeves;
        item->NpcTopDetails.Material = material;
        catalogue.Register(record(*item), item);
    };
    auto bottom = [&](const std::string& id, game::BottomType type, const std::string& material, bool owned) {
        auto item = std::make_shared<game::NpcBottomUnlockable>();
        item->SetUnlockableId(id);
        item->SetAvailableByDefault(owned);
        item->UnlockableName = "Bottom " + id;
        item->NpcBottomDetails.BottomType = type;
        item->NpcBottomDetails.Material = material;
        catalogue.Register(record(*item), item);
    };
    hat("hat_a", "HatModel_A", true);
    hat("hat_b", "HatModel_B", false);
    top("top_a", game::TopType::TankTop, game::SleeveType::ShortSleeve, "Mat_TopA", true, {});
    top("top_b", game::TopType::None, game::SleeveType::LongSleeve, "Mat_TopB", false, {NpcB});
    bottom("bottom_a", game::BottomType::Skirt, "Mat_BottomA", true);
    bottom("bottom_b", game::BottomType::Pants, "Mat_BottomB", false);
    auto full = std::make_shared<game::NpcFullBodyUnlockable>();
    full->SetUnlockableId("full_a");
    full->UnlockableName = "Full full_a";
    full->NpcTopDetails.TopType = game::TopType::VNeck;
    full->NpcTopDetails.SleeveType = game::SleeveType::ShortSleeve;
    full->NpcTopDetails.Material = "Mat_FullTop";
    full->NpcBottomDetails.BottomType = game::BottomType::Pants;
    full->NpcBottomDetails.Material = "Mat_FullBottom";
    catalogue.Register(record(*full), full);
    catalogue.Register("shoes_a", game::UnlockableCategory::Shoes);
    catalogue.Register("deco_a", game::UnlockableCategory::Decoration);
}

// The companion selection fixture with the outfit catalogue, the saved records and the outfit services.
// npc-a's definition wears hat_a, top_a and bottom_a by default; npc-b's full_a, then top_a.
class OutfitServicesTest : public CompanionServicesTest {
protected:
    OutfitServicesTest() {
        RegisterOutfitCatalogue(Catalogue);
        auto a = MakeDefinition(NpcA, "agent-a", true);
        auto b = MakeDefinition(NpcB, "agent-b");
        std::const_pointer_cast<game::NpcScriptableObject>(a)->DefaultCustomizations = {"hat_a", "top_a",
                                                                                        "bottom_a"};
        std::const_pointer_cast<game::NpcScriptableObject>(b)->DefaultCustomizations = {"full_a", "top_a"};
        Content.Definitions->SetNpcScriptableObjects({a, b});
        Records.OnInjected();
        Outfits.OnInjected();
    }

    // The outfits posted to "set-npc-data" for the companion, in order ("-" for a post without it).
    std::vector<game::NpcCustomizationOptions> PostedOutfits(const std::string& npcId) const {
        std::vector<game::NpcCustomizationOptions> outfits;
        for (const auto& request : Http.Requests()) {
            if (request.Url != Endpoints.SetNpcData.EndpointLink()) {
                continue;
            }
            const auto set = engine::json::ReadOrThrow<game::NpcDataCollectionOld>(request.Body.value_or(""));
            const auto record = set.Collection.find(npcId);
            outfits.push_back(record != set.Collection.end() && record->second.CustomizationOptions
                                  ? *record->second.CustomizationOptions
                                  : game::NpcCustomizationOptions{});
        }
        return outfits;
    }
    void AnswerSaves(int count) {
        for (int i = 0; i < count; ++i) {
            Http.EnqueueFor(Endpoints.SetNpcData.EndpointLink(), engine::net::FakeHttpReply::Status(200));
        }
    }

    game::NpcCollectionUnsafeDataSetter Setter{Endpoints.SetNpcData, Endpoints.Auth};
    game::NpcCollectionDataProvider Records{Provider, Selection, Setter, Endpoints.Auth};
    game::NpcCustomizationServices Outfits{Records, *Content.Definitions, Catalogue, Provider};
};

} // namespace testsupport
