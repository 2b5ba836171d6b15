#pragma once

#include "engine/async/AsyncStream.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Channel.h"
#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/AiCharacterService/Handlers/RealtimeHandler.h"
#include "game/UI/Helpers/UIScaleComponent.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class IPreferences;
}

namespace game {

class MicrophoneHelper;

// The live-talk view: while the hold button is held the microphone goes, one-second chunk by chunk, into
// the input audio stream of a realtime voice client; talking over the companion's spoken reply interrupts
// it; the reply's audio plays and its text shows as fading subtitle pages. Nothing in the game opens this
// view or connects a client to it; SetRealtimeHandler connects one.
class SpeechToTextView : public engine::scene::Component {
public:
    enum class SpeechTranscriptionState { None = 0, Listening = 1, Transcribing = 2 };

    static constexpr int MaxChunks = 300;
    static constexpr double ChunkSeconds = 1.0;
    static constexpr double SkipWindowSeconds = 0.5;
    static constexpr double FlushWaitSeconds = 0.5;
    static constexpr float FadeSeconds = 0.5f;
    static constexpr double PageHoldSeconds = 4.0;
    static constexpr float DefaultTalkingThreshold = 0.01f;
    static constexpr std::string_view VoiceThresholdKey = "voicethreshold";

    // Authored.
    // The object scaled as a whole.
    void SetView(engine::scene::GameObject* view) { _view = view; }
    void SetHoldButton(engine::ui::Button* button, engine::ui::Label* buttonText) {
        _holdButton = button;
        _buttonText = buttonText;
    }
    void SetNpcResponseText(engine::ui::Label* text) { _npcResponseText = text; }
    void SetAudioSource(engine::audio::AudioSource* source) { _audioSource = source; }
    void SetUiScaleComponent(UIScaleComponent* scale) { _uiScaleComponent = scale; }
    void SetMaxDisplayedCharacters(int characters) { _maxDisplayedCharacters = characters; }

    // The hold button's press and release.
    void StartTranscribingFromMicrophone();
    void StopTranscribingFromMicrophone();
    // Plays each clip of a reply's audio once, in order; clips that come within 0.5 s of wall-clock time
    // after an interruption are dropped.
    engine::Task<void> PlayAudio(engine::AsyncStream<std::shared_ptr<engine::AudioClip>> clips);
    // Shows the next reply of the connected client as subtitle pages, up to its end marker.
    engine::Task<void> SetupAndDisplayMessageAsync();
    void SetButtonText(SpeechTranscriptionState state);

    // The chunks the view records, as a realtime client's input audio stream.
    RealtimeHandler::AudioStream GetInputAudioStream();
    // Connects a client: its replies' audio plays and each reply it starts (OnInputCommit) shows its
    // subtitles; releasing the button asks it for a reply.
    void SetRealtimeHandler(std::shared_ptr<RealtimeHandler> handler);

    bool IsRecordingMicrophone() const { return _isRecording; }
    bool IsUserTalking() const { return _userIsTalking; }
    float TalkingThreshold() const { return _talkingThreshold; }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    engine::Task<void> LiveSend(engine::CancellationToken released);
    // True once the reply's end marker has been read (its last page may have been cut short).
    engine::Task<bool> ShowPages(engine::CancellationToken token);
    engine::Task<void> ShowPage(std::string page, engine::CancellationToken token);
    engine::Task<void> DrainReply();
    void Interrupt();
    void DisableSteps();
    void EnableSteps();
    double WallClock() const;

    engine::scene::Handle<engine::scene::GameObject> _view;
    engine::scene::Handle<engine::ui::Button> _holdButton;
    engine::scene::Handle<engine::ui::Label> _buttonText;
    engine::scene::Handle<engine::ui::Label> _npcResponseText;
    engine::scene::Handle<engine::audio::AudioSource> _audioSource;
    engine::scene::Handle<UIScaleComponent> _uiScaleComponent;
    int _maxDisplayedCharacters = 80;

    MicrophoneHelper* _microphoneHelper = nullptr;
    engine::IPreferences* _preferences = nullptr;

    std::shared_ptr<engine::Channel<std::vector<float>>> _audioStreamChannel =
        std::make_shared<engine::Channel<std::vector<float>>>();
    std::shared_ptr<RealtimeHandler> _realtimeHandler;
    std::unique_ptr<engine::CancellationTokenSource> _recordingTokenSource;
    std::unique_ptr<engine::CancellationTokenSource> _messageDisplayTokenSource;
    engine::Task<void> _messageDisplay;
    std::unique_ptr<engine::CancellationTokenSource> _playingAudioCancellationTokenSource =
        std::make_unique<engine::CancellationTokenSource>();
    glm::vec4 _textDefaultColor{1.0f};
    bool _isRecording = false;
    bool _userIsTalking = false;
    float _talkingThreshold = DefaultTalkingThreshold;
    double _skipUntil = -1;
    engine::Event<engine::Task<std::string>, RealtimeHandler>::ScopedConnection _inputCommit;
};

} // namespace game
