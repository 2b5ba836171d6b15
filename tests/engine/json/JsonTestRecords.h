/*
 * Declares plain structs whose static JsonRecord() functions tie each JSON name to a C++ member
 * and its flags. The codec's Record, Member and Fixed build those descriptions; the
 * specialisations after the namespace add what a struct can't say about itself: enumerator names,
 * a custom converter, and the tables that link type names to subtypes. They stand outside jsontest
 * because they specialise engine::json templates, and they follow the types they mention. Records
 * nest through maps, vectors and shared pointers, so handling an outer record such as PlayerData
 * also uses the inner descriptions.
 */
#pragma once

// Small records shaped like the game's wire records, for the codec's tests, fuzz target and benchmark.

#include "engine/json/JsonCodec.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace jsontest {

namespace json = engine::json;

// The AI character service's shape: camel-case names, fixed "type", required members, nulls written.
struct ChatMessage {
    std::optional<std::string> Role;
    std::optional<std::string> Content;

    // The description pairs a JSON name with a pointer to member. Renaming the C++ field therefore
    // leaves the JSON text alone, while changing the string here changes the wire format.
    static constexpr auto JsonRecord() {
        return json::Record<ChatMessage>("ChatMessage",
                                         json::Member("role", &ChatMessage::Role, json::Required),
                                         json::Member("content", &ChatMessage::Content));
    }
};

struct ChatVariable {
    std::optional<std::string> Name;
    std::optional<std::string> Type;
    std::optional<std::string> Value;
    std::optional<std::string> DefaultValue;

    // All four fields are std::optional, yet only name and type carry Required: the flag, not the
    // C++ type, marks a member as required.
    static constexpr auto JsonRecord() {
        return json::Record<ChatVariable>("ChatVariable",
                                          json::Member("name", &ChatVariable::Name, json::Required),
                                          json::Member("type", &ChatVariable::Type, json::Required),
                                          json::Member("value", &ChatVariable::Value),
                                          json::Member("defaultValue", &ChatVariable::DefaultValue));
    }
};

using VariableMap = json::OrderedMap<std::string, ChatVariable>;

struct ChatRequest {
    std::optional<std::string> ConversationId;
    std::optional<std::string> UserId;
    std::optional<std::string> Message;
    // An OrderedMap keeps the order in which entries were read, so {"b":1,"a":2} is written back
    // with b first, where a std::map would sort a to the front.
    std::optional<VariableMap> Variables;

    // The "type" entry is Fixed and has no field behind it. Its value lives in the description
    // alone, so code that fills a ChatRequest can't set it.
    static constexpr auto JsonRecord() {
        return json::Record<ChatRequest>("ChatRequest", json::Fixed("type", "chat_request"),
                                         json::Member("conversationId", &ChatRequest::ConversationId),
                                         json::Member("userId", &ChatRequest::UserId, json::Required),
                                         json::Member("message", &ChatRequest::Message),
                                         json::Member("variables", &ChatRequest::Variables));
    }
};

// Holds another record and a map of records. Unlike in ChatRequest, conversationId and variables
// are marked Required here.
struct ChatResponse {
    std::optional<std::string> ConversationId;
    std::optional<ChatMessage> Message;
    std::optional<VariableMap> Variables;

    static constexpr auto JsonRecord() {
        return json::Record<ChatResponse>(
            "ChatResponse", json::Fixed("type", "chat_response"),
            json::Member("conversationId", &ChatResponse::ConversationId, json::Required),
            json::Member("message", &ChatResponse::Message, json::Required),
            json::Member("variables", &ChatResponse::Variables, json::Required));
    }
};

// The member names use snake case, unlike the chat records, and the initialisers give a
// default-constructed object usable values for the Required members.
struct TurnDetection {
    std::string Type = "server_vad";
    double Threshold = 0.5;
    std::int32_t PrefixPaddingMs = 500;
    std::int32_t SilenceDurationMs = 100;
    std::optional<double> Temperature;
    // Elements are float, not double, and are written with the shortest text that reads back as
    // the same float: 0.1f becomes 0.1 rather than the longer digits of its double value.
    std::vector<float> Samples;

