/*
 * Registers the sign-in handlers with the container, by type where the container can build the
 * handler itself and through a factory where the code here passes the constructor arguments. The
 * SDK objects are handed over by reference, so they must outlive the handlers.
 */
#include "game/Authentication/Common/AuthServices.h"

#include "engine/config/Settings.h"
#include "engine/di/Container.h"
#include "game/Authentication/Wrappers/AnonymousSignIn/AnonymousSignInHandler.h"
#include "game/Authentication/Wrappers/AppleSignIn/AppleSignInHandler.h"
#include "game/Authentication/Wrappers/FacebookSignIn/FacebookSignInHandler.h"
#include "game/Authentication/Wrappers/GoogleSignIn/GoogleSignInHandler.h"

#include <memory>

namespace game {

void AuthServices::InstallBindings(engine::di::Container& container) {
    using engine::di::Injector;
    container.Bind<IAnonymousSignInHandler>().To<AnonymousSignInHandler>();
    container.Bind<IGoogleSignInHandler>().FromFactory([](Injector& injector) {
        // The client ID is a plain string from the settings, looked up inside the factory, so
        // binding alone does not read it.
        auto webClientId =
            injector.Resolve<engine::Settings>()->GetString(GoogleSignInHandler::WebClientIdSetting);
        return std::make_unique<GoogleSignInHandler>(*injector.Resolve<sdk::IGoogleSignIn>(),
                                                     std::move(webClientId));
    });
    container.Bind<IAppleSignInHandler>().To<AppleSignInHandler>();
    container.Bind<IFacebookSignInHandler>().FromFactory([](Injector& injector) {
        return std::make_unique<FacebookSignInHandler>(*injector.Resolve<sdk::IFacebookSdk>());
    });
}

} // namespace game
