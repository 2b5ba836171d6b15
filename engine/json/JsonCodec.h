/*
 * Picks at compile time how each C++ type maps to JSON. WriteValue and ReadValue are parallel
 * chains of type tests that call themselves for elements and members, with records and polymorphic
 * pointers going through the detail functions. Reading runs from text to a tree in ParseText and
 * from there into the value; writing builds a tree in ToJson, which Dump turns into text. An error
 * thrown deep inside carries no location: each level adds its member, index or key as the
 * exception passes, and the public functions add the root type's name. Record tables are
 * compile-time constants, so nothing has to be registered at run time.
 */
#pragma once

// The engine's JSON reader and writer over nlohmann::ordered_json.
//
// Writing: records as objects with their declared members in declaration order, null members as null,
// compact text, floats in their shortest round-trip form. Reading: a member name matches exactly or, failing
// that, without regard to case; undeclared members are ignored; a missing member keeps the value the
// record's constructor gave it; text after the JSON value is an error.
//
// Supported types: bool, integers (range-checked), float, double, std::string, enumerations (numbers, or
// names with EnumNames<E>), engine::DateTime (ISO 8601 text), std::optional<T>, std::vector<T>,
// std::vector<std::uint8_t> (base64 text), maps with string, enumeration or converter keys (std::map,
// std::unordered_map, OrderedMap), records (JsonRecord()), std::shared_ptr<T> (polymorphic with
// PolymorphicTypes<T>), Json passthrough, and any type with a JsonConverter<T> specialization.
//
// A JSON null read into a type that cannot hold it: std::string, containers and records become empty
// (default-constructed); bool, numbers, enumerations and DateTime fail.

#include "engine/json/EnumNames.h"
#include "engine/json/Json.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonRecord.h"
#include "engine/json/JsonSettings.h"
#include "engine/text/TypeName.h"
#include "engine/time/DateTime.h"

#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine::json {

// Converter for a type of one's own. Specialize with:
//   static void Write(Json& out, const T& value, const JsonSettings& settings);
//   static void Read(const Json& in, T& value, const JsonSettings& settings); // throw JsonError on bad input
// A converter also receives JSON null. A converter that writes a JSON string lets the type key a map.
template <class T> struct JsonConverter {};

// The primary JsonConverter is empty, so this holds only once a specialization offers both
// functions; one alone doesn't count. The specialization must be visible before the type is first
// converted.
template <class T>
concept HasJsonConverter = requires(Json& out, const Json& in, const T& source, T& target,
                                    const JsonSettings& s) {
    JsonConverter<T>::Write(out, source, s);
    JsonConverter<T>::Read(in, target, s);
};

// Also true for a class that merely inherits JsonRecord(); CheckedRecordTable turns that case into
// a compile error.
template <class T>
concept JsonRecordType = requires {
    T::JsonRecord();
};

// Concerns exactly the type held by the pointer: a table for a base class doesn't make its derived
// classes polymorphic bases.
template <class T>
concept PolymorphicJsonBase = requires {
    PolymorphicTypes<T>::Table;
};

// Declared early because the detail templates call these two, whose definitions further down call
// the detail templates in turn.
template <class T> void WriteValue(Json& out, const T& value, const JsonSettings& settings);
template <class T> void ReadValue(const Json& in, T& value, const JsonSettings& settings);

// Compact JSON text of a value tree; floating-point numbers in their shortest round-trip form (an integral
// value keeps ".0"). Throws JsonError for a non-finite number or a binary value.
std::string Dump(const Json& json);

std::string EncodeBase64(const std::vector<std::uint8_t>& bytes);
// Standard alphabet with "=" padding; nothing for malformed text.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

// ParseText sets the first verdict on the text alone; Read can still turn Ok into Error when the
// value doesn't fit the type.
enum class ReadStatus {
    Ok,    // Value holds the record
    Empty, // the text was empty or only whitespace
    Null,  // the text was the JSON literal null
    Error, // unparsable text or a value that does not fit the type; Error holds the message
};

// Value is set only with Ok, Error and Exception only with Error. For Empty and Null all three
// stay unset.
template <class T> struct ReadResult {
    ReadStatus Status = ReadStatus::Error;
    std::optional<T> Value;
    std::string Error;            // the JsonError's message when Status is Error
    // ReadOrThrow and ReadOptional rethrow this, so their callers get the JsonError with its full
    // path.
    std::exception_ptr Exception; // the JsonError itself when Status is Error (for Log::Exception)

    bool IsOk() const { return Status == ReadStatus::Ok; }
};

