/*
 * Registers the game-wide services, providers and existing objects, grouped by feature into one
 * method each. Installation only records how things are made: NonLazy and ticked bindings are
 * created when the container runs, the others when first resolved. Objects held in the installer's
 * fields are registered as instances. The groups depend on each other and on the authentication,
 * endpoint and AI companion installers, so a factory may resolve a type that is registered later.
 * Constructor dependencies must stay free of cycles; where two objects need each other, one of
 * them takes the other by injection instead.
 */
#include "game/Di/GlobalBindsInstaller.h"

#include "engine/di/SceneRunner.h"
#include "engine/loop/FrameLoop.h"
#include "engine/prefs/IPreferences.h"
#include "game/Ads/AdsAvailabilityProvider.h"
#include "game/Ads/AdsInitializer.h"
#include "game/Ads/AdsLoadListener.h"
#include "game/Ads/AdsRewardProvider.h"
#include "game/Ads/AdsServices.h"
#include "game/Ads/AdsSettings.h"
#include "game/Ads/AdsShowListener.h"
#include "game/AiCharacterService/Wispen.h"
#include "game/AiNpcChat/AiNpcChatMessagingService.h"
#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationship.h"
#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationshipLevelsPointsDefinitions.h"
#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"
#include "game/Analytics/Mixpanel/MixpanelSdkImplementation.h"
#include "game/Analytics/MixpanelEventHandler.h"
#include "game/Analytics/SmartlookOrvellsInitializer.h"
#include "game/AppsFlyer/AppsFlyerHandler.h"
#include "game/Authentication/FacebookInitializer.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/CameraControl/CameraController.h"
#include "game/CameraControl/CameraSettingsController.h"
#include "game/Caring/CaringFeedingServices.h"
#include "game/Caring/CaringProvider.h"
#include "game/Caring/CaringViewServices.h"
#include "game/Currency/CurrencyDataProvider.h"
#include "game/DebugTools/DebugAnimationServices.h"
#include "game/Endpoints/AdRewardEndpoint.h"
#include "game/Endpoints/GetRemoteConfigsEndpoint.h"
#include "game/Endpoints/GetShopCatalogueEndpoint.h"
#include "game/Endpoints/GetSocialDataEndpoint.h"
#include "game/Endpoints/GetUserInitDataEndpoint.h"
#include "game/Endpoints/NpcChecklistActionEndpoint.h"
#include "game/Endpoints/NpcUnlockEndpoint.h"
#include "game/Endpoints/SetDailyRewardsEndpoint.h"
#include "game/Endpoints/SetDecorationEndpoint.h"
#include "game/Endpoints/SetNpcHappinessEndpoint.h"
#include "game/Endpoints/SetNpcLevelRewardsEndpoint.h"
#include "game/Endpoints/SetSocialDataEndpoint.h"
#include "game/Endpoints/SetTutorialDataStatusEndpoint.h"
#include "game/Endpoints/SetUserNameEndpoint.h"
#include "game/Endpoints/ShopPurchaseEndpoint.h"
#include "game/Endpoints/UpdateShopCatalogueEndpoint.h"
#include "game/Endpoints/UserOnboardingSurveyEndpoint.h"
#include "game/Feedback/FeedbackProvider.h"
#include "game/GameKernel/DebugKernel.h"
#include "game/GameKernel/GameSceneReload.h"
#include "game/GameKernel/IInitializeOnLaunch.h"
#include "game/GameKernel/IInitializePostAuthentication.h"
#include "game/Inventory/IInventoryTemplateLoader.h"
#include "game/Inventory/InventoryProvider.h"
#include "game/Inventory/ItemTemplateScriptableObjectProvider.h"
#include "game/Notifications/DesktopNotificationManager.h"
#include "game/Notifications/FirebaseNotificationInitializer.h"
#include "game/Notifications/INotificationsManagerBase.h"
#include "game/Notifications/NotificationServices.h"
#include "game/Notifications/NotificationsPlatformEmpty.h"
#include "game/NpcInfo/NpcCollectionDataProvider.h"
#include "game/NpcSelection/NpcAttributeScriptableObjectProvider.h"
#include "game/NpcSelection/NpcAttributesProvider.h"
#include "game/NpcSelection/NpcScriptableObjectProvider.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/NpcSelection/NpcSpawnProvider.h"
#include "game/NpcUnlock/NpcUnlockableServices.h"
#include "game/NpcVisual/Customization/NpcCustomizationServices.h"
#include "game/NpcVisual/Expressions/NpcAnimationPresetProvider.h"
#include "game/NpcVisual/Expressions/NpcGenericAnimationInfoProvider.h"
#include "game/NpcVisual/NpcModelFactory.h"
#include "game/RemoteConfigs/RemoteConfigsProvider.h"
#include "game/Rewards/ClaimRewardService.h"
#include "game/Rewards/DailyRewards/DailyRewardsProvider.h"
#include "game/Rewards/LevelRewards/LevelRewardsProvider.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/Helpers/GameScreenHelper.h"
#include "game/Sentry/SentryConfigurationController.h"
#include "game/Shop/IShopCatalogueProvider.h"
#include "game/Shop/ShopCatalogueProvider.h"
#include "game/Shop/ShopCatalogueServices.h"
#include "game/Shop/ShopPurchasingServices.h"
#include "game/Social/SocialServices.h"
#include "game/Tutorial/TutorialController.h"
#include "game/Tutorial/TutorialEventsListener.h"
#include "game/Tutorial/TutorialTooltipLocationProvider.h"
#include "game/Tutorial/TutorialTooltipViewProvider.h"
#include "game/UI/AiNpcChat/TouchKeyboardStateChangedEventSource.h"
#include "game/UI/Common/TopButtonsServices.h"
#include "game/UI/Decorations/DecorationEditController.h"
#include "game/UI/Helpers/MobileTouchKeyboardHeightProvider.h"
#include "game/UI/ItemShop/DiamondPreviewProvider.h"
#include "game/UI/ItemShop/ShopAdRewardsHelper.h"
#include "game/UI/MainMenu/ActivitiesProvider.h"
#include "game/UI/MainMenu/ActivitiesServices.h"
#include "game/UI/Popups/NewCharacterPopupListener.h"
#include "game/UI/Transition/UiSceneryTransitionViewProvider.h"
#include "game/UI/UserOnboarding/UserOnboardingServices.h"
#include "game/UIControl/UiControlServices.h"
#include "game/UIControl/UiObjectCameraCanvasRootProvider.h"
#include "game/UIControl/UiObjectProvider.h"
#include "game/UIControl/UiObjectRootProvider.h"
#include "game/UnlockableSystem/IUnlockableLoader.h"
#include "game/UnlockableSystem/UnlockableAddressablesBasicDataLoader.h"
#include "game/UnlockableSystem/UnlockableDisplayableItemProvider.h"
#include "game/UnlockableSystem/UnlockableLoader.h"
#include "game/UnlockableSystem/UnlockablePreviewProvider.h"
#include "game/UnlockableSystem/UnlockedIdsProvider.h"
#include "game/UserData/InitDataProvider.h"
#include "game/UserData/UserNameServices.h"
#include "game/UserData/UserOnboardingChoiceProvider.h"
#include "game/WorldVisuals/Decorations/DecorationChoicesProvider.h"
#include "game/WorldVisuals/Decorations/DecorationLocationDataProvider.h"
#include "game/WorldVisuals/Decorations/DecorationLocationProvider.h"
#include "game/WorldVisuals/Decorations/DecorationLocationServices.h"
#include "game/WorldVisuals/Scenery/SceneryLoader.h"
#include "sdk/ads/DesktopRewardedAdService.h"
#include "sdk/ads/IRewardedAdService.h"
#include "sdk/appsflyer/LoggingAppsFlyer.h"
#include "sdk/facebook/IFacebookSdk.h"
#include "sdk/messaging/FakeFirebaseMessaging.h"
#include "sdk/mixpanel/LoggingMixpanel.h"
#include "sdk/sentry/LoggingSentry.h"
#include "sdk/share/DesktopNativeShare.h"
#include "sdk/smartlook/LoggingSmartlook.h"

