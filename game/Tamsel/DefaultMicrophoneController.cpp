/*
 * Forwards microphone calls to the engine's current capture and puts an optional permission
 * requester in front. Start keeps the clip it gets, and GetCurrentData reads from that clip rather
 * than from the capture. The other device calls look up the capture each time and fall back to
 * neutral results when there is none.
 */
#include "game/Tamsel/DefaultMicrophoneController.h"

#include "engine/audio/Microphone.h"

#include <utility>

namespace game {

namespace {

// Used by Start alone, which needs a capture to exist; the other methods go through TryCurrent and
// accept a null one.
engine::audio::Microphone& Capture() {
    return engine::audio::Microphone::Current();
}

} // namespace

DefaultMicrophoneController::DefaultMicrophoneController(
    std::unique_ptr<IMicrophonePermissionRequester> requester)
    : _microphonePermissionRequester(std::move(requester)) {}

bool DefaultMicrophoneController::RequiresPermission() {
    return _microphonePermissionRequester != nullptr;
}

engine::Task<void> DefaultMicrophoneController::RequestPermission() {
    if (_microphonePermissionRequester) {
        co_await _microphonePermissionRequester->RequestPermission();
    }
}

bool DefaultMicrophoneController::HasPermission() {
    // No requester counts as permission granted, which matches RequiresPermission returning false.
    return !_microphonePermissionRequester || _microphonePermissionRequester->HasPermission();
}

std::shared_ptr<engine::AudioClip> DefaultMicrophoneController::Start(std::string_view deviceName, bool loop,
                                                                      int lengthSec, int frequency) {
    // Shared with the caller, so the samples stay readable through GetCurrentData after End and
    // until the next Start replaces the clip.
    _currentClip = Capture().Start(deviceName, loop, lengthSec, frequency);
    return _currentClip;
}

void DefaultMicrophoneController::End(std::string_view deviceName) {
    if (auto* capture = engine::audio::Microphone::TryCurrent()) {
        capture->End(deviceName);
    }
}

bool DefaultMicrophoneController::IsRecording(std::string_view deviceName) {
    const auto* capture = engine::audio::Microphone::TryCurrent();
    return capture && capture->IsRecording(deviceName);
}

int DefaultMicrophoneController::GetPosition(std::string_view deviceName) {
    const auto* capture = engine::audio::Microphone::TryCurrent();
    return capture ? capture->GetPosition(deviceName) : 0;
}

bool DefaultMicrophoneController::GetCurrentData(std::span<float> data, int offsetSamples) {
    return _currentClip && _currentClip->GetData(data, offsetSamples);
}

void DefaultMicrophoneController::GetDeviceCaps(std::string_view deviceName, int& minFreq, int& maxFreq) {
    // Zeroed first so that the outputs hold defined values even without a capture.
    minFreq = 0;
    maxFreq = 0;
    if (const auto* capture = engine::audio::Microphone::TryCurrent()) {
        capture->GetDeviceCaps(deviceName, minFreq, maxFreq);
    }
}

std::vector<std::string> DefaultMicrophoneController::Devices() {
    const auto* capture = engine::audio::Microphone::TryCurrent();
    return capture ? capture->GetDevices() : std::vector<std::string>{};
}

} // namespace game
