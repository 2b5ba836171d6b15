/*
 * Builds a snapshot of a Linux machine from system calls and sysfs, leaving a field at its default
 * when its source fails.
 */
#include "sdk/device/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>

namespace sdk {
namespace {

std::string ReadFirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) {
        line.pop_back();
    }
    return line;
}

} // namespace

DeviceInfo DeviceInfo::ReadThisDevice() {
    DeviceInfo info;
    char host[256] = {};
    // The zeroed array and the withheld last byte keep the name null-terminated even if it is cut.
    if (::gethostname(host, sizeof(host) - 1) == 0) {
        info.DeviceName = host;
    }
    info.DeviceModel = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
    // An unreadable file and a blank first line both arrive here as empty.
    if (info.DeviceModel.empty()) {
        utsname names{};
        if (::uname(&names) == 0) {
            info.DeviceModel = names.machine;
        }
    }
    info.DeviceType = "Desktop";
    info.GraphicsDeviceName = "Null Device";
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) {
        // For example, 4194304 pages of 4096 bytes give 16384.
        info.SystemMemorySizeMb = static_cast<std::int64_t>(pages) * pageSize / (1024 * 1024);
    }
    return info;
}

} // namespace sdk
