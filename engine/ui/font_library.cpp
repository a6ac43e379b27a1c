/*
 * Turns a font name, pixel size and face into an open SDL_ttf font. Get chooses between a bold
 * file and a drawn-bold style, Resolve finds the file through the folder list and remembers the
 * answer, and the opened font stays in a map until the library is destroyed. All sizes of a face
 * share one handle, so a Get at another size also changes the font an earlier caller may still
 * hold.
 */
#include "engine/ui/font_library.h"

#include <SDL_ttf.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/file_layer.h"

#ifndef SLEUTH_BUILD_FONT_DIR
#define SLEUTH_BUILD_FONT_DIR "fonts"
#endif

namespace engine::ui {
namespace {

bool HasExtension(const std::string& name) {
    const auto ext = std::filesystem::path(name).extension().string();
    return ext == ".ttc" || ext == ".otf" || ext == ".ttf";
}

}  // namespace

FontLibrary::FontLibrary() {
    // TTF_Quit is owed only when this object did the starting, which ownsTtf_ records.
    if (!TTF_WasInit()) {
        if (TTF_Init() == 0)
            ownsTtf_ = true;
        else
            Log::Error(std::string("the font library cannot start: ") + TTF_GetError());
    }
    folders_.push_back(BuildFontFolder());
}

FontLibrary::~FontLibrary() {
    // Fonts are closed before TTF_Quit, because SDL_ttf must still be running when they are
    // released.
    for (auto& [key, e] : open_) TTF_CloseFont(e.font);
    open_.clear();
    if (ownsTtf_) TTF_Quit();
}

FontLibrary& FontLibrary::Current() {
    return Runtime::Current().Service<FontLibrary>();
}

std::string FontLibrary::BuildFontFolder() {
    return SLEUTH_BUILD_FONT_DIR;
}

void FontLibrary::AddSearchFolder(const std::string& folder) {
    if (std::find(folders_.begin(), folders_.end(), folder) == folders_.end()) {
        // Goes in at the front, so the folder added last is searched first and the build's folder
        // last.
        folders_.insert(folders_.begin(), folder);
        // Remembered answers, misses included, may differ with the new folder.
        resolved_.clear();
    }
}

std::string FontLibrary::Resolve(const std::string& name) const {
    // Every text's layout asks: look in the folders once per name.
    if (auto it = resolved_.find(name); it != resolved_.end()) return it->second;
    // A miss is stored as an empty string, so a file that appears later stays unseen until a new
    // folder clears the map.
    return resolved_[name] = Search(name);
}

std::string FontLibrary::Search(const std::string& name) const {
    // Only plain file names are looked up; two dots in a row are refused anywhere, so "a..b" finds
    // nothing.
    if (name.empty() || name.find("..") != std::string::npos || name.find('/') != std::string::npos)
        return {};
    std::vector<std::string> candidates;
    if (HasExtension(name))
        candidates.push_back(name);
    else
        candidates = {name + ".ttc", name + ".otf", name + ".ttf"};
    // The error code overload makes an unreadable path count as no file instead of throwing.
    std::error_code ec;
    // Folder order outranks extension order: a .ttf in the first folder wins over a .ttc in the
    // second.
    for (const auto& folder : folders_)
        for (const auto& c : candidates) {
            const auto path = std::filesystem::path(folder) / c;
            if (std::filesystem::is_regular_file(path, ec)) return path.string();
        }
    return {};
}

std::string FontLibrary::BoldName(const std::string& name) const {
    const auto at = name.rfind("-Regular");
    if (at == std::string::npos) return {};
    std::string bold = name;
    // 8 is the length of "-Regular", so an extension survives: "X-Regular.ttc" becomes
    // "X-Bold.ttc".
    bold.replace(at, 8, "-Bold");
    return Resolve(bold).empty() ? std::string() : bold;
}

TTF_Font* FontLibrary::Get(const std::string& name, int pixelSize, bool bold, int face) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    std::string useName = name;
    bool synth = false;
    if (bold) {
        const std::string b = BoldName(name);
        if (b.empty())
            synth = true;
        else
            useName = b;
    }
    const std::string file = Resolve(useName);
    if (file.empty()) {
        if (!reported_[useName]) {
            reported_[useName] = true;
            Log::Error("font '" + useName + "' is in none of the font folders; texts in it are not drawn");
        }
        return nullptr;
    }
    // The drawn-bold flag is part of the key because the style sits on the handle; sharing it
    // would turn regular texts bold.
    const Key key{file, face, synth};
    if (auto it = open_.find(key); it != open_.end()) {
        Entry& e = it->second;
        if (e.size != pixelSize) {
            if (TTF_SetFontSize(e.font, pixelSize) != 0) {
                Log::Error("font '" + file + "' cannot be set to " + std::to_string(pixelSize) +
                           " px: " + TTF_GetError());
                return nullptr;
            }
            // Recorded only after success, so a failed change of size is tried again next time.
            e.size = pixelSize;
        }
        return e.font;
    }
    ++fileOpens_;
    std::string why;
    files::RwPtr stream = files::OpenRead(file, files::kContentLimit, &why);
    // The font reads its file as it draws: the stream is handed over and closed with it.
    TTF_Font* font = stream ? TTF_OpenFontIndexRW(stream.release(), 1, pixelSize, face) : nullptr;
    if (!font) {
        // The failure is logged once per file, but nothing is cached, so the next Get tries to
        // open it again.
        if (!reported_[file]) {
            reported_[file] = true;
            Log::Error("font file '" + file + "' cannot be opened: " + (why.empty() ? TTF_GetError() : why));
        }
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);  // keeps advances proportional to the size
    TTF_SetFontKerning(font, 1);
    if (synth) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    open_[key] = {font, pixelSize};
    return font;
}

}  // namespace engine::ui
