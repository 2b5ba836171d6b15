/*
 * Checks how the text of a baked unlockables catalogue turns into typed records. The JSON goes
 * through the loader's `ActualLoadBakedData`, and the tests then look at the dynamic type and
 * members of what came out. `Entry` and `Catalogue` wrap a small record in the layers around it,
 * so a test spells out just the part it is about, and `Parse` turns an absent result into an
 * exception. The cases cover tagged, untagged and wrongly tagged records, default colour
 * components, and texts that hold no catalogue.
 */
#include "engine/json/JsonError.h"
#include "game/UnlockableSystem/AddressablesBakedDataLoader.h"
#include "game/UnlockableSystem/UnlockablesBasicDataWithAddress.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

using game::DecorationBasicData;
using game::DecorationColorBasicData;
using game::NpcBasicData;
using game::UnlockableBasicData;
using game::UnlockableCategory;
using Root = game::UnlockablesBasicDataWithAddress;

namespace {

// For tests that need a root. Text that parses to nothing becomes an exception here, so callers
// may use the result without a check; the test for empty and null text calls the loader directly
// instead.
Root Parse(const std::string& text) {
    auto root = game::AddressablesBakedDataLoader::ActualLoadBakedData<Root>(text);
    if (!root) {
        throw std::runtime_error("nothing parsed");
    }
    // `*root` names an object inside a local holder, so without the move the whole root would be
    // copied on return.
    return std::move(*root);
}

// Takes the inside of the `Data` array as raw text, so several entries must already be joined by
// commas. An empty string gives `{"Data":[]}`.
std::string Catalogue(const std::string& entries) {
    return R"({"Data":[)" + entries + "]}";
}

// Pastes `record` in as JSON but puts `address` between quotes, so the address must not contain
// characters that need escaping. `Entry("{}")` gives
// `{"UnlockableBasicData":{},"AssetAddress":"items/x.json"}`.
std::string Entry(const std::string& record, const std::string& address = "items/x.json") {
    return R"({"UnlockableBasicData":)" + record + R"(,"AssetAddress":")" + address + R"("})";
}

} // namespace

