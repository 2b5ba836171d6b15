#pragma once

#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace engine::json {

// Member tables. A record declares its JSON members in one constexpr static function, in output order:
//
//   struct Variable {
//       std::optional<std::string> Name;
//       std::optional<std::string> Value;
//       static constexpr auto JsonRecord() {
//           return engine::json::Record<Variable>("Variable",
//               engine::json::Member("name", &Variable::Name, engine::json::Required),
//               engine::json::Member("value", &Variable::Value));
//       }
//   };
//
// A derived record lists its base's table first (or wherever its members belong):
//   engine::json::Record<NpcBasicData>("NpcBasicData", UnlockableBasicData::JsonRecord(),
//                                      engine::json::Member("NpcId", &NpcBasicData::NpcId), ...)
// Every record must declare its own JsonRecord(); an inherited one is rejected at compile time.

enum class MemberFlags : unsigned {
    None = 0,
    // Reading fails when the member is missing or null; writing fails when it is null.
    Required = 1,
};

inline constexpr MemberFlags Required = MemberFlags::Required;

// A data member of the record (or of one of its bases).
template <class Owner, class M> struct FieldMember {
    std::string_view Name;
    M Owner::*Pointer;
    MemberFlags Flags;

    constexpr bool IsRequired() const { return Flags == MemberFlags::Required; }
};

// A member written from a constant and never taken from the text (an incoming value is ignored).
template <class V> struct FixedMember {
    std::string_view Name;
    V Value;
};

template <class Owner, class M>
constexpr FieldMember<Owner, M> Member(std::string_view name, M Owner::*pointer,
                                       MemberFlags flags = MemberFlags::None) {
    static_assert(!std::is_function_v<M>, "a JSON member must be a data member, not a member function");
    return FieldMember<Owner, M>{name, pointer, flags};
}

constexpr FixedMember<std::string_view> Fixed(std::string_view name, std::string_view value) {
    return FixedMember<std::string_view>{name, value};
}

template <class V>
requires(std::is_arithmetic_v<V>) constexpr FixedMember<V> Fixed(std::string_view name, V value) {
    return FixedMember<V>{name, value};
}

template <class T, class Members> struct RecordTable {
    using RecordType = T;
    std::string_view Name; // the record's name in error messages
    Members Items;         // std::tuple of FieldMember / FixedMember, in output order
};

namespace detail {

template <class A> struct IsRecordTableImpl : std::false_type {};
template <class T, class M> struct IsRecordTableImpl<RecordTable<T, M>> : std::true_type {};

template <class A> struct IsMemberImpl : std::false_type {};
template <class O, class M> struct IsMemberImpl<FieldMember<O, M>> : std::true_type {};
template <class V> struct IsMemberImpl<FixedMember<V>> : std::true_type {};

template <class T, class A> constexpr auto AsMemberTuple(const A& arg) {
    if constexpr (IsRecordTableImpl<A>::value) {
        static_assert(std::is_base_of_v<typename A::RecordType, T>,
                      "a member table spliced into a record must be the table of one of its bases");
        return arg.Items;
    } else {
        static_assert(IsMemberImpl<A>::value,
                      "expected engine::json::Member, Fixed or a base's JsonRecord()");
        return std::tuple<A>(arg);
    }
}

template <class T, class O, class M> constexpr void CheckOwner(const FieldMember<O, M>*) {
    static_assert(std::is_same_v<O, T> || std::is_base_of_v<O, T>,
                  "a member pointer must belong to the record or to one of its bases");
}
template <class T, class V> constexpr void CheckOwner(const FixedMember<V>*) {}

template <class T, class Tuple, std::size_t... I> constexpr void CheckOwners(std::index_sequence<I...>) {
    (CheckOwner<T>(static_cast<const std::tuple_element_t<I, Tuple>*>(nullptr)), ...);
}

} // namespace detail

template <class T, class... Args> constexpr auto Record(std::string_view name, const Args&... args) {
    auto items = std::tuple_cat(detail::AsMemberTuple<T>(args)...);
    using Tuple = decltype(items);
    detail::CheckOwners<T, Tuple>(std::make_index_sequence<std::tuple_size_v<Tuple>>{});
    return RecordTable<T, Tuple>{name, items};
}

// Polymorphic places. A std::shared_ptr<Base> is read by its "$type" tag against a closed list:
//
//   template <> struct engine::json::PolymorphicTypes<game::UnlockableBasicData> {
//       static constexpr auto Table =
//       engine::json::Subtypes<game::UnlockableBasicData>("UnlockableBasicData",
//           engine::json::Subtype<game::UnlockableBasicData>("Orvells...UnlockableBasicData, Orvells"),
//           engine::json::Subtype<game::NpcBasicData>("Orvells...NpcBasicData, Orvells"));
//   };
//
// An unknown tag is an error; an object without a tag is read as Base itself (an error when Base is
// abstract). Every subtype must be a record; Base must be polymorphic. The specialization must be visible
// wherever the shared_ptr is read or written (a polymorphic Base without one is rejected).
template <class Base> struct PolymorphicTypes;

template <class D> struct SubtypeEntry {
    using Type = D;
    std::string_view TypeName;
};

template <class D> constexpr SubtypeEntry<D> Subtype(std::string_view typeName) {
    return SubtypeEntry<D>{typeName};
}

template <class Base, class Entries> struct SubtypeTable {
    using BaseType = Base;
    std::string_view Name; // the base's name in error messages
    Entries Items;         // std::tuple of SubtypeEntry
};

template <class Base, class... D>
constexpr SubtypeTable<Base, std::tuple<SubtypeEntry<D>...>> Subtypes(std::string_view name,
                                                                      SubtypeEntry<D>... entries) {
    static_assert(std::is_polymorphic_v<Base>, "a polymorphic base needs a virtual destructor");
    static_assert((std::is_base_of_v<Base, D> && ...), "every subtype must derive from the base");
    static_assert((!std::is_abstract_v<D> && ...), "a subtype must be a concrete type");
    return SubtypeTable<Base, std::tuple<SubtypeEntry<D>...>>{name,
                                                              std::tuple<SubtypeEntry<D>...>(entries...)};
}

} // namespace engine::json
