#pragma once

#include "engine/json/JsonCodec.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The id of a catalogue item: one string, kept exactly as given. An id may hold no value at all (the
// default id, or one made from a missing string); such an id equals None and hashes like it, but equals no
// plain text, not even the empty one.
class UnlockableId {
public:
    // The id whose value is the empty string.
    static const UnlockableId None;

    UnlockableId() = default;
    UnlockableId(std::optional<std::string> value) : _value(std::move(value)) {}
    UnlockableId(std::string value) : _value(std::move(value)) {}
    UnlockableId(std::string_view value) : _value(std::string(value)) {}
    // A null pointer is a missing value.
    UnlockableId(const char* value) : _value(value ? std::optional<std::string>(value) : std::nullopt) {}

    static UnlockableId FromString(std::optional<std::string> value) {
        return UnlockableId(std::move(value));
    }

    const std::optional<std::string>& Value() const { return _value; }
    bool HasValue() const { return _value.has_value(); }
    // The held value; a missing value gives the empty text.
    std::string ToString() const { return _value.value_or(std::string()); }
    operator std::string() const { return ToString(); }

    // A present, non-empty value.
    bool IsValid() const { return _value.has_value() && !_value->empty(); }

    // Ordinal comparison; a missing value counts as the empty string.
    bool Equals(const UnlockableId& other) const { return View() == other.View(); }
    // Ordinal comparison of the held value with the text; a missing value equals no text.
    bool Equals(std::string_view text) const { return _value.has_value() && *_value == text; }
    bool Equals(const std::string& text) const { return Equals(std::string_view(text)); }
    bool Equals(const char* text) const { return text && Equals(std::string_view(text)); }

    friend bool operator==(const UnlockableId& a, const UnlockableId& b) { return a.Equals(b); }

    std::size_t Hash() const { return std::hash<std::string_view>{}(View()); }

private:
    std::string_view View() const { return _value ? std::string_view(*_value) : std::string_view(); }

    std::optional<std::string> _value;
};

inline const UnlockableId UnlockableId::None{std::string()};

inline std::string ToText(const UnlockableId& id) {
    return id.ToString();
}

} // namespace game

template <> struct std::hash<game::UnlockableId> {
    std::size_t operator()(const game::UnlockableId& id) const noexcept { return id.Hash(); }
};

// A plain JSON string; null is an id without a value.
template <> struct engine::json::JsonConverter<game::UnlockableId> {
    static void Write(Json& out, const game::UnlockableId& value, const JsonSettings&) {
        if (value.HasValue()) {
            out = *value.Value();
        } else {
            out = nullptr;
        }
    }
    static void Read(const Json& in, game::UnlockableId& value, const JsonSettings&) {
        if (in.is_null()) {
            value = game::UnlockableId();
            return;
        }
        if (!in.is_string()) {
            detail::ThrowMismatch("a string for an unlockable id", in);
        }
        value = game::UnlockableId(in.get<std::string>());
    }
};
