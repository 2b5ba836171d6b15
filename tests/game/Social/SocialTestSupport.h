#pragma once

#include "engine/config/Settings.h"
#include "engine/di/SceneRunner.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/scene/Scene.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/Social/DeepLinkProvider.h"
#include "game/Social/SocialServices.h"
#include "sdk/deeplinks/DesktopDeepLinks.h"
#include "tests/game/support/BackendEndpoints.h"

#include <string>
#include <vector>

namespace testsupport {

inline constexpr const char* InviteBaseUrl = "https://lumakin.test/invite/";

// A scene that holds only the deep-link provider ("DeepLinkProvider"), launched with a link, over a sign-in
// facade of the test's. Load builds it (again: a reload).
class DeepLinkScene {
public:
    DeepLinkScene(engine::FrameLoop& loop, game::IOrvellsFirebaseAuth& auth, std::string launchUrl = {})
        : Links(std::move(launchUrl)), Scene(loop), _auth(&auth) {
        Settings.Set("InviteBaseUrl", InviteBaseUrl);
    }

    void Load() {
        Runner.Load([this](engine::scene::Scene& scene, engine::di::SceneContext& context) {
            context.AddInstaller<Binds>(*this);
            scene.CreateObject("DeepLinkProvider").AddComponent<game::DeepLinkProvider>();
        });
    }

    // Loads the scene again over another facade.
    void Reload(game::IOrvellsFirebaseAuth& auth) {
        _auth = &auth;
        Load();
    }

    game::DeepLinkProvider& Provider() const { return *game::DeepLinkProvider::Instance(); }

    sdk::DesktopDeepLinks Links;
    engine::Settings Settings;
    engine::scene::Scene Scene;
    engine::di::SceneRunner Runner{Scene};

private:
    class Binds : public engine::di::IInstaller {
    public:
        explicit Binds(DeepLinkScene& owner) : _owner(owner) {}
        void InstallBindings(engine::di::Container& container) override {
            container.Bind<game::IOrvellsFirebaseAuth>().FromInstance(_owner._auth);
            container.Bind<engine::Settings>().FromInstance(&_owner.Settings);
            container.Bind<sdk::IDeepLinks>().FromInstance(static_cast<sdk::IDeepLinks*>(&_owner.Links));
        }

    private:
        DeepLinkScene& _owner;
    };

    game::IOrvellsFirebaseAuth* _auth;
};

// The social services over a scripted backend, with a game opened by `launchUrl` and "user-1" signed in.
struct SocialHarness {
    explicit SocialHarness(const std::string& launchUrl) : links(loop, endpoints.Auth, launchUrl) {
        endpoints.Auth.SignIn("user-1", "token-1");
        links.Load();
        social.OnInjected();
    }

    std::string RequestUrl() const { return endpoints.SetSocialData.EndpointLink(); }

    // A sign-in of the facade, then the frames its friend request needs.
    void SignInAs(const std::string& userId) {
        endpoints.Auth.SignIn(userId, "token-" + userId);
        endpoints.Auth.SignInSuccessEvent().Raise(&endpoints.Auth, "EmailLoginSuccessful");
        loop.StepFrames(3);
    }

    // The bodies of every friend request sent.
    std::vector<std::string> FriendRequests() const {
        std::vector<std::string> bodies;
        for (const auto& request : http.Requests()) {
            if (request.Url == RequestUrl()) {
                bodies.push_back(request.Body.value_or(""));
            }
        }
        return bodies;
    }

    engine::FrameLoop loop;
    engine::net::FakeHttpClient http;
    BackendEndpoints endpoints{http, "https://backend.test"};
    DeepLinkScene links;
    game::SocialServices social{endpoints.SetSocialData, endpoints.GetSocialData, endpoints.Auth};
};

} // namespace testsupport
