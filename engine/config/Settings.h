#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Service addresses, ids and switches. Read from a JSON object of name -> value (content/settings.json);
// every name can be overridden by the environment variable LUMAKIN_<NAME IN UPPER SNAKE CASE>
// (for example "BackendBaseUrl" -> LUMAKIN_BACKEND_BASE_URL).
class Settings {
public:
    using EnvironmentReader = std::function<std::optional<std::string>(const std::string&)>;

    Settings() = default;
    // Throws std::runtime_error naming the file when it is missing or not a JSON object.
    static Settings LoadFile(const std::string& path, EnvironmentReader environment = ProcessEnvironment());
    static Settings FromJsonText(std::string_view text, EnvironmentReader environment = ProcessEnvironment());
    static EnvironmentReader ProcessEnvironment();
    static std::string EnvironmentName(std::string_view name);

    bool Has(std::string_view name) const;
    std::string GetString(std::string_view name, std::string_view fallback = {}) const;
    // Throws std::runtime_error naming the setting when it is absent or empty.
    std::string RequireString(std::string_view name) const;
    bool GetBool(std::string_view name, bool fallback) const;
    int GetInt(std::string_view name, int fallback) const;
    void Set(std::string name, std::string value) { _values[std::move(name)] = std::move(value); }

private:
    std::map<std::string, std::string, std::less<>> _values;
};

} // namespace engine
