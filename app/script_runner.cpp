#include "app/script_runner.h"

#include <sstream>

#include "engine/platform/file_layer.h"

namespace app {

void ScriptRunner::Register(const std::string& name, CommandHandler handler) { handlers_[name] = std::move(handler); }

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
                if (c == '\\' && i < line.size()) {
                    token.push_back(line[i++]);
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    token.push_back(c);
                }
            }
            if (!closed) {
                if (error) *error = "unterminated quoted text";
                return {};
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') token.push_back(line[i++]);
        }
        out.push_back(std::move(token));
    }
    return out;
}

bool ScriptRunner::Load(const std::string& text, const std::string& fileName, std::string* error) {
    fileName_ = fileName;
    commands_.clear();
    index_ = 0;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const size_t first = line.find_first_not_of(" \t\r");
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
            if (error) *error = fileName + ":" + std::to_string(number) + ": unknown command '" + c.name + "'";
            return false;
        }
        commands_.push_back(std::move(c));
    }
    return true;
}

bool ScriptRunner::LoadFile(const std::string& path, std::string* error) {
    std::string text, why;
    if (engine::files::ReadWhole(path, engine::files::kScriptLimit, text, &why) !=
        engine::files::ReadStatus::Ok) {
        if (error) *error = "script cannot be read: " + (why.empty() ? path : why);
        return false;
    }
    return Load(text, path, error);
}

bool ScriptRunner::Tick() {
    if (failed_) return false;
    // Commands that finish at once run back to back in the same frame.
    while (true) {
        if (!current_) {
            if (index_ >= commands_.size()) return false;
            const ScriptCommand& c = commands_[index_++];
            currentLine_ = c.line;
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
        current_ = nullptr;
        if (r.kind == StepResult::Kind::Failed) {
            failed_ = true;
            failure_ = fileName_ + ":" + std::to_string(currentLine_) + ": " + r.reason;
            return false;
        }
    }
}

}  // namespace app
