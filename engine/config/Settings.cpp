/*
 * Loads named settings from a JSON object and answers typed lookups. Values are kept as text:
 * loading flattens them to strings and lets an environment reader replace them, and GetBool and
 * GetInt parse that text on each call. Bad input throws while loading, whereas an unparsable value
 * in those two getters yields the caller's fallback.
 */
#include "engine/config/Settings.h"

#include "engine/text/AsciiCase.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {

Settings::EnvironmentReader Settings::ProcessEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        // A variable that is set but empty still counts as a value; only an unset one gives
        // nullopt.
        if (const char* value = std::getenv(name.c_str())) {
            return std::string(value);
        }
        return std::nullopt;
    };
}

// Puts an underscore where a word starts: after a lowercase letter or digit, or before the last
// capital of a run when a lowercase letter follows. `apiBaseURL` becomes LUMAKIN_API_BASE_URL, and
// `URLPath` becomes LUMAKIN_URL_PATH.
std::string Settings::EnvironmentName(std::string_view name) {
    std::string result = "LUMAKIN_";
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const bool upper = std::isupper(c);
        if (upper && i > 0) {
            const unsigned char previous = static_cast<unsigned char>(name[i - 1]);
            const bool nextLower =
                i + 1 < name.size() && std::islower(static_cast<unsigned char>(name[i + 1]));
            if (std::islower(previous) || std::isdigit(previous) || (std::isupper(previous) && nextLower)) {
                result += '_';
            }
        }
        result += static_cast<char>(std::toupper(c));
    }
    return result;
}

Settings Settings::FromJsonText(std::string_view text, EnvironmentReader environment) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so one check covers both failures.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) {
        throw std::runtime_error("Settings are not a JSON object");
    }
    Settings settings;
    for (auto& [name, value] : document.items()) {
        // Strings lose their quotes; other values keep their JSON text, so 8080 is stored as
        // `8080` and null as `null`.
        settings._values[name] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    if (environment) {
        // Goes through the names found in the JSON, so a variable for a setting absent there has
        // no effect.
        for (auto& [name, value] : settings._values) {
            if (auto overridden = environment(EnvironmentName(name))) {
                value = *overridden;
            }
        }
    }
    return settings;
}

Settings Settings::LoadFile(const std::string& path, EnvironmentReader environment) {
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("Could not read the settings file `" + path + "`");
    }
    std::stringstream text;
    text << file.rdbuf();
    try {
        return FromJsonText(text.str(), std::move(environment));
    } catch (const std::runtime_error&) {
        throw std::runtime_error("The settings file `" + path + "` is not a JSON object");
    }
}

bool Settings::Has(std::string_view name) const {
    return _values.find(name) != _values.end();
}

std::string Settings::GetString(std::string_view name, std::string_view fallback) const {
    auto it = _values.find(name);
    return it == _values.end() ? std::string(fallback) : it->second;
}

std::string Settings::RequireString(std::string_view name) const {
    auto it = _values.find(name);
    // An empty value counts as missing here, while Has and GetString accept it.
    if (it == _values.end() || it->second.empty()) {
        throw std::runtime_error("The setting `" + std::string(name) + "` is not set");
    }
    return it->second;
}

bool Settings::GetBool(std::string_view name, bool fallback) const {
    auto it = _values.find(name);
    if (it == _values.end()) {
        return fallback;
    }
    const std::string value = ToLowerAscii(it->second);
    if (value == "true" || value == "1" || value == "yes") {
        return true;
    }
    if (value == "false" || value == "0" || value == "no") {
        return false;
    }
    return fallback;
}

int Settings::GetInt(std::string_view name, int fallback) const {
    auto it = _values.find(name);
    if (it == _values.end()) {
        return fallback;
    }
    int value = 0;
    const std::string& text = it->second;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits an int: `12px`, ` 12`, `+12` and `99999999999` all
    // give the fallback.
    return result.ec == std::errc() && result.ptr == text.data() + text.size() ? value : fallback;
}

} // namespace engine
