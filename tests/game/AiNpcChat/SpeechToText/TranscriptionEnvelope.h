#pragma once

#include <string>

namespace transcriptiontest {

inline constexpr const char* ResponseTag =
    "Vennock.Talvane.Shared.Model.Endpoints.Parameters.GetTranscriptionResponse, Vennock.Talvane.Shared";
inline constexpr const char* RequestTag =
    "Vennock.Talvane.Shared.Model.Endpoints.Parameters.GetTranscriptionRequest, Vennock.Talvane.Shared";

// The reply envelope with this transcription (JSON text: a quoted string, or null).
inline std::string ReplyEnvelope(const std::string& transcriptionJson) {
    return std::string(R"({"Payload":{"$type":")") + ResponseTag + R"(","Transcription":)" +
           transcriptionJson + "}}";
}

} // namespace transcriptiontest
