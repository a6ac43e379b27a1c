#pragma once
// Readable type names for error messages ("TimerDataCpn", "Buffer<NameElement>"):
// the compiler's name with the engine's and the game's namespaces taken off.

#include <string>
#include <typeinfo>

namespace engine::ecs {

std::string ReadableTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return ReadableTypeName(typeid(T));
}

}  // namespace engine::ecs