namespace detail {

// Depends on T so that a static_assert in a final branch fires only when that branch is
// instantiated, not when the template is defined.
template <class T> inline constexpr bool AlwaysFalse = false;

// These types count as integral for the standard traits, so they are tested before the integer
// branch. signed char and unsigned char are left out, which lets 8-bit integers pass as numbers.
template <class T>
inline constexpr bool IsCharacter =
    std::is_same_v<T, char> || std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t> ||
    std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>;

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// Matches vectors with any allocator, std::vector<bool> included.
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

// Recognizes maps by shape. A set has no mapped_type and doesn't match; Json is excluded by name
// so that it stays a passthrough.
template <class T>
concept MapLike = requires(T& map, const T& constMap) {
    typename T::key_type;
    typename T::mapped_type;
    constMap.begin();
    constMap.end();
    map.clear();
}
&&!std::is_same_v<T, Json>;

// [[noreturn]] lets functions such as ReadInteger end with this call and no return statement.
[[noreturn]] void ThrowMismatch(std::string_view expected, const Json& found);
[[noreturn]] void ThrowOutOfRange(const Json& found, std::string_view typeName);
std::size_t FindMember(const std::string_view* names, std::size_t count, std::string_view key);
double FloatToJsonNumber(float value);
float JsonNumberToFloat(double value);
void CheckFinite(double value);
ReadStatus ParseText(std::string_view text, Json& out, std::string& error);
const std::string& RequireString(const Json& in, std::string_view expected);

template <class T, class Tuple, std::size_t... I>
constexpr auto MemberNames(const Tuple& items, std::index_sequence<I...>) {
    return std::array<std::string_view, sizeof...(I)>{std::get<I>(items).Name...};
}

// Compares exactly: names differing only in case are allowed, and FindMember's exact pass tells
// them apart. `$type` is reserved for the tag of polymorphic objects.
template <class T, std::size_t N>
constexpr bool HasUniqueNames(const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i].empty() || names[i] == "$type") {
            return false;
        }
        for (std::size_t j = i + 1; j < N; ++j) {
            if (names[i] == names[j]) {
                return false;
            }
        }
    }
    return true;
}

// Evaluated as a constant, so a bad table stops the build instead of failing at run time.
template <class T> constexpr auto CheckedRecordTable() {
    using Table = decltype(T::JsonRecord());
    // A derived record without its own JsonRecord() would pick up its base's through name lookup,
    // and its own members would silently be left out.
    static_assert(std::is_same_v<typename Table::RecordType, T>,
                  "this record inherits JsonRecord() from its base: declare its own");
    constexpr auto table = T::JsonRecord();
    constexpr auto names =
        MemberNames<T>(table.Items, std::make_index_sequence<std::tuple_size_v<decltype(table.Items)>>{});
    static_assert(HasUniqueNames<T>(names), "member names must be unique, non-empty and not \"$type\"");
    return table;
}

// One table per type. The checks run when a record type is first used here, not when it is
// declared.
template <class T> inline constexpr auto RecordTableOf = CheckedRecordTable<T>();

template <class T>
inline constexpr std::size_t MemberCountOf = std::tuple_size_v<decltype(RecordTableOf<T>.Items)>;

// Has static storage, so its data() can be handed to FindMember, which is no template and takes a
// pointer and a count.
template <class T>
inline constexpr auto MemberNamesOf = MemberNames<T>(RecordTableOf<T>.Items,
                                                     std::make_index_sequence<MemberCountOf<T>>{});

// Members with a fixed value keep the false default, so IsRequired() is never asked of them.
template <class M> struct IsRequiredMember : std::false_type {};
template <class O, class M> struct IsRequiredMember<FieldMember<O, M>> : std::true_type {};

// Folds over all members with ||; the closing false is the answer for a record without members.
template <class T, std::size_t... I> constexpr bool AnyRequiredImpl(std::index_sequence<I...>) {
    constexpr auto& items = RecordTableOf<T>.Items;
    return ([&] {
        using Item = std::tuple_element_t<I, std::remove_cvref_t<decltype(items)>>;
        if constexpr (IsRequiredMember<Item>::value) {
            return std::get<I>(items).IsRequired();
        } else {
            return false;
        }
    }() || ... ||
            false);
}

// When false, ReadRecord compiles without any tracking of which members were seen.
template <class T>
inline constexpr bool HasRequiredMembers = AnyRequiredImpl<T>(std::make_index_sequence<MemberCountOf<T>>{});

