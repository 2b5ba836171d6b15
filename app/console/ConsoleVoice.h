#pragma once

#include "app/console/GameCommands.h"
#include "engine/audio/Microphone.h"
#include "engine/audio/WavFileMicrophoneDevice.h"
#include "engine/loop/FrameLoop.h"

#include <filesystem>
#include <memory>

namespace app {

// The console game's microphone: a WAV file speaks into it, from its start at each recording, once one is
// named (by the setting MicrophoneWavFile or the command `voice`); until then the capture has no device.
class ConsoleVoice {
public:
    static constexpr const char* WavFileSetting = "MicrophoneWavFile";

    ConsoleVoice(engine::FrameLoop& loop, engine::audio::Microphone& microphone);

    // Throws engine::audio::WavFormatError when the file cannot be read; the previous file stays.
    void UseFile(const std::filesystem::path& path);

    // voice <file.wav>: the microphone speaks the file in each later recording.
    ExtraConsoleCommand Command();

private:
    engine::FrameLoop& _loop;
    engine::audio::Microphone& _microphone;
    std::shared_ptr<engine::audio::WavFileMicrophoneDevice> _device;
};

} // namespace app
