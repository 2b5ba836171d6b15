/*
 * Resolves a content address under the content root and returns the file's bytes unchanged,
 * refusing unsuitable addresses before a file is opened.
 */
#include "scene/ContentRecords.h"

#include "engine/text/Format.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace scene {

std::string ReadContentText(const std::filesystem::path& contentRoot, std::string_view address) {
    // Normalising first lets inner steps cancel out: "npcs/../audio/a.json" becomes "audio/a.json"
    // and passes, while "npcs/../../a.json" becomes "../a.json" and is refused.
    const std::filesystem::path relative = std::filesystem::path(address).lexically_normal();
    if (address.empty() || relative.is_absolute() || relative.has_root_name() ||
        (!relative.empty() && *relative.begin() == "..")) {
        throw std::invalid_argument(
            engine::Format("The content address `{0}` leaves the content root", address));
    }
    const std::filesystem::path path = contentRoot / relative;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error(engine::Format("Could not read the content file `{0}`", address));
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace scene
