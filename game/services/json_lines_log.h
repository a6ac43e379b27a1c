#pragma once
// An append-only file of JSON lines, written off the main thread. Append() only queues
// the line (a short lock, never a file operation); a writer thread of its own writes the
// queue out in batches, four times a second or as soon as a batch is full. The file is
// bounded: when it would grow past the limit
// it is renamed to "<file>.1" (replacing the previous one) and a new file is started.
// If the writer falls far behind, new lines are dropped and counted rather than letting
// memory grow.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/file_layer.h"

namespace game {

struct JsonLinesLogOptions {
    std::string path;
    std::size_t rotateBytes = 4u * 1024u * 1024u;
    std::size_t maxQueuedLines = 20000;
};

class JsonLinesLog {
  public:
    static constexpr std::size_t kBatchLines = 256;
    static constexpr std::chrono::milliseconds kWritePeriod{250};

    explicit JsonLinesLog(JsonLinesLogOptions options);
    ~JsonLinesLog();  // writes what is queued, then stops the writer
    JsonLinesLog(const JsonLinesLog&) = delete;
    JsonLinesLog& operator=(const JsonLinesLog&) = delete;

    // Any thread. `line` is one JSON text without its line break.
    void Append(std::string line);
    // Waits until every line appended before the call is in the file (tests, shutdown).
    void Flush();

    const std::string& Path() const { return options_.path; }
    std::uint64_t Dropped() const;
    std::uint64_t Rotations() const;

  private:
    void Run();
    void WriteBatch(const std::vector<std::string>& batch);
    bool EnsureOpen();
    void Rotate();

    JsonLinesLogOptions options_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::vector<std::string> queue_;
    std::uint64_t appended_ = 0;  // lines taken into the queue
    std::uint64_t done_ = 0;      // lines the writer has dealt with
    std::uint64_t dropped_ = 0;
    std::uint64_t rotations_ = 0;
    std::uint64_t flushRequests_ = 0;
    std::uint64_t flushesSeen_ = 0;  // writer thread, under the lock
    bool stop_ = false;
    // Writer thread only.
    std::unique_ptr<engine::files::WriteStream> file_;
    std::size_t size_ = 0;
    bool reportedOpenFailure_ = false;
    std::thread writer_;
};

}  // namespace game
