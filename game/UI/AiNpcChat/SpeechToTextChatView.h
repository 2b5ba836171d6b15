#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Input/DragHandler.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace game {

class AiNpcChatMessagingService;
class IMixpanelImplementation;
class ITalvaneSpeechToText;

// The chat's voice note: hold (or tap) the microphone button to record, release (or tap again) to send,
// swipe right (or the discard button) to throw the note away. The recording is transcribed and the
// transcript sent as an ordinary message. While recording, a waveform of bars and a clock run; while
// transcribing, a spinner turns. A recording that reaches the 15 s limit before the player stops it is
// sent. Disabling the view discards a running note.
class SpeechToTextChatView : public engine::scene::Component {
public:
    using StatusEvent = engine::Event<engine::EmptyArgs, SpeechToTextChatView>;

    // Authored.
    void SetSpeechOverlay(engine::scene::GameObject* overlay) { _speechOverlay = overlay; }
    void SetHoldDurationMin(float seconds) { _holdDurationMin = seconds; }
    // The template of one waveform bar and the row the bars go in.
    void SetTestBar(std::string templateName, engine::ui::RectTransform* parent) {
        _testBar = std::move(templateName);
        _testBarParent = parent;
    }
    void SetSpinAnimation(engine::scene::GameObject* spinner) { _spinAnimation = spinner; }
    void SetMicBack(engine::scene::GameObject* micBack) { _micBack = micBack; }
    void SetMaxBars(int maxBars) { _maxBars = maxBars; }
    void SetRecordingDurationText(engine::ui::Label* text) { _recordingDurationText = text; }
    void SetDragHandler(DragHandler* dragHandler) { _dragHandler = dragHandler; }
    int minNoteHeight = 18;
    int maxNoteHeight = 91;

    // The microphone button's press and release, and the discard button.
    void OnPressMicrophone();
    void OnReleaseMicrophone();
    void DiscardMessage();
    // Ends the recording, to send the note or not; nothing while the recording panel is closed.
    void StopTranscribingFromMicrophone(bool shouldSend);

    bool IsRecording() const { return _isRecording; }
    // Raised when a note starts and when it ends.
    StatusEvent& MicrophoneTranscriptionStatusUpdatedEvent() { return _statusEvent; }

    // The bars on screen, oldest first.
    std::size_t BarCount() const { return _testBars.size(); }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartTranscribingFromMicrophone();
    engine::Task<void> RunNote(engine::CancellationToken recordingToken);
    void EndNote();
    static engine::Task<void> Send(AiNpcChatMessagingService* messagingService, std::string text);
    void AddBar(float height);
    void ShowSpinner();
    void HideSpinner();
    double UnscaledTime() const;

    engine::scene::Handle<engine::scene::GameObject> _speechOverlay;
    float _holdDurationMin = 0.5f;
    std::string _testBar;
    engine::scene::Handle<engine::ui::RectTransform> _testBarParent;
    engine::scene::Handle<engine::scene::GameObject> _spinAnimation;
    engine::scene::Handle<engine::scene::GameObject> _micBack;
    int _maxBars = 30;
    engine::scene::Handle<engine::ui::Label> _recordingDurationText;
    engine::scene::Handle<DragHandler> _dragHandler;

    AiNpcChatMessagingService* _aiNpcChatMessagingService = nullptr;
    ITalvaneSpeechToText* _speechToText = nullptr;
    IMixpanelImplementation* _mixpanel = nullptr;

    bool _isRecording = false;
    std::deque<engine::scene::Handle<engine::scene::GameObject>> _testBars;
    double _longPressStartTime = 0;
    double _recordingStartTime = 0;
    double _lastSampleTime = 0;
    int _lastSamplePosition = 0;
    std::unique_ptr<engine::CancellationTokenSource> _recordingTokenSource;
    bool _shouldSendMessage = false;
    bool _spinning = false;
    engine::Tween _spin;
    std::vector<float> _samples;

    StatusEvent _statusEvent;
    DragHandler::SwipeEvent::ScopedConnection _swipeRight;
};

} // namespace game
