/*
 * Checks how settings are looked up: values come from a JSON object, and an environment variable
 * with a derived name takes precedence over the file. The environment is passed in as a function,
 * so the tests do not touch the variables of the process.
 */
#include "engine/config/Settings.h"

#include <gtest/gtest.h>

using engine::Settings;

TEST(SettingsTest, EnvironmentNames) {
    // An underscore goes before each inner capital but not before a digit, so Http2Port becomes
    // HTTP2_PORT after the prefix.
    const std::pair<const char*, const char*> cases[] = {
        {"BackendBaseUrl", "LUMAKIN_BACKEND_BASE_URL"},
        {"AiServiceHost", "LUMAKIN_AI_SERVICE_HOST"},
        {"FirebaseApiKey", "LUMAKIN_FIREBASE_API_KEY"},
        {"GoogleWebClientId", "LUMAKIN_GOOGLE_WEB_CLIENT_ID"},
        {"Http2Port", "LUMAKIN_HTTP2_PORT"},
    };
    for (auto [name, expected] : cases) {
        EXPECT_EQ(Settings::EnvironmentName(name), expected);
    }
}

TEST(SettingsTest, FileValuesWithEnvironmentOverrides) {
    auto environment = [](const std::string& name) -> std::optional<std::string> {
        if (name == "LUMAKIN_BACKEND_BASE_URL") {
            return "http://127.0.0.1:9000";
        }
        // Nullopt means that the variable is not set, and the file's value stands.
        return std::nullopt;
    };
    auto settings = Settings::FromJsonText(
        R"({"BackendBaseUrl":"https://example.invalid","AdsTestMode":true,"FrameRate":30,"Empty":""})",
        environment);
    EXPECT_EQ(settings.GetString("BackendBaseUrl"), "http://127.0.0.1:9000");
    EXPECT_TRUE(settings.GetBool("AdsTestMode", false));
    EXPECT_EQ(settings.GetInt("FrameRate", 60), 30);
    EXPECT_EQ(settings.GetString("Missing", "fallback"), "fallback");
    EXPECT_THROW(settings.RequireString("Empty"), std::runtime_error);
    // RequireString throws where GetString would return its fallback.
    EXPECT_THROW(settings.RequireString("Missing"), std::runtime_error);
    // An array is valid JSON, but the top level must be an object.
    EXPECT_THROW(Settings::FromJsonText("[1]"), std::runtime_error);
}

TEST(SettingsTest, TheShippedSettingsFileLoads) {
    // With no environment values at all, both keys have to come from the file itself.
    auto settings = Settings::LoadFile(std::string(LUMAKIN_SOURCE_DIR) + "/content/settings.json",
                                       [](const std::string&) { return std::nullopt; });
    EXPECT_TRUE(settings.Has("BackendBaseUrl"));
    EXPECT_TRUE(settings.Has("AiServiceHost"));
}
