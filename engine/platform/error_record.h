#pragma once
// Bounded log files in the data folder. A file grows to its limit, then becomes
// "<name>.1" (replacing the older one) and a new file starts: at most twice the limit
// is ever on disk, however long the game runs.
//
// AttachLogFiles wires them to the log: "sleuth.log" gets what the log switch lets
// through, "errors.log" (the error record) every warning and error whatever the
// switch says; a headless run also shows the error record on the console.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/file_layer.h"

namespace engine {

class RotatingFile {
  public:
    RotatingFile(std::string path, size_t maxBytes);

    // Appends one line. A line that cannot be written (full disk) is dropped; the file
    // is opened again for the next one.
    void AppendLine(std::string_view line);
    const std::string& Path() const { return path_; }

  private:
    bool EnsureOpen();
    void Rotate();

    std::string path_;
    size_t maxBytes_;
    size_t size_ = 0;
    std::unique_ptr<files::WriteStream> stream_;
    bool reportedFailure_ = false;
};

inline constexpr const char* kLogFileName = "sleuth.log";
inline constexpr const char* kErrorRecordFileName = "errors.log";
inline constexpr size_t kLogFileLimit = 4u * 1024u * 1024u;
inline constexpr size_t kErrorRecordLimit = 256u * 1024u;

// Points the log and the error record at their files in `dataDir`.
void AttachLogFiles(const std::string& dataDir, bool recordToConsole);
// Back to no files (tests, the end of a run).
void DetachLogFiles();

}  // namespace engine
