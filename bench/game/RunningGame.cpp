/*
 * Runs the whole game in-process for benchmarks and steps it by hand until the chat is on screen.
 * The constructor starts the loopback servers, points the settings at them, stores a sign-in and
 * only then loads the scene, so the services start with all of it in place. `SignInRouter` stands
 * between the game and the network: it answers sign-in calls itself and forwards the rest.
 * `LandInTheChat` then alternates short real-time waits with frames, reading progress from the
 * transcript's controller.
 */
#include "bench/game/RunningGame.h"

#include "engine/di/SceneContext.h"
#include "engine/log/Log.h"
#include "game/AiNpcChat/AiNpcChatMessageHistoryProvider.h"
#include "game/Screens/AiNpcChatGameScreen.h"
#include "game/Screens/GameScreenController.h"
#include "game/UI/AiNpcChat/AiNpcChatContentController.h"
#include "game/UI/AiNpcChat/AiNpcChatMessageView.h"
#include "sdk/firebase/FirebaseAuthRestClient.h"
#include "tests/game/AiCharacterService/AiServiceTestSupport.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <stdexcept>

namespace bench {

namespace {

const std::filesystem::path ContentRoot = std::filesystem::path(LUMAKIN_SOURCE_DIR) / "content";
// Never contacted: SignInRouter answers everything under it.
constexpr const char* SignInOrigin = "http://127.0.0.1:9/";
constexpr const char* TranscriptPath = "UiRoot/Views/AiNpcChatView/Transcript";

// A returning player, Mira, who chats with Bramble (12 XP).
const char* ReturningPlayer =
    R"({"UserName":"Mira","IsOnboardingComplete":true,)"
    R"("Choices":{"AgeRange":"25-34","DownloadReason":"Curious","Familiarity":"New","Personal":"I fly kites",)"
    R"("UserMotive":"Fun"},"InventoryData":{"ItemCounts":{"npc_bramble":1}},)"
    R"("NpcData":{"SelectedNpcId":"b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e","Collection":{)"
    R"("b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e":{"ExperiencePoints":12,"RewardsClaimed":0,)"
    R"("CustomizationOptions":null}}}})";

// The callback returns an empty optional for whatever name it is given, so `LoadFile` gets no
// value from it.
engine::Settings LoadSettings() {
    return engine::Settings::LoadFile((ContentRoot / "settings.json").string(),
                                      [](const std::string&) -> std::optional<std::string> { return {}; });
}

} // namespace

// Keeps a reference to `network`, which must outlive the router; `RunningGame` declares `network`
// before `http` for that reason.
SignInRouter::SignInRouter(engine::net::IHttpClient& network, std::string signInPrefix, std::string userId)
    : _network(network), _prefix(std::move(signInPrefix)), _userId(std::move(userId)) {}

engine::Task<engine::net::HttpResponse> SignInRouter::SendAsync(engine::net::HttpRequest request,
                                                                engine::CancellationToken token) {
    if (!request.Url.starts_with(_prefix)) {
        return _network.SendAsync(std::move(request), std::move(token));
    }
    nlohmann::json reply;
    // Both sign-in services share the prefix, so the path tells the calls apart: `SignInOrigin` +
    // "securetoken.googleapis.com/v1/token" gets the token reply, and every other URL under the
    // prefix gets the account.
    if (request.Url.find("/v1/token") != std::string::npos) {
        reply = {{"id_token", game::aitest::IdTokenFor(_userId)},
                 {"refresh_token", "stored-refresh-token"},
                 {"expires_in", "3600"},
                 {"user_id", _userId}};
    } else {
        // The extra braces make `users` and `providerUserInfo` arrays of one object each. The
        // account's values match the preferences that `RunningGame` stores.
        reply = {{"users",
                  {{{"localId", _userId},
                    {"email", "mira@lumakin.test"},
                    {"emailVerified", true},
                    {"providerUserInfo", {{{"providerId", "password"}}}}}}}};
    }
    // Queued just before the send, so that this request picks up the reply built for it.
    _signIn.Enqueue(engine::net::FakeHttpReply::Status(200, reply.dump()));
    return _signIn.SendAsync(std::move(request), std::move(token));
}

RunningGame::RunningGame(const std::function<void(engine::di::Container&)>& history)
    : settings(LoadSettings()), network(), http(network, SignInOrigin, PlayerId), assets(ContentRoot) {
    engine::Log::SetStderrEnabled(false); // the game's log lines would drown the figures
    backend.Start();
    ai.Start();
    // Seeded under the same id that the stored sign-in and the router's replies carry; with
    // another id the player's data would not belong to the signed-in user.
    backend.SeedInitData(PlayerId, nlohmann::ordered_json::parse(ReturningPlayer));
    settings.Set("BackendBaseUrl", backend.BaseUrl());
    settings.Set("TranscriptionBaseUrl", backend.BaseUrl());
    settings.Set("AiServiceHost", ai.BaseUrl());
    // Both hosts become paths below `SignInOrigin`, which is the prefix the router matches;
    // without it these calls would go out to the network.
    settings.Set("FirebaseAuthBaseUrl", std::string(SignInOrigin) + "identitytoolkit.googleapis.com");
    settings.Set("FirebaseSecureTokenBaseUrl", std::string(SignInOrigin) + "securetoken.googleapis.com");

    // The sign-in stored on the device by an earlier run.
    preferences.SetString(sdk::FirebaseAuthRestClient::RefreshTokenKey, "stored-refresh-token");
    preferences.SetString(sdk::FirebaseAuthRestClient::UserIdKey, PlayerId);
    preferences.SetString(sdk::FirebaseAuthRestClient::EmailKey, "mira@lumakin.test");
    preferences.SetInt(sdk::FirebaseAuthRestClient::EmailVerifiedKey, 1);
    preferences.SetInt(sdk::FirebaseAuthRestClient::AnonymousKey, 0);
    preferences.SetString(sdk::FirebaseAuthRestClient::ProviderIdKey, "password");

    const game::PlatformServices services = game::PlatformServicesOf(*this);
    runner.Load([services](engine::scene::Scene& loading, engine::di::SceneContext& context) {
        scene::BuildGameScene(loading, context, services);
    });
    // The container is there only after `Load`, and no frame has been stepped yet, so seeded
    // messages are in place before the chat first reads them. An empty function is skipped.
    if (history) {
        history(Container());
    }
}

// Unloads explicitly while the scene, servers and other members still exist, then turns back on
// the process-wide stderr logging that the constructor turned off.
RunningGame::~RunningGame() {
    runner.Unload();
    engine::Log::SetStderrEnabled(true);
}

// Looks the transcript up on each call and gives 0 while it or its controller is absent, so it can
// also be called before the chat exists.
std::size_t RunningGame::BubbleCount() {
    engine::scene::GameObject* transcript = ui.Find(TranscriptPath);
    auto* controller = transcript ? transcript->GetComponent<game::AiNpcChatContentController>() : nullptr;
    return controller ? controller->GetAllMessages().size() : 0;
}

void RunningGame::LandInTheChat(std::size_t bubbles) {
    auto* screens = Container().Resolve<game::GameScreenController>();
    const auto landed = [&] {
        engine::scene::GameObject* transcript = ui.Find(TranscriptPath);
        auto* controller =
            transcript ? transcript->GetComponent<game::AiNpcChatContentController>() : nullptr;
        // The count must match exactly: with 60 expected, a chat showing 61 never counts as
        // landed.
        return dynamic_cast<game::AiNpcChatGameScreen*>(screens->ActiveGameScreen()) && controller &&
               controller->GetAllMessages().size() == bubbles && controller->AnimatingMessageCount() == 0;
    };
    for (int frame = 0; !landed(); ++frame) {
        // 60 * 120 = 7200 frames is two minutes of game time. The limit counts frames, not real
        // seconds.
        if (frame > 60 * 120) {
            throw std::runtime_error("the game did not land in the chat with " + std::to_string(bubbles) +
                                     " bubbles (it shows " + std::to_string(BubbleCount()) + ")");
        }
        // A step advances game time by 1/60 s however little real time has passed. The wait gives
        // replies from the loopback servers a chance to arrive before the frame limit is used up.
        loop.WaitForPostedWork(0.005);
        Step();
    }
    // The post of the friendship point, the rebuild two frames later, the fades: let everything end.
    for (int frame = 0; frame < 60 * 3; ++frame) {
        // These 180 frames, three seconds of game time, run in full with no early exit.
        loop.WaitForPostedWork(0.002);
        Step();
    }
}

} // namespace bench
