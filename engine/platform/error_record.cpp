/*
 * Log lines are appended to files of bounded size, each opened when its first line arrives.
 * RotatingFile counts bytes in memory and, when a line would pass the limit, renames the file and
 * starts another. The sinks set by AttachLogFiles share ownership of the two files, which keeps
 * them alive until the sinks are replaced.
 */
#include "engine/platform/error_record.h"

#include <SDL.h>

#include <cstdio>

#include "engine/core/log.h"

namespace engine {

RotatingFile::RotatingFile(std::string path, size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

bool RotatingFile::EnsureOpen() {
    if (stream_) return true;
    std::string why;
    stream_ = files::OpenWrite(path_, files::WriteMode::Append, &why);
    if (!stream_) {
        // Said once on the console: the log cannot record its own failure.
        if (!reportedFailure_) std::fprintf(stderr, "[error] log file not written: %s\n", why.c_str());
        reportedFailure_ = true;
        return false;
    }
    reportedFailure_ = false;
    // Append mode keeps an earlier run's lines, so counting starts from their size; an unknown
    // size counts as 0.
    const Sint64 size = SDL_RWsize(stream_->Rw());
    size_ = size > 0 ? static_cast<size_t>(size) : 0;
    return true;
}

void RotatingFile::Rotate() {
    // Closed first, so nothing more is written to the renamed file.
    stream_.reset();
    files::Rename(path_, path_ + ".1", nullptr);
    size_ = 0;
}

void RotatingFile::AppendLine(std::string_view line) {
    if (!EnsureOpen()) return;
    // The 1 is the newline. An empty file takes even an oversized line, since rotating would gain
    // no room.
    if (size_ > 0 && size_ + line.size() + 1 > maxBytes_) {
        Rotate();
        if (!EnsureOpen()) return;
    }
    std::string text(line);
    text.push_back('\n');
    // Each line reaches the system at once: the record must survive a crash right after.
    if (!stream_->Append(text, nullptr) || !stream_->Flush(nullptr)) {
        stream_.reset();
        return;
    }
    size_ += text.size();
}

void AttachLogFiles(const std::string& dataDir, bool recordToConsole) {
    auto log = std::make_shared<RotatingFile>(dataDir + "/" + kLogFileName, kLogFileLimit);
    auto record = std::make_shared<RotatingFile>(dataDir + "/" + kErrorRecordFileName, kErrorRecordLimit);
    Log::SetFileSink([log](std::string_view line) { log->AppendLine(line); });
    Log::SetRecordSink([record](std::string_view line) { record->AppendLine(line); });
    Log::SetRecordToConsole(recordToConsole);
}

void DetachLogFiles() {
    Log::SetFileSink({});
    Log::SetRecordSink({});
    Log::SetRecordToConsole(false);
}

}  // namespace engine
