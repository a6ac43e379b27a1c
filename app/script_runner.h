#pragma once
// The end-to-end harness: a script of one command a line, run frame by frame inside the
// real game. Each command starts once and is then polled every frame until it is done
// or fails; a failure stops the run with the line number and the reason.

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

struct StepResult {
    enum class Kind { Running, Done, Failed };
    Kind kind = Kind::Done;
    std::string reason;
    static StepResult Running() { return {Kind::Running, {}}; }
    static StepResult Done() { return {Kind::Done, {}}; }
    static StepResult Fail(std::string why) { return {Kind::Failed, std::move(why)}; }
};

// A started command, polled once per frame.
using CommandStep = std::function<StepResult()>;
// Starts a command. Bad arguments throw ScriptError.
using CommandHandler = std::function<CommandStep(const ScriptCommand&)>;

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A number argument of a command, checked for being a finite decimal between `min` and
// `max`; anything else throws ScriptError saying what is wrong and what `what` takes
// ("bad seconds: 'nan' is not a finite number; give a number from 0 to 86400").
double ParseScriptNumber(const std::string& text, const std::string& what, double min, double max);
// The same for a whole number (no fraction, no exponent).
std::int64_t ParseScriptWholeNumber(const std::string& text, const std::string& what, std::int64_t min,
                                    std::int64_t max);

class ScriptRunner {
  public:
    void Register(const std::string& name, CommandHandler handler);
    bool Knows(const std::string& name) const { return handlers_.count(name) != 0; }

    // Splits the text into commands: words, or "quoted text" with \" and \\ escapes;
    // blank lines and lines starting with # are skipped. Unknown commands are errors.
    bool Load(const std::string& text, const std::string& fileName, std::string* error);
    bool LoadFile(const std::string& path, std::string* error);

    // Runs what it can this frame. Returns false once the script has ended or failed.
    bool Tick();
    bool Finished() const { return index_ >= commands_.size() && !current_; }
    bool Failed() const { return failed_; }
    const std::string& FailureMessage() const { return failure_; }

    static std::vector<std::string> Tokenize(const std::string& line, std::string* error);

    // The first line may start with the UTF-8 byte-order mark some editors write; it is
    // not part of the first command.
    static std::string_view WithoutByteOrderMark(std::string_view text);

  private:
    std::map<std::string, CommandHandler> handlers_;
    std::vector<ScriptCommand> commands_;
    std::string fileName_;
    size_t index_ = 0;
    CommandStep current_;
    int currentLine_ = 0;
    bool failed_ = false;
    std::string failure_;
};

}  // namespace app
