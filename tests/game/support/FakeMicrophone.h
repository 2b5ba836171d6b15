#pragma once

#include "engine/audio/Microphone.h"
#include "game/Tamsel/Microphone.h"

#include <memory>
#include <vector>

namespace testsupport {

// The engine's capture with one fake device ("Fake microphone") for the game's microphone, which gets a
// new default controller (no clip from an earlier test) and loses it again at the end.
class FakeMicrophone {
public:
    FakeMicrophone() {
        game::Microphone::SetMicrophoneController(nullptr);
        Capture.AddDevice(Device);
    }
    ~FakeMicrophone() { game::Microphone::SetMicrophoneController(nullptr); }
    FakeMicrophone(const FakeMicrophone&) = delete;
    FakeMicrophone& operator=(const FakeMicrophone&) = delete;

    // Hands `count` samples of `value` to the running recording.
    void Speak(int count, float value) {
        Device->Feed(std::vector<float>(static_cast<std::size_t>(count), value));
    }

    engine::audio::Microphone Capture;
    std::shared_ptr<engine::audio::FakeMicrophoneDevice> Device =
        std::make_shared<engine::audio::FakeMicrophoneDevice>("Fake microphone");
};

} // namespace testsupport
