#include "sdk/mixpanel/LoggingMixpanel.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(LoggingMixpanelTest, RecordsEveryCallInOrderWithOrderedPropertiesAndLogsIt) {
    engine::ScopedLogCapture capture;
    sdk::LoggingMixpanel mixpanel;
    EXPECT_FALSE(mixpanel.IsInitialized());
    mixpanel.Init();
    mixpanel.Identify("u1");
    // "zeta" goes in before "age" and is expected back in that order, so properties keep the
    // caller's order instead of being sorted.
    mixpanel.PeopleSet({{"zeta", std::string("last? no, first")}, {"age", std::int64_t{31}}});
    mixpanel.Track("ShopOpened", {});
    mixpanel.StartTimedEvent("Chat");
    mixpanel.Flush();

    EXPECT_TRUE(mixpanel.IsInitialized());
    EXPECT_EQ(mixpanel.CallTexts(), (std::vector<std::string>{
                                        "Init",
                                        "Identify u1",
                                        R"(PeopleSet {"zeta": "last? no, first", "age": 31})",
                                        "Track ShopOpened {}",
                                        "StartTimedEvent Chat",
                                        "Flush",
                                    }));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Information, "Mixpanel: Track ShopOpened {}"));
    // Six calls give six lines; the IsInitialized queries add none.
    EXPECT_EQ(capture->Count(engine::LogLevel::Information), 6u);
}

TEST(LoggingMixpanelTest, AScriptedInitFailureIsThrownOnce) {
    sdk::LoggingMixpanel mixpanel;
    mixpanel.InitError = std::make_exception_ptr(std::runtime_error("no token"));
    EXPECT_THROW(mixpanel.Init(), std::runtime_error);
    EXPECT_FALSE(mixpanel.IsInitialized());
    // The test never clears InitError, so this success shows that the first throw used it up.
    mixpanel.Init();
    EXPECT_TRUE(mixpanel.IsInitialized());
}
