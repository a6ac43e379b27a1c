/*
 * POSIX calls and SDL streams are combined here so that paths opened for reading or writing lead
 * to regular files within a size limit. OpenChecked vets the descriptor and StreamOver hands it to
 * SDL; OpenRead and OpenWrite join the two, and ReadWhole and WriteWholeAtomically build on those.
 * On Android, relative names are read as package assets instead. ListPack gathers content names
 * from a folder walk or an index file. Failures come back as a result value, with the reason in an
 * optional string.
 */
#include "engine/platform/file_layer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine::files {
namespace {

// Callers with no use for the reason pass null, as the clean-up steps do.
void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string Describe(const std::string& what, const std::string& path, int err) {
    return what + " " + path + ": " + std::strerror(err);
}

// Called for modes already known not to be regular, so the last line covers whatever the tests
// above don't name.
const char* KindName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Opens without ever blocking (a FIFO with no writer, a device), then checks what the
// name is before anything is read. Returns the descriptor, -1 with the reason.
int OpenChecked(const std::string& path, int flags, mode_t createMode, std::string* error, bool* missing) {
    if (missing) *missing = false;
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, createMode);
    if (fd < 0) {
        // Saved at once, because the stat below may overwrite errno.
        const int err = errno;
        if (err == ENOENT && missing) *missing = true;
        // Opening a folder for writing, or a FIFO nobody reads, fails here already.
        struct stat st {};
        // The system's own error for these cases says little to a reader, so the name is looked up
        // again to report what it is. A missing name has nothing to look up.
        if (err != ENOENT && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            SetError(error, path + " is " + KindName(st.st_mode) + ", not a file");
        } else {
            SetError(error, Describe("cannot open", path, err));
        }
        return -1;
    }
    struct stat st {};
    // Asks about the open descriptor, not the name, which could lead to something else by now.
    if (::fstat(fd, &st) != 0) {
        SetError(error, Describe("cannot inspect", path, errno));
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        SetError(error, path + " is " + KindName(st.st_mode) + ", not a file");
        ::close(fd);
        return -1;
    }
    // A regular file never blocks; reads and writes go on in the ordinary way.
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    return fd;
}

