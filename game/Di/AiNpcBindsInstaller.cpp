#include "game/Di/AiNpcBindsInstaller.h"

#include "engine/config/Settings.h"
#include "engine/net/IHttpClient.h"
#include "engine/net/WebSocket.h"
#include "game/AiCharacterService/Wispen.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/Endpoints/SetNpcDataEndpoint.h"
#include "game/NpcInfo/NpcCollectionDataProvider.h"
#include "game/NpcInfo/NpcCollectionUnsafeDataSetter.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/UserData/InitDataProvider.h"

#include <memory>

namespace game {

namespace {

using engine::di::Container;
using engine::di::Injector;

void BindLegacyClasses(Container& /*container*/) {}

void InstallNpcsData(Container& container) {
    container.Bind<NpcCollectionDataProvider>()
        .FromFactory([](Injector& injector) {
            return std::make_unique<NpcCollectionDataProvider>(
                *injector.Resolve<InitDataProvider>(), *injector.Resolve<NpcSelectionServices>(),
                *injector.Resolve<NpcCollectionUnsafeDataSetter>(),
                *injector.Resolve<IOrvellsFirebaseAuth>());
        })
        .NonLazy();
    container.Bind<NpcCollectionUnsafeDataSetter>().FromFactory([](Injector& injector) {
        return std::make_unique<NpcCollectionUnsafeDataSetter>(*injector.Resolve<SetNpcDataEndpoint>(),
                                                               *injector.Resolve<IOrvellsFirebaseAuth>());
    });
}

} // namespace

void AiNpcBindsInstaller::InstallBindings(Container& container) {
    // The AI character service client: one shared instance (it keeps no state between calls). The chat
    // services bound with it come with the chat.
    container.Bind<Wispen>().FromFactory([](Injector& injector) {
        return std::make_unique<Wispen>(*injector.Resolve<engine::net::IHttpClient>(),
                                        *injector.Resolve<engine::net::IWebSocketFactory>(),
                                        *injector.Resolve<IOrvellsFirebaseAuth>(),
                                        *injector.Resolve<engine::Settings>());
    });
    BindLegacyClasses(container);
    InstallNpcsData(container);
}

} // namespace game
