#include "game/Di/AuthenticationBindsInstaller.h"

#include "engine/config/Settings.h"
#include "engine/net/IHttpClient.h"
#include "engine/prefs/IPreferences.h"
#include "game/Authentication/Common/AuthServices.h"
#include "game/Authentication/FirebaseAppProvider.h"
#include "game/Authentication/OrvellsFirebaseAuth.h"
#include "game/UI/UserAuthentication/UserAuthenticationViewController.h"
#include "sdk/facebook/FakeFacebookSdk.h"
#include "sdk/firebase/FirebaseAuthRestClient.h"
#include "sdk/google/FakeGoogleSignIn.h"

#include <memory>

namespace game {

namespace {

using engine::di::Container;
using engine::di::Injector;

// A container-owned collaborator handed to a client that keeps shared pointers; the container outlives it.
template <class T> std::shared_ptr<T> Borrow(T* instance) {
    return std::shared_ptr<T>(instance, [](T*) {});
}

// The outside services of the sign-in: the authentication service's REST client (settings, HTTP client and
// preference store from the composition root) and the phone SDKs, whose stand-ins this build binds: they
// report that Google and Facebook are not available here.
void BindSignInServices(Container& container) {
    container.Bind<sdk::IFirebaseAuth>().FromFactory([](Injector& injector) {
        return std::make_unique<sdk::FirebaseAuthRestClient>(
            sdk::FirebaseAuthConfig::FromSettings(*injector.Resolve<engine::Settings>()),
            Borrow(injector.Resolve<engine::net::IHttpClient>()),
            Borrow(injector.Resolve<engine::IPreferences>()));
    });
    container.BindByPlatform<sdk::IGoogleSignIn>().OnOther<sdk::FakeGoogleSignIn>();
    container.BindByPlatform<sdk::IFacebookSdk>().OnOther<sdk::FakeFacebookSdk>();
}

} // namespace

void AuthenticationBindsInstaller::InstallBindings(Container& container) {
    BindSignInServices(container);
    container.Bind<FirebaseAppProvider, IFirebaseAppProvider>().FromFactory([](Injector& injector) {
        return std::make_unique<FirebaseAppProvider>(*injector.Resolve<sdk::IFirebaseAuth>());
    });
    container.Bind<OrvellsFirebaseAuth, IOrvellsFirebaseAuth>().FromFactory([](Injector& injector) {
        return std::make_unique<OrvellsFirebaseAuth>(
            *injector.Resolve<IFirebaseAppProvider>(), *injector.Resolve<IGoogleSignInHandler>(),
            *injector.Resolve<IFacebookSignInHandler>(), *injector.Resolve<IAppleSignInHandler>(),
            *injector.Resolve<IAnonymousSignInHandler>());
    });
    container.Bind<UserAuthenticationViewController>();
    AuthServices::InstallBindings(container);
}

} // namespace game
