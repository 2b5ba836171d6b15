#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A persistent key-value store of small settings. Each key holds one int, float or string; reading a key
// with another type than the one stored (or a missing key) gives the default. Sets take effect at once
// for every reader; Save() makes all changes so far durable. Values may be secrets: implementations never
// log them. Used from the frame-loop thread.
class IPreferences {
public:
    virtual ~IPreferences() = default;

    virtual bool HasKey(std::string_view key) const = 0;

    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;

    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    virtual void Save() = 0;
};

} // namespace engine
