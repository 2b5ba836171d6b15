#pragma once

#include "engine/events/Event.h"
#include "game/AiNpcChat/AiNpcMessageReceivedArgs.h"
#include "game/AiNpcChat/AiNpcMessageSentArgs.h"
#include "game/NpcSelection/SelectedNpcChangedArgs.h"
#include "game/NpcVisual/Customization/NpcCustomizationUpdatedArgs.h"

#include <string>

namespace sdk {
class IFacebookSdk;
}

namespace game {

class AiNpcChatMessagingService;
class IMixpanelImplementation;
class IOrvellsFirebaseAuth;
class NpcCustomizationServices;
class NpcSelectionServices;

// Turns sign-ins, chat messages, companion choices and outfit changes into analytics events. Every handler
// runs inside the event that calls it, so the events reach analytics in the order the game raises them.
class MixpanelEventHandler {
public:
    static constexpr const char* UserMessageProperty = "User message";
    static constexpr const char* IsVoiceProperty = "IsVoice";
    static constexpr const char* NpcProperty = "Npc";
    static constexpr const char* TextMessageSentAppEvent = "text_message_sent";

    MixpanelEventHandler(IOrvellsFirebaseAuth& auth, IMixpanelImplementation& mixpanel,
                         AiNpcChatMessagingService& messagingService, NpcSelectionServices& selectionServices,
                         NpcCustomizationServices& customizationServices, sdk::IFacebookSdk& facebook);
    MixpanelEventHandler(const MixpanelEventHandler&) = delete;
    MixpanelEventHandler& operator=(const MixpanelEventHandler&) = delete;

    // Subscribes to the sign-in, chat, selection and outfit events.
    void OnInjected();

    // The outfit changed (on each NpcCustomizationUpdatedEvent of the outfit services).
    void NpcCustomizationUpdated();

private:
    void SignInSuccess(const std::string& name);
    void SignInFail(const std::string& name);
    void NpcMessageSent(const AiNpcMessageSentArgs& args);
    void NpcMessageReceived(const AiNpcMessageReceivedArgs& args);
    void NpcSelected(const SelectedNpcChangedArgs& args);

    IOrvellsFirebaseAuth& _auth;
    IMixpanelImplementation& _mixpanel;
    AiNpcChatMessagingService& _messagingService;
    NpcSelectionServices& _selectionServices;
    NpcCustomizationServices& _customizationServices;
    sdk::IFacebookSdk& _facebook;

    engine::Event<std::string>::ScopedConnection _signInSuccess;
    engine::Event<std::string>::ScopedConnection _signInFail;
    engine::Event<AiNpcMessageSentArgs, AiNpcChatMessagingService>::ScopedConnection _messageSent;
    engine::Event<AiNpcMessageReceivedArgs, AiNpcChatMessagingService>::ScopedConnection _messageReceived;
    engine::Event<SelectedNpcChangedArgs, NpcSelectionServices>::ScopedConnection _npcSelected;
    engine::Event<NpcCustomizationUpdatedArgs, NpcCustomizationServices>::ScopedConnection
        _npcCustomizationUpdated;
};

} // namespace game