    static constexpr auto JsonRecord() {
        return json::Record<TurnDetection>(
            "TurnDetection", json::Member("type", &TurnDetection::Type, json::Required),
            json::Member("threshold", &TurnDetection::Threshold, json::Required),
            json::Member("prefix_padding_ms", &TurnDetection::PrefixPaddingMs, json::Required),
            json::Member("silence_duration_ms", &TurnDetection::SilenceDurationMs, json::Required),
            json::Member("temperature", &TurnDetection::Temperature),
            json::Member("samples", &TurnDetection::Samples));
    }
};

// The backend's shape: declared member names, enumerations as numbers, maps keyed by enumerator names.
enum class Currency { Coins = 0, Diamonds = 1 };
// The underlying type limits the numbers a read accepts: 256 is refused as not a valid uint8.
// Currency is int-sized, so a number such as 7 is kept there even without an enumerator for it.
enum class Slot : std::uint8_t { Chair = 0, Vase = 1, Carpet = 2 };

// A wrapper around one string that travels as a plain JSON string (null when it holds no value).
struct ItemId {
    // No value and an empty string are different states: null reads as the first, "" as the
    // second, and each is written back as it came.
    std::optional<std::string> Value;

    friend bool operator==(const ItemId&, const ItemId&) = default;
    // std::map needs this order for ItemId keys. A missing value sorts like an empty string, so it
    // comes before all non-empty ids.
    friend bool operator<(const ItemId& a, const ItemId& b) {
        return a.Value.value_or("") < b.Value.value_or("");
    }
};

struct Happiness {
    // When the JSON doesn't mention this member, the default DateTime remains, and it is written
    // as 0001-01-01T00:00:00 without a Z.
    engine::DateTime LastDecrementedUTC;
    engine::DateTime LastCompletedChecklistUTC;
    int HappinessLevel = 50;

    static constexpr auto JsonRecord() {
        return json::Record<Happiness>(
            "Happiness", json::Member("LastDecrementedUTC", &Happiness::LastDecrementedUTC),
            json::Member("LastCompletedChecklistUTC", &Happiness::LastCompletedChecklistUTC),
            json::Member("HappinessLevel", &Happiness::HappinessLevel));
    }
};

// Gathers many kinds of value in one record: integers of several widths, a float, an enumeration,
// maps keyed by enumeration or string, nullable holders, converter elements and raw JSON.
struct PlayerData {
    std::optional<std::string> UserName;
    bool IsOnboardingComplete = false;
    // A plain integer has no state for null, so {"Experience":null} is an error, whereas the
    // optional UserName can hold the absence of a value.
    std::int64_t Experience = 0;
    std::uint32_t Visits = 0;
    float Volume = 1.0f;
    Currency Preferred = Currency::Coins;
    // Keys are written as enumerator names, with the number as text when there is no name: the
    // keys 0, 1 and 9 become "Coins", "Diamonds" and "9".
    std::map<Currency, int> Balances;
    std::map<Slot, ItemId> Decorations;
    std::map<std::string, Happiness> NpcSpecificData;
    std::shared_ptr<Happiness> HappinessData;
    std::vector<ItemId> Owned;
    std::optional<engine::DateTime> NextClaimDateTimeUtc;
    // Holds a parsed JSON tree without a declared shape, so member order and nested values come
    // back as they were read.
    json::Json Extra;

    // Members are written in the order listed. The enumeration-keyed map test looks for Balances
    // directly followed by Decorations, so moving either one would break it.
    static constexpr auto JsonRecord() {
        return json::Record<PlayerData>(
            "PlayerData", json::Member("UserName", &PlayerData::UserName),
            json::Member("IsOnboardingComplete", &PlayerData::IsOnboardingComplete),
            json::Member("Experience", &PlayerData::Experience), json::Member("Visits", &PlayerData::Visits),
            json::Member("Volume", &PlayerData::Volume), json::Member("Preferred", &PlayerData::Preferred),
            json::Member("Balances", &PlayerData::Balances),
            json::Member("Decorations", &PlayerData::Decorations),
            json::Member("NpcSpecificData", &PlayerData::NpcSpecificData),
            json::Member("HappinessData", &PlayerData::HappinessData),
            json::Member("Owned", &PlayerData::Owned),
            json::Member("NextClaimDateTimeUtc", &PlayerData::NextClaimDateTimeUtc),
            json::Member("Extra", &PlayerData::Extra));
    }
};