// Goes by sign and size, not by the type's own name: long and long long both give "int64" where
// both have eight bytes.
template <class I> constexpr std::string_view IntegerName() {
    if constexpr (std::is_signed_v<I>) {
        switch (sizeof(I)) {
        case 1:
            return "int8";
        case 2:
            return "int16";
        case 4:
            return "int32";
        default:
            return "int64";
        }
    } else {
        switch (sizeof(I)) {
        case 1:
            return "uint8";
        case 2:
            return "uint16";
        case 4:
            return "uint32";
        default:
            return "uint64";
        }
    }
}

// Unsigned is tested first because is_number_integer holds for unsigned numbers as well.
// std::in_range compares correctly across signedness: 300 fails for uint8, and -1 takes the signed
// path and fails for uint32.
template <class I> I ReadInteger(const Json& in) {
    if (in.is_number_unsigned()) {
        const auto value = in.get<std::uint64_t>();
        if (!std::in_range<I>(value)) {
            ThrowOutOfRange(in, IntegerName<I>());
        }
        return static_cast<I>(value);
    }
    if (in.is_number_integer()) {
        const auto value = in.get<std::int64_t>();
        if (!std::in_range<I>(value)) {
            ThrowOutOfRange(in, IntegerName<I>());
        }
        return static_cast<I>(value);
    }
    // A number written with a point or exponent is refused even when it is whole: 3.0 gives "`3.0`
    // is not a valid int32".
    if (in.is_number_float()) {
        ThrowOutOfRange(in, IntegerName<I>());
    }
    ThrowMismatch("an integer", in);
}

// Map keys use the name whatever settings.Enums says, since an object key is text in either case.
// A value without a name becomes its number in decimal.
template <class E> std::string EnumKeyText(E value) {
    if constexpr (NamedEnum<E>) {
        if (auto name = EnumName(value)) {
            return std::string(*name);
        }
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// Inverse of EnumKeyText: a name first, then a decimal number. A number needn't belong to a
// declared enumerator.
template <class E> E EnumFromKeyText(const std::string& key) {
    if constexpr (NamedEnum<E>) {
        if (auto value = ParseEnumName<E>(key)) {
            return *value;
        }
    }
    using U = std::underlying_type_t<E>;
    U number{};
    const auto parsed = std::from_chars(key.data(), key.data() + key.size(), number);
    // The number must fill the whole key and fit the underlying type: "7x" stops before the end
    // and fails, as does "300" for an 8-bit one.
    if (parsed.ec == std::errc() && parsed.ptr == key.data() + key.size() && !key.empty()) {
        return static_cast<E>(number);
    }
    throw JsonError("`" + key + "` is not a name of the enumeration");
}

template <class K> std::string WriteKey(const K& key, const JsonSettings& settings) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        static_assert(NamedEnum<K>, "a map keyed by an enumeration needs EnumNames<E>");
        return EnumKeyText(key);
    } else {
        static_assert(HasJsonConverter<K>,
                      "map keys must be strings, enumerations or types with a JsonConverter");
        Json text;
        JsonConverter<K>::Write(text, key, settings);
        // The result is a copy; the referenced string dies with the local `text`.
        return RequireString(text, "a string for a map key");
    }
}

template <class K> K ReadKey(const std::string& key, const JsonSettings& settings) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        static_assert(NamedEnum<K>, "a map keyed by an enumeration needs EnumNames<E>");
        return EnumFromKeyText<K>(key);
    } else {
        static_assert(HasJsonConverter<K>,
                      "map keys must be strings, enumerations or types with a JsonConverter");
        // The key type must be default-constructible. Its converter gets the key as a JSON string,
        // the same form WriteKey demands of it.
        K value{};
        JsonConverter<K>::Read(Json(key), value, settings);
        return value;
    }
}

// A JsonError is caught first and extended in place, which keeps the path gathered so far. Any
// other standard exception becomes a JsonError here, so that the failing member is still named.
template <class T, class O, class M>
void WriteMember(Json::object_t& object, const FieldMember<O, M>& member, const T& record,
                 const JsonSettings& settings) {
    Json item;
    try {
        // O is the class that declares the member and may be a base of T, so the pointer is
        // applied to that part of the record.
        WriteValue(item, static_cast<const O&>(record).*member.Pointer, settings);
    } catch (JsonError& error) {
        error.PrependMember(member.Name);
        throw;
    } catch (const std::exception& error) {
        JsonError wrapped(error.what());
        wrapped.PrependMember(member.Name);
        throw wrapped;
    }
    // Judged on the JSON just written, so an empty optional, a null pointer and a converter that
    // wrote null all count as null.
    if (member.IsRequired() && settings.WriteChecksRequired && item.is_null()) {
        throw JsonError("required member `" + std::string(member.Name) + "` of `" +
                        std::string(RecordTableOf<T>.Name) + "` is null");
    }
    // Appends without looking for an equal key; CheckedRecordTable has already proved the names
    // distinct.
    object.emplace_back(std::string(member.Name), std::move(item));
}

