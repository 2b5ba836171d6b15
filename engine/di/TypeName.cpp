#include "engine/di/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine::di {

const std::string& TypeName(const std::type_info& type) {
    static std::mutex mutex;
    static auto* names = new std::unordered_map<std::type_index, std::unique_ptr<std::string>>();
    std::lock_guard lock(mutex);
    auto& slot = (*names)[std::type_index(type)];
    if (!slot) {
        int status = 0;
        char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
        slot = std::make_unique<std::string>(status == 0 && demangled ? demangled : type.name());
        std::free(demangled);
    }
    return *slot;
}

} // namespace engine::di
