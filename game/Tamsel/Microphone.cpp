/*
 * Puts argument checks and a replaceable controller in front of the microphone calls. Each call
 * fetches the controller through MicrophoneController, which fills the shared slot when it is
 * empty, so a replacement takes effect from the next call. Start validates its input before
 * forwarding; the other calls pass their arguments straight on.
 */
#include "game/Tamsel/Microphone.h"

#include "engine/text/Format.h"
#include "game/Tamsel/DefaultMicrophoneController.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace game {

namespace {

std::unique_ptr<IMicrophoneController>& Controller() {
    // A function-local static is built on the first call, so the slot is usable even during the
    // static initialization of other source files.
    static std::unique_ptr<IMicrophoneController> controller;
    return controller;
}

} // namespace

IMicrophoneController& Microphone::MicrophoneController() {
    auto& controller = Controller();
    if (!controller) {
        controller = CreateMicrophoneController();
    }
    return *controller;
}

void Microphone::SetMicrophoneController(std::unique_ptr<IMicrophoneController> controller) {
    // Destroys the previous controller at once, so a reference obtained earlier from
    // MicrophoneController must not be used after this.
    Controller() = std::move(controller);
}

std::unique_ptr<IMicrophoneController> Microphone::CreateMicrophoneController() {
    return std::make_unique<DefaultMicrophoneController>();
}

std::vector<std::string> Microphone::devices() {
    return MicrophoneController().Devices();
}

bool Microphone::RequiresPermission() {
    return MicrophoneController().RequiresPermission();
}

bool Microphone::HasPermission() {
    return MicrophoneController().HasPermission();
}

engine::Task<void> Microphone::RequestPermission() {
    // The request runs on the controller that is current now; keep that one in place until the
    // await ends.
    co_await MicrophoneController().RequestPermission();
}

std::shared_ptr<engine::AudioClip> Microphone::Start(std::string_view deviceName, bool loop, int lengthSec,
                                                     int frequency) {
    // HasPermission is asked only when a permission step exists, so a controller without one goes
    // straight to the device check.
    if (RequiresPermission() && !HasPermission()) {
        throw std::logic_error("Permission to record a microphone was not granted");
    }
    // One snapshot of the list serves both the empty check and the name lookup.
    const std::vector<std::string> available = devices();
    if (available.empty()) {
        throw std::logic_error("No available devices");
    }
    // The match is exact, including case. An empty name skips the lookup but still needs at least
    // one device to have been listed.
    if (!deviceName.empty() && std::find(available.begin(), available.end(), deviceName) == available.end()) {
        throw std::invalid_argument("Could not find device " + std::string(deviceName) +
                                    " in the list of the available devices");
    }
    if (lengthSec <= 0) {
        throw std::invalid_argument(engine::Format(
            "Length of recording must be greater than zero seconds (was: {0} seconds)", lengthSec));
    }
    if (lengthSec > 3600) {
        throw std::invalid_argument(
            engine::Format("Length of recording must be less than one hour (was: {0} seconds)", lengthSec));
    }
    if (frequency <= 0) {
        throw std::invalid_argument(
            engine::Format("Frequency of recording must be greater than zero (was: {0} Hz)", frequency));
    }
    // Reached only with checked arguments, so a controller called through here gets a positive
    // length and frequency; one called directly gets no such guarantee.
    return MicrophoneController().Start(deviceName, loop, lengthSec, frequency);
}

void Microphone::End(std::string_view deviceName) {
    MicrophoneController().End(deviceName);
}

bool Microphone::IsRecording(std::string_view deviceName) {
    return MicrophoneController().IsRecording(deviceName);
}

int Microphone::GetPosition(std::string_view deviceName) {
    return MicrophoneController().GetPosition(deviceName);
}

bool Microphone::GetCurrentData(std::span<float> data, int offsetSamples) {
    return MicrophoneController().GetCurrentData(data, offsetSamples);
}

void Microphone::GetDeviceCaps(std::string_view deviceName, int& minFreq, int& maxFreq) {
    MicrophoneController().GetDeviceCaps(deviceName, minFreq, maxFreq);
}

} // namespace game
