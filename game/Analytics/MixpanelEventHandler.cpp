/*
 * Listens to sign-in, chat, NPC selection and customization events and forwards them to analytics.
 * OnInjected makes the connections, and nothing is reported before it runs. A successful sign-in
 * first identifies the user, so that what follows is recorded under that user. Sent messages go to
 * Facebook as well as to the analytics interface.
 */
#include "game/Analytics/MixpanelEventHandler.h"

#include "game/AiNpcChat/AiNpcChatMessagingService.h"
#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/NpcVisual/Customization/NpcCustomizationServices.h"
#include "sdk/facebook/IFacebookSdk.h"

namespace game {

namespace {

// Analytics properties hold text only, so the flag is spelled out; reports that filter on it
// depend on this exact capitalisation.
const char* VoiceFlag(bool isVoice) {
    return isVoice ? "True" : "False";
}

} // namespace

// Only stores the references, all of which must outlive this handler; no event is subscribed to
// yet.
MixpanelEventHandler::MixpanelEventHandler(IOrvellsFirebaseAuth& auth, IMixpanelImplementation& mixpanel,
                                           AiNpcChatMessagingService& messagingService,
                                           NpcSelectionServices& selectionServices,
                                           NpcCustomizationServices& customizationServices,
                                           sdk::IFacebookSdk& facebook)
    : _auth(auth), _mixpanel(mixpanel), _messagingService(messagingService),
      _selectionServices(selectionServices), _customizationServices(customizationServices),
      _facebook(facebook) {}

// Each callback captures this, so the connections are kept in members and the handler must stay at
// one address, which is why it cannot be copied.
void MixpanelEventHandler::OnInjected() {
    _signInSuccess = _auth.SignInSuccessEvent().Subscribe(
        [this](const void*, const std::string& name) { SignInSuccess(name); });
    _signInFail =
        _auth.SignInFailEvent().Subscribe([this](const void*, const std::string& name) { SignInFail(name); });
    _messageSent = _messagingService.AiNpcMessageSentEvent().Subscribe(
        [this](AiNpcChatMessagingService*, const AiNpcMessageSentArgs& args) { NpcMessageSent(args); });
    _messageReceived = _messagingService.AiNpcMessageReceivedEvent().Subscribe(
        [this](AiNpcChatMessagingService*, const AiNpcMessageReceivedArgs& args) {
            NpcMessageReceived(args);
        });
    _npcSelected = _selectionServices.NpcSelectionUpdatedEvent().Subscribe(
        [this](NpcSelectionServices*, const SelectedNpcChangedArgs& args) { NpcSelected(args); });
    _npcCustomizationUpdated = _customizationServices.NpcCustomizationUpdatedEvent().Subscribe(
        [this](NpcCustomizationServices*, const NpcCustomizationUpdatedArgs&) { NpcCustomizationUpdated(); });
}

void MixpanelEventHandler::SignInSuccess(const std::string& name) {
    // A missing id or email is passed on as an empty string and does not stop the report.
    const std::string userId = _auth.GetUserId().value_or(std::string());
    // The id also fills the display name argument, so the Username profile property holds the id.
    // Identification precedes the event so that the sign-in counts for this user.
    _mixpanel.IdentifyUser(userId, userId, _auth.GetUserEmail().value_or(std::string()));
    // A sign-in restored at start-up carries the empty name, so that event has an empty name.
    _mixpanel.TrackEvent(name);
}

// No user is identified here; the failure is recorded under whatever identity the client already
// has.
void MixpanelEventHandler::SignInFail(const std::string& name) {
    _mixpanel.TrackEvent(name);
}

void MixpanelEventHandler::NpcMessageSent(const AiNpcMessageSentArgs& args) {
    // The messaging service hands the text over complete.
    const std::string message =
        args.Message.IsCompletedSuccessfully() ? args.Message.Result() : std::string();
    // The enum overload takes no properties, so the name is looked up here and passed as a string.
    _mixpanel.TrackEvent(std::string(ToName(OrvellsAnalyticsEvent::TextMessageSent)),
                         AnalyticsProperties{{UserMessageProperty, message},
                                             {IsVoiceProperty, VoiceFlag(args.IsVoiceMessage)}});
    // Carries neither a value nor parameters, so the message text does not go to Facebook.
    _facebook.LogAppEvent(TextMessageSentAppEvent, std::nullopt, {});
}

// Mirrors NpcMessageSent for replies, using the same property names so both directions can be
// compared. A reply without content is reported with empty text, and Facebook is not told.
void MixpanelEventHandler::NpcMessageReceived(const AiNpcMessageReceivedArgs& args) {
    _mixpanel.TrackEvent(
        std::string(ToName(OrvellsAnalyticsEvent::TextMessageReceived)),
        AnalyticsProperties{{UserMessageProperty, args.Response.Message.Content.value_or("")},
                            {IsVoiceProperty, VoiceFlag(args.IsVoiceMessage)}});
}

// Reports only the new choice; the previous NPC is not part of the event.
void MixpanelEventHandler::NpcSelected(const SelectedNpcChangedArgs& args) {
    _mixpanel.TrackEvent(std::string(ToName(OrvellsAnalyticsEvent::NpcSelected)), NpcProperty, args.NewNpcId);
}

// Public and free of arguments: the subscription drops the event's details, so analytics learns
// that a change happened but not what changed.
void MixpanelEventHandler::NpcCustomizationUpdated() {
    _mixpanel.TrackEvent(OrvellsAnalyticsEvent::NpcCustomizationUpdated);
}

} // namespace game
