#pragma once

#include <cstdint>
#include <string>

namespace sdk {

// What the platform tells about the device the game runs on.
struct DeviceInfo {
    std::string DeviceName;
    std::string DeviceModel;
    // "Handheld", "Console", "Desktop" or "Unknown".
    std::string DeviceType;
    std::string GraphicsDeviceName;
    std::int64_t SystemMemorySizeMb = 0;

    // This machine: its host name, its hardware model (or the processor architecture), "Desktop", no
    // graphics device ("Null Device": the game runs headless) and its physical memory.
    static DeviceInfo ReadThisDevice();
};

} // namespace sdk
