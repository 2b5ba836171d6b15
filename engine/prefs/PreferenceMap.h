/*
 * Maps each key to one typed value, where a lookup succeeds only if the stored type matches.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PreferenceValue = std::variant<std::int32_t, float, std::string>;

// The in-memory values behind both preference stores.
class PreferenceMap {
public:
    bool Has(std::string_view key) const { return _values.find(key) != _values.end(); }

    // The default has its own type D, so a string_view can be passed and becomes a std::string
    // only when it is returned.
    template <class T, class D> T Get(std::string_view key, const D& defaultValue) const {
        const auto it = _values.find(key);
        if (it == _values.end()) {
            return T(defaultValue);
        }
        const T* value = std::get_if<T>(&it->second);
        return value ? *value : T(defaultValue);
    }

    // Replaces the type along with the value: an int overwritten by a string is gone.
    void Set(std::string_view key, PreferenceValue value) {
        _values.insert_or_assign(std::string(key), std::move(value));
    }
    // The result tells whether the key existed; SqlitePreferences records a deletion only then.
    bool Erase(std::string_view key) {
        const auto it = _values.find(key);
        if (it == _values.end()) {
            return false;
        }
        _values.erase(it);
        return true;
    }
    void Clear() { _values.clear(); }

    // The pointer is valid until its entry is erased.
    const PreferenceValue* Find(std::string_view key) const {
        const auto it = _values.find(key);
        return it == _values.end() ? nullptr : &it->second;
    }

private:
    // std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, PreferenceValue, std::less<>> _values;
};

} // namespace engine