// The value comes from the record's table, not from the record, and is written on each call.
template <class T, class V>
void WriteMember(Json::object_t& object, const FixedMember<V>& member, const T&, const JsonSettings&) {
    if constexpr (std::is_same_v<V, std::string_view>) {
        object.emplace_back(std::string(member.Name), Json(std::string(member.Value)));
    } else {
        object.emplace_back(std::string(member.Name), Json(member.Value));
    }
}

// The comma fold runs from left to right, which gives the members their declaration order.
template <class T>
void WriteRecordMembers(Json::object_t& object, const T& record, const JsonSettings& settings) {
    std::apply([&](const auto&... member) { (WriteMember(object, member, record, settings), ...); },
               RecordTableOf<T>.Items);
}

// Reads straight into the record's member, so a nested record keeps its present values for what
// the JSON leaves out. If this throws, members read earlier keep their new values.
template <class T, class O, class M>
void ReadMember(const FieldMember<O, M>& member, const Json& item, T& record, const JsonSettings& settings) {
    try {
        ReadValue(item, static_cast<O&>(record).*member.Pointer, settings);
    } catch (JsonError& error) {
        error.PrependMember(member.Name);
        throw;
    } catch (const std::exception& error) {
        JsonError wrapped(error.what());
        wrapped.PrependMember(member.Name);
        throw wrapped;
    }
}

// A fixed member is recognized but its JSON value is ignored, whatever it is.
template <class T, class V> void ReadMember(const FixedMember<V>&, const Json&, T&, const JsonSettings&) {}

// Turns a run-time index into a compile-time one. For index 2 the fold tries 0 and 1, reads member
// 2, yields true and stops there.
template <class T, std::size_t... I>
void ReadMemberAt(std::size_t index, const Json& item, T& record, const JsonSettings& settings,
                  std::index_sequence<I...>) {
    (void)((index == I ? (ReadMember(std::get<I>(RecordTableOf<T>.Items), item, record, settings), true)
                       : false) ||
           ...);
}

// Checks in declaration order, so of several unmet members the first declared one is reported.
template <class T, std::size_t... I>
void CheckRequired(const std::array<std::uint8_t, sizeof...(I)>& states, std::index_sequence<I...>) {
    constexpr auto& items = RecordTableOf<T>.Items;
    (
        [&] {
            using Item = std::tuple_element_t<I, std::remove_cvref_t<decltype(items)>>;
            if constexpr (IsRequiredMember<Item>::value) {
                if (std::get<I>(items).IsRequired() && states[I] != 2) {
                    throw JsonError("required member `" + std::string(std::get<I>(items).Name) + "` of `" +
                                    std::string(RecordTableOf<T>.Name) + "` is " +
                                    (states[I] == 0 ? "missing" : "null"));
                }
            }
        }(),
        ...);
}

// Loops over the members of the JSON, not over the declared ones. If "price" and "PRICE" both
// match one member, both are read in order and the later one stands, in its value as well as in
// its state.
template <class T> void ReadRecord(const Json& in, T& record, const JsonSettings& settings) {
    if (!in.is_object()) {
        ThrowMismatch("an object", in);
    }
    constexpr std::size_t count = MemberCountOf<T>;
    constexpr auto indices = std::make_index_sequence<count>{};
    [[maybe_unused]] std::array<std::uint8_t, count> states{}; // 0 missing, 1 null, 2 present
    for (const auto& [key, item] : in.get_ref<const Json::object_t&>()) {
        const std::size_t index = FindMember(MemberNamesOf<T>.data(), count, key);
        // Undeclared names end here, as `$type` does when ReadPolymorphic passes on the whole
        // object.
        if (index >= count) {
            continue;
        }
        // Runs before the state is recorded: a null read into a number fails right here as a
        // mismatch, while a type that accepts null is left for CheckRequired to report.
        ReadMemberAt(index, item, record, settings, indices);
        if constexpr (HasRequiredMembers<T>) {
            states[index] = item.is_null() ? 1 : 2;
        }
    }
    if constexpr (HasRequiredMembers<T>) {
        CheckRequired<T>(states, indices);
    }
}

