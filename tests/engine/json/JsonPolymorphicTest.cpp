/*
 * Pins down how a `$type` tag picks the concrete class behind a base pointer on reading, and how
 * that tag is put back on writing. Inputs are built as text with `Tagged`, passed through `Read`,
 * and the resulting pointers are checked with `dynamic_cast` or `typeid`. Writing goes the other
 * way: the runtime class decides which members appear, and the settings decide whether the tag
 * appears. Names outside the registered list fail in both directions, and the exact error text is
 * part of what is tested.
 */
#include "tests/engine/json/JsonTestRecords.h"

#include <gtest/gtest.h>

using namespace jsontest;
using engine::json::EnumFormat;
using engine::json::JsonError;
using engine::json::JsonSettings;
using engine::json::Read;
using engine::json::Write;

namespace {

// The second setting turns on writing of `$type`; the first makes enumerations come out as names,
// so a format is written as `"Pcm"` and not as a number.
const JsonSettings EnvelopeSettings{EnumFormat::Name, true};

// The comma is added only when there are members, so an empty list gives `{"$type":"X"}` with no
// dangling comma. Both arguments are pasted in unescaped, so callers must pass text that is
// already valid inside JSON.
std::string Tagged(std::string_view typeName, std::string_view members) {
    return R"({"$type":")" + std::string(typeName) + "\"" + (members.empty() ? "" : ",") +
           std::string(members) + "}";
}

} // namespace

TEST(JsonPolymorphicTest, CatalogueEntriesTakeTheirKindFromTheTypeTag) {
    // The list arrives wrapped in an object whose elements sit under `$values`, and the inner
    // price list uses the same wrapper without a tag. The next test passes `Data` as a bare array,
    // so both shapes have to be accepted. The tags on the root, the list and the first entry must
    // not make the read fail.
    const std::string text =
        R"({"$type":"Test.Catalogue.Root, Test","Data":{"$type":"System.Collections.Generic.List, mscorlib",)"
        R"("$values":[)"
        R"({"$type":"Test.Catalogue.Entry, Test","UnlockableBasicData":)" +
        Tagged(
            NpcTypeName,
            R"("UnlockableId":"npc_ann","UnlockableCategory":8,"NpcId":"ann",)"
            R"("NpcUnlockableCriteria":{"$values":[{"$type":"Test.Price, Test","Criteria":1,"Amount":20}]})") +
        R"(,"AssetAddress":"npcs/ann"},)"
        R"({"UnlockableBasicData":{"UnlockableId":"hat_red","UnlockableCategory":1,"AvailableByDefault":true},)"
        R"("AssetAddress":"hats/red"},)"
        R"({"UnlockableBasicData":{"AvailableByDefault":true,"ColorSelectionIds":["blue"],"DecorationCategory":1,)"
        R"("$type":"Test.Catalogue.DecorationData, Test","UnlockableId":"vase"}},)"
        R"({"UnlockableBasicData":{"$type":"Test.Catalogue.BasicData, Test","UnlockableId":"plain"}},)"
        R"({"UnlockableBasicData":null}]}})";
    const auto result = Read<Catalogue>(text);
    ASSERT_TRUE(result.IsOk()) << result.Error;
    const auto& data = result.Value->Data;
    // A hard assertion, because the checks below index entries 0 to 4.
    ASSERT_EQ(data.size(), 5u);

    // The declared pointer type is the base, so the cast succeeds only if the tag led to an
    // `NpcData` object being created.
    const auto* npc = dynamic_cast<const NpcData*>(data[0].UnlockableBasicData.get());
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->UnlockableId, "npc_ann");
    EXPECT_EQ(npc->UnlockableCategory, Category::Npc);
    EXPECT_EQ(npc->NpcId, "ann");
    ASSERT_EQ(npc->Prices.size(), 1u);
    // Enumerations arrive as numbers here: 1 becomes `Diamonds`, just as 8 became `Npc` above.
    EXPECT_EQ(npc->Prices[0].Criteria, Currency::Diamonds);
    EXPECT_EQ(npc->Prices[0].Amount, 20);
    EXPECT_EQ(data[0].AssetAddress, "npcs/ann");

    // Untagged: the declared kind of the place.
    EXPECT_EQ(typeid(*data[1].UnlockableBasicData), typeid(BasicData));
    EXPECT_TRUE(data[1].UnlockableBasicData->AvailableByDefault);

    // In this entry three members come before `$type`, so the reader cannot fix the class from the
    // first member it meets. `ColorSelectionIds` precedes the tag and must still reach the derived
    // object.
    const auto* decoration = dynamic_cast<const DecorationData*>(data[2].UnlockableBasicData.get());
    ASSERT_NE(decoration, nullptr) << "a tag after other members still counts";
    EXPECT_EQ(decoration->DecorationCategory, Slot::Vase);
    EXPECT_EQ(decoration->ColorSelectionIds, std::vector<std::string>{"blue"});

    // `typeid` demands exactly `BasicData`; a `dynamic_cast` to the base would also accept a
    // derived object.
    EXPECT_EQ(typeid(*data[3].UnlockableBasicData), typeid(BasicData));
    // An explicit null gives an empty pointer, not a default `BasicData`.
    EXPECT_FALSE(data[4].UnlockableBasicData);
}