// The catalogue's shape: "$type"-tagged subtypes under a concrete base, "$values"-wrapped arrays.
enum class Category { None = 0, Hat = 1, Decoration = 5, Npc = 8 };

struct BasicData {
    // Makes the type polymorphic, so the real subtype behind a shared_ptr<BasicData> can be told
    // at run time and is destroyed correctly through the base.
    virtual ~BasicData() = default;
    std::string UnlockableId;
    // Category has no EnumNames specialisation below, so the codec has only its number to work
    // with.
    Category UnlockableCategory = Category::None;
    bool AvailableByDefault = false;

    static constexpr auto JsonRecord() {
        return json::Record<BasicData>("BasicData", json::Member("UnlockableId", &BasicData::UnlockableId),
                                       json::Member("UnlockableCategory", &BasicData::UnlockableCategory),
                                       json::Member("AvailableByDefault", &BasicData::AvailableByDefault));
    }
};

struct Price {
    Currency Criteria = Currency::Coins;
    std::int32_t Amount = 0;

    static constexpr auto JsonRecord() {
        return json::Record<Price>("Price", json::Member("Criteria", &Price::Criteria),
                                   json::Member("Amount", &Price::Amount));
    }
};

struct NpcData : BasicData {
    std::string NpcId;
    // The JSON name is NpcUnlockableCriteria, not Prices; the description is the only link between
    // the two.
    std::vector<Price> Prices;

    // Passing BasicData::JsonRecord() as the base keeps the inherited members described in one
    // place. A member added to BasicData's description reaches this record without a change here.
    static constexpr auto JsonRecord() {
        return json::Record<NpcData>("NpcData", BasicData::JsonRecord(),
                                     json::Member("NpcId", &NpcData::NpcId),
                                     json::Member("NpcUnlockableCriteria", &NpcData::Prices));
    }
};

struct DecorationData : BasicData {
    Slot DecorationCategory = Slot::Chair;
    std::vector<std::string> ColorSelectionIds;

    // Builds on the base description in the same way as NpcData, then adds its own two members.
    static constexpr auto JsonRecord() {
        return json::Record<DecorationData>(
            "DecorationData", BasicData::JsonRecord(),
            json::Member("DecorationCategory", &DecorationData::DecorationCategory),
            json::Member("ColorSelectionIds", &DecorationData::ColorSelectionIds));
    }
};

struct CatalogueEntry {
    // The static type is the base, so PolymorphicTypes<BasicData> supplies the names and
    // descriptions of the types this pointer may hold.
    std::shared_ptr<BasicData> UnlockableBasicData;
    std::string AssetAddress;

    static constexpr auto JsonRecord() {
        return json::Record<CatalogueEntry>(
            "CatalogueEntry", json::Member("UnlockableBasicData", &CatalogueEntry::UnlockableBasicData),
            json::Member("AssetAddress", &CatalogueEntry::AssetAddress));
    }
};

struct Catalogue {
    std::vector<CatalogueEntry> Data;

    static constexpr auto JsonRecord() {
        return json::Record<Catalogue>("Catalogue", json::Member("Data", &Catalogue::Data));
    }
};

// The transcription envelope's shape: an abstract payload base, tags written, enumerations by name.
struct IPayload {
    // The pure virtual destructor makes the type abstract without asking subtypes to implement
    // anything.
    virtual ~IPayload() = 0;
};
// A pure virtual destructor still needs a body, since destroying a subtype calls it. It is inline
// because the header may be included by several source files.
inline IPayload::~IPayload() = default;

enum class AudioFormat { Wav = 0, Pcm = 1 };

struct TranscriptionRequest : IPayload {
    // A byte vector travels as one base64 string instead of an array of numbers: the bytes 1, 2, 3
    // become "AQID".
    std::vector<std::uint8_t> AudioData;
    AudioFormat Format = AudioFormat::Wav;

    static constexpr auto JsonRecord() {
        return json::Record<TranscriptionRequest>("TranscriptionRequest",
                                                  json::Member("AudioData", &TranscriptionRequest::AudioData),
                                                  json::Member("Format", &TranscriptionRequest::Format));
    }
};

struct TranscriptionResponse : IPayload {
    std::string Transcription;

