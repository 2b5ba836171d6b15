/*
 * Feeds a sound to a capture sink at the pace of the loop's clock. StartCapture resamples the
 * whole sound once and adds a frame hook; Deliver then sends the difference between the samples
 * due by now and those already delivered. StopCapture removes hook and sink, and also runs before
 * a new start and on destruction.
 */
#include "engine/audio/WavFileMicrophoneDevice.h"

#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::audio {

WavFileMicrophoneDevice::WavFileMicrophoneDevice(FrameLoop& loop, std::string name)
    : _loop(loop), _name(std::move(name)) {}

WavFileMicrophoneDevice::~WavFileMicrophoneDevice() {
    StopCapture();
}

void WavFileMicrophoneDevice::SetFile(const std::filesystem::path& path) {
    WavSound sound = ReadWavFile(path);
    _sound = sound.Mono();
    _soundFrequency = sound.Frequency;
    _file = path;
}

void WavFileMicrophoneDevice::GetCaps(int& minFrequency, int& maxFrequency) const {
    minFrequency = 0;
    maxFrequency = 0;
}

void WavFileMicrophoneDevice::StartCapture(int frequency, Sink sink) {
    StopCapture();
    _frequency = frequency;
    _sink = std::move(sink);
    // A separate copy, so SetFile can replace _sound during a recording. Without a file the length
    // is 0.
    _speaking.resize(ResampledLength(_sound.size(), _soundFrequency, frequency));
    for (std::size_t i = 0; i < _speaking.size(); ++i) {
        _speaking[i] = ResampleAt(_sound, _soundFrequency, frequency, i);
    }
    _startSeconds = _loop.Time().RealtimeSinceStartup();
    _delivered = 0;
    _hook = _loop.AddHook(FramePhase::Input, [this] { Deliver(); });
}

void WavFileMicrophoneDevice::StopCapture() {
    if (_hook != 0) {
        _loop.RemoveHook(_hook);
        _hook = 0;
    }
    _sink = nullptr;
    _frequency = 0;
}

void WavFileMicrophoneDevice::Deliver() {
    if (!_sink) {
        return;
    }
    const double elapsed = _loop.Time().RealtimeSinceStartup() - _startSeconds;
    // (A sample spoken at the frame's very time counts despite rounding in the clock.)
    const auto due = static_cast<std::size_t>(std::floor(std::max(elapsed, 0.0) * _frequency + 1e-3));
    if (due <= _delivered) {
        return;
    }
    // Zeros remain wherever the sound has ended. At 16000 Hz, 0.5 s after the start, 8000 samples
    // are due.
    _chunk.assign(due - _delivered, 0.0f);
    for (std::size_t i = _delivered; i < due && i < _speaking.size(); ++i) {
        _chunk[i - _delivered] = _speaking[i];
    }
    // Updated before the sink runs, so that a sink restarting the capture keeps its fresh count of
    // 0.
    _delivered = due;
    const Sink sink = _sink; // the sink may stop the capture while it runs
    sink(_chunk);
}

} // namespace engine::audio
