/*
 * Hands lines from any thread to one writer thread through a queue guarded by a mutex. Append
 * fills the queue; Run swaps it out whole and writes it with the lock released, so callers wait
 * only for the swap. The open file and its size belong to the writer until it is joined, and so
 * need no lock. Flush compares two running counts, lines queued and lines dealt with, to know when
 * its own lines are through.
 */
#include "game/services/json_lines_log.h"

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
    writer_.join();
    file_.reset();
}

void JsonLinesLog::Append(std::string line) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (queue_.size() >= options_.maxQueuedLines) {
            ++dropped_;
            return;
        }
        queue_.push_back(std::move(line));
        // Counts accepted lines only; a line refused above must not enter the target Flush waits
        // for.
        ++appended_;
        // The writer comes by itself a few times a second; a full batch calls it early.
        wake = queue_.size() == kBatchLines;
    }
    if (wake) wake_.notify_one();
}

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
        flushesSeen_ = flushRequests_;
        std::vector<std::string> batch;
        batch.swap(queue_);
        // Read before the write: a stop that arrives during it gets another turn, which takes the
        // lines queued meanwhile.
        const bool stopping = stop_;
        lock.unlock();
        if (!batch.empty()) WriteBatch(batch);
        lock.lock();
        // Lines lost because the file would not open count too, otherwise Flush would wait
        // forever.
        done_ += batch.size();
        written_.notify_all();
        if (stopping && queue_.empty()) return;
    }
}

bool JsonLinesLog::EnsureOpen() {
    if (file_) return true;
    if (options_.path.empty()) return false;
    std::string why;
    file_ = engine::files::OpenWrite(options_.path, engine::files::WriteMode::Append, &why);
    if (!file_) {
        if (!reportedOpenFailure_) {
            engine::Log::Error("event log cannot be opened: " + why + "; its events are dropped");
            reportedOpenFailure_ = true;
        }
        return false;
    }
    reportedOpenFailure_ = false;
    const Sint64 size = SDL_RWsize(file_->Rw());
    size_ = size > 0 ? static_cast<std::size_t>(size) : 0;
    return true;
}

void JsonLinesLog::Rotate() {
    file_.reset();
    std::string why;
    if (!engine::files::Rename(options_.path, options_.path + ".1", &why))
        engine::Log::Error("event log cannot be rotated: " + why);
    // Run released the mutex before WriteBatch, so taking it here cannot deadlock.
    std::lock_guard lock(mutex_);
    ++rotations_;
}

void JsonLinesLog::WriteBatch(const std::vector<std::string>& batch) {
    for (const auto& line : batch) {
        const std::size_t bytes = line.size() + 1;
        bool open = EnsureOpen();
        // An empty file takes even an oversized line. With a limit of 100 and 90 bytes written, a
        // 9-character line fits exactly; a 10-character one rotates.
        if (open && size_ > 0 && size_ + bytes > options_.rotateBytes) {
            Rotate();
            open = EnsureOpen();
        }
        if (!open) {
            std::lock_guard lock(mutex_);
            ++dropped_;
            continue;
        }
        file_->Append(line + "\n", nullptr);
        size_ += bytes;
    }
    if (file_) file_->Flush(nullptr);
}

}  // namespace game
