#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// Readable (demangled) name of a type: "game::Foo".
std::string DemangleTypeName(const char* mangledName);
inline std::string DemangleTypeName(const std::type_info& type) {
    return DemangleTypeName(type.name());
}

} // namespace engine
