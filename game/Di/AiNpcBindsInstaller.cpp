/*
 * Registers the AI character service client, the companion chat, speech-to-text and the
 * companions' data with the dependency container. InstallBindings only records factories: an
 * object is built when something resolves it, or when the container runs if its binding is
 * NonLazy. The factories fetch their collaborators from the injector at that moment, so
 * registrations may stand in any order, but constructor dependencies must not form a cycle.
 * Collaborators such as the endpoints, the authentication and InitDataProvider come from other
 * installers, so their bindings must be reachable from this container too.
 */
#include "game/Di/AiNpcBindsInstaller.h"

#include "engine/config/Settings.h"
#include "engine/net/IHttpClient.h"
#include "engine/net/WebSocket.h"
#include "game/AiCharacterService/Wispen.h"
#include "game/AiNpcChat/AiNpcChatMessageHistoryProvider.h"
#include "game/AiNpcChat/AiNpcChatMessageRequestBuilder.h"
#include "game/AiNpcChat/AiNpcChatMessagingService.h"
#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationship.h"
#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationshipLevelsPointsDefinitions.h"
#include "game/AiNpcChat/SpeechToText/MicrophoneHelper.h"
#include "game/AiNpcChat/SpeechToText/TemporaryEndpoint/LegacyEndpointInvoker.h"
#include "game/AiNpcChat/SpeechToText/WhisperWebApiSpeechToText.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/Caring/CaringProvider.h"
#include "game/Endpoints/SetNpcDataEndpoint.h"
#include "game/Endpoints/UserChatDataStoreEndpoint.h"
#include "game/NpcInfo/NpcCollectionDataProvider.h"
#include "game/NpcInfo/NpcCollectionUnsafeDataSetter.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/UI/MainMenu/ActivitiesProvider.h"
#include "game/UI/MainMenu/ActivitiesServices.h"
#include "game/UserData/InitDataProvider.h"
#include "game/UserData/UserNameServices.h"
#include "game/UserData/UserOnboardingChoiceProvider.h"

#include <memory>

namespace game {

namespace {

using engine::di::Container;
using engine::di::Injector;

// Speech-to-text is asked for as ITalvaneSpeechToText. Resolving it brings up the microphone
// helper and the endpoint invoker, and both go to the Whisper implementation. The invoker takes
// the HTTP client, authentication and settings itself and does not use EndpointRequestSender.
void BindLegacyClasses(Container& container) {
    container.Bind<LegacyEndpointInvoker>().FromFactory([](Injector& injector) {
        return std::make_unique<LegacyEndpointInvoker>(*injector.Resolve<engine::net::IHttpClient>(),
                                                       *injector.Resolve<IOrvellsFirebaseAuth>(),
                                                       *injector.Resolve<engine::Settings>());
    });
    // The scene comes from the container of the injector that runs the factory, so it is looked up
    // when the helper is created and not during installation.
    container.Bind<MicrophoneHelper>().FromFactory([](Injector& injector) {
        return std::make_unique<MicrophoneHelper>(injector.GetContainer().GetScene());
    });
    container.Bind<ITalvaneSpeechToText>().FromFactory([](Injector& injector) {
        return std::make_unique<WhisperWebApiSpeechToText>(*injector.Resolve<MicrophoneHelper>(),
                                                           *injector.Resolve<LegacyEndpointInvoker>());
    });
}

void InstallNpcsData(Container& container) {
    container.Bind<NpcPlayerRelationshipLevelsPointsDefinitions>();
    // NonLazy, so it exists once the container runs even if nothing has asked for it. Its factory
    // needs NpcCollectionUnsafeDataSetter, registered just below, which works because the factory
    // runs after installation.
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
    container.Bind<NpcPlayerRelationship>().NonLazy();
}

} // namespace

void AiNpcBindsInstaller::InstallBindings(Container& container) {
    // The AI character service client: one shared instance (it keeps no state between calls).
    container.Bind<Wispen>().FromFactory([](Injector& injector) {
        return std::make_unique<Wispen>(*injector.Resolve<engine::net::IHttpClient>(),
                                        *injector.Resolve<engine::net::IWebSocketFactory>(),
                                        *injector.Resolve<IOrvellsFirebaseAuth>(),
                                        *injector.Resolve<engine::Settings>());
    });
    // Resolving the chat service also builds the request builder and the message history, whose
    // registrations follow. The service and the request builder both take CaringProvider and the
    // authentication, and since bindings are shared they get the same instances.
    container.Bind<AiNpcChatMessagingService>().FromFactory([](Injector& injector) {
        return std::make_unique<AiNpcChatMessagingService>(
            *injector.Resolve<NpcSelectionServices>(), *injector.Resolve<ActivitiesServices>(),
            *injector.Resolve<CaringProvider>(), *injector.Resolve<IOrvellsFirebaseAuth>(),
            *injector.Resolve<AiNpcChatMessageRequestBuilder>(),
            *injector.Resolve<AiNpcChatMessageHistoryProvider>(),
            *injector.Resolve<UserChatDataStoreEndpoint>(), *injector.Resolve<Wispen>());
    });
    container.Bind<AiNpcChatMessageHistoryProvider>().FromFactory([](Injector& injector) {
        return std::make_unique<AiNpcChatMessageHistoryProvider>(*injector.Resolve<ActivitiesProvider>());
    });
    container.Bind<AiNpcChatMessageRequestBuilder>().FromFactory([](Injector& injector) {
        return std::make_unique<AiNpcChatMessageRequestBuilder>(
            *injector.Resolve<CaringProvider>(), *injector.Resolve<UserNameServices>(),
            *injector.Resolve<UserOnboardingChoiceProvider>(), *injector.Resolve<NpcPlayerRelationship>(),
            *injector.Resolve<IOrvellsFirebaseAuth>());
    });
    BindLegacyClasses(container);
    InstallNpcsData(container);
}

} // namespace game