// SDL's stream over an open descriptor (the stream owns it from here on).
SDL_RWops* StreamOver(int fd, const char* mode, const std::string& path, std::string* error) {
    // Ownership moves in steps. If fdopen fails the descriptor is still ours to close; once it
    // succeeds the FILE owns it, so the later failure path calls fclose. SDL_TRUE then makes
    // closing the SDL stream close the FILE.
    std::FILE* fp = ::fdopen(fd, mode);
    if (!fp) {
        SetError(error, Describe("cannot open", path, errno));
        ::close(fd);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFP(fp, SDL_TRUE);
    if (!rw) {
        SetError(error, "cannot open " + path + ": " + SDL_GetError());
        std::fclose(fp);
        return nullptr;
    }
    return rw;
}

// Null for a stream not backed by stdio, such as an Android asset. Callers take that as having no
// stdio buffer to flush and no error flag to test.
std::FILE* FileOf(SDL_RWops* rw) {
    return rw && rw->type == SDL_RWOPS_STDFILE ? rw->hidden.stdio.fp : nullptr;
}

#ifdef __ANDROID__
// Inside the installed package a relative name is an asset: no path, no stat. SDL opens
// it; its size is checked through the stream.
RwPtr OpenPackAsset(const std::string& path, size_t maxBytes, std::string* error, ReadStatus* status) {
    RwPtr rw(SDL_RWFromFile(path.c_str(), "rb"));
    if (!rw) {
        if (status) *status = ReadStatus::Missing;
        SetError(error, "cannot open " + path + ": " + SDL_GetError());
        return nullptr;
    }
    const Sint64 size = SDL_RWsize(rw.get());
    // A negative size means unknown, and is refused because the limit could not be checked.
    if (size < 0 || static_cast<unsigned long long>(size) > maxBytes) {
        if (status) *status = ReadStatus::Failed;
        SetError(error, path + " is larger than " + std::to_string(maxBytes) + " bytes");
        return nullptr;
    }
    if (status) *status = ReadStatus::Ok;
    return rw;
}
#endif

bool IsHiddenOrIndex(const std::string& relative) {
    // Compares the whole relative path, so the name counts as the index at the root of the pack
    // alone.
    if (relative == kPackIndexName) return true;
    size_t start = 0;
    while (start < relative.size()) {
        // Tests the first character of each path part: "a/.cache/b" is hidden because of its
        // second part, while "a/b.txt" is not.
        if (relative[start] == '.') return true;
        const size_t slash = relative.find('/', start);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return false;
}

bool ListPackFolder(const std::string& root, std::vector<std::string>& out, std::string* error) {
    namespace fs = std::filesystem;
    if (!IsFolder(root)) {
        SetError(error, root + ": the content folder does not exist");
        return false;
    }
    std::error_code ec;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so an entry whose kind cannot be read is skipped without ending the
        // walk.
        std::error_code kindError;
        if (!it->is_regular_file(kindError)) continue;
        // Relative to the root with forward slashes, the same form as the lines of an index.
        const std::string relative = it->path().lexically_relative(root).generic_string();
        if (!relative.empty() && !IsHiddenOrIndex(relative)) out.push_back(relative);
    }
    // What was listed before the folder failed is kept: those files are still usable.
    if (ec) SetError(error, root + ": the content folder cannot be read to its end: " + ec.message());
    // True together with an error text means the list is usable but incomplete.
    return true;
}

// Why an index line is not a plain path inside the pack, or empty when it is one.
std::string IndexLineFault(const std::string& line) {
    // front() needs at least one character; ListPackIndex skips empty lines before calling.
    if (line.front() == '/') return "leads outside the pack";
    // Unsigned, because UTF-8 bytes above 0x7f would be negative in a signed char and pass for
    // control characters.
    for (unsigned char c : line) {
        if (c == '\\') return "has a backslash";
        if (c < 0x20 || c == 0x7f) return "has a control character";
    }
    size_t start = 0;
    // The `<=` lets a trailing slash be caught: for "a/" the second round starts at 2, the end of
    // the line, and finds an empty name.
    while (start <= line.size()) {
        size_t slash = line.find('/', start);
        if (slash == std::string::npos) slash = line.size();
        const std::string_view name(line.data() + start, slash - start);
        if (name.empty()) return "has an empty name";
        if (name == "." || name == "..") return "leads outside the pack";
        start = slash + 1;
    }
    return {};
}

bool ListPackIndex(const std::string& root, std::vector<std::string>& out, std::string* error) {
    const std::string indexPath = root + "/" + kPackIndexName;
    std::string text, why;
    if (ReadWhole(indexPath, kContentLimit, text, &why) != ReadStatus::Ok) {
        SetError(error, indexPath + ": the pack's index cannot be read: " + why);
        return false;
    }
    std::string faults;
    size_t lineNumber = 0, start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Moved on before the tests below, whose `continue` would otherwise repeat the same line.
        start = end + 1;
        // Empty lines count too, so the number in a message matches what an editor shows.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();  // written on Windows
        if (line.empty()) continue;
        if (std::string fault = IndexLineFault(line); !fault.empty()) {
            // Faults are collected, not returned at the first one: a bad line costs its own entry
            // and the rest of the index stays in use.
            faults += (faults.empty() ? "" : "; ") + indexPath + ":" + std::to_string(lineNumber) + ": '" +
                      line + "' " + fault + ", left out";
            continue;
        }
        if (!IsHiddenOrIndex(line)) out.push_back(std::move(line));
    }
    // Sets an empty text when no line was at fault. As with the folder walk, true with a text
    // means some entries are absent.
    SetError(error, faults);
    return true;
}

}  // namespace

RwPtr OpenRead(const std::string& path, size_t maxBytes, std::string* error, ReadStatus* status) {
#ifdef __ANDROID__
    if (!path.empty() && path.front() != '/') return OpenPackAsset(path, maxBytes, error, status);
#endif
    bool missing = false;
    const int fd = OpenChecked(path, O_RDONLY, 0, error, &missing);
    if (fd < 0) {
        // Missing is told apart from Failed so that a caller can treat a file that was never there
        // differently from one that cannot be used.
        if (status) *status = missing ? ReadStatus::Missing : ReadStatus::Failed;
        return nullptr;
    }
    struct stat st {};
    // Checked before any reading, so an oversized file costs no memory.
    if (::fstat(fd, &st) == 0 && static_cast<unsigned long long>(st.st_size) > maxBytes) {
        SetError(error, path + " is larger than " + std::to_string(maxBytes) + " bytes, not one of ours");
        ::close(fd);
        if (status) *status = ReadStatus::Failed;
        return nullptr;
    }
    // On failure StreamOver has already closed the descriptor; closing it here again could hit an
    // unrelated file.
    RwPtr rw(StreamOver(fd, "rb", path, error));
    if (status) *status = rw ? ReadStatus::Ok : ReadStatus::Failed;
    return rw;
}

