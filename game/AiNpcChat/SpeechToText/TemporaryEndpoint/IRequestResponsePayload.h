#pragma once

#include <string_view>

namespace game {

// The namespace and library named inside the transcription envelope's type tags (wire literals).
inline constexpr std::string_view PayloadNamespace = "Vennock.Talvane.Shared.Model.Endpoints.Parameters";
inline constexpr std::string_view PayloadAssembly = "Vennock.Talvane.Shared";

// Any payload of the transcription envelope.
class IRequestResponsePayload {
public:
    static constexpr std::string_view FullTypeName =
        "Vennock.Talvane.Shared.Model.Endpoints.Parameters.IRequestResponsePayload";

    virtual ~IRequestResponsePayload() = default;
    // Namespace and name, as the type tag and the error texts carry it.
    virtual std::string_view GetFullTypeName() const = 0;
};

} // namespace game
