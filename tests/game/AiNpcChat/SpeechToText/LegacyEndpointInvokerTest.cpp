#include "game/AiNpcChat/SpeechToText/TemporaryEndpoint/LegacyEndpointInvoker.h"

#include "engine/config/Settings.h"
#include "engine/json/JsonError.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/text/Base64.h"
#include "game/AiCharacterService/Handlers/AiServiceRequestException.h"
#include "game/AiNpcChat/SpeechToText/TemporaryEndpoint/GetTranscriptionRequest.h"
#include "game/AiNpcChat/SpeechToText/TemporaryEndpoint/GetTranscriptionResponse.h"
#include "tests/game/AiNpcChat/SpeechToText/TranscriptionEnvelope.h"
#include "tests/game/support/FakeOrvellsFirebaseAuth.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::net::FakeHttpReply;
using game::GetTranscriptionRequest;
using game::GetTranscriptionResponse;
using game::LegacyEndpointInvoker;
using transcriptiontest::ReplyEnvelope;

constexpr const char* Url = "https://transcribe.test/npcs-proxy_v56_release_next-sept23";

// What unwrapping the reply text gives: the transcription, or "error: " and the message.
std::string Unwrapped(const std::optional<std::string>& data) {
    try {
        const GetTranscriptionResponse response =
            LegacyEndpointInvoker::HandleResponse<GetTranscriptionResponse>(data);
        return response.Transcription.value_or("<null>");
    } catch (const std::exception& error) {
        return std::string("error: ") + error.what();
    }
}

class LegacyEndpointInvokerTest : public ::testing::Test {
protected:
    LegacyEndpointInvokerTest() { auth.SignIn("user-1", "id-token-transcription"); }
    ~LegacyEndpointInvokerTest() override { EXPECT_FALSE(log->ContainsAnywhere("id-token-transcription")); }

    // Calls and lets the exchange end.
    engine::Task<GetTranscriptionResponse> Invoke(std::vector<std::uint8_t> audio) {
        GetTranscriptionRequest request;
        request.AudioData = std::move(audio);
        engine::Task<GetTranscriptionResponse> call =
            invoker.InvokeEndpoint<GetTranscriptionRequest, GetTranscriptionResponse>(std::move(request));
        loop.StepUntil([&] { return call.IsCompleted(); }, 10);
        return call;
    }

    engine::FrameLoop loop;
    engine::ScopedLogCapture log;
    engine::net::FakeHttpClient http;
    testsupport::FakeOrvellsFirebaseAuth auth;
    LegacyEndpointInvoker invoker{http, auth, std::string("https://transcribe.test/")};
};

TEST_F(LegacyEndpointInvokerTest, TheRequestIsATaggedEnvelopePostedAsPlainTextWithTheIdToken) {
    http.EnqueueFor(Url, FakeHttpReply::Status(200, ReplyEnvelope(R"("Hello there")")));
    engine::Task<GetTranscriptionResponse> call = Invoke({'R', 'I', 'F', 'F', 0xFF});
    ASSERT_TRUE(call.IsCompletedSuccessfully());
    EXPECT_EQ(call.Result().Transcription, "Hello there");

    const engine::net::HttpRequest& request = http.LastRequest();
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Url, Url);
    EXPECT_EQ(request.ContentType, "text/plain");
    EXPECT_EQ(request.TimeoutSeconds, 0);
    EXPECT_EQ(request.Body, std::string(R"({"Payload":{"$type":")") + transcriptiontest::RequestTag +
                                R"(","AudioData":"UklGRv8="}})");
    EXPECT_EQ(request.Headers,
              (std::vector<engine::net::HttpHeader>{{"Authorization", "Bearer id-token-transcription"}}));
}

