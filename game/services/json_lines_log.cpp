/*
 * Carries lines from the callers of Append to a file through one writer thread. Callers fill the
 * queue under the mutex; Run swaps the whole queue out and writes it with the lock released, so
 * file operations do not hold callers up. Two counters join the sides: Flush notes how many lines
 * were queued and waits until the writer has dealt with that many.
 */
#include "game/services/json_lines_log.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"

namespace game {

JsonLinesLog::JsonLinesLog(JsonLinesLogOptions options) : options_(std::move(options)) {
    writer_ = std::thread([this] { Run(); });
}

JsonLinesLog::~JsonLinesLog() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    // Run empties the queue before it returns, and the file may be closed only once the writer has
    // ended.
    writer_.join();
    if (file_) std::fclose(file_);
}

void JsonLinesLog::Append(std::string line) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (queue_.size() >= options_.maxQueuedLines) {
            // A refused line is not counted in appended_, so Flush does not wait for it.
            ++dropped_;
            return;
        }
        queue_.push_back(std::move(line));
        ++appended_;
        // The writer comes by itself a few times a second; a full batch calls it early.
        wake = queue_.size() == kBatchLines;
    }
    if (wake) wake_.notify_one();
}

// With 10 lines appended and 7 done, it returns once done_ reaches 10, even if other threads keep
// appending. The request counter ends the writer's wait early.
void JsonLinesLog::Flush() {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = appended_;
    ++flushRequests_;
    wake_.notify_one();
    written_.wait(lock, [&] { return done_ >= target; });
}

std::uint64_t JsonLinesLog::Dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

std::uint64_t JsonLinesLog::Rotations() const {
    std::lock_guard lock(mutex_);
    return rotations_;
}

void JsonLinesLog::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait_for(lock, kWritePeriod, [&] {
            return stop_ || flushRequests_ > flushesSeen_ || queue_.size() >= kBatchLines;
        });
        // Read under the same lock as the swap: a request made during the write stays unseen and
        // ends the next wait at once.
        flushesSeen_ = flushRequests_;
        std::vector<std::string> batch;
        batch.swap(queue_);
        const bool stopping = stop_;
        lock.unlock();
        if (!batch.empty()) WriteBatch(batch);
        lock.lock();
        // Lines lost to a file that would not open count as done too; otherwise Flush would wait
        // forever.
        done_ += batch.size();
        written_.notify_all();
        if (stopping && queue_.empty()) return;
    }
}

bool JsonLinesLog::EnsureOpen() {
    if (file_) return true;
    if (options_.path.empty()) return false;
    file_ = std::fopen(options_.path.c_str(), "ab");
    if (!file_) {
        if (!reportedOpenFailure_) {
            engine::Log::Error("event log " + options_.path + " cannot be opened: " + std::strerror(errno) +
                               "; its events are dropped");
            reportedOpenFailure_ = true;
        }
        return false;
    }
    reportedOpenFailure_ = false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(options_.path, ec);
    size_ = ec ? 0 : static_cast<std::size_t>(size);
    return true;
}

void JsonLinesLog::Rotate() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    std::filesystem::rename(options_.path, options_.path + ".1", ec);
    if (ec) engine::Log::Error("event log " + options_.path + " cannot be rotated: " + ec.message());
    std::lock_guard lock(mutex_);
    ++rotations_;
}

void JsonLinesLog::WriteBatch(const std::vector<std::string>& batch) {
    for (const auto& line : batch) {
        const std::size_t bytes = line.size() + 1;
        bool open = EnsureOpen();
        // With a limit of 100 and 90 bytes written, a 10-character line needs 11 and rotates. An
        // empty file takes a line of whatever length, since rotating would gain nothing.
        if (open && size_ > 0 && size_ + bytes > options_.rotateBytes) {
            Rotate();
            open = EnsureOpen();
        }
        if (!open) {
            // Run has released the mutex before calling here, so locking it again cannot deadlock.
            std::lock_guard lock(mutex_);
            ++dropped_;
            continue;
        }
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fputc('\n', file_);
        size_ += bytes;
    }
    if (file_) std::fflush(file_);
}

}  // namespace game
