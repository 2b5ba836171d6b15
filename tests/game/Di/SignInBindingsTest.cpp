/*
 * Checks how the dependency container wires sign-in and analytics: which concrete class stands
 * behind each interface, that a class and its interface lead to one instance, and that
 * construction succeeds when services need each other. The fixture owns the settings, preferences
 * and fake HTTP client, and the platform installer is given pointers to them. A test installs the
 * platform rows and then the authentication rows, adds rows of its own if it needs them, and then
 * resolves services and calls them. Requests go to the fake client, so a test can also prove that
 * none was made.
 */
#include "engine/config/Settings.h"
#include "engine/di/Container.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/prefs/MemoryPreferences.h"
#include "game/Analytics/Mixpanel/MixpanelSdkImplementation.h"
#include "game/Authentication/FacebookInitializer.h"
#include "game/Authentication/FirebaseAppProvider.h"
#include "game/Authentication/OrvellsFirebaseAuth.h"
#include "game/Authentication/Wrappers/AnonymousSignIn/AnonymousSignInHandler.h"
#include "game/Authentication/Wrappers/AppleSignIn/AppleSignInHandler.h"
#include "game/Authentication/Wrappers/FacebookSignIn/FacebookSignInHandler.h"
#include "game/Authentication/Wrappers/GoogleSignIn/GoogleSignInHandler.h"
#include "game/Di/AuthenticationBindsInstaller.h"
#include "game/Di/GlobalBindsInstaller.h"
#include "game/Di/PlatformBindsInstaller.h"
#include "sdk/firebase/FirebaseAuthRestClient.h"
#include "sdk/google/FakeGoogleSignIn.h"
#include "sdk/mixpanel/LoggingMixpanel.h"
#include "tests/game/Authentication/AuthTestSupport.h"

using namespace game;
using authtest::Finish;
using Journal = std::vector<std::string>;

namespace {

// A post-authentication initialiser that needs the facade when it is made, as the player-data provider does.
class InitializerUsingTheFacade final : public IInitializePostAuthentication {
public:
    InitializerUsingTheFacade(IOrvellsFirebaseAuth& auth, Journal& journal)
        : _auth(auth), _journal(journal) {}
    // Writes down the user id known at the moment of the call. "nobody" would show that the facade
    // ran its initialisers before it had a user.
    engine::Task<void> Initialize() override {
        _journal.push_back("initialised for " + _auth.GetUserId().value_or("nobody"));
        co_return;
    }

private:
    // Both references are borrowed: the facade belongs to the container and the journal to the
    // fixture, so this object must not outlive either.
    IOrvellsFirebaseAuth& _auth;
    Journal& _journal;
};

class SignInBindingsTest : public ::testing::Test {
protected:
    engine::FrameLoop loop;
    // The second argument is a lookup that finds nothing for any name, so the values come from the
    // JSON alone and not from the machine running the test.
    engine::Settings settings = engine::Settings::FromJsonText(
        R"({"FirebaseApiKey": "k", "FirebaseAuthBaseUrl": "http://127.0.0.1:9/identitytoolkit",
            "FirebaseSecureTokenBaseUrl": "http://127.0.0.1:9/securetoken", "GoogleWebClientId": "client-7"})",
        [](const std::string&) -> std::optional<std::string> { return std::nullopt; });
    engine::net::FakeHttpClient http;
    engine::MemoryPreferences prefs;
    Journal journal;
    // Keeps raw pointers to the three members above, which are declared first so that they are
    // destroyed after it.
    PlatformBindsInstaller platform{PlatformServices{&settings, &prefs, &http}};
    AuthenticationBindsInstaller authentication;
    GlobalBindsInstaller global;
    // Declared last so that it is destroyed first: the services it made still refer to the loop,
    // preferences, HTTP client and journal.
    std::unique_ptr<engine::di::Container> container = std::make_unique<engine::di::Container>(&loop);

    void InstallSignIn() {
        container->Install(platform);
        container->Install(authentication);
    }
};

} // namespace