#include <memory>

namespace game {

// The order of these calls does not have to follow the dependencies. For example, BindActivities
// registers a factory that needs NpcSelectionServices, which BindSelections registers one call
// later; the factory runs after both. A group that is left out goes unnoticed here and shows only
// when something resolves one of its types.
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
    // The outside services' clients: this build binds the stand-ins that log every call.
    container.BindByPlatform<sdk::IAppsFlyer>().OnOther<sdk::LoggingAppsFlyer>();
    // No other binding in these installers takes this handler, so NonLazy is what makes it exist
    // from the start.
    container.Bind<AppsFlyerHandler>()
        .FromFactory([](engine::di::Injector& injector) {
            return std::make_unique<AppsFlyerHandler>(*injector.Resolve<IOrvellsFirebaseAuth>(),
                                                      *injector.Resolve<sdk::IAppsFlyer>());
        })
        .NonLazy();
    // The handler takes the chat service, which needs ActivitiesServices and CaringProvider, and
    // both of those take IMixpanelImplementation. Services below the handler must therefore depend
    // on the implementation and not on the handler, or creating the handler would lead back to
    // itself.
    container.Bind<MixpanelEventHandler>()
        .FromFactory([](engine::di::Injector& injector) {
            return std::make_unique<MixpanelEventHandler>(
                *injector.Resolve<IOrvellsFirebaseAuth>(), *injector.Resolve<IMixpanelImplementation>(),
                *injector.Resolve<AiNpcChatMessagingService>(), *injector.Resolve<NpcSelectionServices>(),
                *injector.Resolve<NpcCustomizationServices>(), *injector.Resolve<sdk::IFacebookSdk>());
        })
        .NonLazy();
    container.BindByPlatform<sdk::IMixpanel>().OnOther<sdk::LoggingMixpanel>();
    // Bound under both types, so a request for the interface yields this same object. It needs
    // nothing but the SDK client, which keeps it at the bottom of the graph, where services such
    // as ActivitiesServices can take it without closing a loop.
    container.Bind<MixpanelSdkImplementation, IMixpanelImplementation>()
        .FromFactory([](engine::di::Injector& injector) {
            return std::make_unique<MixpanelSdkImplementation>(*injector.Resolve<sdk::IMixpanel>());
        })
        .NonLazy();
    container.BindByPlatform<sdk::ISmartlook>().OnOther<sdk::LoggingSmartlook>();
    // Started with the container for the same reason as AppsFlyerHandler: no other binding here
    // would bring it up.
    container.Bind<SmartlookOrvellsInitializer>()
        .FromFactory([](engine::di::Injector& injector) {
            return std::make_unique<SmartlookOrvellsInitializer>(*injector.Resolve<IOrvellsFirebaseAuth>(),
                                                                 *injector.Resolve<sdk::ISmartlook>());
        })
        .NonLazy();
}

