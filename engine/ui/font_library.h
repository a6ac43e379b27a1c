#pragma once
// The fonts texts are drawn with. Font files are looked up by name in the content's
// fonts folder and in the copy the build puts next to the program (the build copies
// Noto Sans CJK from the system package, so a run never depends on a system path). The
// interface uses face 3 of Noto Sans CJK, its Traditional Chinese face. Opened sizes are
// kept, the least recently used closed past a limit.

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine::ui {

constexpr const char* kDefaultFont = "NotoSansCJK-Regular";
constexpr int kTraditionalChineseFace = 3;

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    static FontLibrary& Current();

    // Folders searched first (the content's fonts folder).
    void AddSearchFolder(const std::string& folder);
    const std::vector<std::string>& SearchFolders() const { return folders_; }
    // The file of a font name ("NotoSansCJK-Regular", with or without ".ttc"/".otf"/".ttf");
    // empty when no folder has it.
    std::string Resolve(const std::string& name) const;
    // The bold companion of a font name ("...-Regular" -> "...-Bold"), if its file exists.
    std::string BoldName(const std::string& name) const;

    // An open font of that name, face and pixel size; null (logged once) if it cannot be
    // opened. `synthBold` asks for a drawn-bold style when no bold file exists.
    TTF_Font* Get(const std::string& name, int pixelSize, bool bold = false, int face = kTraditionalChineseFace);
    size_t OpenCount() const { return open_.size(); }

    // The build's own font folder (where the build copied the fonts).
    static std::string BuildFontFolder();

private:
    using Key = std::tuple<std::string, int, int, bool>;  // file, face, size, synthetic bold
    struct Entry {
        TTF_Font* font;
        std::list<Key>::iterator age;
    };
    std::vector<std::string> folders_;
    std::map<Key, Entry> open_;
    std::list<Key> ages_;  // front: most recently used
    std::map<std::string, bool> reported_;
    bool ownsTtf_ = false;
};

}  // namespace engine::ui
