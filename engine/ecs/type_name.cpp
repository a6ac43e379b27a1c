#include "engine/ecs/type_name.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <memory>

namespace engine::ecs {
namespace {

// Drops every namespace qualifier ("game::NameCpn" -> "NameCpn", also inside template
// arguments), so messages name types as the game's code does.
std::string Unqualified(const std::string& name) {
    std::string out;
    std::string word;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            word.clear();  // what came before "::" was a qualifier
            ++i;
            continue;
        }
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '(' || c == ')' ||
            (c == ' ' && !word.empty() && word.front() == '(')) {
            word += c;
            continue;
        }
        out += word;
        out += c;
        word.clear();
    }
    return out + word;
}

}  // namespace

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return Unqualified(status == 0 && demangled ? demangled.get() : type.name());
}

}  // namespace engine::ecs