void GlobalBindsInstaller::BindUnlockables(engine::di::Container& container) {
    // Disposed with the container (it is an IDisposable).
    container.BindInterfacesAndSelfTo<UnlockableLoader, IUnlockableLoader, IInitializeOnLaunch>();
    container.Bind<UnlockableAddressablesBasicDataLoader>();
    // Creating this at start reaches far: InitDataProvider needs GetUserInitDataEndpoint, that
    // needs the shared request sender, and the sender's factory reads the backend's base address.
    // Settings and authentication must therefore be usable as soon as the container runs.
    container.Bind<UnlockedIdsProvider>()
        .FromFactory([](engine::di::Injector& injector) {
            return std::make_unique<UnlockedIdsProvider>(*injector.Resolve<IUnlockableLoader>(),
                                                         *injector.Resolve<InitDataProvider>());
        })
        .NonLazy();
    // Not NonLazy itself, but UnlockableDisplayableItemProvider below takes it and is NonLazy, so
    // it is created at start as well.
    container.Bind<UnlockablePreviewProvider>().FromFactory([](engine::di::Injector& injector) {
        return std::make_unique<UnlockablePreviewProvider>(*injector.Resolve<IUnlockableLoader>());
    });
    // Disposed with the container (it is an IDisposable).
    container.Bind<UnlockableDisplayableItemProvider, IInitializeOnLaunch>()
        .FromFactory([](engine::di::Injector& injector) {
            // Takes the loader by its interface, so it gets the object bound as UnlockableLoader
            // above. Previews come from the shared preview provider and not from a second one made
            // here.
            return std::make_unique<UnlockableDisplayableItemProvider>(
                *injector.Resolve<IUnlockableLoader>(), *injector.Resolve<UnlockablePreviewProvider>());
        })
        .NonLazy();
}

void GlobalBindsInstaller::BindCustomizations(engine::di::Container& container) {
    // Depends on NpcCollectionDataProvider, which in turn needs NpcSelectionServices. Neither of
    // those may take NpcCustomizationServices in its constructor, or none of them could be
    // finished first.
    container.Bind<NpcCustomizationServices>()
        .FromFactory([](engine::di::Injector& injector) {
            return std::make_unique<NpcCustomizationServices>(
                *injector.Resolve<NpcCollectionDataProvider>(),
                *injector.Resolve<NpcScriptableObjectProvider>(), *injector.Resolve<IUnlockableLoader>(),
                *injector.Resolve<InitDataProvider>());
        })
        .NonLazy();
}

void GlobalBindsInstaller::BindActivities(engine::di::Container& container) {
    // Lazy by its binding, yet MixpanelEventHandler is NonLazy and reaches it through the chat
    // service, so its constructor runs during start-up. Its use of NpcSelectionServices relies on
    // the group registered after this one.
    container.Bind<ActivitiesServices>().FromFactory([](engine::di::Injector& injector) {
        return std::make_unique<ActivitiesServices>(*injector.Resolve<ActivitiesProvider>(),
                                                    *injector.Resolve<NpcSelectionServices>(),
                                                    *injector.Resolve<IMixpanelImplementation>());
    });
    container.Bind<ActivitiesProvider>();
}

void GlobalBindsInstaller::BindSelections(engine::di::Container& container) {
    // Sits low in the graph: it takes the companion assets, the init data, the unlockable loader
    // and the unlocked ids. ActivitiesServices, CaringProvider and LevelRewardsProvider are built
    // on top of it, so none of them can become a constructor argument here.
    container.Bind<NpcSelectionServices>()
        .FromFactory([](engine::di::Injector& injector) {
            return std::make_unique<NpcSelectionServices>(
                *injector.Resolve<NpcScriptableObjectProvider>(), *injector.Resolve<InitDataProvider>(),
                *injector.Resolve<IUnlockableLoader>(), *injector.Resolve<UnlockedIdsProvider>());
        })
        .NonLazy();
    container.Bind<NpcSpawnProvider>();
}

