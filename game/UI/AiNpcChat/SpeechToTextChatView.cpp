/*
 * Records a voice note, draws its waveform and sends the transcript. Press, release, swipe and
 * disable all lead to the start or stop method; starting launches RunNote, which reads speech
 * results one by one until the stream ends. Stopping only records whether to send and cancels the
 * token, and RunNote acts on that later. The active overlay marks a note in progress, from the
 * start until EndNote, so a stop call is ignored outside that span. Update adds the clock and the
 * bars while the microphone runs.
 */
#include "game/UI/AiNpcChat/SpeechToTextChatView.h"

#include "engine/async/Delay.h"
#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/text/WhiteSpace.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTweens.h"
#include "game/AiNpcChat/AiNpcChatMessagingService.h"
#include "game/AiNpcChat/SpeechToText/ITalvaneSpeechToText.h"
#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"
#include "game/Tamsel/Microphone.h"
#include "game/UI/Helpers/SetActive.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

namespace game {

namespace {

// Least fixed time between two bars: at 0.05 there are at most 20 a second, so the default 30 bars
// span about 1.5 seconds.
constexpr double BarInterval = 0.05;

// "mm:ss": the minutes and seconds of the time, two digits each.
std::string FormatClock(double seconds) {
    // Negative times count as zero and fractions are cut off: 75.9 becomes 75 and gives "01:15".
    // Minutes wrap at 60, which keeps the text at five characters and within the buffer.
    const auto whole = static_cast<long long>(std::floor(std::max(seconds, 0.0)));
    char text[8];
    std::snprintf(text, sizeof text, "%02lld:%02lld", (whole / 60) % 60, whole % 60);
    return text;
}

} // namespace

void SpeechToTextChatView::Inject(engine::di::Injector& injector) {
    _aiNpcChatMessagingService = injector.Resolve<AiNpcChatMessagingService>();
    _speechToText = injector.Resolve<ITalvaneSpeechToText>();
    _mixpanel = injector.Resolve<IMixpanelImplementation>();
}

void SpeechToTextChatView::OnInjected() {
    if (DragHandler* dragHandler = _dragHandler.Get()) {
        _swipeRight = dragHandler->SwipeRightEvent().Subscribe(
            [this](DragHandler*, const engine::EmptyArgs&) { DiscardMessage(); });
    }
}

void SpeechToTextChatView::OnEnable() {
    SetActive(_micBack, false);
    SetActive(_speechOverlay, false);
    HideSpinner();
}

void SpeechToTextChatView::OnDisable() {
    DiscardMessage();
}

void SpeechToTextChatView::OnDestroy() {
    _swipeRight.Disconnect();
}

double SpeechToTextChatView::UnscaledTime() const {
    return GetScene().GetLoop().Time().UnscaledTime();
}

// The time is taken before the branch, because the release that follows is measured from this
// press whether it started or stopped a note.
void SpeechToTextChatView::OnPressMicrophone() {
    _longPressStartTime = UnscaledTime();
    if (_isRecording) {
        StopTranscribingFromMicrophone(true);
        return;
    }
    StartTranscribingFromMicrophone();
}

// With the default 0.5, a press at 10.0 released at 10.2 is a tap and the recording goes on until
// the next press; released at 10.8 it is a hold, and the note is stopped and sent.
void SpeechToTextChatView::OnReleaseMicrophone() {
    if (UnscaledTime() - _longPressStartTime > _holdDurationMin) {
        StopTranscribingFromMicrophone(true);
    }
}

void SpeechToTextChatView::DiscardMessage() {
    StopTranscribingFromMicrophone(false);
}

// Also works while the transcript is awaited: the token source is gone by then, but the flag still
// changes, so a late discard keeps the note from being sent.
void SpeechToTextChatView::StopTranscribingFromMicrophone(bool shouldSend) {
    engine::scene::GameObject* overlay = _speechOverlay.Get();
    if (!overlay || !overlay->IsActiveSelf()) {
        return;
    }
    // Must be set before Cancel, because RunNote reads it when the stop result arrives.
    _shouldSendMessage = shouldSend;
    // Dropped before it is cancelled: the recording may end inside Cancel.
    if (auto source = std::move(_recordingTokenSource)) {
        source->Cancel();
    }
}

void SpeechToTextChatView::StartTranscribingFromMicrophone() {
    if (_isRecording) {
        return;
    }
    SetActive(_speechOverlay, true);
    _recordingStartTime = UnscaledTime();
    _lastSamplePosition = 0;
    _shouldSendMessage = false;
    // Each note gets its own source. While it is held here, nobody has asked for a stop, and
    // RunNote relies on that to recognise the time limit.
    _recordingTokenSource = std::make_unique<engine::CancellationTokenSource>();
    RunNote(_recordingTokenSource->Token()).Forget();
}

engine::Task<void> SpeechToTextChatView::RunNote(engine::CancellationToken recordingToken) {
    // The view may be destroyed during any wait; then nothing of it is touched again.
    const engine::CancellationToken destroyed = GetDestroyCancellationToken();
    std::optional<std::string> text = std::string();
    _isRecording = true;
    SetActive(_micBack, true);
    HideSpinner();
    _statusEvent.Raise(this, {});
    engine::Log::Info("Starting Speech To Text");
    try {
        auto results = _speechToText->TranscribeFromMicrophone(recordingToken).GetAsyncEnumerator(destroyed);
        while (true) {
            engine::Task<bool> next = results.MoveNextAsync();
            if (!co_await next) {
                break;
            }
            const SpeechResult& result = results.Current();
            bool stop = false;
            switch (result.ResultType) {
            case SpeechResultType::PartialResult:
            case SpeechResultType::FullResult:
                // Each result replaces the text before it and is not appended, so the last one
                // received is what gets sent.
                text = result.SpeechText ? std::optional<std::string>(engine::Trim(*result.SpeechText))
                                         : std::nullopt;
                break;
            case SpeechResultType::MicrophoneRecordingStopped:
                if (_recordingTokenSource) {
                    // Nobody stopped the recording: it reached its time limit, and the note is sent.
                    _recordingTokenSource.reset();
                    _shouldSendMessage = true;
                }
                // A discarded note leaves the loop at once, without waiting for its transcript; a
                // kept one shows the spinner and reads on for further results.
                if (!_shouldSendMessage) {
                    stop = true;
                } else {
                    ShowSpinner();
                }
                break;
            default:
                engine::Log::Error("Error while performing speech to text: {0}",
                                   result.ErrorText.value_or(""));
                stop = true;
                break;
            }
            if (stop) {
                break;
            }
            engine::Task<void> frame = engine::NextFrame(destroyed);
            co_await frame;
        }
        engine::Task<void> dispose = results.DisposeAsync();
        co_await dispose;
        engine::Log::Info("Stopping Speech To Text");
        _mixpanel->TrackEvent(std::string(ToName(OrvellsAnalyticsEvent::SpeechToText)), "Message",
                              text.value_or(""));
        // The flag is read only now, after the last wait, so that a discard made during
        // transcription still counts.
        if (_shouldSendMessage) {
            Send(_aiNpcChatMessagingService, text.value_or("")).Forget();
        }
    } catch (const engine::OperationCanceledException&) {
        // Cancellation through the view's destruction is an expected end and is not logged; any
        // other cancellation is.
        if (!destroyed.IsCancellationRequested()) {
            engine::Log::Exception(std::current_exception());
        }
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
    if (!destroyed.IsCancellationRequested()) {
        EndNote();
    }
}

// Runs after success, failure and discard alike, as long as the view still exists, so the next
// note starts from a clean state.
void SpeechToTextChatView::EndNote() {
    SetActive(_micBack, false);
    HideSpinner();
    SetActive(_speechOverlay, false);
    for (const auto& bar : _testBars) {
        if (engine::scene::GameObject* object = bar.Get()) {
            GetScene().Destroy(*object);
        }
    }
    _testBars.clear();
    _recordingTokenSource.reset();
    // Cleared before the event is raised, so a listener that asks IsRecording gets the new state.
    _isRecording = false;
    _statusEvent.Raise(this, {});
}

// Static, with the service passed in, so that a message on its way does not depend on the view
// still existing. The UI selection is cleared once the send has finished.
engine::Task<void> SpeechToTextChatView::Send(AiNpcChatMessagingService* messagingService, std::string text) {
    engine::Task<void> send = messagingService->SendMessageAsync(std::move(text));
    co_await send;
    if (auto* events = engine::ui::EventSystem::TryCurrent()) {
        events->SetSelected(nullptr);
    }
}

void SpeechToTextChatView::Update() {
    engine::scene::GameObject* overlay = _speechOverlay.Get();
    if (!overlay || !overlay->IsActiveSelf() || !_isRecording || !Microphone::IsRecording("")) {
        return;
    }
    if (engine::ui::Label* clock = _recordingDurationText.Get()) {
        clock->SetText(FormatClock(UnscaledTime() - _recordingStartTime));
    }
    const double fixedTime = GetScene().GetLoop().Time().FixedTime();
    // The clock above is refreshed every frame; only the bars are held to the interval.
    if (fixedTime < _lastSampleTime + BarInterval) {
        return;
    }
    _lastSampleTime = fixedTime;
    const int position = Microphone::GetPosition("");
    float height = static_cast<float>(minNoteHeight);
    // A position behind the last one means the buffer started over, for example from 15000 to 300.
    // The mark just moves there and this bar gets the minimum height, as it does when no new
    // samples came in.
    if (position >= 1 && position < _lastSamplePosition) {
        _lastSamplePosition = position; // the recording wrapped
    } else if (position >= 1 && position > _lastSamplePosition) {
        _samples.assign(static_cast<std::size_t>(position - _lastSamplePosition), 0.0f);
        Microphone::GetCurrentData(_samples, _lastSamplePosition);
        _lastSamplePosition = position;
        float peak = 0;
        for (float sample : _samples) {
            peak = std::max(peak, std::abs(sample));
        }
        // The loudest new sample, capped at 1, scales the bar between the two heights: with 18 and
        // 91, a peak of 0.5 gives 18 + 0.5 * 73 = 54.5.
        height += std::min(peak, 1.0f) * static_cast<float>(maxNoteHeight - minNoteHeight);
    }
    AddBar(height);
}

void SpeechToTextChatView::AddBar(float height) {
    engine::ui::RectTransform* parent = _testBarParent.Get();
    if (!parent || _testBar.empty()) {
        return;
    }
    engine::scene::GameObject& bar = GetScene().Instantiate(_testBar, &parent->GetGameObject());
    bar.SetActive(true);
    if (auto* rect = bar.GetComponent<engine::ui::RectTransform>()) {
        rect->SetSizeDelta({rect->GetSizeDelta().x, height});
    }
    _testBars.emplace_back(bar);
    // With a limit of 30, the 31st bar pushes out the oldest. A negative limit is raised to 0
    // before the cast, which would otherwise turn it into a huge size and let the row grow without
    // end.
    while (_testBars.size() > static_cast<std::size_t>(std::max(_maxBars, 0))) {
        if (engine::scene::GameObject* oldest = _testBars.front().Get()) {
            GetScene().Destroy(*oldest);
        }
        _testBars.pop_front();
    }
}

void SpeechToTextChatView::ShowSpinner() {
    engine::scene::GameObject* spinner = _spinAnimation.Get();
    if (_spinning || !spinner) {
        return;
    }
    _spinning = true;
    // The clock's parent is hidden, not just the label, so whatever shares that row disappears
    // while the spinner turns; HideSpinner brings it back.
    if (engine::ui::Label* clock = _recordingDurationText.Get();
        clock && clock->GetGameObject().GetParent()) {
        clock->GetGameObject().GetParent()->SetActive(false);
    }
    spinner->SetActive(true);
    // One full turn a second at even speed, repeated until HideSpinner kills the tween.
    _spin = engine::ui::TweenLocalRotationBy(spinner->GetTransform(), {0.0f, 0.0f, -360.0f}, 1.0f)
                .SetLoops(-1, engine::LoopType::Incremental)
                .SetEase(engine::Ease::Linear);
}

void SpeechToTextChatView::HideSpinner() {
    // Not spinning, the object is still hidden in case it was authored visible, but the clock row
    // is left as it is, since only ShowSpinner hides it.
    if (!_spinning) {
        if (engine::scene::GameObject* spinner = _spinAnimation.Get()) {
            spinner->SetActive(false);
        }
        return;
    }
    _spinning = false;
    _spin.Kill();
    SetActive(_spinAnimation, false);
    if (engine::ui::Label* clock = _recordingDurationText.Get();
        clock && clock->GetGameObject().GetParent()) {
        clock->GetGameObject().GetParent()->SetActive(true);
    }
}

} // namespace game