// Looks for the entry whose type is exactly the object's dynamic type. An object of a class
// derived from a registered one is refused instead of being written as its parent with members
// missing.
template <class Base> void WritePolymorphic(Json& out, const Base& value, const JsonSettings& settings) {
    const auto& table = PolymorphicTypes<Base>::Table;
    bool written = false;
    std::apply(
        [&](const auto&... entry) {
            (
                [&] {
                    using D = typename std::remove_cvref_t<decltype(entry)>::Type;
                    // The fold visits each entry; once one has matched, the flag makes the rest
                    // return at once.
                    if (written || typeid(value) != typeid(D)) {
                        return;
                    }
                    out = Json::object();
                    auto& object = out.get_ref<Json::object_t&>();
                    if (settings.WriteTypeTags) {
                        // Added before the members, so the tag comes first in the object.
                        object.emplace_back("$type", Json(std::string(entry.TypeName)));
                    }
                    // The downcast is valid because the typeid comparison has just shown the
                    // object to be a D.
                    WriteRecordMembers(object, static_cast<const D&>(value), settings);
                    written = true;
                }(),
                ...);
        },
        table.Items);
    if (!written) {
        throw JsonError("type `" + DemangleTypeName(typeid(value)) + "` is not registered for `" +
                        std::string(table.Name) + "`");
    }
}

// `value` is replaced only after the new object has been read completely, so a failed read leaves
// the old pointer in place.
template <class Base>
void ReadPolymorphic(const Json& in, std::shared_ptr<Base>& value, const JsonSettings& settings) {
    const auto& table = PolymorphicTypes<Base>::Table;
    if (!in.is_object()) {
        ThrowMismatch("an object", in);
    }
    const auto& object = in.get_ref<const Json::object_t&>();
    // The tag needs its exact spelling; the lookup that ignores case applies to record members
    // only.
    const auto tag = object.find("$type");
    if (tag == object.end()) {
        // Without a tag the base itself is the only candidate, which works only if it can be
        // created and has a record table.
        if constexpr (!std::is_abstract_v<Base> && JsonRecordType<Base>) {
            auto created = std::make_shared<Base>();
            ReadRecord(in, *created, settings);
            value = std::move(created);
            return;
        } else {
            throw JsonError("missing `$type` for `" + std::string(table.Name) + "`");
        }
    }
    const std::string& typeName = RequireString(tag->second, "a string for `$type`");
    bool found = false;
    std::apply(
        [&](const auto&... entry) {
            (
                [&] {
                    using D = typename std::remove_cvref_t<decltype(entry)>::Type;
                    // Type names compare exactly, and the first matching entry wins.
                    if (found || entry.TypeName != typeName) {
                        return;
                    }
                    // Created as D, so the shared pointer destroys it as D even when held through
                    // Base.
                    auto created = std::make_shared<D>();
                    ReadRecord(in, *created, settings);
                    value = std::move(created);
                    found = true;
                }(),
                ...);
        },
        table.Items);
    if (!found) {
        throw JsonError("unknown `$type` `" + typeName + "` for `" + std::string(table.Name) + "`");
    }
}

// The array of a plain JSON array or of a {"$type": ..., "$values": [...]} wrapper.
const Json::array_t& ArrayOf(const Json& in);

} // namespace detail

// The name of a type in error messages.
template <class T> std::string TypeNameOf() {
    // Tests in much the same order as WriteValue, so a type is named after the way it is
    // converted. Optionals and pointers take the name of what they hold:
    // std::optional<std::vector<int>> gives "int32[]" where int has four bytes.
    if constexpr (HasJsonConverter<T>) {
        return DemangleTypeName(typeid(T));
    } else if constexpr (detail::IsOptional<T>::value) {
        return TypeNameOf<typename T::value_type>();
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        return TypeNameOf<typename T::element_type>();
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        // Tested before the general vector, which would name it "uint8[]".
        return "bytes";
    } else if constexpr (detail::IsVector<T>::value) {
        return TypeNameOf<typename T::value_type>() + "[]";
    } else if constexpr (detail::MapLike<T>) {
        return "map of " + TypeNameOf<typename T::mapped_type>();
    } else if constexpr (PolymorphicJsonBase<T>) {
        return std::string(PolymorphicTypes<T>::Table.Name);
    } else if constexpr (JsonRecordType<T>) {
        return std::string(detail::RecordTableOf<T>.Name);
    } else if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else if constexpr (std::is_enum_v<T>) {
        return DemangleTypeName(typeid(T));
    } else if constexpr (std::is_integral_v<T>) {
        return std::string(detail::IntegerName<T>());
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, double>) {
        return "double";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return "DateTime";
    } else {
        return "JSON";
    }
}