TEST_F(LegacyEndpointInvokerTest, TheReplyPrefixEndsAtABrokenBarBeforeTheEnvelope) {
    struct Case {
        std::string Reply;
        std::string Expected;
    };
    const std::vector<Case> cases = {
        {ReplyEnvelope(R"("plain")"), "plain"},
        {"\u00A6req-7\u00A6" + ReplyEnvelope(R"("two bars")"), "two bars"},
        {"x\u00A6" + ReplyEnvelope(R"("from the second character")"), "from the second character"},
        {"\u00A6" + ReplyEnvelope(R"("only the first")"), "only the first"},
        {"\u00E9\u00A6" + ReplyEnvelope(R"("counted by code point")"), "counted by code point"},
        // A broken bar inside the transcript belongs to it.
        {ReplyEnvelope(R"("left \u00A6 right")"), "left \u00A6 right"},
        {ReplyEnvelope("\"left \u00A6 right\""), "left \u00A6 right"},
        {"t-1\u00A6" + ReplyEnvelope("\"a\u00A6b\u00A6c\""), "a\u00A6b\u00A6c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Reply);
        EXPECT_EQ(Unwrapped(c.Reply), c.Expected);
    }
}

TEST_F(LegacyEndpointInvokerTest, AReplyThatIsNoEnvelopeFailsWithItsReason) {
    const std::string handlers = "error: Vennock AI API Handlers ";
    EXPECT_EQ(Unwrapped(std::nullopt), handlers + "response data is null");
    EXPECT_EQ(Unwrapped(""), handlers + "response data is empty");
    EXPECT_EQ(Unwrapped(std::string("\xC3(") + ReplyEnvelope("null")),
              handlers + "response data could not be converted to a string");
    EXPECT_EQ(Unwrapped("null"), handlers + "response couldn't be deserialized");
    EXPECT_EQ(Unwrapped(R"({"Payload":null})"), handlers + "response payload is empty");
    EXPECT_EQ(Unwrapped("{}"), handlers + "response payload is empty");
    EXPECT_EQ(Unwrapped(std::string(R"({"Payload":{"$type":")") + transcriptiontest::RequestTag +
                        R"(","AudioData":""}})"),
              handlers + "response payload type is invalid. Expected "
                         "'Vennock.Talvane.Shared.Model.Endpoints.Parameters.IResponsePayload' but got "
                         "'Vennock.Talvane.Shared.Model.Endpoints.Parameters.GetTranscriptionRequest'");
    EXPECT_EQ(Unwrapped(ReplyEnvelope("null")), "<null>");

    for (const std::string& unreadable :
         {std::string(R"({"Payload":{"$type":"Other, Lib","Transcription":"x"}})"),
          std::string(R"({"Payload":{"Transcription":"x"}})"), ReplyEnvelope(R"("x")") + " trailing",
          ReplyEnvelope(R"("cut)")}) {
        SCOPED_TRACE(unreadable);
        EXPECT_THROW(LegacyEndpointInvoker::HandleResponse<GetTranscriptionResponse>(unreadable),
                     engine::json::JsonError);
    }
}

TEST_F(LegacyEndpointInvokerTest, AnHttpErrorFailsBeforeTheBodyIsRead) {
    http.EnqueueFor(Url, FakeHttpReply::Status(503, ReplyEnvelope(R"("ignored")")));
    engine::Task<GetTranscriptionResponse> call = Invoke({1});
    ASSERT_TRUE(call.IsFaulted());
    try {
        call.Result();
    } catch (const game::AiServiceRequestException& error) {
        EXPECT_EQ(error.StatusCode(), 503);
        EXPECT_EQ(error.Body(), ReplyEnvelope(R"("ignored")"));
        EXPECT_EQ(error.ErrorText(), "HTTP 503 Service Unavailable");
    }

    http.EnqueueFor(Url, FakeHttpReply::TransportFailure("connection refused"));
    call = Invoke({1});
    ASSERT_TRUE(call.IsFaulted());
    EXPECT_THROW(call.Result(), game::AiServiceRequestException);
}

TEST_F(LegacyEndpointInvokerTest, TheAddressAndATimeoutOfTheRequest) {
    EXPECT_EQ(invoker.GetEndpointUrl(), Url);
    const engine::net::HttpRequest request =
        invoker.CreateWebRequest(std::make_shared<GetTranscriptionRequest>(), 12);
    EXPECT_EQ(request.TimeoutSeconds, 12);
    EXPECT_TRUE(request.Headers.empty()); // the bearer token is added when it is sent
}

} // namespace

namespace {

TEST_F(LegacyEndpointInvokerTest, WithoutAnAddressEveryCallFails) {
    engine::Settings settings;
    LegacyEndpointInvoker unset(http, auth, settings);
    GetTranscriptionRequest request;
    engine::Task<GetTranscriptionResponse> call =
        unset.InvokeEndpoint<GetTranscriptionRequest, GetTranscriptionResponse>(request);
    ASSERT_TRUE(call.IsFaulted());
    EXPECT_THROW(call.Result(), std::runtime_error);
    EXPECT_TRUE(http.Requests().empty());
}

} // namespace