void GlobalBindsInstaller::BindInventory(engine::di::Container& container) {
    // The object from the installer's field is registered under the interface only, so it is asked
    // for as IInventoryTemplateLoader and not by its own class. The field is read during
    // installation and has to be set before that.
    container.Bind<IInventoryTemplateLoader>().FromInstance(_itemTemplateProvider);
    // IInitializeOnLaunch is shared by several bindings, among them UnlockableLoader,
    // AdsInitializer and NpcAttributesProvider. It names a group of objects, so code that wants
    // the inventory itself has to resolve InventoryProvider.
    container.Bind<InventoryProvider, IInitializeOnLaunch>()
        .FromFactory([](engine::di::Injector& injector) {
            return std::make_unique<InventoryProvider>(*injector.Resolve<IInventoryTemplateLoader>(),
                                                       *injector.Resolve<InitDataProvider>());
        })
        .NonLazy();
}

void GlobalBindsInstaller::BindScenery(engine::di::Container& container) {
    // The transition view provider is registered later, in BindUI. That is fine because this
    // factory runs when the loader is resolved, not here.
    container.Bind<SceneryLoader>().FromFactory([](engine::di::Injector& injector) {
        return std::make_unique<SceneryLoader>(*injector.Resolve<UiSceneryTransitionViewProvider>());
    });
    container.Bind<DecorationEditController>();
    container.Bind<DecorationLocationProvider>();
    // Takes DecorationLocationServices by injection: the services use it in turn.
    container.Bind<DecorationLocationDataProvider>()
        .FromFactory([](engine::di::Injector& injector) {
            // DecorationLocationServices must stay out of these arguments. Its factory resolves
            // this provider, so each of the two would need the other finished before it could be
            // constructed.
            return std::make_unique<DecorationLocationDataProvider>(
                *injector.Resolve<InitDataProvider>(), *injector.Resolve<DecorationLocationProvider>());
        })
        .NonLazy();
    container.Bind<DecorationChoicesProvider>()
        .FromFactory([](engine::di::Injector& injector) {
            return std::make_unique<DecorationChoicesProvider>(*injector.Resolve<IUnlockableLoader>(),
                                                               *injector.Resolve<UnlockedIdsProvider>());
        })
        .NonLazy();
    // Not marked NonLazy, but DecorationLocationDataProvider is created at start and has these
    // services injected, so they come up along with it. By then the data provider has been
    // constructed, and this factory can take it as an argument.
    container.Bind<DecorationLocationServices>().FromFactory([](engine::di::Injector& injector) {
        return std::make_unique<DecorationLocationServices>(
            *injector.Resolve<DecorationLocationDataProvider>(),
            *injector.Resolve<DecorationLocationProvider>(), *injector.Resolve<DecorationChoicesProvider>(),
            *injector.Resolve<IUnlockableLoader>(), *injector.Resolve<SetDecorationEndpoint>());
    });
}

void GlobalBindsInstaller::BindShops(engine::di::Container& container) {
    // Ticked, so created when the container runs: before anything that resolves ShopCatalogueServices,
    // which it resolves in turn when injected.
    container.Bind<ShopCatalogueProvider, IShopCatalogueProvider>().FromFactory(
        [](engine::di::Injector& injector) {
            // ShopCatalogueServices is not among the arguments because its own factory takes
            // IShopCatalogueProvider, which is this object. Passing it here would close a loop
            // between the two constructors.
            return std::make_unique<ShopCatalogueProvider>(*injector.Resolve<GetShopCatalogueEndpoint>(),
                                                           *injector.Resolve<InitDataProvider>());
        });
    // Lazy, unlike the three providers it takes: currency, unlocked ids and inventory are NonLazy
    // and start with the container whether or not the shop is used. It receives those shared
    // instances, so it works on the same player state as the other services.
    container.Bind<ShopPurchasingServices>().FromFactory([](engine::di::Injector& injector) {
        return std::make_unique<ShopPurchasingServices>(
            *injector.Resolve<ShopPurchaseEndpoint>(), *injector.Resolve<CurrencyDataProvider>(),
            *injector.Resolve<UnlockedIdsProvider>(), *injector.Resolve<InventoryProvider>());
    });
    // Takes the catalogue by its interface, which the first binding of this method ties to
    // ShopCatalogueProvider. A different catalogue source could be bound there without a change
    // here.
    container.Bind<ShopCatalogueServices>().FromFactory([](engine::di::Injector& injector) {
        return std::make_unique<ShopCatalogueServices>(*injector.Resolve<UpdateShopCatalogueEndpoint>(),
                                                       *injector.Resolve<CurrencyDataProvider>(),
                                                       *injector.Resolve<IShopCatalogueProvider>());
    });
}

