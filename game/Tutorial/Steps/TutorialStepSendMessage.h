#pragma once

#include "game/AiNpcChat/AiNpcChatMessagingService.h"
#include "game/Tutorial/Steps/TutorialEventStepBase.h"

namespace game {

// Completes when the player sends any chat message (typed, quick reply, gift, retry or voice note).
class TutorialStepSendMessage final
    : public TutorialEventStepBase<AiNpcChatMessagingService, AiNpcMessageSentArgs> {
protected:
    ListenedEventType& ListenedEvent(AiNpcChatMessagingService& service) override {
        return service.AiNpcMessageSentEvent();
    }
};

} // namespace game
