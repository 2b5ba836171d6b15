/*
 * Runs a spoken conversation as three coroutine flows: microphone chunks go through a channel to
 * the realtime client, the client's clips are played one after another, and its reply text is
 * shown page by page. The flows meet in _playingAudioCancellationTokenSource: Interrupt cancels it
 * when the user talks over a playing clip, which cuts both the clip and the pages on display.
 * SetRealtimeHandler starts playback and subscribes the text display, while holding the button
 * drives LiveSend. Waits may outlast the view, so the coroutines test the destroy token after them
 * before going on.
 */
#include "game/AiNpcChat/SpeechToText/SpeechToTextView.h"

#include "engine/async/Delay.h"
#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/prefs/IPreferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/text/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTweens.h"
#include "game/AiNpcChat/SpeechToText/MicrophoneHelper.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

namespace game {

namespace {

// Ends quietly once the channel is completed, as OnDestroy does. The yield stands outside the try,
// so that an exception from the consumer's side is not taken for the end of the channel.
engine::Task<void> PumpChunks(std::shared_ptr<engine::Channel<std::vector<float>>> channel,
                              engine::AsyncStreamWriter<std::vector<float>> writer,
                              engine::CancellationToken token) {
    while (true) {
        std::vector<float> chunk;
        try {
            engine::Task<std::vector<float>> read = channel->ReadAsync(token);
            chunk = co_await read;
        } catch (const engine::ChannelClosedException&) {
            co_return;
        }
        co_await writer.YieldAsync(std::move(chunk));
    }
}

// The shared pointer keeps the client alive while its clips are pulled, even after the view has
// switched to another one.
engine::Task<void> PumpClips(std::shared_ptr<RealtimeHandler> handler,
                             engine::AsyncStreamWriter<std::shared_ptr<engine::AudioClip>> writer,
                             engine::CancellationToken token) {
    while (true) {
        std::shared_ptr<engine::AudioClip> clip;
        try {
            engine::Task<std::shared_ptr<engine::AudioClip>> read =
                handler->ResponseAudioStream().ReadAsync(token);
            clip = co_await read;
        } catch (const engine::ChannelClosedException&) {
            co_return;
        }
        co_await writer.YieldAsync(std::move(clip));
    }
}

void ClearSelection() {
    if (auto* events = engine::ui::EventSystem::TryCurrent()) {
        events->SetSelected(nullptr);
    }
}

} // namespace

void SpeechToTextView::Inject(engine::di::Injector& injector) {
    _microphoneHelper = injector.Resolve<MicrophoneHelper>();
    _preferences = injector.Resolve<engine::IPreferences>();
}

void SpeechToTextView::OnInjected() {
    if (engine::ui::Label* text = _npcResponseText.Get()) {
        // Taken before any fade changes the alpha; ShowPage later fades in to this colour's alpha.
        _textDefaultColor = text->GetColor();
        text->GetGameObject().SetActive(false);
    }
}

void SpeechToTextView::OnEnable() {
    EnableSteps();
}

void SpeechToTextView::OnDisable() {
    DisableSteps();
}

// Regaining focus restarts the view's state: a held recording is released, the client is
// disconnected and the threshold is read again. EnableSteps does not reconnect the client.
void SpeechToTextView::OnApplicationFocus(bool focused) {
    if (focused && GetGameObject().IsActiveInHierarchy()) {
        DisableSteps();
        EnableSteps();
    }
}

void SpeechToTextView::OnDestroy() {
    // The handler captures `this`, so it is disconnected before the rest is wound down.
    _inputCommit.Disconnect();
    _playingAudioCancellationTokenSource->Cancel();
    if (_messageDisplayTokenSource) {
        _messageDisplayTokenSource->Cancel();
    }
    // Completing the channel lets a PumpChunks that is waiting for a chunk finish.
    _audioStreamChannel->Complete();
}

void SpeechToTextView::EnableSteps() {
    if (engine::scene::GameObject* view = _view.Get(); view && _uiScaleComponent.Get()) {
        view->GetTransform().SetLocalScale(glm::vec3(_uiScaleComponent->ScaleUI()));
    }
    if (_preferences->HasKey(VoiceThresholdKey)) {
        // A stored threshold replaces the field. Without one the default is stored for later, and
        // the field keeps the value it has.
        _talkingThreshold = _preferences->GetFloat(VoiceThresholdKey, DefaultTalkingThreshold);
    } else {
        _preferences->SetFloat(VoiceThresholdKey, DefaultTalkingThreshold);
        _preferences->Save();
    }
    engine::Log::Info("VoiceThreshold: {0}", _talkingThreshold);
}

void SpeechToTextView::DisableSteps() {
    if (_realtimeHandler) {
        _realtimeHandler->Disconnect();
    }
    StopTranscribingFromMicrophone();
}

double SpeechToTextView::WallClock() const {
    return GetScene().GetLoop().Time().RealtimeSinceStartup();
}

void SpeechToTextView::SetButtonText(SpeechTranscriptionState state) {
    if (engine::ui::Label* label = _buttonText.Get()) {
        label->SetText(state == SpeechTranscriptionState::Listening      ? "Listening..."
                       : state == SpeechTranscriptionState::Transcribing ? "Transcribing..."
                                                                         : "Hold To Talk");
    }
    // StartTranscribingFromMicrophone refuses a button that is not interactable, so the
    // Transcribing state also blocks a new recording.
    if (engine::ui::Button* button = _holdButton.Get()) {
        button->SetInteractable(state != SpeechTranscriptionState::Transcribing);
    }
}

RealtimeHandler::AudioStream SpeechToTextView::GetInputAudioStream() {
    // The stream captures the channel and not the view, so it can be read after the view is gone.
    auto channel = _audioStreamChannel;
    return RealtimeHandler::AudioStream(
        [channel](engine::AsyncStreamWriter<std::vector<float>> writer, engine::CancellationToken token) {
            return PumpChunks(channel, std::move(writer), std::move(token));
        });
}

// Replaces the client; null just detaches the current one. The playback loop of an earlier client
// is not stopped here: it ends when that client's audio stream closes or the view is destroyed.
void SpeechToTextView::SetRealtimeHandler(std::shared_ptr<RealtimeHandler> handler) {
    _inputCommit.Disconnect();
    _realtimeHandler = std::move(handler);
    if (!_realtimeHandler) {
        return;
    }
    auto clips = engine::AsyncStream<std::shared_ptr<engine::AudioClip>>(
        [handler = _realtimeHandler](engine::AsyncStreamWriter<std::shared_ptr<engine::AudioClip>> writer,
                                     engine::CancellationToken token) {
            return PumpClips(handler, std::move(writer), std::move(token));
        });
    PlayAudio(std::move(clips)).Forget();
    _inputCommit = _realtimeHandler->OnInputCommit().Subscribe(
        [this](RealtimeHandler*, const engine::Task<std::string>&) {
            SetupAndDisplayMessageAsync().Forget();
        });
}

void SpeechToTextView::StartTranscribingFromMicrophone() {
    engine::ui::Button* button = _holdButton.Get();
    // _isRecording stays true after a release until the last chunk is done, so a press in between
    // is ignored instead of starting a second loop on the same microphone.
    if (_isRecording || (button && !button->IsInteractable())) {
        return;
    }
    _recordingTokenSource = std::make_unique<engine::CancellationTokenSource>();
    LiveSend(_recordingTokenSource->Token()).Forget();
}

void SpeechToTextView::StopTranscribingFromMicrophone() {
    // The source is moved out before it is cancelled, so a repeated stop, or one with no recording
    // under way, does nothing.
    if (auto source = std::move(_recordingTokenSource)) {
        source->Cancel();
    }
}

void SpeechToTextView::Interrupt() {
    engine::Log::Info("Interrupt");
    // The fresh source is in place before the old one is cancelled. Code resumed by the
    // cancellation, such as PlayAudio going on to its next clip, would otherwise pick up a token
    // that is already cancelled.
    auto interrupted = std::exchange(_playingAudioCancellationTokenSource,
                                     std::make_unique<engine::CancellationTokenSource>());
    interrupted->Cancel();
}

// Records while the button is held, in chunks of ChunkSeconds and at most MaxChunks of them. A
// release is noticed just between chunks, so the chunk in progress is completed and sent too, and
// the end of the sentence is not cut off.
engine::Task<void> SpeechToTextView::LiveSend(engine::CancellationToken released) {
    // The view may be destroyed during any wait; then nothing of it is touched again.
    const engine::CancellationToken destroyed = GetDestroyCancellationToken();
    _isRecording = true;
    SetButtonText(SpeechTranscriptionState::Listening);
    try {
        if (!_microphoneHelper->RequestPermission()) {
            throw std::runtime_error("Microphone permission not granted");
        }
        for (int chunks = 0; chunks < MaxChunks && !released.IsCancellationRequested(); ++chunks) {
            // RecordMicrophone takes cancellation as a normal stop, so the timer ends a chunk with
            // its samples and without an exception. The link to the destroy token ends it early
            // when the view goes.
            const auto chunkEnd = engine::CancellationTokenSource::CreateLinked({destroyed});
            chunkEnd->CancelAfter(ChunkSeconds);
            engine::Task<std::vector<float>> recording =
                _microphoneHelper->RecordMicrophone(chunkEnd->Token());
            std::vector<float> chunk = co_await recording;
            if (destroyed.IsCancellationRequested()) {
                co_return;
            }
            // max_element on an empty range gives its end, which may not be read. The exception
            // ends the whole hold: it is logged below and no response is requested.
            if (chunk.empty()) {
                throw std::runtime_error("An audio chunk without samples has no peak");
            }
            const float peak = *std::max_element(chunk.begin(), chunk.end());
            // A peak equal to the threshold still counts as silence.
            _userIsTalking = peak > _talkingThreshold;
            engine::Log::Info("Audio Level: {0}", peak);
            // Talking over a playing reply cuts it off; a chunk at or below the threshold lets it
            // play on. Either way the chunk is passed to the client.
            if (engine::audio::AudioSource* source = _audioSource.Get();
                _userIsTalking && source && source->IsPlaying()) {
                Interrupt();
            }
            // Without a client nothing reads the chunks, so none is kept.
            if (_realtimeHandler) {
                _audioStreamChannel->TryWrite(std::move(chunk));
            }
            engine::Log::Info("Sent audio chunk");
        }
        // A client disconnected meanwhile (the view was disabled) is not asked.
        if (_realtimeHandler && _realtimeHandler->State() == engine::net::WebSocketState::Open) {
            _realtimeHandler->GenerateResponse().Forget();
        }
    } catch (...) {
        // On destruction the coroutine leaves without touching the button. Other failures, a
        // refused microphone permission among them, are logged and fall through to the reset
        // below, so the button can be used again.
        if (destroyed.IsCancellationRequested()) {
            co_return;
        }
        engine::Log::Exception(std::current_exception());
    }
    SetButtonText(SpeechTranscriptionState::None);
    _isRecording = false;
    ClearSelection();
}

// Plays the clips in turn, waiting out each clip's length before pulling the next. Missing clips
// and a missing audio source are skipped, so the stream keeps being emptied.
engine::Task<void>
SpeechToTextView::PlayAudio(engine::AsyncStream<std::shared_ptr<engine::AudioClip>> clips) {
    const engine::CancellationToken destroyed = GetDestroyCancellationToken();
    auto enumerator = clips.GetAsyncEnumerator(destroyed);
    try {
        while (true) {
            engine::Task<bool> next = enumerator.MoveNextAsync();
            if (!co_await next) {
                break;
            }
            std::shared_ptr<engine::AudioClip> clip = enumerator.Current();
            engine::audio::AudioSource* source = _audioSource.Get();
            // After an interruption, clips of the cut reply may still arrive. With an interruption
            // at 10.0 s, those pulled before 10.0 + SkipWindowSeconds are thrown away without a
            // wait.
            if (!clip || !source || WallClock() < _skipUntil) {
                continue;
            }
            source->SetClip(clip);
            source->Play();
            try {
                engine::Task<void> playing =
                    engine::Delay(clip->Length(), _playingAudioCancellationTokenSource->Token());
                co_await playing;
            } catch (const engine::OperationCanceledException&) {
                // Destruction leaves the loop; an interruption stops this clip, opens the skip
                // window and lets the loop go on.
                if (destroyed.IsCancellationRequested()) {
                    throw;
                }
                _skipUntil = WallClock() + SkipWindowSeconds;
                // The audio source is looked up again, since it may have gone during the wait.
                if (engine::audio::AudioSource* interrupted = _audioSource.Get()) {
                    interrupted->Stop();
                }
            }
        }
    } catch (const engine::OperationCanceledException&) {
        if (!destroyed.IsCancellationRequested()) {
            throw;
        }
    }
    // A catch handler cannot contain co_await, so disposal waits until after it and serves both
    // the normal end and destruction.
    engine::Task<void> dispose = enumerator.DisposeAsync();
    co_await dispose;
}

// Starts the display of one reply and makes it the latest. The display before it is cancelled
// first, but the new one still waits for it to finish, so replies queue up behind one another in
// the order of their commits.
engine::Task<void> SpeechToTextView::SetupAndDisplayMessageAsync() {
    if (!_realtimeHandler) {
        return engine::CompletedTask();
    }
    if (_messageDisplayTokenSource) {
        _messageDisplayTokenSource->Cancel();
    }
    _messageDisplayTokenSource = std::make_unique<engine::CancellationTokenSource>();
    // Copied before _messageDisplay is overwritten; the new display would otherwise have nothing
    // to wait for.
    engine::Task<void> previous = _messageDisplay;
    engine::CancellationToken displayToken = _messageDisplayTokenSource->Token();
    _messageDisplay = engine::StartTask([this, previous, displayToken]() -> engine::Task<void> {
        const engine::CancellationToken destroyed = GetDestroyCancellationToken();
        // The previous reply drains the text channel first: a channel has one reader at a time.
        if (previous.IsValid() && !previous.IsCompleted()) {
            // How the previous display ended does not matter here: its failure must not keep this
            // reply from being shown.
            try {
                co_await previous;
            } catch (...) {
            }
        }
        engine::ui::Label* text = _npcResponseText.Get();
        if (destroyed.IsCancellationRequested() || !text) {
            co_return;
        }
        text->SetText(std::string());
        text->GetGameObject().SetActive(true);
        // Either a newer reply or an interruption ends the pages. The audio token is read after
        // the wait for the previous display, so an interruption during that wait does not cut this
        // reply.
        const auto pages = engine::CancellationTokenSource::CreateLinked(
            {displayToken, _playingAudioCancellationTokenSource->Token()});
        engine::Task<bool> shown = ShowPages(pages->Token());
        const bool endMarkerRead = co_await shown;
        if (destroyed.IsCancellationRequested()) {
            co_return;
        }
        // What is left of this reply is drained; once its end marker is read nothing is left, and the
        // next reply's text stays for its own display.
        if (!endMarkerRead) {
            engine::Task<void> drain = DrainReply();
            co_await drain;
            if (destroyed.IsCancellationRequested()) {
                co_return;
            }
        }
        engine::Task<void> frame = engine::NextFrame(destroyed);
        try {
            co_await frame;
        } catch (const engine::OperationCanceledException&) {
            co_return;
        }
        if (engine::ui::Label* hidden = _npcResponseText.Get()) {
            hidden->GetGameObject().SetActive(false);
        }
        // A newer call may have put its own source here meanwhile. Clearing it without the
        // comparison would leave that display with no source to cancel.
        if (_messageDisplayTokenSource && _messageDisplayTokenSource->Token() == displayToken) {
            _messageDisplayTokenSource.reset();
        }
    });
    return _messageDisplay;
}

// Gathers text pieces into pages and shows each when the next piece no longer fits. The result
// tells whether the reply is used up: true after the end marker or a closed channel, false when
// cancelled with text possibly still to come.
engine::Task<bool> SpeechToTextView::ShowPages(engine::CancellationToken token) {
    // The copy ties the whole reply to one client, even if the view's client is replaced during a
    // wait.
    const std::shared_ptr<RealtimeHandler> handler = _realtimeHandler;
    if (!handler) {
        co_return true;
    }
    std::string page;
    try {
        while (true) {
            engine::Task<std::string> read = handler->ResponseTextStream().ReadAsync(token);
            std::string piece = co_await read;
            if (piece == RealtimeHandler::EndMarker) {
                page += piece;
                engine::Task<void> last = ShowPage(std::move(page), token);
                // The marker is already consumed, so a cancellation during the last page still has
                // to answer true; with false, DrainReply would swallow the start of the next
                // reply.
                try {
                    co_await last;
                } catch (const engine::OperationCanceledException&) {
                }
                co_return true;
            }
            const std::size_t length = engine::CountUtf8CodePoints(page) + engine::CountUtf8CodePoints(piece);
            // With a limit of 10, "Hello " and "world!" make 12, so "Hello -" is shown and
            // "world!" opens the next page. A single piece over the limit is shown whole, since an
            // empty page is not flushed. The max keeps a negative limit from becoming a huge
            // unsigned number.
            if (length > static_cast<std::size_t>(std::max(_maxDisplayedCharacters, 0)) && !page.empty()) {
                page += "-";
                engine::Task<void> shown = ShowPage(std::move(page), token);
                co_await shown;
                page = std::move(piece);
            } else {
                page += piece;
            }
        }
    } catch (const engine::OperationCanceledException&) {
        co_return false;
    } catch (const engine::ChannelClosedException&) {
        co_return true; // the client has gone: nothing more comes
    }
}

// Shows one page: fade in, hold, fade out, and it returns after the last of these. A cancellation
// leaves the alpha wherever the fade had got to, which is harmless because each page starts by
// setting its own colour.
engine::Task<void> SpeechToTextView::ShowPage(std::string page, engine::CancellationToken token) {
    engine::ui::Label* text = _npcResponseText.Get();
    if (!text) {
        co_return;
    }
    text->SetText(std::move(page));
    text->SetColor(glm::vec4(glm::vec3(_textDefaultColor), 0.0f));
    engine::Tween fadeIn = engine::ui::TweenAlpha(*text, _textDefaultColor.a, FadeSeconds);
    engine::Task<void> shown = fadeIn.WaitForCompletion(token);
    co_await shown;
    engine::Task<void> hold = engine::Delay(PageHoldSeconds, token);
    co_await hold;
    // Looked up again because the label may have gone during the fade or the hold.
    if (engine::ui::Label* fading = _npcResponseText.Get()) {
        engine::Tween fadeOut = engine::ui::TweenAlpha(*fading, 0.0f, FadeSeconds);
        engine::Task<void> faded = fadeOut.WaitForCompletion(token);
        co_await faded;
    }
}

// Reads and discards text up to the end marker, so that the next display starts at its own reply.
engine::Task<void> SpeechToTextView::DrainReply() {
    const engine::CancellationToken destroyed = GetDestroyCancellationToken();
    const std::shared_ptr<RealtimeHandler> handler = _realtimeHandler;
    while (handler) {
        // Each read gets its own time limit, so the limit applies to the gap between pieces and
        // not to the whole reply. Without it, a reply whose marker never comes would hold up every
        // later display.
        const auto wait = engine::CancellationTokenSource::CreateLinked({destroyed});
        wait->CancelAfter(FlushWaitSeconds);
        try {
            engine::Task<std::string> read = handler->ResponseTextStream().ReadAsync(wait->Token());
            if (co_await read == RealtimeHandler::EndMarker) {
                co_return;
            }
        } catch (const engine::OperationCanceledException&) {
            // Just a timeout is worth a log line; after destruction the drain ends silently.
            if (!destroyed.IsCancellationRequested()) {
                engine::Log::Info("Did not finish flushing response text");
            }
            co_return;
        } catch (const engine::ChannelClosedException&) {
            co_return;
        }
    }
}

} // namespace game