TEST_F(SignInBindingsTest, EachSignInClassIsOneInstanceBehindItselfAndItsInterface) {
    InstallSignIn();
    container->Run();
    auto& c = *container;
    // The cast converts to the interface before comparing, so equal pointers mean the same object
    // even where the interface is not at the start of the class.
    EXPECT_EQ(static_cast<IOrvellsFirebaseAuth*>(c.Resolve<OrvellsFirebaseAuth>()),
              c.Resolve<IOrvellsFirebaseAuth>());
    EXPECT_EQ(static_cast<IFirebaseAppProvider*>(c.Resolve<FirebaseAppProvider>()),
              c.Resolve<IFirebaseAppProvider>());
    EXPECT_NE(dynamic_cast<sdk::FirebaseAuthRestClient*>(c.Resolve<sdk::IFirebaseAuth>()), nullptr);
    // The app handed out by the provider must be the very client bound as the auth interface; two
    // clients would each keep their own session.
    EXPECT_EQ(&c.Resolve<IFirebaseAppProvider>()->GetFirebaseApp(), c.Resolve<sdk::IFirebaseAuth>());
    EXPECT_NE(dynamic_cast<AnonymousSignInHandler*>(c.Resolve<IAnonymousSignInHandler>()), nullptr);
    EXPECT_NE(dynamic_cast<GoogleSignInHandler*>(c.Resolve<IGoogleSignInHandler>()), nullptr);
    EXPECT_NE(dynamic_cast<AppleSignInHandler*>(c.Resolve<IAppleSignInHandler>()), nullptr);
    EXPECT_NE(dynamic_cast<FacebookSignInHandler*>(c.Resolve<IFacebookSignInHandler>()), nullptr);
    EXPECT_FALSE(c.HasBinding<GoogleSignInHandlerReal>()) << "a role is bound to its interface only";
    // The state is read without stepping the loop, so this initialisation has to finish within the
    // call itself.
    EXPECT_TRUE(c.Resolve<FirebaseAppProvider>()->Initialize().IsCompletedSuccessfully())
        << "the settings make a usable configuration";
}

TEST_F(SignInBindingsTest, PostAuthenticationInitialisersThatNeedTheFacadeAreMadeBeforeItWithoutACycle) {
    // A saved session is stored before any service is made, so the facade can come up as u1 with
    // no sign-in call in the test.
    prefs.SetString(sdk::FirebaseAuthRestClient::RefreshTokenKey, "refresh");
    prefs.SetString(sdk::FirebaseAuthRestClient::UserIdKey, "u1");
    InstallSignIn();
    // The two objects need each other: the facade's initialisation leads to this initialiser's,
    // while this one takes the facade in its constructor. The row has to be added before Run,
    // because a non-lazy binding is made when the container runs.
    container->Bind<InitializerUsingTheFacade, IInitializePostAuthentication>()
        .FromFactory([this](engine::di::Injector& injector) {
            return std::make_unique<InitializerUsingTheFacade>(*injector.Resolve<IOrvellsFirebaseAuth>(),
                                                               journal);
        })
        .NonLazy();
    container->Run();
    Finish(loop, container->Resolve<IOrvellsFirebaseAuth>()->Initialize()).Result();
    // A single entry that names u1 shows that the initialiser ran once, and after the user was
    // known.
    EXPECT_EQ(journal, (Journal{"initialised for u1"}));
}

TEST_F(SignInBindingsTest, ThisBuildsProvidersRefuseWithClearMessages) {
    InstallSignIn();
    auto* facade = container->Resolve<IOrvellsFirebaseAuth>();
    EXPECT_EQ(Finish(loop, facade->SignInWithAppleAccount()).Result().FailureReasonToDisplay(),
              "Apple Sign is not implemented");
    EXPECT_EQ(Finish(loop, facade->SignInWithGoogleAccount()).Result().FailureReasonToDisplay(),
              sdk::FakeGoogleSignIn::UnavailableMessage);
    EXPECT_EQ(Finish(loop, facade->SignInWithFacebookAccount()).Result().FailureReasonToDisplay(),
              "Facebook Login is not available on this platform.");
    // The three refusals above must come from the providers themselves, before a credential could
    // be exchanged over HTTP.
    EXPECT_TRUE(http.Requests().empty());
    // The client id from the fixture's JSON must reach the SDK's configuration even though the
    // sign-in was refused.
    auto* google = dynamic_cast<sdk::FakeGoogleSignIn*>(container->Resolve<sdk::IGoogleSignIn>());
    ASSERT_NE(google, nullptr);
    EXPECT_EQ(google->Configuration()->WebClientId, "client-7");
}

TEST_F(SignInBindingsTest, TheGlobalRowsBindTheAnalyticsSeamAndTheFacebookInitialiser) {
    InstallSignIn();
    container->Install(global);
    auto& c = *container;
    EXPECT_EQ(static_cast<IMixpanelImplementation*>(c.Resolve<MixpanelSdkImplementation>()),
              c.Resolve<IMixpanelImplementation>());
    EXPECT_NE(c.Resolve<FacebookInitializer>(), nullptr);
    // The event enters through the game's interface and is read back from the SDK client, which
    // proves that both rows join up. "{}" is an event without properties.
    c.Resolve<IMixpanelImplementation>()->TrackEvent(OrvellsAnalyticsEvent::ShopOpened);
    auto* client = dynamic_cast<sdk::LoggingMixpanel*>(c.Resolve<sdk::IMixpanel>());
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->CallTexts(), (Journal{"Track ShopOpened {}"}));
}