TEST(JsonPolymorphicTest, TagsOutsideTheClosedListAreErrors) {
    struct Case {
        std::string entry;
        std::string error;
    };
    // Tag values are compared exactly: a change of case or a lost space after the comma is already
    // an unknown type, although member names are matched without regard to case. A tag that is not
    // a string, null included, is an error too and does not fall back to the declared class. The
    // array case fails before a tag matters.
    const Case cases[] = {
        {R"({"$type":"Test.Catalogue.Ghost, Test"})",
         "unknown `$type` `Test.Catalogue.Ghost, Test` for `BasicData`"},
        {R"({"$type":"test.catalogue.npcdata, test"})",
         "unknown `$type` `test.catalogue.npcdata, test` for `BasicData`"},
        {R"({"$type":"Test.Catalogue.NpcData,Test"})",
         "unknown `$type` `Test.Catalogue.NpcData,Test` for `BasicData`"},
        {R"({"$type":"std::string"})", "unknown `$type` `std::string` for `BasicData`"},
        {R"({"$type":7})", "expected a string for `$type`, found the number 7"},
        {R"({"$type":null})", "expected a string for `$type`, found null"},
        {R"(["x"])", "expected an object, found an array"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Read<Catalogue>(R"({"Data":[{"UnlockableBasicData":)" + c.entry + "}]}").Error,
                  "Catalogue: Data[0].UnlockableBasicData: " + c.error)
            << c.entry;
    }
}

TEST(JsonPolymorphicTest, WritesTheRuntimeKindWithTheTagFirstWhenAsked) {
    CatalogueEntry entry;
    auto npc = std::make_shared<NpcData>();
    npc->UnlockableId = "npc_ann";
    npc->NpcId = "ann";
    // Stored through the base pointer, so the writer has to find the derived members from the
    // runtime type.
    entry.UnlockableBasicData = npc;
    entry.AssetAddress = "npcs/ann";
    const std::string members =
        R"("UnlockableId":"npc_ann","UnlockableCategory":0,"AvailableByDefault":false,)"
        R"("NpcId":"ann","NpcUnlockableCriteria":[])";
    // Default settings leave the tag out but still write `NpcId` and the criteria, which belong to
    // the derived class.
    EXPECT_EQ(Write(entry), R"({"UnlockableBasicData":{)" + members + R"(},"AssetAddress":"npcs/ann"})");
    EXPECT_EQ(Write(entry, {EnumFormat::Number, true}),
              R"({"UnlockableBasicData":)" + Tagged(NpcTypeName, members) + R"(,"AssetAddress":"npcs/ann"})");

    // The tag is needed for this round trip. Without it the object would be read as the declared
    // `BasicData`, as the untagged catalogue entry shows.
    const auto back = Read<CatalogueEntry>(Write(entry, {EnumFormat::Number, true}));
    ASSERT_TRUE(back.IsOk()) << back.Error;
    ASSERT_NE(dynamic_cast<const NpcData*>(back.Value->UnlockableBasicData.get()), nullptr);
}

TEST(JsonPolymorphicTest, EnvelopeCarriesTaggedPayloadsWithEnumerationNames) {
    auto request = std::make_shared<TranscriptionRequest>();
    request->AudioData = {1, 2, 3};
    request->Format = AudioFormat::Pcm;
    // The bytes are written as base64: 1, 2, 3 are the bits 000000 010000 001000 000011, that is
    // 0, 16, 8, 3, or `AQID`.
    EXPECT_EQ(Write(Envelope{request}, EnvelopeSettings),
              R"({"Payload":)" + Tagged(RequestTypeName, R"("AudioData":"AQID","Format":"Pcm")") + "}");

    const auto reply = Read<Envelope>(
        R"({"Payload":)" + Tagged(ResponseTypeName, R"("Transcription":"hello")") + "}", EnvelopeSettings);
    ASSERT_TRUE(reply.IsOk()) << reply.Error;
    const auto* response = dynamic_cast<const TranscriptionResponse*>(reply.Value->Payload.get());
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->Transcription, "hello");

    // Read with default settings, which shows that enumeration names are accepted without asking
    // for the name format. Member names and the enumeration name are in lower case here, while the
    // tag value keeps its exact spelling.
    const auto echoed =
        Read<Envelope>(R"({"payload":)" + Tagged(RequestTypeName, R"("audioData":"","format":"pcm")") + "}");
    ASSERT_TRUE(echoed.IsOk()) << echoed.Error;
    const auto* echoedRequest = dynamic_cast<const TranscriptionRequest*>(echoed.Value->Payload.get());
    ASSERT_NE(echoedRequest, nullptr);
    EXPECT_EQ(echoedRequest->Format, AudioFormat::Pcm);

    EXPECT_FALSE(Read<Envelope>(R"({"Payload":null})").Value->Payload);
    EXPECT_FALSE(Read<Envelope>(R"({})").Value->Payload);
    // Unlike `BasicData`, `IPayload` has no fallback for an untagged object, so a missing tag is
    // an error.
    EXPECT_EQ(Read<Envelope>(R"({"Payload":{"Transcription":"hello"}})").Error,
              "Envelope: Payload: missing `$type` for `IPayload`");
}

TEST(JsonPolymorphicTest, WritingAnUnlistedKindFails) {
    try {
        Write(Envelope{std::make_shared<StrayPayload>()}, EnvelopeSettings);
        // Reached only if `Write` returns normally; without it the test would pass when no
        // exception is thrown.
        FAIL() << "no error";
    } catch (const JsonError& error) {
        // The message names the C++ runtime type, since an unregistered class has no tag name to
        // show.
        EXPECT_STREQ(error.what(),
                     "Envelope: Payload: type `jsontest::StrayPayload` is not registered for `IPayload`");
    }
}
