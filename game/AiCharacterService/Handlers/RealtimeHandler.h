#pragma once

#include "engine/async/AsyncStream.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Channel.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/events/Event.h"
#include "engine/json/Json.h"
#include "engine/net/WebSocket.h"
#include "game/AiCharacterService/Constants.h"
#include "game/AiCharacterService/Definitions/AiNpcChatResponse.h"
#include "game/AiCharacterService/Definitions/RealtimeConfig.h"
#include "game/AiCharacterService/Handlers/AiServiceTransport.h"

#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One live voice conversation with an agent over the realtime websocket.
//
// The socket's events are handled on the main thread, every second frame, by the handler's dispatch
// loop. Each received frame is handled on its own: a frame that fails is logged ("Error in update loop: ")
// and the frames after it are still handled. A whole reply is written to ResponseMessageStream, then the
// end marker (one NUL character) to ResponseTextStream, and only then is OnMessageReceived raised.
//
// The handler keeps itself alive while its tasks run, until its websocket is closed. The factory and the
// transport it was connected with must outlive the opening of the connection.
class RealtimeHandler : public std::enable_shared_from_this<RealtimeHandler> {
public:
    // Microphone chunks: 24000 Hz, one channel.
    using AudioStream = engine::AsyncStream<std::vector<float>>;
    using ClipStream = engine::AsyncStream<std::shared_ptr<engine::AudioClip>>;

    static constexpr std::string_view Protocol = "wss://";
    static constexpr std::string_view EndpointPath = "chat/realtime/";
    static constexpr int SampleRate = 24000;
    // Written to ResponseTextStream after each whole reply.
    static constexpr std::string_view EndMarker{"\0", 1};

    // host + "chat/realtime/" + the agent id, percent-encoded.
    static std::string GetEndpointUrl(const Constants& constants, std::string_view agentId);

    // A handler whose websocket opens in the background. The upgrade carries the signed-in user's ID
    // token; `inputAudioStream` may be absent (nothing is streamed then).
    static std::shared_ptr<RealtimeHandler> Create(engine::net::IWebSocketFactory& webSockets,
                                                   AiServiceTransport& transport, const Constants& constants,
                                                   std::string agentId,
                                                   std::optional<AudioStream> inputAudioStream);
    // As Create, and sends `config` as the first frame when the socket opens.
    static std::shared_ptr<RealtimeHandler> Connect(engine::net::IWebSocketFactory& webSockets,
                                                    AiServiceTransport& transport, const Constants& constants,
                                                    std::string agentId,
                                                    std::optional<AudioStream> inputAudioStream,
                                                    RealtimeConfig config);
    static std::shared_ptr<RealtimeHandler> Connect(engine::net::IWebSocketFactory& webSockets,
                                                    AiServiceTransport& transport, const Constants& constants,
                                                    std::string agentId, ClipStream inputAudioStream,
                                                    RealtimeConfig config);

    ~RealtimeHandler();
    RealtimeHandler(const RealtimeHandler&) = delete;
    RealtimeHandler& operator=(const RealtimeHandler&) = delete;

    // Asks for a reply: after 0.4 s of game time, sends "generate_completion".
    engine::Task<void> GenerateResponse();
    // Sends one "audio_unencoded" frame with these samples.
    engine::Task<void> SendAudio(std::vector<float> audioData);
    // Streams the input audio, one frame per chunk, until the stream ends (then disconnects) or the
    // handler disconnects. Started by "ready"; only the first call streams, later calls return at once.
    engine::Task<void> SendAudio();
    // Only while Open: stops the input streaming, completes the three channels (text, audio, messages),
    // cancels the pending transcripts and closes the websocket. Otherwise does nothing.
    void Disconnect();

    // Connecting until the websocket exists; Closed when it could not be made.
    engine::net::WebSocketState State() const;

    // Each clip's samples from its start; a clip whose samples cannot be read is logged and skipped.
    static AudioStream ConvertToAudioStream(ClipStream clips);
    // Standard base64 of 16-bit signed little-endian samples to a clip. Throws for malformed base64, an
    // odd number of bytes or no samples.
    static std::shared_ptr<engine::AudioClip> DecodeAudio(std::string_view base64);
    // A clip "ResponseAudio" of these samples, one channel, 24000 Hz. Throws std::invalid_argument when
    // there are none.
    static std::shared_ptr<engine::AudioClip> CreateAudioClip(std::span<const float> samples);

    engine::Channel<AiNpcChatResponse>& ResponseMessageStream() { return _responseMessageStream; }
    engine::Channel<std::string>& ResponseTextStream() { return _responseTextStream; }
    engine::Channel<std::shared_ptr<engine::AudioClip>>& ResponseAudioStream() {
        return _responseAudioStream;
    }

    engine::Event<engine::EmptyArgs, RealtimeHandler>& OnConnectionOpened() { return _onConnectionOpened; }
    engine::Event<engine::EmptyArgs, RealtimeHandler>& OnConnectionReady() { return _onConnectionReady; }
    // The transcript of the committed turn, to come; cancelled when none comes.
    engine::Event<engine::Task<std::string>, RealtimeHandler>& OnInputCommit() { return _onInputCommit; }
    engine::Event<std::string, RealtimeHandler>& OnTranscriptReceived() { return _onTranscriptReceived; }
    engine::Event<AiNpcChatResponse, RealtimeHandler>& OnMessageReceived() { return _onMessageReceived; }
    engine::Event<engine::EmptyArgs, RealtimeHandler>& OnAudioResponseDone() { return _onAudioResponseDone; }
    engine::Event<engine::net::WebSocketCloseCode, RealtimeHandler>& OnConnectionClosed() {
        return _onConnectionClosed;
    }

private:
    explicit RealtimeHandler(std::optional<AudioStream> inputAudioStream);

    engine::Task<void> Open(engine::net::IWebSocketFactory& webSockets, AiServiceTransport& transport,
                            std::string url);
    engine::Task<void> RunUpdateLoop();
    static engine::Task<void> ConvertClips(ClipStream clips,
                                           engine::AsyncStreamWriter<std::vector<float>> writer,
                                           engine::CancellationToken token);
    engine::Task<void> SendText(std::string text);
    void HandleMessage(const std::string& text);
    void HandleMessageSafely(const std::string& text);
    bool IsLive() const;

    std::unique_ptr<engine::net::IWebSocket> _webSocket;
    bool _openFailed = false;
    bool _updateLoopEnded = false;
    bool _audioStreamStarted = false;
    std::optional<AudioStream> _inputAudioStream;
    engine::CancellationTokenSource _inputCancellationTokenSource;
    std::deque<engine::TaskCompletionSource<std::string>> _audioTranscriptCompletionSources;

    engine::Channel<AiNpcChatResponse> _responseMessageStream;
    engine::Channel<std::string> _responseTextStream;
    engine::Channel<std::shared_ptr<engine::AudioClip>> _responseAudioStream;

    engine::Event<engine::EmptyArgs, RealtimeHandler> _onConnectionOpened;
    engine::Event<engine::EmptyArgs, RealtimeHandler> _onConnectionReady;
    engine::Event<engine::Task<std::string>, RealtimeHandler> _onInputCommit;
    engine::Event<std::string, RealtimeHandler> _onTranscriptReceived;
    engine::Event<AiNpcChatResponse, RealtimeHandler> _onMessageReceived;
    engine::Event<engine::EmptyArgs, RealtimeHandler> _onAudioResponseDone;
    engine::Event<engine::net::WebSocketCloseCode, RealtimeHandler> _onConnectionClosed;
};

} // namespace game
