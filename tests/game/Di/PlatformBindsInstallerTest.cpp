#include "game/Di/PlatformBindsInstaller.h"
#include "engine/config/Settings.h"
#include "engine/di/Container.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/prefs/MemoryPreferences.h"

#include <gtest/gtest.h>

TEST(PlatformBindsInstallerTest, BindsTheGivenPlatformObjectsOnly) {
    engine::FrameLoop loop;
    engine::Settings settings;
    engine::MemoryPreferences preferences;
    engine::net::FakeHttpClient http;
    game::PlatformBindsInstaller installer({&settings, &preferences, &http});
    engine::di::Container container(&loop);
    container.Install(installer);
    container.Run();
    EXPECT_EQ(container.Resolve<engine::Settings>(), &settings);
    EXPECT_EQ(container.Resolve<engine::IPreferences>(), &preferences);
    EXPECT_EQ(container.Resolve<engine::net::IHttpClient>(), &http);
    EXPECT_FALSE(container.HasBinding<engine::net::IWebSocketFactory>());
}
