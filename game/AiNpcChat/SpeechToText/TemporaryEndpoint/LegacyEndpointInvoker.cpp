/*
 * Builds the outgoing transcription request and unwraps the reply. On the way out,
 * CreateWebRequest puts the payload in a wrapper, writes it as JSON and addresses it to
 * GetEndpointUrl. On the way back, HandleResponse passes the body through DecodeResponseData and
 * then DeserializeResponse, which cuts a prefix, reads the envelope and checks the payload's kind.
 * Both directions share one set of JSON settings, so type tags written and read follow the same
 * rules.
 */
#include "game/AiNpcChat/SpeechToText/TemporaryEndpoint/LegacyEndpointInvoker.h"

#include "engine/config/Settings.h"
#include "engine/json/JsonCodec.h"
#include "engine/text/Utf8.h"
#include "game/AiNpcChat/SpeechToText/TemporaryEndpoint/RequestWrapper.h"
#include "game/AiNpcChat/SpeechToText/TemporaryEndpoint/ResponseWrapper.h"

#include <exception>
#include <stdexcept>

namespace game {

namespace {

constexpr char32_t PrefixEnd = U'\u00A6';
constexpr std::string_view Handlers = "Vennock AI API Handlers ";

// Where the text after the prefix starts: after the first "¦" from the second code point on that stands
// before the first "{", else after a leading "¦", else 0.
std::size_t PrefixLength(std::string_view text) {
    // Offsets count bytes, and "¦" takes two in UTF-8: "ab¦{" gives 4, "¦{" gives 2, and "¦abc¦{"
    // gives 7 because the later mark wins over the leading one.
    bool first = true;
    std::size_t leading = 0;
    for (const engine::Utf8CodePoint c : engine::Utf8CodePoints(text)) {
        if (c.Value == U'{') {
            break;
        }
        if (c.Value == PrefixEnd) {
            if (!first) {
                return c.Offset + c.Length;
            }
            leading = c.Length;
        }
        first = false;
    }
    return leading;
}

} // namespace

LegacyEndpointInvoker::LegacyEndpointInvoker(engine::net::IHttpClient& httpClient, IOrvellsFirebaseAuth& auth,
                                             const engine::Settings& settings)
    : LegacyEndpointInvoker(httpClient, auth, settings.GetString(BaseUrlSetting)) {}

LegacyEndpointInvoker::LegacyEndpointInvoker(engine::net::IHttpClient& httpClient, IOrvellsFirebaseAuth& auth,
                                             std::string baseUrl)
    : _transport(httpClient, auth), _baseUrl(std::move(baseUrl)) {
    // One trailing slash goes, because GetEndpointUrl adds its own; "host/" and "host" give the
    // same URL, while "host//" keeps one slash too many.
    if (!_baseUrl.empty() && _baseUrl.back() == '/') {
        _baseUrl.pop_back();
    }
}

std::string LegacyEndpointInvoker::GetEndpointUrl() const {
    if (_baseUrl.empty()) {
        throw std::runtime_error("The setting " + std::string(BaseUrlSetting) + " names no address");
    }
    return _baseUrl + "/" + std::string(EndpointPath);
}

engine::json::JsonSettings LegacyEndpointInvoker::GetDefaultSerializerSettings() {
    engine::json::JsonSettings settings;
    settings.Enums = engine::json::EnumFormat::Name;
    // The payload is held by base type, so the tag is what tells a reader which class to create.
    settings.WriteTypeTags = true;
    return settings;
}

engine::net::HttpRequest LegacyEndpointInvoker::CreateWebRequest(std::shared_ptr<IRequestPayload> request,
                                                                 int timeoutInSeconds) const {
    RequestWrapper wrapper;
    wrapper.Payload = std::move(request);
    engine::net::HttpRequest webRequest("POST", GetEndpointUrl());
    webRequest.Body = engine::json::Write(wrapper, GetDefaultSerializerSettings());
    webRequest.ContentType = "text/plain";
    // InvokeEndpoint passes -1, which becomes 0 here; 30 stays 30.
    webRequest.TimeoutSeconds = timeoutInSeconds > 0 ? timeoutInSeconds : 0;
    return webRequest;
}

std::optional<std::string> LegacyEndpointInvoker::DecodeResponseData(const std::optional<std::string>& data) {
    if (!data) {
        throw LegacyEndpointException(std::string(Handlers) + "response data is null");
    }
    if (data->empty()) {
        throw LegacyEndpointException(std::string(Handlers) + "response data is empty");
    }
    if (!engine::IsValidUtf8(*data)) {
        // The throw and catch give std::throw_with_nested a current exception to attach as the
        // cause; outside a handler nothing would be nested.
        try {
            throw std::runtime_error("The bytes are not valid UTF-8");
        } catch (...) {
            std::throw_with_nested(LegacyEndpointException(
                std::string(Handlers) + "response data could not be converted to a string"));
        }
    }
    return data;
}

std::shared_ptr<IResponsePayload>
LegacyEndpointInvoker::DeserializeResponse(const std::optional<std::string>& responseString) {
    // Repeats the checks of DecodeResponseData because this method is public and can be called
    // directly.
    if (!responseString) {
        throw LegacyEndpointException(std::string(Handlers) + "response string is null");
    }
    if (responseString->empty()) {
        throw LegacyEndpointException(std::string(Handlers) + "response string is empty");
    }
    // The view borrows responseString's characters, so it must not outlive that string.
    const std::string_view text = std::string_view(*responseString).substr(PrefixLength(*responseString));
    engine::json::ReadResult<ResponseWrapper> read =
        engine::json::Read<ResponseWrapper>(text, GetDefaultSerializerSettings());
    if (read.Status == engine::json::ReadStatus::Error) {
        // Rethrown as it is, so callers see the reader's own exception type.
        std::rethrow_exception(read.Exception);
    }
    if (!read.Value) {
        throw LegacyEndpointException(std::string(Handlers) + "response couldn't be deserialized");
    }
    const std::shared_ptr<IRequestResponsePayload>& payload = read.Value->Payload;
    if (!payload) {
        throw LegacyEndpointException(std::string(Handlers) + "response payload is empty");
    }
    // The tag table also lists the request payload, so a well-formed envelope can still carry the
    // wrong kind; the cast then gives null. HandleResponse later checks the exact class.
    auto response = std::dynamic_pointer_cast<IResponsePayload>(payload);
    if (!response) {
        throw LegacyEndpointException(InvalidPayloadTypeMessage(IResponsePayload::FullTypeName, *payload));
    }
    return response;
}

std::string LegacyEndpointInvoker::InvalidPayloadTypeMessage(std::string_view expected,
                                                             const IRequestResponsePayload& payload) {
    return std::string(Handlers) + "response payload type is invalid. Expected '" + std::string(expected) +
           "' but got '" + std::string(payload.GetFullTypeName()) + "'";
}

} // namespace game
