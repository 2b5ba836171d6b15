#pragma once

#include "engine/async/Task.h"

#include <string>

namespace game {

// A message on its way to the companion.
struct AiNpcMessageSentArgs {
    // The sent text; the messaging service always hands over a completed task.
    engine::Task<std::string> Message;
    // Sent with SendVoiceMessageAsync.
    bool IsVoiceMessage = false;
};

} // namespace game
