/*
 * Gives the installer four platform objects, leaves the others out, and checks that the container
 * returns the same four addresses and has no binding for the websocket factory or the event
 * system.
 */
#include "game/Di/PlatformBindsInstaller.h"
#include "engine/config/Settings.h"
#include "engine/di/Container.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

TEST(PlatformBindsInstallerTest, BindsTheGivenPlatformObjectsOnly) {
    engine::FrameLoop loop;
    engine::Settings settings;
    engine::MemoryPreferences preferences;
    engine::net::FakeHttpClient http;
    engine::platform::Platform platform;
    // Designated initializers leave the fields that aren't named at their defaults, which is how a
    // service is marked as not given.
    game::PlatformBindsInstaller installer(
        {.Settings = &settings, .Preferences = &preferences, .HttpClient = &http, .Platform = &platform});
    engine::di::Container container(&loop);
    container.Install(installer);
    container.Run();
    EXPECT_EQ(container.Resolve<engine::Settings>(), &settings);
    EXPECT_EQ(container.Resolve<engine::IPreferences>(), &preferences);
    EXPECT_EQ(container.Resolve<engine::net::IHttpClient>(), &http);
    EXPECT_EQ(container.Resolve<engine::platform::Platform>(), &platform);
    // Asks whether a binding exists instead of resolving, since an omitted service should have no
    // row at all rather than one that yields null.
    EXPECT_FALSE(container.HasBinding<engine::net::IWebSocketFactory>());
    EXPECT_FALSE(container.HasBinding<engine::ui::EventSystem>());
}
