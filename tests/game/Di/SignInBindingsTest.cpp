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
#include "sdk/firebase/FirebaseAuthRestClient.h"
#include "sdk/google/FakeGoogleSignIn.h"
#include "sdk/mixpanel/LoggingMixpanel.h"
#include "tests/game/Authentication/AuthTestSupport.h"

using namespace game;
using authtest::Finish;

namespace {

class SignInBindingsTest : public ::testing::Test {
protected:
    engine::FrameLoop loop;
    engine::Settings settings = engine::Settings::FromJsonText(
        R"({"FirebaseApiKey": "k", "FirebaseAuthBaseUrl": "http://127.0.0.1:9/identitytoolkit",
            "FirebaseSecureTokenBaseUrl": "http://127.0.0.1:9/securetoken", "GoogleWebClientId": "client-7"})",
        [](const std::string&) -> std::optional<std::string> { return std::nullopt; });
    engine::net::FakeHttpClient http;
    engine::MemoryPreferences prefs;
    std::vector<std::string> journal;
    authtest::JournalInitializer sentry{journal, "Sentry"};
    authtest::JournalInitializer initData{journal, "InitData"};
    AuthenticationBindsInstaller authentication;
    GlobalBindsInstaller global;
    std::unique_ptr<engine::di::Container> container;

    void SetUp() override {
        container = std::make_unique<engine::di::Container>(&loop);
        container->Bind<engine::Settings>().FromInstance(&settings);
        container->Bind<engine::net::IHttpClient>().FromInstance(&http);
        container->Bind<engine::IPreferences>().FromInstance(&prefs);
        container->Bind<IInitializePostAuthentication>().FromInstance(&sentry);
        container->Bind<IInitializePostAuthentication>().FromInstance(&initData);
        container->Install(authentication);
        container->Install(global);
    }
};

} // namespace

TEST_F(SignInBindingsTest, EachClassIsOneInstanceBehindItselfAndItsInterface) {
    auto& c = *container;
    EXPECT_EQ(static_cast<IOrvellsFirebaseAuth*>(c.Resolve<OrvellsFirebaseAuth>()),
              c.Resolve<IOrvellsFirebaseAuth>());
    EXPECT_EQ(static_cast<IFirebaseAppProvider*>(c.Resolve<FirebaseAppProvider>()),
              c.Resolve<IFirebaseAppProvider>());
    EXPECT_EQ(static_cast<IMixpanelImplementation*>(c.Resolve<MixpanelSdkImplementation>()),
              c.Resolve<IMixpanelImplementation>());
    EXPECT_NE(c.Resolve<FacebookInitializer>(), nullptr);
    EXPECT_NE(dynamic_cast<sdk::FirebaseAuthRestClient*>(c.Resolve<sdk::IFirebaseAuth>()), nullptr);
    EXPECT_EQ(&c.Resolve<IFirebaseAppProvider>()->GetFirebaseApp(), c.Resolve<sdk::IFirebaseAuth>());

    EXPECT_NE(dynamic_cast<AnonymousSignInHandler*>(c.Resolve<IAnonymousSignInHandler>()), nullptr);
    EXPECT_NE(dynamic_cast<GoogleSignInHandler*>(c.Resolve<IGoogleSignInHandler>()), nullptr);
    EXPECT_NE(dynamic_cast<AppleSignInHandler*>(c.Resolve<IAppleSignInHandler>()), nullptr);
    EXPECT_NE(dynamic_cast<FacebookSignInHandler*>(c.Resolve<IFacebookSignInHandler>()), nullptr);
    EXPECT_FALSE(c.HasBinding<GoogleSignInHandlerReal>()) << "a class bound to its interface only";

    EXPECT_TRUE(c.Resolve<FirebaseAppProvider>()->Initialize().IsCompletedSuccessfully())
        << "the settings make a usable configuration";
}

TEST_F(SignInBindingsTest, TheFacadeRunsEveryBoundPostAuthenticationInitialiserInBindingOrder) {
    prefs.SetString(sdk::FirebaseAuthRestClient::RefreshTokenKey, "refresh");
    prefs.SetString(sdk::FirebaseAuthRestClient::UserIdKey, "u1");
    auto* facade = container->Resolve<IOrvellsFirebaseAuth>();
    Finish(loop, facade->Initialize()).Result();
    EXPECT_EQ(journal, (std::vector<std::string>{"Sentry started", "InitData started", "Sentry done",
                                                 "InitData done"}));
}

TEST_F(SignInBindingsTest, ThisBuildsProvidersRefuseWithClearMessages) {
    auto* facade = container->Resolve<IOrvellsFirebaseAuth>();
    EXPECT_EQ(Finish(loop, facade->SignInWithAppleAccount()).Result().FailureReasonToDisplay(),
              "Apple Sign is not implemented");
    EXPECT_EQ(Finish(loop, facade->SignInWithGoogleAccount()).Result().FailureReasonToDisplay(),
              sdk::FakeGoogleSignIn::UnavailableMessage);
    EXPECT_EQ(Finish(loop, facade->SignInWithFacebookAccount()).Result().FailureReasonToDisplay(),
              "Facebook Login is not available on this platform.");
    EXPECT_TRUE(http.Requests().empty());

    auto* google = dynamic_cast<sdk::FakeGoogleSignIn*>(container->Resolve<sdk::IGoogleSignIn>());
    ASSERT_NE(google, nullptr);
    EXPECT_EQ(google->Configuration()->WebClientId, "client-7");
}

TEST_F(SignInBindingsTest, TheAnalyticsSeamGoesToTheLoggingClient) {
    auto* analytics = container->Resolve<IMixpanelImplementation>();
    analytics->TrackEvent(OrvellsAnalyticsEvent::ShopOpened);
    auto* client = dynamic_cast<sdk::LoggingMixpanel*>(container->Resolve<sdk::IMixpanel>());
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->CallTexts(), (std::vector<std::string>{"Track ShopOpened {}"}));
}