void GlobalBindsInstaller::BindUI(engine::di::Container& container) {
    container.Bind<UiControlServices>();
    container.Bind<MobileTouchKeyboardHeightProvider>();
    container.Bind<UiSceneryTransitionViewProvider>();
    container.Bind<TouchKeyboardStateChangedEventSource>().NonLazy();
    // This binding and the next two register objects that already exist, taken from the
    // installer's fields, so no factory runs for them. The fields are read now, which means they
    // must be assigned before InstallBindings is called; setting one later has no effect on the
    // container.
    container.Bind<UiObjectProvider>().FromInstance(_uiObjectProvider).NonLazy();
    container.Bind<UiObjectRootProvider>().FromInstance(_uiObjectRootProvider);
    container.Bind<UiObjectCameraCanvasRootProvider>().FromInstance(_uiObjectCameraCanvasRootProvider);
    container.Bind<TopButtonsServices>();
    // UserOnboardingChoiceProvider is registered by BindOwn and is itself NonLazy. The helper only
    // borrows that shared object and is built when first resolved.
    container.Bind<GameScreenHelper>().FromFactory([](engine::di::Injector& injector) {
        return std::make_unique<GameScreenHelper>(*injector.Resolve<UserOnboardingChoiceProvider>());
    });
    // No other binding here takes this listener, so without NonLazy it would wait for an explicit
    // request. Creating it at start also brings up UiControlServices, which is not NonLazy.
    container.Bind<NewCharacterPopupListener>()
        .FromFactory([](engine::di::Injector& injector) {
            return std::make_unique<NewCharacterPopupListener>(*injector.Resolve<CurrencyDataProvider>(),
                                                               *injector.Resolve<UiControlServices>());
        })
        .NonLazy();
    container.Bind<DebugKernel>();
    // The scene runner is looked up with TryResolve and passed on as a pointer, where the other
    // factories of this installer dereference what they resolve. GameSceneReload therefore has to
    // deal with a container that has no SceneRunner. The frame loop is not a binding: it is
    // whichever loop is current at the moment the factory runs.
    container.Bind<GameSceneReload>().FromFactory([](engine::di::Injector& injector) {
        return std::make_unique<GameSceneReload>(injector.TryResolve<engine::di::SceneRunner>(),
                                                 engine::FrameLoop::Current());
    });
}

void GlobalBindsInstaller::BindShopPreviews(engine::di::Container& container) {
    // The scene's DiamondPreviewSettings hands itself over when injected.
    container.Bind<DiamondPreviewProvider>();
}

void GlobalBindsInstaller::BindNotifications(engine::di::Container& container) {
    // The push messaging service: nothing arrives on this build.
    container.BindByPlatform<sdk::IFirebaseMessaging>().OnOther<sdk::FakeFirebaseMessaging>();
    // Depends on the messaging interface alone, so the platform binding above decides which client
    // it starts with. NonLazy creates it when the container runs, as no other binding here takes
    // it.
    container.Bind<FirebaseNotificationInitializer>()
        .FromFactory([](engine::di::Injector& injector) {
            return std::make_unique<FirebaseNotificationInitializer>(
                *injector.Resolve<sdk::IFirebaseMessaging>());
        })
        .NonLazy();
    // The manager is requested by its interface, and the platform binding at the end of this
    // method picks the class. DailyRewardsProvider takes the same interface, so supporting another
    // platform means changing that binding and neither of the two users.
    container.Bind<NotificationServices>().FromFactory([](engine::di::Injector& injector) {
        return std::make_unique<NotificationServices>(*injector.Resolve<INotificationsManagerBase>(),
                                                      *injector.Resolve<engine::IPreferences>());
    });
    // The Android manager cannot run on this build; an iPhone gets no manager; this build's own manager
    // keeps the notifications of the run and shows them in the console.
    container.BindByPlatform<INotificationsManagerBase>().OnOther<DesktopNotificationManager>();
}

void GlobalBindsInstaller::BindCaring(engine::di::Container& container) {
    container.Bind<CaringViewServices>();
    // Created at start, and with it TutorialEventsListener, which BindTutorials registers without
    // NonLazy. The chat service, its request builder and CaringFeedingServices take this provider,
    // so none of them may become one of its constructor arguments.
    container.Bind<CaringProvider>()
        .FromFactory([](engine::di::Injector& injector) {
            return std::make_unique<CaringProvider>(
                *injector.Resolve<NpcChecklistActionEndpoint>(), *injector.Resolve<SetNpcHappinessEndpoint>(),
                *injector.Resolve<NpcSelectionServices>(), *injector.Resolve<RemoteConfigsProvider>(),
                *injector.Resolve<InitDataProvider>(), *injector.Resolve<TutorialEventsListener>(),
                *injector.Resolve<IMixpanelImplementation>());
        })
        .NonLazy();
    // Gets the same CaringProvider and the same TutorialEventsListener that CaringProvider itself
    // holds. With separate listeners, what feeding passes to one would not reach those who hold
    // the other.
    container.Bind<CaringFeedingServices>().FromFactory([](engine::di::Injector& injector) {
        return std::make_unique<CaringFeedingServices>(*injector.Resolve<CaringProvider>(),
                                                       *injector.Resolve<InventoryProvider>(),
                                                       *injector.Resolve<TutorialEventsListener>());
    });
}

