#pragma once

#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "game/Tamsel/IMicrophoneController.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The game's microphone: a static facade over a replaceable controller (a DefaultMicrophoneController,
// made before first use). An empty device name means the default device. Main thread only.
class Microphone {
public:
    Microphone() = delete;

    static IMicrophoneController& MicrophoneController();
    // Replaces the controller; nullptr goes back to a new default one at the next use.
    static void SetMicrophoneController(std::unique_ptr<IMicrophoneController> controller);
    static std::unique_ptr<IMicrophoneController> CreateMicrophoneController();

    static std::vector<std::string> devices();
    static bool RequiresPermission();
    static bool HasPermission();
    // Runs the controller's request to its end.
    static engine::Task<void> RequestPermission();

    // Checks, in this order, and throws at the first that fails: the permission (std::logic_error
    // "Permission to record a microphone was not granted"), the devices (std::logic_error "No available
    // devices"), the device name (std::invalid_argument), the length (1 to 3600 s) and the frequency
    // (positive), both std::invalid_argument naming the value given.
    static std::shared_ptr<engine::AudioClip> Start(std::string_view deviceName, bool loop, int lengthSec,
                                                    int frequency);
    static void End(std::string_view deviceName);
    static bool IsRecording(std::string_view deviceName);
    static int GetPosition(std::string_view deviceName);
    static bool GetCurrentData(std::span<float> data, int offsetSamples);
    static void GetDeviceCaps(std::string_view deviceName, int& minFreq, int& maxFreq);
};

} // namespace game
