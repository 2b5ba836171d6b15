#pragma once

#include "engine/audio/Microphone.h"
#include "engine/loop/FrameLoop.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine::audio {

// A capture device that speaks a WAV file as a microphone would: every recording starts the file from its
// beginning and, in each frame's Input phase, hands over the samples that the loop's wall clock says have
// been spoken since the recording started, resampled to the recording's rate and mixed to one channel;
// after the file's end it captures silence. Without a file it captures silence from the start.
// Main thread only; it must not outlive its frame loop.
class WavFileMicrophoneDevice : public IMicrophoneDevice {
public:
    static constexpr const char* DefaultName = "WAV file";

    explicit WavFileMicrophoneDevice(FrameLoop& loop = FrameLoop::Current(), std::string name = DefaultName);
    ~WavFileMicrophoneDevice() override;
    WavFileMicrophoneDevice(const WavFileMicrophoneDevice&) = delete;
    WavFileMicrophoneDevice& operator=(const WavFileMicrophoneDevice&) = delete;

    // Reads the file at once (throws WavFormatError and keeps the previous file when it cannot); the next
    // recording speaks it. A running recording goes on with what it speaks.
    void SetFile(const std::filesystem::path& path);
    const std::filesystem::path& GetFile() const { return _file; }

    const std::string& GetName() const override { return _name; }
    void GetCaps(int& minFrequency, int& maxFrequency) const override;
    void StartCapture(int frequency, Sink sink) override;
    void StopCapture() override;
    bool IsCapturing() const { return static_cast<bool>(_sink); }

private:
    void Deliver();

    FrameLoop& _loop;
    std::string _name;
    std::filesystem::path _file;
    std::vector<float> _sound;
    int _soundFrequency = 0;

    FrameLoop::HookId _hook = 0;
    Sink _sink;
    int _frequency = 0;
    std::vector<float> _speaking; // the file at the recording's rate
    double _startSeconds = 0;
    std::size_t _delivered = 0;
    std::vector<float> _chunk;
};

} // namespace engine::audio
