/*
 * Reads a script into a list of commands and runs it a frame at a time. Load cuts each line into
 * words and refuses unknown names, so handlers have to be registered first. Tick asks a command's
 * handler for a step and calls that step once per Tick until it is done or fails; after a failure,
 * later calls of Tick do nothing. The number parsers throw ScriptError on bad text, and Tick turns
 * exceptions from handlers and steps into a message with file and line.
 */
#include "app/script_runner.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <type_traits>

#include "engine/platform/file_layer.h"

namespace app {
namespace {

// A stream writes 0.5 as "0.5", where std::to_string would put "0.500000" in the message.
std::string Plain(double value) {
    std::ostringstream s;
    s << value;
    return s.str();
}

template <class Number>
std::string RangeText(Number min, Number max) {
    if constexpr (std::is_floating_point_v<Number>)
        return "from " + Plain(min) + " to " + Plain(max);
    else
        return "from " + std::to_string(min) + " to " + std::to_string(max);
}

// Script words are short, but a pasted blob must not fill a message.
std::string Shown(const std::string& text) {
    constexpr size_t kLongest = 40;
    return "'" + (text.size() > kLongest ? text.substr(0, kLongest) + "..." : text) + "'";
}

// from_chars takes no leading '+', which a scripter may well write.
std::string_view WithoutPlus(std::string_view text) {
    // Only a '+' before something other than a sign is dropped: "+5" becomes "5", while "+-5"
    // keeps its '+' and is refused by from_chars.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

}  // namespace

double ParseScriptNumber(const std::string& text, const std::string& what, double min, double max) {
    const std::string range = RangeText(min, max);
    const std::string_view digits = WithoutPlus(text);
    double value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Tested before the syntax check, which would otherwise call a value such as 1e999 not a
    // number.
    if (ec == std::errc::result_out_of_range)
        throw ScriptError("bad " + what + ": " + Shown(text) + " is far out of range; give a number " +
                          range);
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty())
        throw ScriptError("bad " + what + ": " + Shown(text) + " is not a number; give a number " + range);
    // from_chars accepts "nan" and "inf". NaN has to be stopped here, as both range comparisons
    // below are false for it.
    if (!std::isfinite(value))
        throw ScriptError("bad " + what + ": " + Shown(text) + " is not a finite number; give a number " +
                          range);
    if (value < min || value > max)
        throw ScriptError("bad " + what + ": " + Shown(text) + " is out of range; give a number " + range);
    return value;
}

std::int64_t ParseScriptWholeNumber(const std::string& text, const std::string& what, std::int64_t min,
                                    std::int64_t max) {
    const std::string range = RangeText(min, max);
    const std::string_view digits = WithoutPlus(text);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // "2.5" stops at the dot and so is not whole. A value too big for 64 bits and a whole number
    // outside min and max share the out-of-range message.
    const bool allDigits = ec == std::errc() && end == digits.data() + digits.size() && !digits.empty();
    if (ec == std::errc::result_out_of_range || (allDigits && (value < min || value > max)))
        throw ScriptError("bad " + what + ": " + Shown(text) + " is out of range; give a whole number " +
                          range);
    if (!allDigits)
        throw ScriptError("bad " + what + ": " + Shown(text) +
                          " is not a whole number; give a whole number " + range);
    return value;
}

// A mark left in place would stick to the first word of the script and make it an unknown command.
std::string_view ScriptRunner::WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (text.substr(0, kMark.size()) == kMark) text.remove_prefix(kMark.size());
    return text;
}

void ScriptRunner::Register(const std::string& name, CommandHandler handler) {
    handlers_[name] = std::move(handler);
}

// Quotes open only at the start of a word, so a"b stays one word with its quote, and "" gives an
// empty word. A closing quote ends the word even with no blank after it: "a"b gives a and b.
std::vector<std::string> ScriptRunner::Tokenize(const std::string& line, std::string* error) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string token;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                // A backslash takes the next character as it stands, so \" is a quote and \n is
                // just the letter n.
                if (c == '\\' && i < line.size()) {
                    token.push_back(line[i++]);
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    token.push_back(c);
                }
            }
            // A blank line also gives an empty list, so the caller has to tell failure by the
            // error text.
            if (!closed) {
                if (error) *error = "unterminated quoted text";
                return {};
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                token.push_back(line[i++]);
        }
        out.push_back(std::move(token));
    }
    return out;
}

bool ScriptRunner::Load(const std::string& text, const std::string& fileName, std::string* error) {
    fileName_ = fileName;
    commands_.clear();
    index_ = 0;
    std::istringstream in{std::string(WithoutByteOrderMark(text))};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the numbers in messages match the file.
        ++number;
        const size_t first = line.find_first_not_of(" \t\r");
        // '#' starts a comment only as the first character that is not blank; later in a line it
        // is part of a word.
        if (first == std::string::npos || line[first] == '#') continue;
        std::string why;
        auto tokens = Tokenize(line, &why);
        if (!why.empty()) {
            if (error) *error = fileName + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        if (tokens.empty()) continue;
        ScriptCommand c{number, tokens[0], {tokens.begin() + 1, tokens.end()}};
        if (!Knows(c.name)) {
            if (error)
                *error = fileName + ":" + std::to_string(number) + ": unknown command '" + c.name + "'";
            return false;
        }
        commands_.push_back(std::move(c));
    }
    return true;
}

bool ScriptRunner::LoadFile(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    // Only a plain file is read: a folder reads as nothing (a run that does nothing and
    // says it went well), and a pipe or device may never end.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return fail("no such script file");
    if (std::filesystem::is_directory(status)) return fail("is a folder, not a script file");
    if (!std::filesystem::is_regular_file(status))
        return fail("is not a plain file, so it is not read as a script");
    std::string text, why;
    if (engine::files::ReadWhole(path, engine::files::kScriptLimit, text, &why) !=
        engine::files::ReadStatus::Ok)
        return fail("cannot be read" + (why.empty() ? std::string() : " (" + why + ")"));
    return Load(text, path, error);
}

// True while a step is still running; false both at the end of the script and on failure, which
// failed_ tells apart.
bool ScriptRunner::Tick() {
    if (failed_) return false;
    // Commands that finish at once run back to back in the same frame.
    while (true) {
        if (!current_) {
            if (index_ >= commands_.size()) return false;
            const ScriptCommand& c = commands_[index_++];
            currentLine_ = c.line;
            // The handler runs when the command's turn comes, not at load, so an argument it
            // refuses late in a script shows only after the earlier commands have run.
            try {
                current_ = handlers_.at(c.name)(c);
            } catch (const std::exception& e) {
                failed_ = true;
                failure_ = fileName_ + ":" + std::to_string(c.line) + ": " + c.name + ": " + e.what();
                return false;
            }
        }
        StepResult r;
        try {
            r = current_();
        } catch (const std::exception& e) {
            r = StepResult::Fail(e.what());
        }
        if (r.kind == StepResult::Kind::Running) return true;
        // Dropped so that the next pass fetches the next command; a running step has returned
        // above and is kept for the next frame.
        current_ = nullptr;
        if (r.kind == StepResult::Kind::Failed) {
            failed_ = true;
            failure_ = fileName_ + ":" + std::to_string(currentLine_) + ": " + r.reason;
            return false;
        }
    }
}

}  // namespace app