    static constexpr auto JsonRecord() {
        return json::Record<TranscriptionResponse>(
            "TranscriptionResponse", json::Member("Transcription", &TranscriptionResponse::Transcription));
    }
};

// A payload type that is not on the closed list.
struct StrayPayload : IPayload {
    // It has a valid description and the right base, so the compiler accepts it in an Envelope.
    // Only its absence from PolymorphicTypes<IPayload> sets it apart.
    static constexpr auto JsonRecord() { return json::Record<StrayPayload>("StrayPayload"); }
};

struct Envelope {
    std::shared_ptr<IPayload> Payload;

    static constexpr auto JsonRecord() {
        return json::Record<Envelope>("Envelope", json::Member("Payload", &Envelope::Payload));
    }
};

// These names follow the .NET form of a qualified type, a comma and an assembly. As constants,
// they let the tables below and the tests share one spelling.
inline constexpr std::string_view NpcTypeName = "Test.Catalogue.NpcData, Test";
inline constexpr std::string_view RequestTypeName = "Test.Envelope.TranscriptionRequest, Test.Shared";
inline constexpr std::string_view ResponseTypeName = "Test.Envelope.TranscriptionResponse, Test.Shared";

} // namespace jsontest

// The names serve both for values written by name and for map keys. Reading ignores letter case,
// so "diamonds" also gives Diamonds. An enumerator without an entry here is written as its number.
template <> struct engine::json::EnumNames<jsontest::Currency> {
    static constexpr auto Values = std::to_array<EnumEntry<jsontest::Currency>>(
        {{jsontest::Currency::Coins, "Coins"}, {jsontest::Currency::Diamonds, "Diamonds"}});
};

template <> struct engine::json::EnumNames<jsontest::Slot> {
    static constexpr auto Values =
        std::to_array<EnumEntry<jsontest::Slot>>({{jsontest::Slot::Chair, "Chair"},
                                                  {jsontest::Slot::Vase, "Vase"},
                                                  {jsontest::Slot::Carpet, "Carpet"}});
};

template <> struct engine::json::EnumNames<jsontest::AudioFormat> {
    static constexpr auto Values = std::to_array<EnumEntry<jsontest::AudioFormat>>(
        {{jsontest::AudioFormat::Wav, "Wav"}, {jsontest::AudioFormat::Pcm, "Pcm"}});
};

// ItemId has no JsonRecord; this converter takes that role and decides the whole JSON form itself.
template <> struct engine::json::JsonConverter<jsontest::ItemId> {
    static void Write(Json& out, const jsontest::ItemId& value, const JsonSettings&) {
        if (value.Value) {
            out = *value.Value;
        } else {
            // Null is fine for a value or an array element, but not for a map key: writing a map
            // with such an ItemId as a key fails with an error.
            out = nullptr;
        }
    }
    // Null clears whatever the target held before, and a string replaces it. Anything else throws,
    // so a number or an object isn't turned into an id.
    static void Read(const Json& in, jsontest::ItemId& value, const JsonSettings&) {
        if (in.is_null()) {
            value.Value.reset();
        } else if (in.is_string()) {
            value.Value = in.get<std::string>();
        } else {
            throw JsonError("expected an item id string");
        }
    }
};

// The base is listed beside its subtypes because it is concrete and can be the actual object. A
// new subtype needs an entry here before it can travel through a BasicData pointer.
template <> struct engine::json::PolymorphicTypes<jsontest::BasicData> {
    static constexpr auto Table = Subtypes<jsontest::BasicData>(
        "BasicData", Subtype<jsontest::BasicData>("Test.Catalogue.BasicData, Test"),
        Subtype<jsontest::NpcData>(jsontest::NpcTypeName),
        Subtype<jsontest::DecorationData>("Test.Catalogue.DecorationData, Test"));
};

// IPayload itself has no entry, as no object can be exactly that type.
template <> struct engine::json::PolymorphicTypes<jsontest::IPayload> {
    static constexpr auto Table = Subtypes<jsontest::IPayload>(
        "IPayload", Subtype<jsontest::TranscriptionRequest>(jsontest::RequestTypeName),
        Subtype<jsontest::TranscriptionResponse>(jsontest::ResponseTypeName));
};
