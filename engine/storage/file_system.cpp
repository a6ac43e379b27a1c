/*
 * Implements the storage layer's file operations on POSIX calls. Failures come back as a false,
 * null or Failed result, with the system's reason in an optional error string. DurableFile relies
 * on the exact behaviour of these calls: it creates a temporary file, appends, syncs and closes
 * it, renames it over the real name and then flushes the folder.
 */
#include "engine/storage/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine::storage {
namespace {

std::string Describe(const std::string& what, const std::string& path, int err) {
    return what + " " + path + ": " + std::strerror(err);
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Owns the descriptor. fd_ is -1 once Close() has run; otherwise the destructor closes it, without
// reporting errors, which is the path taken after a failed write.
class PosixWritableFile : public WritableFile {
  public:
    PosixWritableFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~PosixWritableFile() override {
        if (fd_ >= 0) ::close(fd_);
    }

    bool Append(std::string_view bytes, std::string* error) override {
        // write() may take only part of the data: if it takes 6 of 10 bytes, the next round offers
        // the remaining 4. An interrupted call wrote nothing and is repeated.
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n < 0) {
                if (errno == EINTR) continue;
                SetError(error, Describe("cannot write", path_, errno));
                return false;
            }
            bytes.remove_prefix(static_cast<size_t>(n));
        }
        return true;
    }

    bool Sync(std::string* error) override {
        while (::fsync(fd_) != 0) {
            if (errno == EINTR) continue;
            SetError(error, Describe("cannot flush", path_, errno));
            return false;
        }
        return true;
    }

    bool Close(std::string* error) override {
        const int fd = fd_;
        // Cleared first so the destructor can't close the same number again, which might by then
        // belong to another open file. For that reason an interrupted close isn't retried either,
        // but counts as done.
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR) {
            SetError(error, Describe("cannot close", path_, errno));
            return false;
        }
        return true;
    }

  private:
    int fd_;
    std::string path_;
};

class PosixFileSystem : public FileSystem {
  public:
    ReadStatus ReadFile(const std::string& path, size_t maxBytes, std::string& out,
                        std::string* error) override {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            // Only a name that doesn't exist is Missing, which DurableFile passes over silently;
            // any other failure is reported as a problem.
            if (errno == ENOENT) return ReadStatus::Missing;
            SetError(error, Describe("cannot open", path, errno));
            return ReadStatus::Failed;
        }
        struct stat st {};
        // Asks the open descriptor, not the path, so the size belongs to the very file being read
        // even if the name is replaced meanwhile.
        if (::fstat(fd, &st) != 0) {
            SetError(error, Describe("cannot inspect", path, errno));
            ::close(fd);
            return ReadStatus::Failed;
        }
        // A folder can be opened for reading too, hence the type test. The size is checked before
        // the buffer is allocated; exactly maxBytes is still accepted.
        if (!S_ISREG(st.st_mode) || static_cast<unsigned long long>(st.st_size) > maxBytes) {
            SetError(error, path + ": not a file of at most " + std::to_string(maxBytes) + " bytes");
            ::close(fd);
            return ReadStatus::Failed;
        }
        out.assign(static_cast<size_t>(st.st_size), '\0');
        size_t got = 0;
        // Reads may come in pieces: with 60 of 100 bytes in, the next read asks for 40 at offset
        // 60. If the file ends there, the buffer is cut to 60. Bytes added after the size was
        // taken are not read.
        while (got < out.size()) {
            const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                SetError(error, Describe("cannot read", path, errno));
                ::close(fd);
                return ReadStatus::Failed;
            }
            if (n == 0) break;  // shrank while reading: what we have is what is there
            got += static_cast<size_t>(n);
        }
        out.resize(got);
        ::close(fd);
        return ReadStatus::Ok;
    }

    std::unique_ptr<WritableFile> CreateEmpty(const std::string& path, std::string* error) override {
        // A leftover file of this name is emptied and reused. Mode 0600, owner only, applies just
        // when the file is created.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) {
            SetError(error, Describe("cannot create", path, errno));
            return nullptr;
        }
        return std::make_unique<PosixWritableFile>(fd, path);
    }

    bool Rename(const std::string& from, const std::string& to, std::string* error) override {
        // Replaces an existing target in one step, so the name never goes missing in between.
        if (::rename(from.c_str(), to.c_str()) == 0) return true;
        SetError(error, Describe("cannot rename " + from + " to", to, errno));
        return false;
    }

    bool Link(const std::string& from, const std::string& to, std::string* error) override {
        // Fails if the target name exists, unlike rename; KeepAside depends on this to avoid
        // replacing an earlier damaged file.
        if (::link(from.c_str(), to.c_str()) == 0) return true;
        SetError(error, Describe("cannot link " + from + " as", to, errno));
        return false;
    }

    bool Remove(const std::string& path, std::string* error) override {
        // A file that is already gone counts as removed, so callers can clear leftovers without
        // checking first.
        if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
        SetError(error, Describe("cannot remove", path, errno));
        return false;
    }

    bool Exists(const std::string& path) override {
        struct stat st {};
        // lstat doesn't follow links, so a dangling symbolic link still counts as a taken name.
        return ::lstat(path.c_str(), &st) == 0;
    }

    bool SyncFolder(const std::string& folder, std::string* error) override {
        // A path without a folder part, such as "save.dat", gives an empty folder, meaning the
        // current one. Flushing the folder is what makes a rename or link in it last through a
        // power loss.
        const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            SetError(error, Describe("cannot open folder", folder, errno));
            return false;
        }
        bool ok = true;
        while (::fsync(fd) != 0) {
            if (errno == EINTR) continue;
            // Some file systems cannot flush a folder; the data itself is already on disk.
            if (errno != EINVAL && errno != ENOTSUP) {
                SetError(error, Describe("cannot flush folder", folder, errno));
                ok = false;
            }
            break;
        }
        ::close(fd);
        return ok;
    }
};

}  // namespace

FileSystem& FileSystem::Real() {
    // Built on the first call and shared by all callers; it has no fields, so sharing needs no
    // lock.
    static PosixFileSystem real;
    return real;
}

}  // namespace engine::storage
