#pragma once
// The system clipboard (text only). It needs the video subsystem (the renderer opens
// it); without one, or when the system refuses, Set returns false and says why.

#include <string>

namespace engine {

struct Clipboard {
    static bool SetText(const std::string& text, std::string* why = nullptr);
    // The clipboard's text, empty when there is none or no video subsystem.
    static std::string Text();
};

}  // namespace engine