TEST(BakedCatalogueReadTest, EachRecordTakesItsKindFromItsTag) {
    // The text mixes the shapes the reader has to accept: lists wrapped in an object with
    // `$values`, tags on lists and on elements, a second criterion without a tag, a tag placed
    // last in its record (the vase), and the members `Unknown` and `Extra`, which match nothing
    // and are skipped.
    const Root root = Parse(R"({
      "$type": "Orvells.UnlockableSystem.UnlockablesBasicDataWithAddress, Orvells",
      "Data": {"$type": "Orvells.UnlockableSystem.UnlockableBasicDataWithAddress[], Orvells", "$values": [
        {"$type": "Orvells.UnlockableSystem.UnlockableBasicDataWithAddress, Orvells",
         "UnlockableBasicData": {"$type": "Orvells.UnlockableSystem.BasicData.NpcBasicData, Orvells",
           "UnlockableId": "npc_ann", "UnlockableCategory": 8, "AvailableByDefault": false,
           "NpcId": "56964bd8-f39c-4296-8451-ce54304dee3c", "UnlockableName": "Ann",
           "NpcUnlockableCriteria": {"$type": "System.Collections.Generic.List`1[[Orvells.UnlockableSystem.Npcs.NpcUnlockableCriteria, Orvells]], mscorlib",
             "$values": [{"$type": "Orvells.UnlockableSystem.Npcs.NpcUnlockableCriteria, Orvells", "Criteria": 1, "Amount": 20},
                         {"Criteria": 0, "Amount": 100}]}},
         "AssetAddress": "unlockables/npc_ann.json"},
        {"UnlockableBasicData": {"UnlockableId": "vase", "UnlockableCategory": 5, "DecorationCategory": 1,
           "ColorSelectionIds": {"$type": "System.String[], mscorlib", "$values": ["white", "rose"]},
           "DefaultColorId": "white", "$type": "Orvells.UnlockableSystem.BasicData.DecorationBasicData, Orvells"},
         "AssetAddress": "unlockables/vase.json"},
        {"UnlockableBasicData": {"$type": "Orvells.UnlockableSystem.BasicData.DecorationColorBasicData, Orvells",
           "UnlockableId": "rose", "UnlockableCategory": 6, "AvailableByDefault": true,
           "PreviewColor": {"$type": "Orvells.Utils.SerializableColor, Orvells", "r": 0.5, "g": 0.25, "b": 0.125, "a": 0.75}},
         "AssetAddress": "unlockables/rose.json"},
        {"UnlockableBasicData": {"$type": "Orvells.UnlockableSystem.BasicData.UnlockableBasicData, Orvells",
           "UnlockableId": "hat", "UnlockableCategory": 1, "Unknown": [1, 2]},
         "AssetAddress": "unlockables/hat.json", "Extra": true}
      ]}
    })");
    ASSERT_TRUE(root.Data);
    const auto& data = *root.Data;
    // Fatal, because the lines below index entries 0 to 3.
    ASSERT_EQ(data.size(), 4u);

    // A downcast yields null when the record was built as another kind, so the null check is the
    // actual test of the tag.
    const auto* npc = dynamic_cast<const NpcBasicData*>(data[0].UnlockableBasicData.get());
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->UnlockableId, "npc_ann");
    EXPECT_EQ(npc->UnlockableCategory, UnlockableCategory::Npc);
    EXPECT_EQ(npc->NpcId, "56964bd8-f39c-4296-8451-ce54304dee3c");
    EXPECT_EQ(npc->UnlockableName, "Ann");
    ASSERT_EQ(npc->NpcUnlockableCriteria.size(), 2u);
    // The numbers in the text pick the currency: `Criteria` 1 with `Amount` 20 reads as "20
    // Diamonds", and 0 with 100 as "100 Coins". The second pair also shows that an element without
    // a tag is read.
    EXPECT_EQ(npc->NpcUnlockableCriteria[0].GetRequirementText(), "20 Diamonds");
    EXPECT_EQ(npc->NpcUnlockableCriteria[1].GetRequirementText(), "100 Coins");
    EXPECT_EQ(data[0].AssetAddress, "unlockables/npc_ann.json");

    const auto* vase = dynamic_cast<const DecorationBasicData*>(data[1].UnlockableBasicData.get());
    ASSERT_NE(vase, nullptr) << "a tag after other members still names the kind";
    EXPECT_EQ(vase->DecorationCategory, game::DecorationCategory::Vase);
    EXPECT_EQ(vase->ColorSelectionIds, (std::vector<std::string>{"white", "rose"}));
    EXPECT_EQ(vase->DefaultColorId, "white");

    const auto* rose = dynamic_cast<const DecorationColorBasicData*>(data[2].UnlockableBasicData.get());
    ASSERT_NE(rose, nullptr);
    // The four components are sums of powers of two, so they have exact float values and can be
    // compared without a tolerance.
    EXPECT_EQ(rose->PreviewColor, (game::SerializableColor{0.5f, 0.25f, 0.125f, 0.75f}));
    EXPECT_TRUE(rose->AvailableByDefault);

    // `typeid` asks for the exact kind. A cast to `UnlockableBasicData` would succeed for the
    // richer kinds too and prove nothing.
    EXPECT_EQ(typeid(*data[3].UnlockableBasicData), typeid(UnlockableBasicData));
    EXPECT_EQ(data[3].UnlockableBasicData->UnlockableCategory, UnlockableCategory::Hat);
}

