/*
 * Turns analytics traffic into plain strings that a test can compare with an expected list. A line
 * holds the method's name, then the arguments with a space before each, and properties are written
 * as key=value. TrackEvent's overloads share one prefix, so an event given as an enum and one
 * given as the same text leave equal lines, as do a single key and value and a property set with
 * just that pair. Nothing is filtered or merged, so repeated calls show up as repeated lines.
 */
#pragma once

#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"

#include <string>
#include <vector>

namespace testsupport {

// Records every analytics call as one line of text, in order.
class RecordingMixpanel : public game::IMixpanelImplementation {
public:
    std::vector<std::string> Calls;

    void IdentifyUser(const std::string& userId, const std::string& name, const std::string& email) override {
        Calls.push_back("IdentifyUser " + userId + " " + name + " " + email);
    }
    void AppendUserProperties(const game::AnalyticsProperties& properties) override {
        Calls.push_back("AppendUserProperties" + Join(properties));
    }
    void SetUsername(const std::string& userName) override { Calls.push_back("SetUsername " + userName); }
    void IdentifyAge(const std::string& userId, int age) override {
        Calls.push_back("IdentifyAge " + userId + " " + std::to_string(age));
    }
    void CreateAccountTime(const std::string& userId) override {
        Calls.push_back("CreateAccountTime " + userId);
    }
    void TrackEvent(game::OrvellsAnalyticsEvent eventKey) override {
        Calls.push_back("TrackEvent " + std::string(game::ToName(eventKey)));
    }
    void TrackEvent(const std::string& eventKey) override { Calls.push_back("TrackEvent " + eventKey); }
    void TrackEvent(const std::string& eventKey, const std::string& key, const std::string& value) override {
        Calls.push_back("TrackEvent " + eventKey + " " + key + "=" + value);
    }
    void TrackEvent(const std::string& eventKey, const game::AnalyticsProperties& properties) override {
        Calls.push_back("TrackEvent " + eventKey + Join(properties));
    }
    void TimeEvent(const std::string& eventKey) override { Calls.push_back("TimeEvent " + eventKey); }
    void FlushEvents() override { Calls.push_back("FlushEvents"); }

private:
    // Puts the space in front of each pair, so callers append the result directly: a=1 and b=2
    // give " a=1 b=2", and an empty set leaves the line ending at the event key.
    static std::string Join(const game::AnalyticsProperties& properties) {
        std::string text;
        for (const auto& [key, value] : properties) {
            text += " " + key + "=" + value;
        }
        return text;
    }
};

} // namespace testsupport
