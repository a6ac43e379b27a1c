/*
 * Turns messages into lines and hands them to observers, standard error, a file sink and an error
 * record, with one process-wide state behind one mutex. Write is the path of each message:
 * observers get the raw text first, then the level and the switch decide which outputs receive the
 * formatted line. Observers and sinks run with the mutex held, so they must not log or change
 * sinks and observers from inside their callback.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {

// The switch is atomic because SetEnabled and Enabled use it without the lock; access to the other
// fields needs the mutex.
struct LogState {
    std::mutex mutex;
    std::atomic<bool> enabled{true};
    LogLevel minLevel = LogLevel::Info;
    Log::LineSink file;
    Log::LineSink record;
    bool recordToConsole = false;
    std::map<int, Log::Observer> observers;
    int nextId = 1;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Trace:
            return "trace";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Critical:
            return "critical";
    }
    return "?";
}

}  // namespace

void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Log::Enabled() {
    return State().enabled;
}

void Log::SetMinLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.minLevel = level;
}

void Log::SetFileSink(LineSink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.file = std::move(sink);
}

void Log::SetRecordSink(LineSink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.record = std::move(sink);
}

void Log::SetRecordToConsole(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.recordToConsole = on;
}

int Log::AddObserver(Observer observer) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1 and are not reused, so removing an old id a second time cannot hit a
    // newer observer.
    const int id = s.nextId++;
    s.observers.emplace(id, std::move(observer));
    return id;
}

void Log::RemoveObserver(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.observers.erase(id);
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    for (auto& [id, observer] : s.observers) observer(level, message);
    // With the switch off, a Warning is not written but still recorded; with it on and the default
    // minimum, a Trace (0 < 1) is neither.
    const bool written = (s.enabled && level >= s.minLevel) || level == LogLevel::Critical;
    const bool recorded = level >= LogLevel::Warning;
    if (!written && !recorded) return;
    std::string line = std::string("[") + LevelName(level) + "] ";
    line.append(message);
    if (written || (recorded && s.recordToConsole)) std::fprintf(stderr, "%s\n", line.c_str());
    if (written && s.file) s.file(line);
    if (recorded && s.record) s.record(line);
}

LogCapture::LogCapture() {
    // The callback keeps a pointer to this object, so the destructor has to unregister it.
    id_ = Log::AddObserver([this](LogLevel, std::string_view m) {
        all_.append(m);
        all_.push_back('\n');
    });
}
LogCapture::~LogCapture() {
    Log::RemoveObserver(id_);
}

bool LogCapture::Contains(std::string_view text) const {
    return all_.find(text) != std::string::npos;
}

int LogCapture::Count(std::string_view text) const {
    // An empty text would move the search on by zero characters and loop forever.
    if (text.empty()) return 0;
    int n = 0;
    // Matches do not overlap: "aa" in "aaaa" is found at 0 and 2 and counts twice.
    for (size_t pos = all_.find(text); pos != std::string::npos; pos = all_.find(text, pos + text.size()))
        ++n;
    return n;
}

}  // namespace engine
