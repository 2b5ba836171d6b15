#pragma once

#include "engine/assets/AssetSystem.h"
#include "engine/config/Settings.h"
#include "engine/di/Container.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/net/FakeWebSocket.h"
#include "engine/prefs/MemoryPreferences.h"
#include "game/Di/AiNpcBindsInstaller.h"
#include "game/Di/EndpointBindsInstaller.h"
#include "game/Di/GlobalBindsInstaller.h"
#include "game/Di/PlatformBindsInstaller.h"
#include "sdk/facebook/FakeFacebookSdk.h"
#include "tests/game/support/FakeOrvellsFirebaseAuth.h"
#include "tests/game/support/GlobalSceneReferences.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace testsupport {

// The game's installers in their scene order over in-process platform objects (an HTTP client of the
// given kind, scripted by default; scripted websockets, in-memory preferences, the repository's content)
// and the scene references the global installer needs, with the sign-in facade and the social SDK of the
// test. `Run` installs them and runs the container; tests set up the fakes before it.
template <class THttpClient> class GameBindingsTestOver : public ::testing::Test {
protected:
    GameBindingsTestOver() : assets(std::filesystem::path(LUMAKIN_SOURCE_DIR) / "content") {
        settings.Set("BackendBaseUrl", "https://backend.test");
        settings.Set("AiServiceHost", "https://ai.test");
    }

    void Run() {
        container.Bind<game::IOrvellsFirebaseAuth>().FromInstance(auth);
        container.Bind<sdk::IFacebookSdk>().FromInstance(static_cast<sdk::IFacebookSdk*>(&facebook));
        container.Install(platformBinds);
        container.Install(aiNpcBinds);
        container.Install(endpointBinds);
        sceneReferences.Apply(globalBinds);
        container.Install(globalBinds);
        container.Run();
    }

    engine::FrameLoop loop;
    engine::assets::AssetSystem assets;
    engine::Settings settings;
    engine::MemoryPreferences preferences;
    THttpClient http;
    engine::net::FakeWebSocketFactory webSockets;
    FakeOrvellsFirebaseAuth auth;
    sdk::FakeFacebookSdk facebook;
    game::PlatformBindsInstaller platformBinds{{.Settings = &settings,
                                                .Preferences = &preferences,
                                                .HttpClient = &http,
                                                .WebSockets = &webSockets,
                                                .Assets = &assets}};
    game::AiNpcBindsInstaller aiNpcBinds;
    game::EndpointBindsInstaller endpointBinds;
    game::GlobalBindsInstaller globalBinds;
    GlobalSceneReferences sceneReferences{loop};
    engine::di::Container container{&loop};
};

using GameBindingsTest = GameBindingsTestOver<engine::net::FakeHttpClient>;

} // namespace testsupport
