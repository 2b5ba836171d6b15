/*
 * Turns mangled type names into readable ones, keeping the input when that fails.
 */
#include "engine/text/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>

namespace engine {

std::string DemangleTypeName(const char* mangledName) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangledName, nullptr, nullptr, &status);
    std::string result = (status == 0 && demangled) ? demangled : mangledName;
    // The demangler's buffer comes from malloc; result already holds its own copy.
    std::free(demangled);
    return result;
}

} // namespace engine
