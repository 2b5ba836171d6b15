#pragma once

#include "engine/json/JsonCodec.h"
#include "game/UI/MainMenu/ActivityType.h"

#include <string>

namespace game {

// One authored activity: a themed chat with the companion.
struct ActivityTemplate {
    std::string ActivityName;
    // Sent to the AI character service as the current activity.
    std::string ActivityId;
    // Sprite handle of the icon.
    std::string PreviewImage;
    std::string ActivityDescription;
    game::ActivityType ActivityType = game::ActivityType::None;
    // The chat keeps a thread per companion and activity.
    bool StartSeparateConversationThread = false;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<ActivityTemplate>(
            "ActivityTemplate", Member("ActivityName", &ActivityTemplate::ActivityName),
            Member("ActivityId", &ActivityTemplate::ActivityId),
            Member("PreviewImage", &ActivityTemplate::PreviewImage),
            Member("ActivityDescription", &ActivityTemplate::ActivityDescription),
            Member("ActivityType", &ActivityTemplate::ActivityType),
            Member("StartSeparateConversationThread", &ActivityTemplate::StartSeparateConversationThread));
    }
};

} // namespace game
