#pragma once

#include "engine/async/Task.h"
#include "engine/json/JsonSettings.h"
#include "engine/net/HttpRequest.h"
#include "game/AiCharacterService/Handlers/AiServiceTransport.h"
#include "game/AiNpcChat/SpeechToText/TemporaryEndpoint/IRequestPayload.h"
#include "game/AiNpcChat/SpeechToText/TemporaryEndpoint/IResponsePayload.h"
#include "game/AiNpcChat/SpeechToText/TemporaryEndpoint/LegacyEndpointException.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace engine {
class Settings;
}

namespace game {

// The call of the transcription cloud function: the request payload in a type-tagged JSON envelope,
// posted as plain text with the signed-in player's ID token as a bearer token, and the reply envelope
// unwrapped into the expected payload. No state: calls may overlap. Logs nothing.
class LegacyEndpointInvoker {
public:
    static constexpr std::string_view BaseUrlSetting = "TranscriptionBaseUrl";
    static constexpr std::string_view EndpointPath = "npcs-proxy_v56_release_next-sept23";

    // The base address comes from the setting BaseUrlSetting; without one every call fails
    // (std::runtime_error), while the rest of the game goes on.
    LegacyEndpointInvoker(engine::net::IHttpClient& httpClient, IOrvellsFirebaseAuth& auth,
                          const engine::Settings& settings);
    LegacyEndpointInvoker(engine::net::IHttpClient& httpClient, IOrvellsFirebaseAuth& auth,
                          std::string baseUrl);
    LegacyEndpointInvoker(const LegacyEndpointInvoker&) = delete;
    LegacyEndpointInvoker& operator=(const LegacyEndpointInvoker&) = delete;

    // Posts the request and gives the reply's payload. Fails with AiServiceRequestException (status,
    // error text and body) for a transport failure or an HTTP error status, with LegacyEndpointException
    // or the JSON reader's JsonError for a reply that cannot be unwrapped. No time limit, no retry.
    template <class TRequest, class TResponse> engine::Task<TResponse> InvokeEndpoint(TRequest request) {
        static_assert(std::is_base_of_v<IRequestPayload, TRequest>, "the request must be a request payload");
        static_assert(std::is_base_of_v<IResponsePayload, TResponse>,
                      "the response must be a response payload");
        engine::net::HttpRequest webRequest =
            CreateWebRequest(std::make_shared<TRequest>(std::move(request)), -1);
        engine::Task<std::string> exchange = _transport.SendAsync(std::move(webRequest));
        std::string body = co_await exchange;
        co_return HandleResponse<TResponse>(std::optional<std::string>(std::move(body)));
    }

    // A POST of the envelope to GetEndpointUrl() as "text/plain"; a positive timeout limits the exchange
    // to that many seconds, zero or less sets none. The bearer token is added when it is sent.
    engine::net::HttpRequest CreateWebRequest(std::shared_ptr<IRequestPayload> request,
                                              int timeoutInSeconds) const;

    // The payload of the downloaded bytes (none at all is the absent value), which must be a TResponse.
    template <class TResponse> static TResponse HandleResponse(const std::optional<std::string>& data) {
        const std::shared_ptr<IResponsePayload> payload = DeserializeResponse(DecodeResponseData(data));
        const IResponsePayload& received = *payload;
        if (typeid(received) != typeid(TResponse)) {
            throw LegacyEndpointException(InvalidPayloadTypeMessage(TResponse::FullTypeName, received));
        }
        return static_cast<const TResponse&>(received);
    }

    // Unwraps a reply text (none at all is the absent value). Text up to and including a "¦" (U+00A6)
    // that stands before the envelope's first "{" is a prefix and is dropped: the first such "¦" from the
    // second character on, or a "¦" that is the first character. A "¦" after the first "{" belongs to
    // the envelope.
    static std::shared_ptr<IResponsePayload>
    DeserializeResponse(const std::optional<std::string>& responseString);

    // Throws std::runtime_error when no base address is set.
    std::string GetEndpointUrl() const;
    static engine::json::JsonSettings GetDefaultSerializerSettings();

private:
    static std::optional<std::string> DecodeResponseData(const std::optional<std::string>& data);
    static std::string InvalidPayloadTypeMessage(std::string_view expected,
                                                 const IRequestResponsePayload& payload);

    AiServiceTransport _transport;
    std::string _baseUrl;
};

} // namespace game
