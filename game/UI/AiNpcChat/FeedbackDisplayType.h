#pragma once

#include <string_view>

namespace game {

// The state of a reply's feedback row; its name is the "FeedbackType" of the analytics event.
enum class FeedbackDisplayType {
    Default = 0,
    Positive = 1,
    Negative = 2,
    Editing = 3,
    EditedMessage = 4,
};

std::string_view ToName(FeedbackDisplayType type);

} // namespace game