// The order of the branches is part of the rules. A converter comes first and so can override any
// built-in form; bool precedes the integers because it is an integral type; the byte vector
// precedes the general vector so that it becomes base64 and not a list of numbers.
template <class T> void WriteValue(Json& out, const T& value, const JsonSettings& settings) {
    if constexpr (HasJsonConverter<T>) {
        JsonConverter<T>::Write(out, value, settings);
    } else if constexpr (std::is_same_v<T, Json>) {
        out = value;
    } else if constexpr (std::is_same_v<T, bool>) {
        out = value;
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (NamedEnum<T>) {
            // A value without a name falls through to its number, even when names are asked for.
            if (settings.Enums == EnumFormat::Name) {
                if (auto name = EnumName(value)) {
                    out = std::string(*name);
                    return;
                }
            }
        }
        out = static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (detail::IsCharacter<T>) {
        static_assert(detail::AlwaysFalse<T>,
                      "character types have no JSON form: use std::string or an integer");
    } else if constexpr (std::is_integral_v<T>) {
        out = value;
    } else if constexpr (std::is_same_v<T, float>) {
        out = detail::FloatToJsonNumber(value);
    } else if constexpr (std::is_same_v<T, double>) {
        detail::CheckFinite(value);
        out = value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = value;
    } else if constexpr (std::is_same_v<T, DateTime>) {
        out = value.ToIso8601();
    } else if constexpr (detail::IsOptional<T>::value) {
        if (value) {
            WriteValue(out, *value, settings);
        } else {
            out = nullptr;
        }
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        using Element = typename T::element_type;
        // Must come before WritePolymorphic, which takes a reference to the object and asks for
        // its dynamic type.
        if (!value) {
            out = nullptr;
        } else if constexpr (PolymorphicJsonBase<Element>) {
            detail::WritePolymorphic(out, *value, settings);
        } else {
            // Writing through the static type would drop the members of derived classes, so the
            // missing table is a compile error.
            static_assert(!std::is_polymorphic_v<Element>,
                          "a polymorphic record held by shared_ptr needs PolymorphicTypes<T> (include it)");
            WriteValue(out, *value, settings);
        }
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        out = EncodeBase64(value);
    } else if constexpr (detail::IsVector<T>::value) {
        out = Json::array();
        auto& array = out.get_ref<Json::array_t&>();
        array.reserve(value.size());
        std::size_t index = 0;
        for (const auto& element : value) {
            Json item;
            try {
                // std::vector<bool> may yield a proxy instead of a bool; the cast restores the
                // element type so that the right branch is chosen.
                WriteValue(item, static_cast<const typename T::value_type&>(element), settings);
            } catch (JsonError& error) {
                // Counts from zero: a failure in the third element puts "[2]" in the path.
                error.PrependIndex(index);
                throw;
            }
            array.push_back(std::move(item));
            ++index;
        }
    } else if constexpr (detail::MapLike<T>) {
        out = Json::object();
        auto& object = out.get_ref<Json::object_t&>();
        for (const auto& [key, element] : value) {
            // Stands outside the try block because a key that fails to convert has no text to put
            // in the path.
            std::string text = detail::WriteKey(key, settings);
            Json item;
            try {
                WriteValue(item, element, settings);
            } catch (JsonError& error) {
                error.PrependKey(text);
                throw;
            }
            // emplace keeps the first entry if two keys turn into the same text. The order is the
            // map's own iteration order, which for std::unordered_map is unspecified.
            object.emplace(std::move(text), std::move(item));
        }
    } else if constexpr (JsonRecordType<T>) {
        out = Json::object();
        detail::WriteRecordMembers(out.get_ref<Json::object_t&>(), value, settings);
    } else {
        static_assert(detail::AlwaysFalse<T>,
                      "no JSON form for this type: declare JsonRecord() or specialize JsonConverter<T>");
    }
}

// Mirrors WriteValue but fills an existing value. Records are filled member by member, while
// vectors and maps are emptied first and so replaced, not merged.
template <class T> void ReadValue(const Json& in, T& value, const JsonSettings& settings) {
    if constexpr (HasJsonConverter<T>) {
        JsonConverter<T>::Read(in, value, settings);
    } else if constexpr (std::is_same_v<T, Json>) {
        value = in;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) {
            detail::ThrowMismatch("true or false", in);
        }
        value = in.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        if (in.is_string()) {
            if constexpr (NamedEnum<T>) {
                const auto& name = in.get_ref<const std::string&>();
                // Names are accepted whatever settings.Enums says, so text written in either
                // format can be read.
                if (auto parsed = ParseEnumName<T>(name)) {
                    value = *parsed;
                    return;
                }
                throw JsonError("`" + name + "` is not a name of " + TypeNameOf<T>());
            } else {
                detail::ThrowMismatch("a number (the enumeration has no names)", in);
            }
        }
        if (!in.is_number()) {
            detail::ThrowMismatch("an enumeration number or name", in);
        }
        // Only the range of the underlying type is checked, so a number without a declared
        // enumerator is accepted. 1.5 also gets this far and is refused by ReadInteger.
        value = static_cast<T>(detail::ReadInteger<std::underlying_type_t<T>>(in));
    } else if constexpr (detail::IsCharacter<T>) {
        static_assert(detail::AlwaysFalse<T>,
                      "character types have no JSON form: use std::string or an integer");
    } else if constexpr (std::is_integral_v<T>) {
        value = detail::ReadInteger<T>(in);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!in.is_number()) {
            detail::ThrowMismatch("a number", in);
        }
        // Integers are accepted as well; those beyond 2^53 may be rounded to the nearest double.
        const double number = in.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            value = detail::JsonNumberToFloat(number);
        } else {
            value = number;
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (in.is_null()) {
            value.clear();
            return;
        }
        value = detail::RequireString(in, "a string");
    } else if constexpr (std::is_same_v<T, DateTime>) {
        const std::string& text = detail::RequireString(in, "an ISO 8601 date-time string");
        auto parsed = DateTime::TryParseIso8601(text);
        if (!parsed) {
            throw JsonError("`" + text + "` is not an ISO 8601 date-time");
        }
        value = *parsed;
    } else if constexpr (detail::IsOptional<T>::value) {
        if (in.is_null()) {
            value.reset();
            return;
        }
        // A value already present is read in place, so a record in it keeps members the JSON
        // omits. An empty optional gets a default value to read into first.
        if (!value) {
            value.emplace();
        }
        ReadValue(in, *value, settings);
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        using Element = typename T::element_type;
        if (in.is_null()) {
            value.reset();
        } else if constexpr (PolymorphicJsonBase<Element>) {
            detail::ReadPolymorphic(in, value, settings);
        } else {
            static_assert(!std::is_polymorphic_v<Element>,
                          "a polymorphic record held by shared_ptr needs PolymorphicTypes<T> (include it)");
            // Reads into a new object, not into the one pointed to, so other owners of the old
            // object see no change.
            auto created = std::make_shared<Element>();
            ReadValue(in, *created, settings);
            value = std::move(created);
        }
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        if (in.is_null()) {
            value.clear();
            return;
        }
        auto bytes = DecodeBase64(detail::RequireString(in, "a base64 string"));
        if (!bytes) {
            throw JsonError("the text is not valid base64");
        }
        value = std::move(*bytes);
    } else if constexpr (detail::IsVector<T>::value) {
        // Happens before the input is examined, so the old elements are gone even when the read
        // fails.
        value.clear();
        if (in.is_null()) {
            return;
        }
        const auto& array = detail::ArrayOf(in);
        value.reserve(array.size());
        for (std::size_t index = 0; index < array.size(); ++index) {
            // A fresh element for each turn, so that members missing from one item don't inherit
            // values from the item before.
            typename T::value_type element{};
            try {
                ReadValue(array[index], element, settings);
            } catch (JsonError& error) {
                error.PrependIndex(index);
                throw;
            }
            value.push_back(std::move(element));
        }
    } else if constexpr (detail::MapLike<T>) {
        value.clear();
        if (in.is_null()) {
            return;
        }
        if (!in.is_object()) {
            detail::ThrowMismatch("an object", in);
        }
        for (const auto& [key, item] : in.get_ref<const Json::object_t&>()) {
            typename T::mapped_type element{};
            try {
                // Inside the try block, so that a key that can't be parsed is reported under its
                // own text.
                auto parsedKey = detail::ReadKey<typename T::key_type>(key, settings);
                ReadValue(item, element, settings);
                // Assignment lets the last entry win when two JSON keys parse to one key, as
                // "coins" and "Coins" do for an enumeration whose names are matched without regard
                // to case.
                value[std::move(parsedKey)] = std::move(element);
            } catch (JsonError& error) {
                error.PrependKey(key);
                throw;
            }
        }
    } else if constexpr (JsonRecordType<T>) {
        if (in.is_null()) {
            // Required members aren't checked here: null stands for a default record. If the
            // member holding it is itself required, the enclosing CheckRequired reports the null.
            value = T{};
            return;
        }
        detail::ReadRecord(in, value, settings);
    } else {
        static_assert(detail::AlwaysFalse<T>,
                      "no JSON form for this type: declare JsonRecord() or specialize JsonConverter<T>");
    }
}

