#include "engine/ecs/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine::ecs {
namespace {

void EraseAll(std::string& text, std::string_view what) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

}  // namespace

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    for (std::string_view prefix : {"(anonymous namespace)::", "engine::ecs::", "engine::resources::", "engine::",
                                    "game::"})
        EraseAll(name, prefix);
    return name;
}

}  // namespace engine::ecs