void GlobalBindsInstaller::BindNpcUnlockables(engine::di::Container& container) {
    // Being NonLazy, it forces its dependencies too: the catalogue provider is brought up here if
    // that has not happened yet, and the currency, unlocked ids and endpoint likewise. The factory
    // resolves them as constructor arguments, and C++ leaves the order of those open, so none of
    // them may count on being created before another.
    container.Bind<NpcUnlockableServices>()
        .FromFactory([](engine::di::Injector& injector) {
            return std::make_unique<NpcUnlockableServices>(
                *injector.Resolve<IUnlockableLoader>(), *injector.Resolve<UnlockedIdsProvider>(),
                *injector.Resolve<CurrencyDataProvider>(), *injector.Resolve<IShopCatalogueProvider>(),
                *injector.Resolve<NpcUnlockEndpoint>(), *injector.Resolve<IMixpanelImplementation>());
        })
        .NonLazy();
}

void GlobalBindsInstaller::BindAds(engine::di::Container& container) {
    using engine::di::Injector;
    // The ad service: this build binds the desktop stand-in.
    container.BindByPlatform<sdk::IRewardedAdService>().OnOther<sdk::DesktopRewardedAdService>();
    // The settings object comes from the installer's field and is read during installation.
    // AdsInitializer below receives it from the container and not from the field.
    container.Bind<AdsSettings>().FromInstance(_adsSettings);
    // Bound under IInitializeOnLaunch and not under its own class, so it cannot be resolved as
    // AdsInitializer. It is reached together with the other objects that carry this interface.
    container.Bind<IInitializeOnLaunch>()
        .FromFactory([](Injector& injector) {
            return std::make_unique<AdsInitializer>(*injector.Resolve<sdk::IRewardedAdService>(),
                                                    *injector.Resolve<AdsSettings>());
        })
        .NonLazy();
    // The load and show listeners have no factories and are registered just below. The show
    // listener is also handed to AdsRewardProvider, so the services must take the shared one and
    // not create their own.
    container.Bind<AdsServices>().FromFactory([](Injector& injector) {
        return std::make_unique<AdsServices>(*injector.Resolve<sdk::IRewardedAdService>(),
                                             *injector.Resolve<AdsLoadListener>(),
                                             *injector.Resolve<AdsShowListener>());
    });
    container.Bind<AdsShowListener>();
    container.Bind<AdsLoadListener>();
    // Holds the same AdsShowListener as AdsServices, which is the link between showing an ad and
    // the reward side. If each had its own listener, whatever the services pass to theirs would
    // not arrive here.
    container.Bind<AdsRewardProvider>()
        .FromFactory([](Injector& injector) {
            return std::make_unique<AdsRewardProvider>(*injector.Resolve<AdRewardEndpoint>(),
                                                       *injector.Resolve<CurrencyDataProvider>(),
                                                       *injector.Resolve<AdsShowListener>());
        })
        .NonLazy();
    // Reaches InitDataProvider by two routes: directly, and through AdsRewardProvider and
    // CurrencyDataProvider. Both end at one shared instance, so availability and currency rest on
    // the same player data.
    container.Bind<AdsAvailabilityProvider>()
        .FromFactory([](Injector& injector) {
            return std::make_unique<AdsAvailabilityProvider>(*injector.Resolve<AdsRewardProvider>(),
                                                             *injector.Resolve<InitDataProvider>());
        })
        .NonLazy();
    // Gets the provider and not the scene's preview settings. Those arrive in the provider when
    // the scene object is injected, which may be after this helper has been built.
    container.Bind<ShopAdRewardsHelper>().FromFactory([](Injector& injector) {
        return std::make_unique<ShopAdRewardsHelper>(*injector.Resolve<DiamondPreviewProvider>());
    });
}

void GlobalBindsInstaller::BindSocials(engine::di::Container& container) {
    // Built when the container runs, so the constructor gets the authentication service and cannot
    // take for granted that a player is signed in. Reading and writing the social data go through
    // separate endpoints, both registered by the endpoint installer.
    container.Bind<SocialServices>()
        .FromFactory([](engine::di::Injector& injector) {
            return std::make_unique<SocialServices>(*injector.Resolve<SetSocialDataEndpoint>(),
                                                    *injector.Resolve<GetSocialDataEndpoint>(),
                                                    *injector.Resolve<IOrvellsFirebaseAuth>());
        })
        .NonLazy();
    // The share sheet of the social view.
    container.BindByPlatform<sdk::INativeShare>().OnOther<sdk::DesktopNativeShare>();
}

