/*
 * Demangles a type's name once and caches it under a mutex; the map is never deleted and holds
 * pointers, so rehashing moves no string.
 */
#include "engine/di/TypeName.h"

#include "engine/text/TypeName.h"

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
        slot = std::make_unique<std::string>(DemangleTypeName(type));
    }
    return *slot;
}

} // namespace engine::di
