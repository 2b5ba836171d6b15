#include "game/Di/GlobalBindsInstaller.h"

#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"
#include "game/Analytics/Mixpanel/MixpanelSdkImplementation.h"
#include "game/Authentication/FacebookInitializer.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/CameraControl/CameraController.h"
#include "game/CameraControl/CameraSettingsController.h"
#include "game/Endpoints/GetRemoteConfigsEndpoint.h"
#include "game/Endpoints/GetUserInitDataEndpoint.h"
#include "game/Endpoints/SetUserNameEndpoint.h"
#include "game/GameKernel/IInitializeOnLaunch.h"
#include "game/GameKernel/IInitializePostAuthentication.h"
#include "game/RemoteConfigs/RemoteConfigsProvider.h"
#include "game/Screens/Helpers/GameScreenHelper.h"
#include "game/UnlockableSystem/IUnlockableLoader.h"
#include "game/UnlockableSystem/UnlockableAddressablesBasicDataLoader.h"
#include "game/UnlockableSystem/UnlockableLoader.h"
#include "game/UserData/InitDataProvider.h"
#include "game/UserData/UserNameServices.h"
#include "game/UserData/UserOnboardingChoiceProvider.h"
#include "sdk/facebook/IFacebookSdk.h"
#include "sdk/mixpanel/LoggingMixpanel.h"

#include <memory>

namespace game {

void GlobalBindsInstaller::InstallBindings(engine::di::Container& container) {
    BindAnalytics(container);
    BindUnlockables(container);
    BindCustomizations(container);
    BindActivities(container);
    BindSelections(container);
    BindInventory(container);
    BindScenery(container);
    BindShops(container);
    BindUI(container);
    BindShopPreviews(container);
    BindNotifications(container);
    BindCaring(container);
    BindNpcUnlockables(container);
    BindAds(container);
    BindSocials(container);
    BindTutorials(container);
    BindDebug(container);
    BindFeedback(container);
    BindRewards(container);
    BindCurrency(container);
    BindNpcEssentials(container);
    BindCameras(container);
    BindOwn(container);
}

void GlobalBindsInstaller::BindAnalytics(engine::di::Container& container) {
    // AppsFlyerHandler and MixpanelEventHandler come first, with the analytics event handler.
    // The analytics client: this build binds the stand-in that logs every call.
    container.BindByPlatform<sdk::IMixpanel>().OnOther<sdk::LoggingMixpanel>();
    container.Bind<MixpanelSdkImplementation, IMixpanelImplementation>()
        .FromFactory([](engine::di::Injector& injector) {
            return std::make_unique<MixpanelSdkImplementation>(*injector.Resolve<sdk::IMixpanel>());
        })
        .NonLazy();
    // SmartlookOrvellsInitializer follows, with the analytics event handler.
}

void GlobalBindsInstaller::BindUnlockables(engine::di::Container& container) {
    // Disposed with the container (it is an IDisposable).
    container.BindInterfacesAndSelfTo<UnlockableLoader, IUnlockableLoader, IInitializeOnLaunch>();
    container.Bind<UnlockableAddressablesBasicDataLoader>();
}

void GlobalBindsInstaller::BindCustomizations(engine::di::Container& /*container*/) {}

void GlobalBindsInstaller::BindActivities(engine::di::Container& /*container*/) {}

void GlobalBindsInstaller::BindSelections(engine::di::Container& /*container*/) {}

void GlobalBindsInstaller::BindInventory(engine::di::Container& /*container*/) {}

void GlobalBindsInstaller::BindScenery(engine::di::Container& /*container*/) {}

void GlobalBindsInstaller::BindShops(engine::di::Container& /*container*/) {}

void GlobalBindsInstaller::BindUI(engine::di::Container& container) {
    container.Bind<GameScreenHelper>().FromFactory([](engine::di::Injector& injector) {
        return std::make_unique<GameScreenHelper>(*injector.Resolve<UserOnboardingChoiceProvider>());
    });
}

void GlobalBindsInstaller::BindShopPreviews(engine::di::Container& /*container*/) {}

void GlobalBindsInstaller::BindNotifications(engine::di::Container& /*container*/) {}

void GlobalBindsInstaller::BindCaring(engine::di::Container& /*container*/) {}

void GlobalBindsInstaller::BindNpcUnlockables(engine::di::Container& /*container*/) {}

void GlobalBindsInstaller::BindAds(engine::di::Container& /*container*/) {}

void GlobalBindsInstaller::BindSocials(engine::di::Container& /*container*/) {}

void GlobalBindsInstaller::BindTutorials(engine::di::Container& /*container*/) {}

void GlobalBindsInstaller::BindDebug(engine::di::Container& /*container*/) {}

void GlobalBindsInstaller::BindFeedback(engine::di::Container& /*container*/) {}

void GlobalBindsInstaller::BindRewards(engine::di::Container& /*container*/) {}

void GlobalBindsInstaller::BindCurrency(engine::di::Container& /*container*/) {}

void GlobalBindsInstaller::BindNpcEssentials(engine::di::Container& /*container*/) {}

void GlobalBindsInstaller::BindCameras(engine::di::Container& container) {
    container.Bind<CameraController>().FromInstance(_cameraController);
    container.Bind<CameraSettingsController>();
}

void GlobalBindsInstaller::BindOwn(engine::di::Container& container) {
    using engine::di::Injector;
    // UserOnboardingServices is bound with the survey screens.
    container.Bind<UserOnboardingChoiceProvider>()
        .FromFactory([](Injector& injector) {
            return std::make_unique<UserOnboardingChoiceProvider>(
                *injector.Resolve<IMixpanelImplementation>(), *injector.Resolve<InitDataProvider>());
        })
        .NonLazy();
    // GameScreenController is bound with the screens.
    container.Bind<FacebookInitializer>().FromFactory([](Injector& injector) {
        return std::make_unique<FacebookInitializer>(*injector.Resolve<sdk::IFacebookSdk>());
    });
    container.Bind<InitDataProvider, IInitializePostAuthentication>().FromFactory([](Injector& injector) {
        return std::make_unique<InitDataProvider>(*injector.Resolve<IOrvellsFirebaseAuth>(),
                                                  *injector.Resolve<GetUserInitDataEndpoint>(),
                                                  *injector.Resolve<RemoteConfigsProvider>());
    });
    container.Bind<RemoteConfigsProvider>()
        .FromFactory([](Injector& injector) {
            return std::make_unique<RemoteConfigsProvider>(*injector.Resolve<GetRemoteConfigsEndpoint>());
        })
        .NonLazy();
    container.Bind<UserNameServices>()
        .FromFactory([](Injector& injector) {
            return std::make_unique<UserNameServices>(*injector.Resolve<InitDataProvider>(),
                                                      *injector.Resolve<SetUserNameEndpoint>(),
                                                      *injector.Resolve<IMixpanelImplementation>());
        })
        .NonLazy();
}

} // namespace game
