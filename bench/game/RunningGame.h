#pragma once

#include "engine/assets/AssetSystem.h"
#include "engine/config/Settings.h"
#include "engine/di/SceneRunner.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/BeastWebSocket.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Scene.h"
#include "engine/testing/UiDriver.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiInputModule.h"
#include "scene/GameScene.h"
#include "tests/fixtures/ai/FakeAiServer.h"
#include "tests/fixtures/backend/FakeBackendServer.h"

#include <functional>
#include <string>

namespace bench {

// The sign-in service's two calls that a stored session makes (the token refresh and the account lookup),
// answered in-process; every other request goes over the network.
class SignInRouter final : public engine::net::IHttpClient {
public:
    SignInRouter(engine::net::IHttpClient& network, std::string signInPrefix, std::string userId);
    engine::Task<engine::net::HttpResponse> SendAsync(engine::net::HttpRequest request,
                                                      engine::CancellationToken token = {}) override;

private:
    engine::net::IHttpClient& _network;
    engine::net::FakeHttpClient _signIn;
    std::string _prefix;
    std::string _userId;
};

// The game as its executable runs it (the game's scene, every service, the platform objects), against the
// loopback fakes of the backend and the AI character service, for a returning player whose sign-in is
// stored on the device: start-up lands in the chat with Bramble. Frames are stepped by hand at 60 per
// second of game time.
class RunningGame {
public:
    static constexpr const char* PlayerId = "returning-player";
    static constexpr const char* Bramble = "b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e";
    static constexpr const char* InputPath = "UiRoot/Views/AiNpcChatView/Footer/Input";

    // `history` runs once the scene has loaded, before the first frame (to seed the conversation).
    explicit RunningGame(const std::function<void(engine::di::Container&)>& history = {});
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    // Steps frames, waiting for the network between them, until the chat shows `bubbles` bubbles with
    // nothing typing, then lets the game settle. Throws std::runtime_error when it does not get there.
    void LandInTheChat(std::size_t bubbles);
    void Step() { loop.Step(1.0f / 60.0f); }
    std::size_t BubbleCount();

    engine::di::Container& Container() { return *runner.GetContainer(); }

    engine::FrameLoop loop;
    engine::platform::Platform platform;
    fixtures::FakeBackendServer backend;
    fixtures::FakeAiServer ai;
    engine::Settings settings;
    engine::MemoryPreferences preferences;
    engine::net::CurlHttpClient network;
    SignInRouter http;
    engine::net::BeastWebSocketFactory webSockets;
    engine::assets::AssetSystem assets;
    engine::TweenManager tweens{loop};
    engine::input::InputSystem input{loop};
    engine::scene::Scene scene{loop};
    engine::ui::EventSystem uiEvents{scene};
    engine::ui::UiInputModule uiInput{input, uiEvents};
    engine::testing::UiDriver ui{scene};
    engine::di::SceneRunner runner{scene};
};

} // namespace bench
