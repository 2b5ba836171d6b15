/*
 * Registers the clients of the backend's endpoints, most of which work through one shared request
 * sender. The sender is built from the authenticated request provider, the HTTP client and the
 * base address in the settings. Nothing is built during installation: the first endpoint resolved
 * brings up the sender with its dependencies, and later ones reuse it. The authentication must
 * therefore be bound before an endpoint is resolved, and must not need an endpoint in its own
 * constructor.
 */
#include "game/Di/EndpointBindsInstaller.h"

#include "engine/config/Settings.h"
#include "engine/net/IHttpClient.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/Endpoints/AdRewardEndpoint.h"
#include "game/Endpoints/AuthenticatedWebRequestProvider.h"
#include "game/Endpoints/DeveloperEndpoints/DebugAuthCheckEndpoint.h"
#include "game/Endpoints/DeveloperEndpoints/DevSetCurrencyEndpoint.h"
#include "game/Endpoints/GetRemoteConfigsEndpoint.h"
#include "game/Endpoints/GetShopCatalogueEndpoint.h"
#include "game/Endpoints/GetSocialDataEndpoint.h"
#include "game/Endpoints/GetUserInitDataEndpoint.h"
#include "game/Endpoints/GiftingEndpoint.h"
#include "game/Endpoints/Helpers/EndpointRequestSender.h"
#include "game/Endpoints/NpcChecklistActionEndpoint.h"
#include "game/Endpoints/NpcCureActionEndpoint.h"
#include "game/Endpoints/NpcUnlockEndpoint.h"
#include "game/Endpoints/SetDailyRewardsEndpoint.h"
#include "game/Endpoints/SetDecorationEndpoint.h"
#include "game/Endpoints/SetNpcDataEndpoint.h"
#include "game/Endpoints/SetNpcHappinessEndpoint.h"
#include "game/Endpoints/SetNpcLevelRewardsEndpoint.h"
#include "game/Endpoints/SetSocialDataEndpoint.h"
#include "game/Endpoints/SetTutorialDataStatusEndpoint.h"
#include "game/Endpoints/SetUserNameEndpoint.h"
#include "game/Endpoints/ShopPurchaseEndpoint.h"
#include "game/Endpoints/UpdateShopCatalogueEndpoint.h"
#include "game/Endpoints/UserChatDataStoreEndpoint.h"
#include "game/Endpoints/UserOnboardingSurveyEndpoint.h"

#include <memory>
#include <string>

namespace game {

namespace {

using engine::di::Container;
using engine::di::Injector;

// Fits an endpoint whose constructor can be called with just the shared sender; a type with other
// needs does not compile here and gets a binding of its own. The lambda captures nothing, so it
// can run long after this function has returned.
template <class TEndpoint> void BindEndpoint(Container& container) {
    container.Bind<TEndpoint>().FromFactory([](Injector& injector) {
        return std::make_unique<TEndpoint>(*injector.Resolve<EndpointRequestSender>());
    });
}

// The request builder, and the sender that every endpoint shares: it needs the HTTP client
// (engine::net::IHttpClient) and the settings (engine::Settings, for the backend's base address), which the
// composition root binds.
void InstallDependencies(Container& container) {
    container.Bind<AuthenticatedWebRequestProvider>().FromFactory([](Injector& injector) {
        return std::make_unique<AuthenticatedWebRequestProvider>(*injector.Resolve<IOrvellsFirebaseAuth>());
    });
    container.Bind<EndpointRequestSender>().FromFactory([](Injector& injector) {
        // Read when the sender is built and not during installation, so the setting must be in
        // place by then. The string is not used again in the factory, hence the move below.
        std::string baseUrl =
            injector.Resolve<engine::Settings>()->RequireString(EndpointRequestSender::BackendBaseUrlSetting);
        return std::make_unique<EndpointRequestSender>(*injector.Resolve<AuthenticatedWebRequestProvider>(),
                                                       *injector.Resolve<engine::net::IHttpClient>(),
                                                       std::move(baseUrl));
    });
}

} // namespace

void EndpointBindsInstaller::InstallBindings(Container& container) {
    InstallDependencies(container);
    BindEndpoint<GetUserInitDataEndpoint>(container);
    BindEndpoint<GetRemoteConfigsEndpoint>(container);
    BindEndpoint<SetUserNameEndpoint>(container);
    // Not bound through BindEndpoint, because it takes the HTTP client and two addresses in place
    // of the shared sender. The first address comes from the same setting as the sender's, so
    // changing that setting redirects both; the second has its own setting.
    container.Bind<DebugAuthCheckEndpoint>().FromFactory([](Injector& injector) {
        const auto* settings = injector.Resolve<engine::Settings>();
        return std::make_unique<DebugAuthCheckEndpoint>(
            *injector.Resolve<engine::net::IHttpClient>(),
            settings->RequireString(EndpointRequestSender::BackendBaseUrlSetting),
            settings->GetString(DebugAuthCheckEndpoint::ServerAddressSetting));
    });
    BindEndpoint<SetNpcDataEndpoint>(container);
    BindEndpoint<SetDailyRewardsEndpoint>(container);
    BindEndpoint<SetNpcLevelRewardsEndpoint>(container);
    BindEndpoint<GetShopCatalogueEndpoint>(container);
    BindEndpoint<ShopPurchaseEndpoint>(container);
    BindEndpoint<GiftingEndpoint>(container);
    BindEndpoint<NpcCureActionEndpoint>(container);
    BindEndpoint<SetDecorationEndpoint>(container);
    BindEndpoint<NpcUnlockEndpoint>(container);
    BindEndpoint<NpcChecklistActionEndpoint>(container);
    BindEndpoint<SetNpcHappinessEndpoint>(container);
    BindEndpoint<UserChatDataStoreEndpoint>(container);
    BindEndpoint<AdRewardEndpoint>(container);
    BindEndpoint<SetSocialDataEndpoint>(container);
    BindEndpoint<GetSocialDataEndpoint>(container);
    BindEndpoint<DevSetCurrencyEndpoint>(container);
    BindEndpoint<UpdateShopCatalogueEndpoint>(container);
    BindEndpoint<UserOnboardingSurveyEndpoint>(container);
    BindEndpoint<SetTutorialDataStatusEndpoint>(container);
}

} // namespace game
