/*
 * Feeds the microphone from a WAV file through one device, which is made at the first use and only
 * pointed at another file after that.
 */
#include "app/console/ConsoleVoice.h"

#include "app/console/ConsoleCommand.h"

#include <ostream>
#include <string>

namespace app {

ConsoleVoice::ConsoleVoice(engine::FrameLoop& loop, engine::audio::Microphone& microphone)
    : _loop(loop), _microphone(microphone) {}

void ConsoleVoice::UseFile(const std::filesystem::path& path) {
    auto device = _device ? _device : std::make_shared<engine::audio::WavFileMicrophoneDevice>(_loop);
    // The file is set before the device is kept or added, so a first file that throws leaves the
    // microphone without a device.
    device->SetFile(path);
    if (!_device) {
        _device = device;
        _microphone.AddDevice(device);
    }
}

ExtraConsoleCommand ConsoleVoice::Command() {
    return {"voice", "voice <file.wav>", [this](const std::string& file, std::ostream& out) {
                if (file.empty()) {
                    throw ConsoleCommandError("voice needs a WAV file");
                }
                UseFile(file);
                out << "microphone: each recording speaks " << file << std::endl;
            }};
}

} // namespace app