void GlobalBindsInstaller::BindTutorials(engine::di::Container& container) {
    // Created when the container runs, so it hears the first player-data fetch.
    container.Bind<TutorialController>()
        .FromFactory([](engine::di::Injector& injector) {
            // The Facebook SDK is registered by the authentication installer and not with the
            // outside clients in this file, so this factory relies on that installer as well. The
            // same holds for UserOnboardingServices and FacebookInitializer.
            return std::make_unique<TutorialController>(
                *injector.Resolve<IMixpanelImplementation>(),
                *injector.Resolve<SetTutorialDataStatusEndpoint>(), *injector.Resolve<InitDataProvider>(),
                *injector.Resolve<IOrvellsFirebaseAuth>(), *injector.Resolve<sdk::IFacebookSdk>(),
                *injector.Resolve<engine::IPreferences>());
        })
        .NonLazy();
    // These three have no factory, so the container constructs them itself. TutorialEventsListener
    // is the one that the caring services take.
    container.Bind<TutorialTooltipLocationProvider>();
    container.Bind<TutorialEventsListener>();
    container.Bind<TutorialTooltipViewProvider>();
}

void GlobalBindsInstaller::BindDebug(engine::di::Container& container) {
    container.BindByPlatform<sdk::ISentry>().OnOther<sdk::LoggingSentry>();
    // Carries IInitializePostAuthentication, as InitDataProvider does, so that interface also
    // stands for more than one object. It is not NonLazy: it is created when it is resolved under
    // either of its two types.
    container.Bind<SentryConfigurationController, IInitializePostAuthentication>().FromFactory(
        [](engine::di::Injector& injector) {
            return std::make_unique<SentryConfigurationController>(*injector.Resolve<IOrvellsFirebaseAuth>(),
                                                                   *injector.Resolve<sdk::ISentry>());
        });
    container.Bind<DebugAnimationServices>();
}

void GlobalBindsInstaller::BindFeedback(engine::di::Container& container) {
    // NpcPlayerRelationship is registered by the AI companion installer and is NonLazy there too.
    // It does not matter which of the two the container starts with, because this factory resolves
    // the relationship before the provider's constructor is entered.
    container.Bind<FeedbackProvider>()
        .FromFactory([](engine::di::Injector& injector) {
            return std::make_unique<FeedbackProvider>(*injector.Resolve<NpcPlayerRelationship>(),
                                                      *injector.Resolve<engine::IPreferences>());
        })
        .NonLazy();
}

void GlobalBindsInstaller::BindRewards(engine::di::Container& container) {
    using engine::di::Injector;
    // Takes the notification manager directly and does not go through NotificationServices. Since
    // the provider is NonLazy, the platform's manager is created during start-up even if
    // NotificationServices is not resolved until later.
    container.Bind<DailyRewardsProvider>()
        .FromFactory([](Injector& injector) {
            return std::make_unique<DailyRewardsProvider>(
                *injector.Resolve<SetDailyRewardsEndpoint>(), *injector.Resolve<INotificationsManagerBase>(),
                *injector.Resolve<IMixpanelImplementation>(), *injector.Resolve<InitDataProvider>(),
                *injector.Resolve<engine::IPreferences>());
        })
        .NonLazy();
    // The companion collection and the level point definitions are registered by the AI companion
    // installer. The collection already needs NpcSelectionServices, so the selection reaches this
    // provider by two routes, and both lead to the same object.
    container.Bind<LevelRewardsProvider>()
        .FromFactory([](Injector& injector) {
            return std::make_unique<LevelRewardsProvider>(
                *injector.Resolve<SetNpcLevelRewardsEndpoint>(),
                *injector.Resolve<NpcCollectionDataProvider>(), *injector.Resolve<NpcSelectionServices>(),
                *injector.Resolve<IMixpanelImplementation>(),
                *injector.Resolve<NpcPlayerRelationshipLevelsPointsDefinitions>());
        })
        .NonLazy();
    // Needs nothing but the currency, and it is lazy: the daily and level reward providers above
    // do not take it, so they start without it.
    container.Bind<ClaimRewardService>().FromFactory([](Injector& injector) {
        return std::make_unique<ClaimRewardService>(*injector.Resolve<CurrencyDataProvider>());
    });
}

void GlobalBindsInstaller::BindCurrency(engine::di::Container& container) {
    // Other NonLazy services, such as AdsRewardProvider and NewCharacterPopupListener, may resolve
    // the currency before the container gets to this binding. As the instance is shared, the
    // factory runs once whichever comes first.
    container.Bind<CurrencyDataProvider>()
        .FromFactory([](engine::di::Injector& injector) {
            return std::make_unique<CurrencyDataProvider>(*injector.Resolve<InitDataProvider>());
        })
        .NonLazy();
}

