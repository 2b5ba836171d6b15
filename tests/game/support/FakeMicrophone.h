#pragma once

#include "engine/async/TaskCompletionSource.h"
#include "engine/audio/Microphone.h"
#include "game/Tamsel/DefaultMicrophoneController.h"
#include "game/Tamsel/Microphone.h"

#include <memory>
#include <vector>

namespace testsupport {

// A platform's permission step that the test answers: whether it is granted, how often it was asked, and,
// when Answer is set, a request that lasts until the test completes it.
class TestPermissionRequester : public game::DefaultMicrophoneController::IMicrophonePermissionRequester {
public:
    engine::Task<void> RequestPermission() override {
        ++Requests;
        if (Answer) {
            engine::Task<void> answered = Answer->GetTask();
            co_await answered;
        }
    }
    bool HasPermission() override { return Granted; }

    bool Granted = false;
    int Requests = 0;
    std::shared_ptr<engine::TaskCompletionSource<void>> Answer;
};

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

    // The game's microphone asks for permission from now on, through the requester returned.
    TestPermissionRequester& RequirePermission() {
        auto requester = std::make_unique<TestPermissionRequester>();
        TestPermissionRequester& asked = *requester;
        game::Microphone::SetMicrophoneController(
            std::make_unique<game::DefaultMicrophoneController>(std::move(requester)));
        return asked;
    }

    // Hands `count` samples of `value` to the running recording.
    void Speak(int count, float value) {
        Device->Feed(std::vector<float>(static_cast<std::size_t>(count), value));
    }

    engine::audio::Microphone Capture;
    std::shared_ptr<engine::audio::FakeMicrophoneDevice> Device =
        std::make_shared<engine::audio::FakeMicrophoneDevice>("Fake microphone");
};

} // namespace testsupport
