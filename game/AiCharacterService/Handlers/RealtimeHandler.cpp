/*
 * Runs one voice conversation as a set of background tasks around a single websocket. Open creates
 * the socket and forwards its events, while RunUpdateLoop pumps the socket's queue; each text
 * frame then passes through HandleMessageSafely to HandleMessage, which picks a case by the
 * frame's "type" and writes to the reply channels or raises events. A "ready" frame starts the
 * outgoing side, where SendAudio sends the input chunks one after another. The queue of transcript
 * sources links separate frames: "generating_completion" adds one, "input_transcript" settles the
 * oldest, and Disconnect cancels those left.
 */
#include "game/AiCharacterService/Handlers/RealtimeHandler.h"

#include "engine/async/Delay.h"
#include "engine/async/Exceptions.h"
#include "engine/json/JsonCodec.h"
#include "engine/log/Log.h"
#include "engine/text/Base64.h"
#include "game/AiCharacterService/Definitions/AudioChunk.h"
#include "game/AiCharacterService/Definitions/GenerateCompletionRequest.h"
#include "game/AiCharacterService/Definitions/TextChunk.h"
#include "game/AiCharacterService/Definitions/UnencodedAudioChunk.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

namespace game {

using engine::Log;
using engine::net::WebSocketState;

std::string RealtimeHandler::GetEndpointUrl(const Constants& constants, std::string_view agentId) {
    return constants.Address(Protocol) + std::string(EndpointPath) + AiServiceTransport::EncodeId(agentId);
}

RealtimeHandler::RealtimeHandler(std::optional<AudioStream> inputAudioStream)
    : _inputAudioStream(std::move(inputAudioStream)) {}

RealtimeHandler::~RealtimeHandler() = default;

std::shared_ptr<RealtimeHandler> RealtimeHandler::Create(engine::net::IWebSocketFactory& webSockets,
                                                         AiServiceTransport& transport,
                                                         const Constants& constants, std::string agentId,
                                                         std::optional<AudioStream> inputAudioStream) {
    // The constructor is private, so std::make_shared cannot call it. The handler needs a
    // shared_ptr owner before the next two lines, because Open and RunUpdateLoop begin with
    // shared_from_this, which throws std::bad_weak_ptr when there is none.
    std::shared_ptr<RealtimeHandler> handler(new RealtimeHandler(std::move(inputAudioStream)));
    handler->Open(webSockets, transport, GetEndpointUrl(constants, agentId)).Forget();
    handler->RunUpdateLoop().Forget();
    return handler;
}

std::shared_ptr<RealtimeHandler> RealtimeHandler::Connect(engine::net::IWebSocketFactory& webSockets,
                                                          AiServiceTransport& transport,
                                                          const Constants& constants, std::string agentId,
                                                          std::optional<AudioStream> inputAudioStream,
                                                          RealtimeConfig config) {
    auto handler = Create(webSockets, transport, constants, std::move(agentId), std::move(inputAudioStream));
    // Subscribing after Create is early enough: the open event comes out of the dispatch loop,
    // which waits two frames before its first dispatch. The lambda owns the config, since Connect
    // returns before the socket opens, and it uses the sender instead of capturing the handler,
    // because a shared_ptr stored in the handler's own event would keep the handler alive forever.
    handler->OnConnectionOpened().Subscribe(
        [config = std::move(config)](RealtimeHandler* sender, const engine::EmptyArgs&) {
            sender->SendText(engine::json::Write(config)).Forget();
        });
    return handler;
}

std::shared_ptr<RealtimeHandler> RealtimeHandler::Connect(engine::net::IWebSocketFactory& webSockets,
                                                          AiServiceTransport& transport,
                                                          const Constants& constants, std::string agentId,
                                                          ClipStream inputAudioStream,
                                                          RealtimeConfig config) {
    return Connect(webSockets, transport, constants, std::move(agentId),
                   ConvertToAudioStream(std::move(inputAudioStream)), std::move(config));
}

WebSocketState RealtimeHandler::State() const {
    if (_webSocket) {
        return _webSocket->State();
    }
    // While Open still waits for the token there is no socket, and Connecting keeps RunUpdateLoop
    // running until there is one.
    return _openFailed ? WebSocketState::Closed : WebSocketState::Connecting;
}

// Closing does not count as live, so a local Disconnect ends the update loop, which then makes the
// last dispatch itself.
bool RealtimeHandler::IsLive() const {
    const WebSocketState state = State();
    return state == WebSocketState::Connecting || state == WebSocketState::Open;
}

engine::Task<void> RealtimeHandler::Open(engine::net::IWebSocketFactory& webSockets,
                                         AiServiceTransport& transport, std::string url) {
    // Holds the handler across the awaits below, as the caller may drop its own pointer while the
    // connection opens.
    auto self = shared_from_this();
    try {
        engine::net::WebSocketHeaders headers;
        // Without a token the header is left out and the connection is still tried.
        if (auto authorization = co_await transport.GetAuthorizationAsync()) {
            headers.emplace_back("Authorization", std::move(*authorization));
        }
        _webSocket = webSockets.Create(url, headers);
    } catch (const engine::OperationCanceledException&) {
        throw;
    } catch (const std::exception& error) {
        // Only logged here; the null _webSocket carries the failure on to the check below.
        Log::Error("Error: {0}", error.what());
    }
    if (!_webSocket) {
        // Closed in a later frame, as a connection that fails to open, so that subscribers hear of it.
        co_await engine::NextFrame();
        // Set before the event is raised, so that a subscriber asking for State() already gets
        // Closed. It also ends RunUpdateLoop at its next check.
        _openFailed = true;
        _onConnectionClosed.Raise(this, engine::net::WebSocketCloseCode::Abnormal);
        co_return;
    }
    // The four subscriptions come before Connect so that no event of the connection is missed.
    // They capture a plain this because the handler owns the socket; a shared_ptr held by the
    // socket's events would form a cycle, and neither object would be freed.
    _webSocket->OnOpen().Subscribe(
        [this](engine::net::IWebSocket*, const engine::EmptyArgs&) { _onConnectionOpened.Raise(this); });
    _webSocket->OnError().Subscribe(
        [](engine::net::IWebSocket*, const engine::net::WebSocketErrorArgs& args) {
            Log::Error("Error: {0}", args.Message);
        });
    _webSocket->OnClose().Subscribe(
        [this](engine::net::IWebSocket*, const engine::net::WebSocketCloseArgs& args) {
            _onConnectionClosed.Raise(this, args.Code);
        });
    _webSocket->OnMessage().Subscribe(
        [this](engine::net::IWebSocket*, const engine::net::WebSocketMessageArgs& args) {
            HandleMessageSafely(args.Text);
        });
    try {
        co_await _webSocket->Connect();
    } catch (const engine::OperationCanceledException&) {
        throw;
    } catch (const std::exception&) {
        // The failure also arrives as the socket's error and close events.
    }
}

engine::Task<void> RealtimeHandler::RunUpdateLoop() {
    auto self = shared_from_this();
    while (IsLive()) {
        try {
            co_await engine::DelayFrames(2);
            // Null for as long as Open waits for the token; the loop then just waits for another
            // two frames.
            if (_webSocket) {
                _webSocket->DispatchMessageQueue();
            }
        } catch (const engine::OperationCanceledException&) {
            throw; // the scene ends: so does the loop
        } catch (const std::exception& error) {
            // Failures in text frames are caught in HandleMessageSafely. This catch keeps the loop
            // going when something else in the dispatch throws, such as a subscriber to the open
            // or close event.
            Log::Error("Error in update loop: {0}", error.what());
        }
    }
    Log::Info("Update loop ended. The websocket state is: {0}", State());
    // Must be set before the final dispatch below: HandleMessageSafely checks it to drop late text
    // frames, while the close event does not look at it and still gets through.
    _updateLoopEnded = true;
    // The socket could not be made; Open raises the closed event in that case, so there is nothing
    // to dispatch.
    if (!_webSocket) {
        co_return;
    }
    // The close of a local Disconnect is still raised; frames that came after the loop ended are dropped.
    if (State() == WebSocketState::Closing) {
        // Disconnect does not wait for its own Close, so the wait happens here, ahead of the last
        // dispatch that delivers the close event.
        co_await _webSocket->Close();
    }
    try {
        _webSocket->DispatchMessageQueue();
    } catch (const std::exception& error) {
        Log::Error("Error in update loop: {0}", error.what());
    }
}

void RealtimeHandler::HandleMessageSafely(const std::string& text) {
    if (_updateLoopEnded) {
        return;
    }
    try {
        HandleMessage(text);
    } catch (const std::exception& error) {
        Log::Error("Error in update loop: {0}", error.what());
    }
}

void RealtimeHandler::HandleMessage(const std::string& text) {
    const engine::json::Json message = engine::json::Json::parse(text);
    if (!message.is_object()) {
        throw std::invalid_argument("A realtime message must be a JSON object");
    }
    // A missing or null type keeps "failed" and is logged by the last branch, so {} ends there. A
    // type that is not a string is turned into its JSON text: {"type":7} gives "7", which matches
    // no branch. Types that match no branch are ignored without a log line.
    std::string type = "failed";
    if (auto found = message.find("type"); found != message.end() && !found->is_null()) {
        type = found->is_string() ? found->get<std::string>() : found->dump();
    }

    if (type == "ready") {
        _onConnectionReady.Raise(this);
        // A second "ready" raises the event again but does not stream twice, because SendAudio
        // returns at once when _audioStreamStarted is set.
        SendAudio().Forget();
    } else if (type == "generating_completion") {
        engine::TaskCompletionSource<std::string> transcript;
        // Queued before the event is raised, so a subscriber that calls Disconnect finds this
        // source among those to cancel.
        _audioTranscriptCompletionSources.push_back(transcript);
        _onInputCommit.Raise(this, transcript.GetTask());
    } else if (type == "input_transcript") {
        auto chunk = engine::json::FromJson<TextChunk>(message);
        if (_audioTranscriptCompletionSources.empty()) {
            throw std::logic_error("An input transcript came without a committed turn");
        }
        // Transcripts carry no turn id here and are matched by order: after two
        // "generating_completion" frames, the first "input_transcript" settles the first turn and
        // the next one the second. The source leaves the queue before it is settled, so code that
        // reacts to the result no longer finds it there.
        auto transcript = std::move(_audioTranscriptCompletionSources.front());
        _audioTranscriptCompletionSources.pop_front();
        if (!chunk.Message || chunk.Message->empty()) {
            // An empty transcript cancels the turn's task instead of completing it with empty
            // text, and OnTranscriptReceived is not raised. Whoever awaits the task from
            // OnInputCommit must expect the cancellation.
            transcript.TrySetCanceled();
        } else {
            transcript.TrySetResult(*chunk.Message);
            _onTranscriptReceived.Raise(this, *chunk.Message);
        }
    } else if (type == "response_transcript_chunk") {
        auto chunk = engine::json::FromJson<TextChunk>(message);
        if (chunk.Message && !chunk.Message->empty()) {
            _responseTextStream.TryWrite(std::move(*chunk.Message));
        }
    } else if (type == "chat_response") {
        auto response = engine::json::FromJson<AiNpcChatResponse>(message);
        // Copied first, because the next line moves the record into the channel and the
        // subscribers still need it.
        AiNpcChatResponse forSubscribers = response;
        _responseMessageStream.TryWrite(std::move(response));
        // EndMarker has an explicit length of 1, which carries the NUL into the string; building
        // it from a plain C string would give an empty one.
        _responseTextStream.TryWrite(std::string(EndMarker));
        _onMessageReceived.Raise(this, forSubscribers);
    } else if (type == "audio") {
        auto chunk = engine::json::FromJson<AudioChunk>(message);
        if (chunk.Audio) {
            // Audio that cannot be decoded throws out of HandleMessage and is logged by
            // HandleMessageSafely, so only this chunk is lost.
            _responseAudioStream.TryWrite(DecodeAudio(*chunk.Audio));
        }
    } else if (type == "audio_unencoded") {
        auto chunk = engine::json::FromJson<UnencodedAudioChunk>(message);
        if (chunk.Audio) {
            _responseAudioStream.TryWrite(CreateAudioClip(*chunk.Audio));
        }
    } else if (type == "audio_done") {
        _onAudioResponseDone.Raise(this);
    } else if (type == "error") {
        Log::Error("Error: {0}", message.dump(2));
    } else if (type == "failed") {
        Log::Error("Failed to parse message: {0}", message.dump(2));
    }
}

engine::Task<void> RealtimeHandler::SendText(std::string text) {
    if (!_webSocket) {
        // Reports the missing socket through the task instead of throwing from the call, so
        // callers meet this failure where they await, like a failed send.
        return engine::Task<void>::FromException(
            std::make_exception_ptr(engine::net::WebSocketException("The websocket is not open")));
    }
    return _webSocket->SendText(std::move(text));
}

engine::Task<void> RealtimeHandler::GenerateResponse() {
    auto self = shared_from_this();
    co_await engine::Delay(0.4);
    Log::Info("Generating response");
    co_await SendText(engine::json::Write(GenerateCompletionRequest()));
}

engine::Task<void> RealtimeHandler::SendAudio(std::vector<float> audioData) {
    return SendText(engine::json::Write(UnencodedAudioChunk(std::move(audioData))));
}

engine::Task<void> RealtimeHandler::SendAudio() {
    auto self = shared_from_this();
    if (_audioStreamStarted) {
        co_return;
    }
    // Set before the first co_await, so a call made while the stream is running sees it. It is
    // also set when there is no input stream, which keeps the warning below to one per handler.
    _audioStreamStarted = true;
    if (!_inputAudioStream) {
        Log::Warning("Input audio stream is null. Not streaming audio.");
        co_return;
    }
    Log::Info("Starting audio queue");
    // The token ties the stream to Disconnect, which cancels it to stop a wait for the next chunk.
    auto enumerator = _inputAudioStream->GetAsyncEnumerator(_inputCancellationTokenSource.Token());
    std::exception_ptr failure;
    try {
        while (co_await enumerator.MoveNextAsync()) {
            Log::Info("Found audio chunk");
            // Each send is awaited before the next chunk is taken, so the frames leave in stream
            // order.
            co_await SendAudio(enumerator.Current());
        }
    } catch (const engine::OperationCanceledException&) {
    } catch (...) {
        // C++ does not allow co_await inside a catch handler, so the exception is kept, the
        // enumerator is disposed below, and only then is the exception thrown again.
        failure = std::current_exception();
    }
    co_await enumerator.DisposeAsync();
    if (failure) {
        std::rethrow_exception(failure);
    }
    // After a cancelled token Disconnect is already doing the closing. Past this point the input
    // ended by itself, and the conversation is closed from here.
    if (_inputCancellationTokenSource.IsCancellationRequested()) {
        co_return;
    }
    Log::Warning("Audio stream ended");
    if (State() == WebSocketState::Open) {
        Disconnect();
    }
}

void RealtimeHandler::Disconnect() {
    // State() gives Open only by asking the socket, so _webSocket is not null after this check.
    if (State() != WebSocketState::Open) {
        return;
    }
    if (!_inputCancellationTokenSource.IsCancellationRequested()) {
        _inputCancellationTokenSource.Cancel();
    }
    _responseTextStream.Complete();
    _responseAudioStream.Complete();
    _responseMessageStream.Complete();
    // The queue is emptied into a local first, so code that runs in response to a cancellation can
    // touch the member without disturbing this loop.
    auto pending = std::exchange(_audioTranscriptCompletionSources, {});
    for (auto& transcript : pending) {
        transcript.TrySetCanceled();
    }
    _webSocket->Close();
}

RealtimeHandler::AudioStream RealtimeHandler::ConvertToAudioStream(ClipStream clips) {
    // The lambda is not a coroutine itself: a coroutine lambda reaches its captures through the
    // lambda object, which may be gone when it resumes. ConvertClips takes its arguments by value,
    // so its own frame keeps them.
    return AudioStream(
        [clips](engine::AsyncStreamWriter<std::vector<float>> writer, engine::CancellationToken token) {
            return ConvertClips(clips, std::move(writer), std::move(token));
        });
}

engine::Task<void> RealtimeHandler::ConvertClips(ClipStream clips,
                                                 engine::AsyncStreamWriter<std::vector<float>> writer,
                                                 engine::CancellationToken token) {
    auto enumerator = clips.GetAsyncEnumerator(token);
    while (co_await enumerator.MoveNextAsync()) {
        const std::shared_ptr<engine::AudioClip> clip = enumerator.Current();
        std::vector<float> data;
        // Stays false for a null clip as well as for a failed read, so both take the same
        // log-and-skip path.
        bool read = false;
        if (clip) {
            data.resize(static_cast<std::size_t>(clip->Samples()));
            read = clip->GetData(data, 0);
        }
        if (!read) {
            Log::Error("Failed to get audio data");
            continue;
        }
        co_await writer.YieldAsync(std::move(data));
    }
    co_await enumerator.DisposeAsync();
}

std::shared_ptr<engine::AudioClip> RealtimeHandler::DecodeAudio(std::string_view base64) {
    const std::vector<std::uint8_t> bytes = engine::Base64Decode(base64);
    if (bytes.size() % 2 != 0) {
        throw std::invalid_argument("The audio holds an odd number of bytes");
    }
    std::vector<float> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The low byte comes first, and the cast to int16_t brings back the sign. Bytes 00 40 give
        // 0x4000 = 16384, which becomes 0.5; bytes 00 80 give 0x8000 = -32768, which becomes -1.0.
        // The largest value, 32767, stays just below 1.0.
        const auto sample = static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[2 * i]) |
                                                      static_cast<std::uint16_t>(bytes[2 * i + 1] << 8));
        samples[i] = static_cast<float>(sample) / 32768.0f;
    }
    return CreateAudioClip(samples);
}

std::shared_ptr<engine::AudioClip> RealtimeHandler::CreateAudioClip(std::span<const float> samples) {
    // The clip length is passed as an int, so a larger count would not survive the cast below.
    if (samples.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw std::invalid_argument("The audio is too long for one clip");
    }
    // With one channel the length equals the number of floats: 12000 samples at 24000 Hz play for
    // half a second.
    auto clip = engine::AudioClip::Create("ResponseAudio", static_cast<int>(samples.size()), 1, SampleRate);
    clip->SetData(samples, 0);
    return clip;
}

} // namespace game
