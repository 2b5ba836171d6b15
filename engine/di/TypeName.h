#pragma once

#include <string>
#include <typeinfo>

namespace engine::di {

// Readable (demangled) name of a type, as used in the container's error messages: "game::Foo".
// Names are cached; the returned reference stays valid until the process ends.
const std::string& TypeName(const std::type_info& type);

template <class T> const std::string& TypeName() {
    static const std::string& name = TypeName(typeid(T));
    return name;
}

} // namespace engine::di
