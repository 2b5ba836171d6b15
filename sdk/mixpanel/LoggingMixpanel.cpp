/*
 * Records analytics calls in a list and writes each recorded one to the log as a line of text. The
 * interface methods pass their name and arguments to one recording function, and the same text
 * form serves the log and the list of call texts.
 */
#include "sdk/mixpanel/LoggingMixpanel.h"

#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

namespace sdk {

// Track of "level_up" with level 3 gives: Track level_up {"level": 3}. Only Track and PeopleSet
// show braces, even when they have no properties.
std::string MixpanelCall::ToString() const {
    std::string text = Operation;
    if (!Argument.empty()) {
        text += " " + Argument;
    }
    if (Operation == "Track" || Operation == "PeopleSet") {
        text += " {";
        bool first = true;
        for (const auto& [key, value] : Properties) {
            text += first ? "" : ", ";
            first = false;
            // Dumping through JSON quotes and escapes the text, so a quote or line break inside it
            // stays readable on one line.
            text += nlohmann::json(key).dump() + ": ";
            if (const auto* number = std::get_if<std::int64_t>(&value)) {
                text += std::to_string(*number);
            } else {
                text += nlohmann::json(std::get<std::string>(value)).dump();
            }
        }
        text += "}";
    }
    return text;
}

std::vector<std::string> LoggingMixpanel::CallTexts() const {
    std::vector<std::string> texts;
    for (const auto& call : _calls) {
        texts.push_back(call.ToString());
    }
    return texts;
}

void LoggingMixpanel::Record(std::string operation, std::string argument, MixpanelProperties properties) {
    _calls.push_back(MixpanelCall{std::move(operation), std::move(argument), std::move(properties)});
    // Reads the stored call, since the parameters have been moved from.
    engine::Log::Info("Mixpanel: {0}", _calls.back().ToString());
}

void LoggingMixpanel::Init() {
    if (InitError) {
        // Cleared before the throw, so the error strikes once and a second Init succeeds. The
        // failed attempt is not recorded.
        auto error = std::exchange(InitError, nullptr);
        std::rethrow_exception(error);
    }
    _initialized = true;
    Record("Init", {});
}

void LoggingMixpanel::Identify(const std::string& distinctId) {
    Record("Identify", distinctId);
}

void LoggingMixpanel::PeopleSet(const MixpanelProperties& properties) {
    Record("PeopleSet", {}, properties);
}

void LoggingMixpanel::PeopleSetEmail(const std::string& email) {
    Record("PeopleSetEmail", email);
}

void LoggingMixpanel::PeopleSetName(const std::string& name) {
    Record("PeopleSetName", name);
}

void LoggingMixpanel::Track(const std::string& eventName, const MixpanelProperties& properties) {
    Record("Track", eventName, properties);
}

void LoggingMixpanel::StartTimedEvent(const std::string& eventName) {
    Record("StartTimedEvent", eventName);
}

void LoggingMixpanel::Flush() {
    Record("Flush", {});
}

} // namespace sdk
