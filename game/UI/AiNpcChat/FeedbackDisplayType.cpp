/*
 * Maps each feedback state to a fixed name through a switch; a value outside the enumerators drops
 * past it and is named "Default".
 */
#include "game/UI/AiNpcChat/FeedbackDisplayType.h"

namespace game {

std::string_view ToName(FeedbackDisplayType type) {
    switch (type) {
    case FeedbackDisplayType::Default:
        return "Default";
    case FeedbackDisplayType::Positive:
        return "Positive";
    case FeedbackDisplayType::Negative:
        return "Negative";
    case FeedbackDisplayType::Editing:
        return "Editing";
    case FeedbackDisplayType::EditedMessage:
        return "EditedMessage";
    }
    return "Default";
}

} // namespace game
