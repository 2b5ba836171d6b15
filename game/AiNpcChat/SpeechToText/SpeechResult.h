#pragma once

#include "game/AiNpcChat/SpeechToText/SpeechResultType.h"

#include <optional>
#include <string>

namespace game {

// One result of a speech-to-text run: its kind, the text heard (none on errors) and the error text
// (none on success).
struct SpeechResult {
    SpeechResultType ResultType = SpeechResultType::Unknown;
    std::optional<std::string> SpeechText;
    std::optional<std::string> ErrorText;

    bool operator==(const SpeechResult&) const = default;

    static SpeechResult Success(SpeechResultType resultType, std::optional<std::string> speechText) {
        return {resultType, std::move(speechText), std::nullopt};
    }
    static SpeechResult UserError(std::string errorText) {
        return {SpeechResultType::UserError, std::nullopt, std::move(errorText)};
    }
    static SpeechResult InternalError(std::string errorText) {
        return {SpeechResultType::InternalError, std::nullopt, std::move(errorText)};
    }
};

} // namespace game