void GlobalBindsInstaller::BindNpcEssentials(engine::di::Container& container) {
    // The preset provider is registered a few lines below as an instance from the installer's
    // field. The factory reads it from the container when it runs, so the later registration is no
    // problem.
    container.Bind<NpcGenericAnimationInfoProvider>().FromFactory([](engine::di::Injector& injector) {
        return std::make_unique<NpcGenericAnimationInfoProvider>(
            *injector.Resolve<NpcAnimationPresetProvider>());
    });
    // Read from the field during installation, like the preset provider on the next line.
    // NpcSelectionServices, NpcCustomizationServices, NpcModelFactory and NpcAttributesProvider
    // all take this one object.
    container.Bind<NpcScriptableObjectProvider>().FromInstance(_npcScriptableObjectProvider);
    container.Bind<NpcAnimationPresetProvider>().FromInstance(_npcAnimationPresetProvider);
    // The one factory in this installer that hands over the container itself and not just objects
    // resolved from it. It lets the model factory use the container after its own construction,
    // when models are made. It gets the container whose injector runs this factory.
    container.Bind<NpcModelFactory>().FromFactory([](engine::di::Injector& injector) {
        return std::make_unique<NpcModelFactory>(injector.GetContainer(),
                                                 *injector.Resolve<NpcScriptableObjectProvider>());
    });
    // Not NonLazy: it is created when resolved, either by its class or with the rest of the
    // IInitializeOnLaunch group. Wispen comes from the AI companion installer, which must be
    // installed as well.
    container.Bind<NpcAttributesProvider, IInitializeOnLaunch>().FromFactory(
        [](engine::di::Injector& injector) {
            return std::make_unique<NpcAttributesProvider>(*injector.Resolve<Wispen>(),
                                                           *injector.Resolve<NpcScriptableObjectProvider>());
        });
    container.Bind<NpcAttributeScriptableObjectProvider>();
}

void GlobalBindsInstaller::BindCameras(engine::di::Container& container) {
    // An existing object from the installer's field, so the field must be set before installation.
    // CameraSettingsController next to it is constructed by the container instead.
    container.Bind<CameraController>().FromInstance(_cameraController);
    container.Bind<CameraSettingsController>();
}

void GlobalBindsInstaller::BindOwn(engine::di::Container& container) {
    using engine::di::Injector;
    // Shares UserOnboardingChoiceProvider with GameScreenHelper and the chat's request builder.
    // All three get the same object, so a choice it holds is visible to each of them.
    container.Bind<UserOnboardingServices>().FromFactory([](Injector& injector) {
        return std::make_unique<UserOnboardingServices>(
            *injector.Resolve<IMixpanelImplementation>(), *injector.Resolve<UserOnboardingSurveyEndpoint>(),
            *injector.Resolve<UserOnboardingChoiceProvider>(), *injector.Resolve<sdk::IFacebookSdk>());
    });
    // NonLazy, while the services above that take it are not, so it exists before onboarding is
    // first resolved. It depends on InitDataProvider, which must not take it in return.
    container.Bind<UserOnboardingChoiceProvider>()
        .FromFactory([](Injector& injector) {
            return std::make_unique<UserOnboardingChoiceProvider>(
                *injector.Resolve<IMixpanelImplementation>(), *injector.Resolve<InitDataProvider>());
        })
        .NonLazy();
    container.Bind<GameScreenController>().FromInstance(_gameScreenController).NonLazy();
    // Bound under its own class alone and without NonLazy or a launch interface, so it is created
    // only when something resolves FacebookInitializer itself.
    container.Bind<FacebookInitializer>().FromFactory([](Injector& injector) {
        return std::make_unique<FacebookInitializer>(*injector.Resolve<sdk::IFacebookSdk>());
    });
    // Much of the graph rests on this object, so its own dependencies must not lead back to it.
    // For example, CurrencyDataProvider takes InitDataProvider; adding the currency to these
    // arguments would leave neither able to be constructed first. Things that depend on the player
    // data should take this provider and not be passed into it.
    container.Bind<InitDataProvider, IInitializePostAuthentication>().FromFactory([](Injector& injector) {
        return std::make_unique<InitDataProvider>(*injector.Resolve<IOrvellsFirebaseAuth>(),
                                                  *injector.Resolve<GetUserInitDataEndpoint>(),
                                                  *injector.Resolve<RemoteConfigsProvider>());
    });
    // Needs its endpoint and nothing from InitDataProvider, which takes this provider in its
    // constructor and so has to come after it. CaringProvider receives the same instance.
    container.Bind<RemoteConfigsProvider>()
        .FromFactory([](Injector& injector) {
            return std::make_unique<RemoteConfigsProvider>(*injector.Resolve<GetRemoteConfigsEndpoint>());
        })
        .NonLazy();
    // Gets the init data for reading and its own endpoint for setting the name. The chat's request
    // builder takes this object too, so it depends on the same name service as the rest of the
    // game.
    container.Bind<UserNameServices>()
        .FromFactory([](Injector& injector) {
            return std::make_unique<UserNameServices>(*injector.Resolve<InitDataProvider>(),
                                                      *injector.Resolve<SetUserNameEndpoint>(),
                                                      *injector.Resolve<IMixpanelImplementation>());
        })
        .NonLazy();
}

} // namespace game
