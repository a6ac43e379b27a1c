#pragma once
// Game log with the on/off switch the start-up uses. When the switch is off the
// messages are still formed and handed to observers (tests, the state dump), they
// are only not written out. Critical messages are always written: a failure that
// stops the game must reach the console and the log file whatever the switch says.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Trace = 0, Info = 1, Warning = 2, Error = 3, Critical = 4 };

class Log {
  public:
    using Observer = std::function<void(LogLevel, std::string_view)>;

    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Lowest level written while enabled (traces are off by default).
    static void SetMinLevel(LogLevel level);
    // Receives one formatted line ("[level] message") per message.
    using LineSink = std::function<void(std::string_view line)>;
    // Where written messages go besides standard error (the data folder's log file);
    // an empty sink writes nowhere else.
    static void SetFileSink(LineSink sink);
    // The error record: warnings and above, whatever the switch says.
    static void SetRecordSink(LineSink sink);
    // The error record also goes to standard error (headless runs); lines the switch
    // already wrote there are not repeated.
    static void SetRecordToConsole(bool on);
    // An observer sees every message, written or not. Returns an id for RemoveObserver.
    static int AddObserver(Observer observer);
    static void RemoveObserver(int id);

    static void Write(LogLevel level, std::string_view message);
    static void Trace(std::string_view m) { Write(LogLevel::Trace, m); }
    static void Info(std::string_view m) { Write(LogLevel::Info, m); }
    static void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
    static void Error(std::string_view m) { Write(LogLevel::Error, m); }
    static void Critical(std::string_view m) { Write(LogLevel::Critical, m); }
};

// Collects messages for the lifetime of the object (tests).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    const std::string& All() const { return all_; }

  private:
    int id_ = -1;
    std::string all_;
};

}  // namespace engine
