/*
 * Gives storage tests a real folder to work in and a file system whose failures a test picks
 * through a single field. Calls on the faulty file system go to the real one unless that field
 * selects the step being made. Files it creates are wrapped too, and they read the same field
 * through a reference, so a fault set or cleared while a file is open acts on its next call.
 * Injected errors share one helper, which puts "injected: " before the system's message.
 */
#pragma once
// Shared by the storage and persistence tests: a scratch folder on the real disk, and a
// file system that passes everything to the real one except the one step a test makes
// fail (a create, a write, a full disk, a flush, a close, a rename, a folder flush).

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/storage/file_system.h"

namespace test_support {

// Owns one folder from construction to destruction, with everything a test puts in it.
class ScratchDir {
  public:
    ScratchDir() {
        // mkdtemp needs the six X characters at the very end and overwrites them in place, so the
        // pattern must be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "sleuth-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~ScratchDir() {
        // The error_code overload reports failure instead of throwing, which matters because an
        // exception leaving a destructor ends the process.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder when it is destroyed, while the first owner still uses
    // it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// A file that can't be opened gives an empty string, just as an empty file does; Exists tells the
// two apart.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline bool Exists(const std::string& path) {
    return std::filesystem::exists(path);
}

enum class Fault { None, Create, Write, DiskFull, Sync, Close, Rename, FolderSync, Link, Throw, Garble };

inline const char* FaultName(Fault f) {
    switch (f) {
        case Fault::None:
            return "none";
        case Fault::Create:
            return "create";
        case Fault::Write:
            return "write";
        case Fault::DiskFull:
            return "disk full";
        case Fault::Sync:
            return "flush";
        case Fault::Close:
            return "close";
        case Fault::Rename:
            return "rename";
        case Fault::FolderSync:
            return "folder flush";
        case Fault::Link:
            return "link";
        case Fault::Throw:
            return "throw";
        case Fault::Garble:
            return "garble";
    }
    // Reached only by a value outside the enum, since each enumerator has its own case.
    return "?";
}

class FaultyFileSystem : public engine::storage::FileSystem {
  public:
    Fault fault = Fault::None;
    // Compared with each file's own byte count, so every new file starts with the full allowance.
    size_t diskFreeBytes = 16;  // what still fits when the disk is full
    int primaryWrites = 0;      // completed renames of "<name>.tmp" onto "<name>"

    engine::storage::ReadStatus ReadFile(const std::string& path, size_t maxBytes, std::string& out,
                                         std::string* error) override {
        return real().ReadFile(path, maxBytes, out, error);
    }

    std::unique_ptr<engine::storage::WritableFile> CreateEmpty(const std::string& path,
                                                               std::string* error) override {
        // Fails before the real file system is asked, so nothing appears on disk.
        if (fault == Fault::Create)
            return Fail<std::unique_ptr<engine::storage::WritableFile>>(error, EACCES, nullptr);
        auto inner = real().CreateEmpty(path, error);
        if (!inner) return nullptr;
        // The wrapper keeps a reference to this object, which must therefore outlive the files it
        // hands out.
        return std::make_unique<File>(*this, std::move(inner));
    }
    bool Rename(const std::string& from, const std::string& to, std::string* error) override {
        if (fault == Fault::Rename) return Fail(error, EIO, false);
        if (!real().Rename(from, to, error)) return false;
        // "a.bak.tmp" renamed to "a.bak" is a backup and isn't counted; "a.tmp" to "a" is. The
        // length test keeps the subtraction from wrapping on short names.
        const bool isBackup = to.size() > 4 && to.compare(to.size() - 4, 4, ".bak") == 0;
        if (from == to + ".tmp" && !isBackup) ++primaryWrites;
        return true;
    }
    bool Link(const std::string& from, const std::string& to, std::string* error) override {
        if (fault == Fault::Link) return Fail(error, EPERM, false);
        return real().Link(from, to, error);
    }
    bool Remove(const std::string& path, std::string* error) override { return real().Remove(path, error); }
    bool Exists(const std::string& path) override { return real().Exists(path); }
    bool SyncFolder(const std::string& folder, std::string* error) override {
        if (fault == Fault::FolderSync) return Fail(error, EIO, false);
        return real().SyncFolder(folder, error);
    }

  private:
    class File : public engine::storage::WritableFile {
      public:
        File(FaultyFileSystem& fs, std::unique_ptr<engine::storage::WritableFile> inner)
            : fs_(fs), inner_(std::move(inner)) {}
        bool Append(std::string_view bytes, std::string* error) override {
            if (fs_.fault == Fault::Write) return Fail(error, EIO, false);
            if (fs_.fault == Fault::Throw) throw std::runtime_error("injected: the device went away");
            // With 16 bytes free and 10 written, appending 10 more passes 6 to the real file and
            // then reports ENOSPC.
            if (fs_.fault == Fault::DiskFull && written_ + bytes.size() > fs_.diskFreeBytes) {
                // Sizes are unsigned, so a file already past the limit must give 0 rather than a
                // huge wrapped number.
                const size_t fits = fs_.diskFreeBytes > written_ ? fs_.diskFreeBytes - written_ : 0;
                inner_->Append(bytes.substr(0, fits), nullptr);  // a full disk takes what fits, then refuses
                written_ += fits;
                return Fail(error, ENOSPC, false);
            }
            written_ += bytes.size();
            if (fs_.fault == Fault::Garble && !bytes.empty()) {
                // The device says yes and keeps something else: one bit differs.
                std::string garbled(bytes);
                // Length stays the same and only the middle byte changes, so a size check alone
                // can't notice it.
                garbled[garbled.size() / 2] ^= 0x10;
                return inner_->Append(garbled, error);
            }
            return inner_->Append(bytes, error);
        }
        bool Sync(std::string* error) override {
            if (fs_.fault == Fault::Sync) return Fail(error, EIO, false);
            return inner_->Sync(error);
        }
        bool Close(std::string* error) override {
            if (fs_.fault == Fault::Close) {
                // The real file is still closed, so the injected failure doesn't leave it open.
                inner_->Close(nullptr);
                return Fail(error, EIO, false);
            }
            return inner_->Close(error);
        }

      private:
        FaultyFileSystem& fs_;
        std::unique_ptr<engine::storage::WritableFile> inner_;
        size_t written_ = 0;
    };

    // R is deduced from the value, except for a null pointer: CreateEmpty has to name the type, as
    // nullptr alone would deduce nullptr_t.
    template <class R>
    static R Fail(std::string* error, int err, R value) {
        if (error) *error = std::string("injected: ") + std::strerror(err);
        return value;
    }
    static engine::storage::FileSystem& real() { return engine::storage::FileSystem::Real(); }
};

}  // namespace test_support
