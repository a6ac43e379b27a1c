#pragma once
// The fonts texts are drawn with. Font files are looked up by name in the content's
// fonts folder and in the copy the build puts next to the program (the build copies
// Noto Sans CJK from the system package, so a run never depends on a system path). The
// interface uses face 3 of Noto Sans CJK, its Traditional Chinese face. Each face of a file
// is opened once (opening the CJK collection is what costs) and set to the size asked for
// on each Get.

#include <cstdint>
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

    // An open font of that name and face at the pixel size; null (logged once) if it
    // cannot be opened. A drawn-bold style stands in when no bold file exists. The font
    // keeps that size until the next Get of the same face: use it before asking again.
    TTF_Font* Get(const std::string& name, int pixelSize, bool bold = false,
                  int face = kTraditionalChineseFace);
    // Faces open (each serves every size).
    size_t OpenCount() const { return open_.size(); }
    // How many times a font file was opened (each face once, whatever the sizes).
    std::uint64_t FileOpens() const { return fileOpens_; }

    // The build's own font folder (where the build copied the fonts).
    static std::string BuildFontFolder();

  private:
    std::string Search(const std::string& name) const;
    using Key = std::tuple<std::string, int, bool>;  // file, face, synthetic bold
    struct Entry {
        TTF_Font* font;
        int size;
    };
    std::vector<std::string> folders_;
    std::map<Key, Entry> open_;
    std::map<std::string, bool> reported_;
    mutable std::map<std::string, std::string> resolved_;  // name -> file (empty: none)
    std::uint64_t fileOpens_ = 0;
    bool ownsTtf_ = false;
};

}  // namespace engine::ui
