#pragma once

namespace engine::json {

enum class EnumFormat {
    Number, // enumerations written as their integer value
    Name,   // enumerations written as their enumerator's name (a value without a name as its number)
};

// Codec settings. Reading always accepts enumerations as numbers or names, and honours "$type" tags at
// polymorphic places, whatever the settings.
struct JsonSettings {
    EnumFormat Enums = EnumFormat::Number;
    // Write "$type" as the first member of every value at a polymorphic place (std::shared_ptr<Base>
    // with registered PolymorphicTypes<Base>).
    bool WriteTypeTags = false;
    // Writing fails on a required member that is null. Off: the member is written as null (a record kept
    // for another party, whose rules are not the record's own).
    bool WriteChecksRequired = true;
};

} // namespace engine::json