// The value as a JSON tree. Throws JsonError (a required member that is null, a non-finite number, an
// unregistered polymorphic type).
template <class T> Json ToJson(const T& value, const JsonSettings& settings = {}) {
    Json out;
    try {
        WriteValue(out, value, settings);
    } catch (JsonError& error) {
        // Set only at the outermost level, so nested values appear in the path and not as roots of
        // their own.
        error.SetRootName(TypeNameOf<T>());
        throw;
    } catch (const std::exception& error) {
        JsonError wrapped(error.what());
        wrapped.SetRootName(TypeNameOf<T>());
        throw wrapped;
    }
    return out;
}

// Compact JSON text of the value. Throws JsonError as ToJson.
template <class T> std::string Write(const T& value, const JsonSettings& settings = {}) {
    Json tree = ToJson(value, settings);
    // ToJson has already named the root in its own errors. This covers what only Dump can find,
    // such as a non-finite number inside a Json passthrough value.
    try {
        return Dump(tree);
    } catch (JsonError& error) {
        error.SetRootName(TypeNameOf<T>());
        throw;
    }
}

// Reads a JSON tree into an existing value (members missing from the tree keep their values).
template <class T> void FromJson(const Json& json, T& value, const JsonSettings& settings = {}) {
    try {
        ReadValue(json, value, settings);
    } catch (JsonError& error) {
        error.SetRootName(TypeNameOf<T>());
        throw;
    } catch (const std::exception& error) {
        JsonError wrapped(error.what());
        wrapped.SetRootName(TypeNameOf<T>());
        throw wrapped;
    }
}

