/*
 * Records from registered devices into audio clips, and provides a device whose samples are fed by
 * hand. Start creates a clip and gives the device a sink; captured samples pass through it to
 * Write, which fills the clip and wraps or stops at its end. The state of each device sits in a
 * shared Recording that Find looks up by name. Services nest per thread: a new one becomes
 * current, and its destructor brings back the one before.
 */
#include "engine/audio/Microphone.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <utility>

namespace engine::audio {

namespace {

// Each thread has its own slot, so a service is current only on the thread that constructed it.
thread_local Microphone* currentMicrophone = nullptr;

} // namespace

FakeMicrophoneDevice::FakeMicrophoneDevice(std::string name, int minFrequency, int maxFrequency)
    : _name(std::move(name)), _minFrequency(minFrequency), _maxFrequency(maxFrequency) {}

void FakeMicrophoneDevice::GetCaps(int& minFrequency, int& maxFrequency) const {
    minFrequency = _minFrequency;
    maxFrequency = _maxFrequency;
}

void FakeMicrophoneDevice::StartCapture(int frequency, Sink sink) {
    _frequency = frequency;
    _sink = std::move(sink);
}

// Without a sink, Feed drops its samples.
void FakeMicrophoneDevice::StopCapture() {
    _frequency = 0;
    _sink = nullptr;
}

void FakeMicrophoneDevice::Feed(std::span<const float> samples) {
    if (_sink) {
        const Sink sink = _sink; // the sink may stop the capture while it runs
        sink(samples);
    }
}

// The service that was current must outlive this one, since the destructor makes it current again.
Microphone::Microphone() : _previous(currentMicrophone) {
    currentMicrophone = this;
}

Microphone::~Microphone() {
    for (const auto& recording : _devices) {
        if (recording->Recording) {
            // Devices are shared and may outlive the service, so running captures are stopped
            // here.
            recording->Device->StopCapture();
        }
    }
    if (currentMicrophone == this) {
        currentMicrophone = _previous;
    }
}

Microphone& Microphone::Current() {
    if (!currentMicrophone) {
        throw std::logic_error("No microphone service runs on this thread");
    }
    return *currentMicrophone;
}

// Gives null where Current would throw.
Microphone* Microphone::TryCurrent() {
    return currentMicrophone;
}

void Microphone::AddDevice(std::shared_ptr<IMicrophoneDevice> device) {
    if (!device) {
        throw std::invalid_argument("No microphone device given");
    }
    // Held by a shared_ptr so that the sink made in Start can refer to it weakly.
    auto recording = std::make_shared<Recording>();
    recording->Device = std::move(device);
    _devices.push_back(std::move(recording));
}

std::vector<std::string> Microphone::GetDevices() const {
    std::vector<std::string> names;
    for (const auto& recording : _devices) {
        names.push_back(recording->Device->GetName());
    }
    return names;
}

std::shared_ptr<Microphone::Recording> Microphone::Find(std::string_view deviceName) const {
    // An empty name stands for the device added first, or null when there is none. Of several
    // devices with the same name, the first added is found.
    if (deviceName.empty()) {
        return _devices.empty() ? nullptr : _devices.front();
    }
    for (const auto& recording : _devices) {
        if (recording->Device->GetName() == deviceName) {
            return recording;
        }
    }
    return nullptr;
}

std::shared_ptr<AudioClip> Microphone::Start(std::string_view deviceName, bool loop, int lengthSec,
                                             int frequency) {
    const auto recording = Find(deviceName);
    if (!recording) {
        throw std::invalid_argument(_devices.empty()
                                        ? std::string("No microphone device is connected")
                                        : "No microphone device `" + std::string(deviceName) + "`");
    }
    if (lengthSec <= 0 || frequency <= 0) {
        throw std::invalid_argument("A recording needs a positive length and frequency");
    }
    // Widened before multiplying: 50000 s at 44100 Hz is 2,205,000,000 samples, more than an int
    // holds.
    const long long samples = static_cast<long long>(lengthSec) * frequency;
    if (samples > INT_MAX) {
        throw std::invalid_argument("A recording of that length and frequency is too long");
    }
    // A capture still running is stopped before the next begins. The new recording gets a clip of
    // its own, so a clip returned earlier keeps its samples.
    if (recording->Recording) {
        recording->Device->StopCapture();
    }
    recording->Clip = AudioClip::Create("Microphone", static_cast<int>(samples), 1, frequency);
    recording->Loop = loop;
    // The sink ignores samples unless `Recording` is set, so the state is complete before the
    // device receives the sink.
    recording->Recording = true;
    recording->Position = 0;
    // The recording owns its device, and a device may store the sink as the fake one does; a
    // strong reference would close a cycle and keep both alive.
    std::weak_ptr<Recording> weak = recording;
    recording->Device->StartCapture(frequency, [weak](std::span<const float> captured) {
        if (auto target = weak.lock(); target && target->Recording) {
            Write(*target, captured);
        }
    });
    return recording->Clip;
}

// The clip is mono, so sample frames and floats count alike. With length 10, position 8 and a
// block of 5, two samples go to 8 and 9. A looping recording then puts the other three at 0 to 2
// and ends at position 3; one that does not loop drops them and stays at 10.
void Microphone::Write(Recording& recording, std::span<const float> samples) {
    const int length = recording.Clip->Samples();
    while (!samples.empty() && recording.Recording) {
        // The position is below the length whenever the loop gets here, so there is room for at
        // least one sample and each round makes progress.
        const std::size_t room = static_cast<std::size_t>(length - recording.Position);
        const std::size_t count = std::min(room, samples.size());
        recording.Clip->SetData(samples.first(count), recording.Position);
        recording.Position += static_cast<int>(count);
        samples = samples.subspan(count);
        if (recording.Position == length) {
            if (recording.Loop) {
                recording.Position = 0;
            } else {
                // Clearing the flag ends the loop. StopCapture then runs inside the device's own
                // call to the sink, so a device must allow that. The clip and the position stay
                // until End or the next Start.
                recording.Recording = false;
                recording.Device->StopCapture();
            }
        }
    }
}

// An unknown device is ignored here, while Start throws for it.
void Microphone::End(std::string_view deviceName) {
    const auto recording = Find(deviceName);
    if (!recording) {
        return;
    }
    if (recording->Recording) {
        recording->Device->StopCapture();
    }
    // With the flag cleared, the sink drops samples that arrive late.
    recording->Recording = false;
    recording->Position = 0;
    // Gives up only the service's reference; a caller that kept the clip from Start still has the
    // recorded samples.
    recording->Clip.reset();
}

bool Microphone::IsRecording(std::string_view deviceName) const {
    const auto recording = Find(deviceName);
    return recording && recording->Recording;
}

// The index at which the next sample goes, or 0 for an unknown device. After a full recording
// without loop it equals the clip's length.
int Microphone::GetPosition(std::string_view deviceName) const {
    const auto recording = Find(deviceName);
    return recording ? recording->Position : 0;
}

bool Microphone::GetDeviceCaps(std::string_view deviceName, int& minFrequency, int& maxFrequency) const {
    // Set first, so that both outputs are defined even when the device is not found.
    minFrequency = 0;
    maxFrequency = 0;
    const auto recording = Find(deviceName);
    if (!recording) {
        return false;
    }
    recording->Device->GetCaps(minFrequency, maxFrequency);
    return true;
}

} // namespace engine::audio