ReadStatus ReadWhole(const std::string& path, size_t maxBytes, std::string& out, std::string* error) {
    ReadStatus status = ReadStatus::Failed;
    RwPtr rw = OpenRead(path, maxBytes, error, &status);
    if (!rw) return status;
    // When the open fails `out` keeps its old content; after a later failure it may hold part of
    // the file, so use it on Ok alone.
    out.clear();
    const Sint64 size = SDL_RWsize(rw.get());
    // The size serves just to reserve memory. The loop reads until no bytes come, so a file
    // reporting 0 is still read.
    if (size > 0) out.reserve(static_cast<size_t>(size));
    char buffer[64 * 1024];
    while (true) {
        const size_t n = SDL_RWread(rw.get(), buffer, 1, sizeof buffer);
        if (n == 0) break;
        // A file that grows while it is read is cut at the limit, not read for ever.
        if (out.size() + n > maxBytes) {
            SetError(error, path + " grew past " + std::to_string(maxBytes) + " bytes while being read");
            return ReadStatus::Failed;
        }
        out.append(buffer, n);
    }
    // A read of 0 bytes means either the end or an error; the FILE's error flag tells which.
    if (std::FILE* fp = FileOf(rw.get()); fp && std::ferror(fp)) {
        SetError(error, Describe("cannot read", path, errno));
        return ReadStatus::Failed;
    }
    return ReadStatus::Ok;
}

// Takes ownership of the stream.
WriteStream::WriteStream(SDL_RWops* rw, std::string path) : rw_(rw), path_(std::move(path)) {}

WriteStream::~WriteStream() {
    // A failure to write the last buffered bytes goes unreported here; call Close first when the
    // result matters.
    if (rw_) SDL_RWclose(rw_);
}

bool WriteStream::Append(std::string_view bytes, std::string* error) {
    if (!rw_) {
        SetError(error, path_ + " is closed");
        return false;
    }
    if (bytes.empty()) return true;
    if (SDL_RWwrite(rw_, bytes.data(), 1, bytes.size()) != bytes.size()) {
        // SDL can fail without setting errno, and EIO then stands in so the message doesn't read
        // as success.
        SetError(error, Describe("cannot write", path_, errno ? errno : EIO));
        return false;
    }
    return true;
}

// Hands stdio's buffer to the system, which is enough to survive a crash of the program but not a
// power cut; Sync is for that.
bool WriteStream::Flush(std::string* error) {
    std::FILE* fp = FileOf(rw_);
    if (fp && std::fflush(fp) != 0) {
        SetError(error, Describe("cannot write", path_, errno));
        return false;
    }
    return true;
}

bool WriteStream::Sync(std::string* error) {
    std::FILE* fp = FileOf(rw_);
    if (!fp) return true;  // not a file of the system (nothing to push)
    // fsync sees just what has reached the system, so stdio's buffer has to go first.
    if (std::fflush(fp) != 0) {
        SetError(error, Describe("cannot write", path_, errno));
        return false;
    }
    while (::fsync(::fileno(fp)) != 0) {
        if (errno == EINTR) continue;
        SetError(error, Describe("cannot flush", path_, errno));
        return false;
    }
    return true;
}

bool WriteStream::Close(std::string* error) {
    if (!rw_) return true;
    SDL_RWops* rw = rw_;
    // Cleared before the close, so neither the destructor nor a second Close touches the stream
    // again, even when this one fails.
    rw_ = nullptr;
    // The buffered tail is written by the close: a full disk shows here.
    if (SDL_RWclose(rw) != 0) {
        SetError(error, "cannot close " + path_ + ": " + SDL_GetError());
        return false;
    }
    return true;
}

std::unique_ptr<WriteStream> OpenWrite(const std::string& path, WriteMode mode, std::string* error,
                                       bool privateFile) {
    // No O_TRUNC at open: a name that turns out not to be a regular file is left as it is.
    const int flags = O_WRONLY | O_CREAT | (mode == WriteMode::Append ? O_APPEND : 0);
    // The mode applies when the file is created, less the umask; an existing file keeps its
    // permissions. 0600 lets the owner alone read and write.
    const int fd = OpenChecked(path, flags, privateFile ? 0600 : 0644, error, nullptr);
    if (fd < 0) return nullptr;
    if (mode == WriteMode::Truncate && ::ftruncate(fd, 0) != 0) {
        SetError(error, Describe("cannot empty", path, errno));
        ::close(fd);
        return nullptr;
    }
    // With fdopen, "wb" does not empty the file; the ftruncate above does that.
    SDL_RWops* rw = StreamOver(fd, mode == WriteMode::Append ? "ab" : "wb", path, error);
    if (!rw) return nullptr;
    return std::make_unique<WriteStream>(rw, path);
}

