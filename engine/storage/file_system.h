#pragma once
// The few file operations the save files need, behind one small interface, so tests can
// make any single step fail (a write, a flush, a rename, a full disk) and watch that the
// good file on disk survives. The real implementation is the game's file layer
// (engine/platform/file_layer.h).

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine::storage {

enum class ReadStatus { Ok, Missing, Failed };

// A file opened for writing from empty. Close() ends it; the destructor closes silently.
class WritableFile {
  public:
    virtual ~WritableFile() = default;
    virtual bool Append(std::string_view bytes, std::string* error) = 0;
    // Pushes the file's data to the storage device (not only to the system's cache).
    virtual bool Sync(std::string* error) = 0;
    virtual bool Close(std::string* error) = 0;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // The whole file; a file larger than maxBytes fails without being read.
    virtual ReadStatus ReadFile(const std::string& path, size_t maxBytes, std::string& out,
                                std::string* error) = 0;
    // Creates the file, or empties it when it exists.
    virtual std::unique_ptr<WritableFile> CreateEmpty(const std::string& path, std::string* error) = 0;
    // Replaces `to` atomically when it exists.
    virtual bool Rename(const std::string& from, const std::string& to, std::string* error) = 0;
    // A second name for the same file; fails when `to` exists.
    virtual bool Link(const std::string& from, const std::string& to, std::string* error) = 0;
    // Removing a file that does not exist succeeds.
    virtual bool Remove(const std::string& path, std::string* error) = 0;
    virtual bool Exists(const std::string& path) = 0;
    // Makes the folder's entries (new names, renames) durable.
    virtual bool SyncFolder(const std::string& folder, std::string* error) = 0;

    // The operating system's files.
    static FileSystem& Real();
};

}  // namespace engine::storage
