#pragma once
// The one place where the game and its tools open files. Everything goes through SDL's
// file streams: on a phone the content pack is read from inside the installed package
// (there is no path to stat there), and the data folder is SDL's per-app folder.
//
// What is opened is looked at before it is used: a folder, a FIFO, a device or a file
// larger than the caller's limit is refused with a message that names it, never read,
// never waited on (opening is non-blocking, so a FIFO without a writer cannot stall the
// game). Callers get a status and fall back in their own documented way.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

// Size limits by kind of file: anything larger is not one of ours.
inline constexpr size_t kContentLimit = 64u * 1024u * 1024u;  // art, sounds, fonts, level data
inline constexpr size_t kSaveLimit = 64u * 1024u * 1024u;     // save file and preferences
inline constexpr size_t kSettingsLimit = 1u * 1024u * 1024u;  // settings.json
inline constexpr size_t kScriptLimit = 4u * 1024u * 1024u;    // automation scripts

enum class ReadStatus { Ok, Missing, Failed };

struct RwClose {
    void operator()(SDL_RWops* rw) const {
        if (rw) SDL_RWclose(rw);
    }
};
using RwPtr = std::unique_ptr<SDL_RWops, RwClose>;

// A stream for reading a regular file of at most maxBytes. Null when the file is
// missing or refused; `status` (optional) tells which, `error` says why.
RwPtr OpenRead(const std::string& path, size_t maxBytes, std::string* error, ReadStatus* status = nullptr);

// The whole file.
ReadStatus ReadWhole(const std::string& path, size_t maxBytes, std::string& out, std::string* error);

// A file opened for writing. Close() ends it; the destructor closes without a word.
class WriteStream {
  public:
    WriteStream(SDL_RWops* rw, std::string path);
    ~WriteStream();
    WriteStream(const WriteStream&) = delete;
    WriteStream& operator=(const WriteStream&) = delete;

    bool Append(std::string_view bytes, std::string* error);
    // Hands buffered data to the system (it survives the process, not a power loss).
    bool Flush(std::string* error);
    // Pushes the data to the storage device, not only to the system's cache.
    bool Sync(std::string* error);
    bool Close(std::string* error);
    // The stream itself, for writers that take one (images); still owned here.
    SDL_RWops* Rw() { return rw_; }
    const std::string& Path() const { return path_; }

  private:
    SDL_RWops* rw_;
    std::string path_;
};

enum class WriteMode { Truncate, Append };

// Creates the file (owner-only by default) or opens the existing one. An existing name
// that is not a regular file (folder, FIFO, device) is refused and left untouched.
std::unique_ptr<WriteStream> OpenWrite(const std::string& path, WriteMode mode, std::string* error,
                                       bool privateFile = true);

// Writes the whole file crash-safely: "<path>.tmp", flushed, renamed over the file, the
// folder flushed. On failure the old file is unchanged and no temporary file is left.
bool WriteWholeAtomically(const std::string& path, std::string_view bytes, std::string* error,
                          bool privateFile = true);

// The names in a folder: replacing one atomically, a second name, removal.
bool Rename(const std::string& from, const std::string& to, std::string* error);
bool Link(const std::string& from, const std::string& to, std::string* error);  // fails when `to` exists
bool Remove(const std::string& path, std::string* error);  // a missing file is removed already
bool Exists(const std::string& path);                      // any kind, a dangling link included
bool IsFolder(const std::string& path);
bool IsRegularFile(const std::string& path);
// Makes the folder's entries (new names, renames) durable.
bool SyncFolder(const std::string& folder, std::string* error);
// Creates the folder and its parents; false (with the reason) when it is not a folder after.
bool MakeFolders(const std::string& folder, std::string* error);

// Listing the content pack. On a desktop the pack is a folder and is listed as it is, so
// an edited pack needs no extra step. Inside a phone's package there is no folder to list:
// the pack carries its own index, kPackIndexName at its root, one path a line relative to
// the root ('/' between names), written by scripts/write_pack_index.sh and checked against
// the folder by the tests.
inline constexpr const char* kPackIndexName = "pack_index.txt";
enum class PackListing { Folder, Index };
// The way this build lists its pack.
PackListing NativePackListing();

// Every regular file of the pack at `root`, relative to it, sorted by byte order; names
// starting with '.' (and what lies below them) and the index itself are left out.
// False, with the reason, when the pack cannot be listed (no folder, no readable index);
// `out` is then empty. An index line that is not a plain path inside the pack (empty
// names, "..", a leading '/', a backslash or a control character) is left out and named in
// `error`, while the listing still succeeds with the other lines.
bool ListPack(const std::string& root, PackListing how, std::vector<std::string>& out, std::string* error);

// A regular file directly inside a folder of the data folder (caches trim by age and size).
struct FolderFile {
    std::string path;  // the folder's path joined with the name
    std::string name;
    std::uint64_t size = 0;
    std::int64_t writtenNs = 0;  // last write, nanoseconds of the file system's clock
};
// The regular files directly inside `folder`; false (with the reason) when it cannot be
// listed, keeping what was listed before the failure.
bool ListFolderFiles(const std::string& folder, std::vector<FolderFile>& out, std::string* error);

}  // namespace engine::files
