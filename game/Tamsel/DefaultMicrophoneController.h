#pragma once

#include "engine/async/Task.h"
#include "game/Tamsel/IMicrophoneController.h"

#include <memory>

namespace game {

// The microphone over the engine's capture (the current engine::audio::Microphone of this thread; none
// means no devices), with the running platform's permission step.
class DefaultMicrophoneController : public IMicrophoneController {
public:
    // The platform's permission step: asking for the microphone and whether it was granted.
    class IMicrophonePermissionRequester {
    public:
        virtual ~IMicrophonePermissionRequester() = default;
        virtual engine::Task<void> RequestPermission() = 0;
        virtual bool HasPermission() = 0;
    };

    // The requester of the running platform. Phones ask through their own runtime permission requests,
    // which come with their builds; this platform has none, so the microphone may always be used.
    DefaultMicrophoneController() = default;
    // With the given requester; nullptr means none.
    explicit DefaultMicrophoneController(std::unique_ptr<IMicrophonePermissionRequester> requester);

    bool RequiresPermission() override;
    engine::Task<void> RequestPermission() override;
    bool HasPermission() override;
    std::shared_ptr<engine::AudioClip> Start(std::string_view deviceName, bool loop, int lengthSec,
                                             int frequency) override;
    void End(std::string_view deviceName) override;
    bool IsRecording(std::string_view deviceName) override;
    int GetPosition(std::string_view deviceName) override;
    // From the clip of the last Start; false (and nothing filled) before any.
    bool GetCurrentData(std::span<float> data, int offsetSamples) override;
    void GetDeviceCaps(std::string_view deviceName, int& minFreq, int& maxFreq) override;
    std::vector<std::string> Devices() override;

private:
    std::unique_ptr<IMicrophonePermissionRequester> _microphonePermissionRequester;
    std::shared_ptr<engine::AudioClip> _currentClip;
};

} // namespace game
