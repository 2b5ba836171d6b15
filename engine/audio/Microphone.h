#pragma once

#include "engine/audio/AudioClip.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

// A capture device. The microphone service starts it with a sink and stops it again; the device hands
// captured mono samples to the sink on the main thread (a device capturing on its own thread posts them
// to the frame loop first).
class IMicrophoneDevice {
public:
    using Sink = std::function<void(std::span<const float>)>;

    virtual ~IMicrophoneDevice() = default;
    virtual const std::string& GetName() const = 0;
    // The supported sample rates; both 0 when any rate is supported.
    virtual void GetCaps(int& minFrequency, int& maxFrequency) const = 0;
    virtual void StartCapture(int frequency, Sink sink) = 0;
    virtual void StopCapture() = 0;
};

// A device that captures what a test feeds it.
class FakeMicrophoneDevice : public IMicrophoneDevice {
public:
    explicit FakeMicrophoneDevice(std::string name, int minFrequency = 0, int maxFrequency = 0);

    const std::string& GetName() const override { return _name; }
    void GetCaps(int& minFrequency, int& maxFrequency) const override;
    void StartCapture(int frequency, Sink sink) override;
    void StopCapture() override;

    // Hands the samples to the running recording at once; dropped when none runs.
    void Feed(std::span<const float> samples);
    bool IsCapturing() const { return static_cast<bool>(_sink); }
    // The rate of the running recording, 0 when none runs.
    int GetCaptureFrequency() const { return _frequency; }

private:
    std::string _name;
    int _minFrequency;
    int _maxFrequency;
    int _frequency = 0;
    Sink _sink;
};

// The engine's microphone capture: recordings into audio clips, one per device at a time.
//
// A recording writes mono samples at the frequency it was started with into a clip of lengthSec x
// frequency samples, from sample 0 on. GetPosition is the next sample to be written. At the clip's end
// a looping recording wraps to 0 and goes on; one that does not loop stops (IsRecording turns false and
// the position stays at the clip's length). End stops the recording and forgets it (position 0).
// Device names compare exactly; a null or empty name means the default device, the first one added.
// Main thread only.
class Microphone {
public:
    Microphone();
    ~Microphone();
    Microphone(const Microphone&) = delete;
    Microphone& operator=(const Microphone&) = delete;

    // The most recently created one alive on this thread. Current() throws when there is none.
    static Microphone& Current();
    static Microphone* TryCurrent();

    void AddDevice(std::shared_ptr<IMicrophoneDevice> device);
    std::vector<std::string> GetDevices() const;

    // Starts a recording (ending the device's previous one) and returns the clip it writes into, named
    // "Microphone". Throws std::invalid_argument for an unknown device, when there are no devices, or
    // for a length or frequency that is not positive or makes a clip of more than 2^31 - 1 samples.
    std::shared_ptr<AudioClip> Start(std::string_view deviceName, bool loop, int lengthSec, int frequency);
    void End(std::string_view deviceName);
    bool IsRecording(std::string_view deviceName) const;
    int GetPosition(std::string_view deviceName) const;
    // False (and both 0) for an unknown device.
    bool GetDeviceCaps(std::string_view deviceName, int& minFrequency, int& maxFrequency) const;

private:
    struct Recording {
        std::shared_ptr<IMicrophoneDevice> Device;
        std::shared_ptr<AudioClip> Clip;
        bool Loop = false;
        bool Recording = false;
        int Position = 0;
    };
    std::shared_ptr<Recording> Find(std::string_view deviceName) const;
    static void Write(Recording& recording, std::span<const float> samples);

    std::vector<std::shared_ptr<Recording>> _devices;
    Microphone* _previous = nullptr;
};

} // namespace engine::audio
