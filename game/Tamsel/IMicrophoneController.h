#pragma once

#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// What the microphone facade forwards to. An empty device name means the default device.
class IMicrophoneController {
public:
    virtual ~IMicrophoneController() = default;

    virtual bool RequiresPermission() = 0;
    // Runs across frames until the platform's answer has come.
    virtual engine::Task<void> RequestPermission() = 0;
    virtual bool HasPermission() = 0;
    // The clip being recorded into.
    virtual std::shared_ptr<engine::AudioClip> Start(std::string_view deviceName, bool loop, int lengthSec,
                                                     int frequency) = 0;
    virtual void End(std::string_view deviceName) = 0;
    virtual bool IsRecording(std::string_view deviceName) = 0;
    // The recording's write position in samples within the clip.
    virtual int GetPosition(std::string_view deviceName) = 0;
    virtual bool GetCurrentData(std::span<float> data, int offsetSamples) = 0;
    virtual void GetDeviceCaps(std::string_view deviceName, int& minFreq, int& maxFreq) = 0;
    virtual std::vector<std::string> Devices() = 0;
};

} // namespace game