// Writes a neighbour file and renames it over the target, so a reader finds either the old content
// or the whole new one. The temporary name lies in the same folder because a rename cannot cross
// file systems. Two writers of one path would share that name, so calls for the same path must not
// overlap.
bool WriteWholeAtomically(const std::string& path, std::string_view bytes, std::string* error,
                          bool privateFile) {
    // The rename would fail on a folder anyway; testing first avoids writing the temporary file
    // for nothing.
    if (IsFolder(path)) {
        SetError(error, path + " is a folder, not a file");
        return false;
    }
    const std::string temp = path + ".tmp";
    auto stream = OpenWrite(temp, WriteMode::Truncate, error, privateFile);
    if (!stream) return false;
    // The order matters: the bytes must be on disk before the rename, or a power cut could leave
    // the new name on an empty file. The chain stops at the first failure and keeps its reason.
    const bool written = stream->Append(bytes, error) && stream->Sync(error) && stream->Close(error);
    // After a failed step the stream may still be open; it is closed before the file is removed.
    stream.reset();
    if (!written || !Rename(temp, path, error)) {
        // Null, so that a failed removal doesn't overwrite the reason already reported.
        Remove(temp, nullptr);
        return false;
    }
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // The rename is an entry in the folder and needs its own flush. A failure is not reported,
    // since the new content is already in place.
    SyncFolder(folder, nullptr);
    return true;
}

// Replaces an existing file at `to`, which RotatingFile and WriteWholeAtomically rely on.
bool Rename(const std::string& from, const std::string& to, std::string* error) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    SetError(error, Describe("cannot rename " + from + " to", to, errno));
    return false;
}

// Unlike Rename, this fails when `to` already exists.
bool Link(const std::string& from, const std::string& to, std::string* error) {
    if (::link(from.c_str(), to.c_str()) == 0) return true;
    SetError(error, Describe("cannot link " + from + " as", to, errno));
    return false;
}

bool Remove(const std::string& path, std::string* error) {
    // A file that is already gone counts as removed.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    SetError(error, Describe("cannot remove", path, errno));
    return false;
}

bool Exists(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a link to nothing still exists here, while IsFolder and
    // IsRegularFile look at what a link leads to.
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool SyncFolder(const std::string& folder, std::string* error) {
    // A bare file name has an empty parent path, which means the current folder.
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

bool MakeFolders(const std::string& folder, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Judged by what is there now and not by ec, so a folder that already existed, or that another
    // process just made, is a success.
    if (IsFolder(folder)) return true;
    if (Exists(folder)) {
        SetError(error, folder + " exists and is not a folder");
    } else {
        SetError(error, "folder " + folder + " cannot be created: " + (ec ? ec.message() : "unknown reason"));
    }
    return false;
}

PackListing NativePackListing() {
#ifdef __ANDROID__
    return PackListing::Index;
#else
    return PackListing::Folder;
#endif
}

bool ListPack(const std::string& root, PackListing how, std::vector<std::string>& out, std::string* error) {
    // Both outputs are reset, so an error text after the call belongs to this listing.
    out.clear();
    SetError(error, {});
    const bool listed =
        how == PackListing::Folder ? ListPackFolder(root, out, error) : ListPackIndex(root, out, error);
    std::sort(out.begin(), out.end());
    // unique drops equal neighbours, which is why the sort comes first; an index may name a file
    // twice. Sorting also makes the order independent of the file system.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return listed;
}

// Lists the folder itself without its subfolders, and adds to `out` without clearing it, unlike
// ListPack.
bool ListFolderFiles(const std::string& folder, std::vector<FolderFile>& out, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError)) continue;
        FolderFile f;
        f.path = it->path().string();
        f.name = it->path().filename().string();
        f.size = it->file_size(entryError);
        // Counted from the file clock's epoch, which the standard leaves open, so compare these
        // times with each other and not with the system clock.
        f.writtenNs = static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                    it->last_write_time(entryError).time_since_epoch())
                                                    .count());
        out.push_back(std::move(f));
    }
    // Also reached when the folder could not be opened, as the loop then never runs. Entries found
    // before an error stay in `out`.
    if (ec) {
        if (error) *error = folder + " cannot be listed: " + ec.message();
        return false;
    }
    return true;
}

}  // namespace engine::files