// Starts from a default value, so members missing from the tree have their constructor's values. A
// null tree follows ReadValue's rules for T and isn't singled out as it is in Read.
template <class T> T FromJson(const Json& json, const JsonSettings& settings = {}) {
    T value{};
    FromJson(json, value, settings);
    return value;
}

// Reads a text, telling an empty text, the text null and a failure apart. Never throws JsonError.
template <class T> ReadResult<T> Read(std::string_view text, const JsonSettings& settings = {}) {
    ReadResult<T> result;
    Json json;
    std::string parseError;
    result.Status = detail::ParseText(text, json, parseError);
    // The root name has to be set first, because Error copies the message at that moment and
    // Exception holds a copy of the error.
    auto fail = [&](JsonError& error) {
        error.SetRootName(TypeNameOf<T>());
        result.Status = ReadStatus::Error;
        result.Error = error.what();
        result.Exception = std::make_exception_ptr(error);
    };
    // A parse failure arrives as plain text; wrapping it gives callers the same form of result as
    // a conversion failure.
    if (result.Status == ReadStatus::Error) {
        JsonError error(std::move(parseError));
        fail(error);
        return result;
    }
    if (result.Status != ReadStatus::Ok) {
        return result;
    }
    try {
        // Filled apart and moved in at the end, so that Value stays empty when the read fails
        // halfway.
        T value{};
        ReadValue(json, value, settings);
        result.Value = std::move(value);
    } catch (JsonError& error) {
        fail(error);
    } catch (const std::exception& error) {
        JsonError wrapped(error.what());
        fail(wrapped);
    }
    return result;
}

// As Read, but throws JsonError for an empty text, for a failure, and for the text null unless T can hold
// null (std::optional, std::shared_ptr, Json), which then gives the empty value.
template <class T> T ReadOrThrow(std::string_view text, const JsonSettings& settings = {}) {
    ReadResult<T> result = Read<T>(text, settings);
    switch (result.Status) {
    case ReadStatus::Ok:
        return std::move(*result.Value);
    case ReadStatus::Null:
        // Only types with a null state of their own pass. ReadOrThrow<std::string>("null") throws,
        // although a null tree given to FromJson yields an empty string.
        if constexpr (detail::IsOptional<T>::value || detail::IsSharedPtr<T>::value ||
                      std::is_same_v<T, Json>) {
            return T{};
        } else {
            JsonError error("the text is null");
            error.SetRootName(TypeNameOf<T>());
            throw error;
        }
    case ReadStatus::Empty: {
        JsonError error("the text is empty");
        error.SetRootName(TypeNameOf<T>());
        throw error;
    }
    case ReadStatus::Error:
        break;
    }
    // Reached only with ReadStatus::Error, where Read has always stored an exception.
    std::rethrow_exception(result.Exception);
}

// Nothing for an empty text or the text null; the value when it reads; throws JsonError otherwise.
template <class T> std::optional<T> ReadOptional(std::string_view text, const JsonSettings& settings = {}) {
    ReadResult<T> result = Read<T>(text, settings);
    switch (result.Status) {
    case ReadStatus::Ok:
        // Moves the optional as a whole; with Ok it is sure to hold a value.
        return std::move(result.Value);
    case ReadStatus::Empty:
    case ReadStatus::Null:
        return std::nullopt;
    case ReadStatus::Error:
        break;
    }
    std::rethrow_exception(result.Exception);
}

} // namespace engine::json