TEST(BakedCatalogueReadTest, AnUntaggedRecordIsAPlainRecordAndDropsTheMembersOfRicherKinds) {
    // The record carries `NpcId`, `UnlockableName` and category 8, all of which hint at a
    // companion. Only the tag decides the kind, so the result is still the base record, with the
    // category kept as data.
    const Root root = Parse(Catalogue(
        Entry(R"({"UnlockableId":"npc_bob","UnlockableCategory":8,"NpcId":"bob","UnlockableName":"Bob"})")));
    const auto& record = *root.Data->at(0).UnlockableBasicData;
    EXPECT_EQ(typeid(record), typeid(UnlockableBasicData));
    EXPECT_EQ(record.UnlockableId, "npc_bob");
    EXPECT_EQ(record.UnlockableCategory, UnlockableCategory::Npc);
}

TEST(BakedCatalogueReadTest, AColourWithoutComponentsIsOpaqueWhite) {
    // Only one component is given, and with a capital letter. It still lands in the first
    // component as 0.5, while the three left out come back as 1.
    const Root root = Parse(Catalogue(Entry(
        R"({"$type":"Orvells.UnlockableSystem.BasicData.DecorationColorBasicData, Orvells","UnlockableId":"c","PreviewColor":{"R":0.5}})")));
    const auto& color = dynamic_cast<const DecorationColorBasicData&>(*root.Data->at(0).UnlockableBasicData);
    EXPECT_EQ(color.PreviewColor, (game::SerializableColor{0.5f, 1.0f, 1.0f, 1.0f}));
}

TEST(BakedCatalogueReadTest, TagsOutsideTheClosedListAreErrors) {
    // Near misses of names that do work: an unlisted kind, wrong letter case, no space after the
    // comma, no part after the comma, and the bare class name. The last one is accepted on a
    // criterion in the first test but is no kind of record, so a tag is checked against the type
    // expected at its place.
    const std::string tags[] = {
        "Orvells.UnlockableSystem.BasicData.HatBasicData, Orvells",
        "orvells.unlockablesystem.basicdata.npcbasicdata, orvells",
        "Orvells.UnlockableSystem.BasicData.NpcBasicData,Orvells",
        "Orvells.UnlockableSystem.BasicData.NpcBasicData",
        "NpcBasicData",
        "Orvells.UnlockableSystem.Npcs.NpcUnlockableCriteria, Orvells",
    };
    for (const auto& tag : tags) {
        try {
            Parse(Catalogue(Entry(R"({"$type":")" + tag + R"(","UnlockableId":"x"})")));
            // Records the failure without leaving the loop, so the remaining tags are still tried.
            ADD_FAILURE() << tag << " was accepted";
        } catch (const engine::json::JsonError& error) {
            // The full message is compared, so it must keep the path to the broken value, here
            // `Data[0].UnlockableBasicData`, and repeat the tag exactly as written.
            EXPECT_EQ(std::string(error.what()),
                      "UnlockablesBasicDataWithAddress: Data[0].UnlockableBasicData: unknown `$type` `" +
                          tag + "` for `UnlockableBasicData`");
        }
    }
}

TEST(BakedCatalogueReadTest, EmptyAndNullTextsParseToNothing) {
    using Loader = game::AddressablesBakedDataLoader;
    // No text and a lone `null`, even with spaces around it, give an empty result, whereas
    // malformed JSON throws. Callers can therefore tell "nothing there" from "broken".
    EXPECT_FALSE(Loader::ActualLoadBakedData<Root>(""));
    EXPECT_FALSE(Loader::ActualLoadBakedData<Root>(" null "));
    EXPECT_THROW(Loader::ActualLoadBakedData<Root>("{\"Data\":[}"), engine::json::JsonError);
    EXPECT_FALSE(Parse("{}").Data) << "a root without Data holds nothing";
    EXPECT_FALSE(Parse(R"({"Data":null})").Data);
    // An empty list is still a list: `Data` is set here, unlike in the two cases above where it is
    // missing or null.
    ASSERT_TRUE(Parse(R"({"Data":{"$values":[]}})").Data);
}
