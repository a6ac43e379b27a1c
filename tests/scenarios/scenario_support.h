#pragma once
// Helpers for tests that run the real program: a temporary folder, a process runner
// that captures the program's output, and a reader of the state reports it writes.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

extern char** environ;

namespace scenario {

// A JSON file the run wrote (a state report); a missing one fails the test and reads as {}.
inline nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        ADD_FAILURE() << path << " was not written";
        return nlohmann::json::object();
    }
    return nlohmann::json::parse(in);
}

class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sleuth-test-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        path_ = mkdtemp(buf.data());
    }
    ~TempDir() {
        if (!std::getenv("SLEUTH_KEEP_TEST_FILES")) std::filesystem::remove_all(path_);
    }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

struct RunResult {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

inline RunResult RunSleuth(const std::vector<std::string>& args) {
    TempDir outDir;
    const std::string outFile = outDir.Path() + "/out.txt";
    std::vector<std::string> all{SLEUTH_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers aim into the strings of all, so that vector must not change from here until the
    // spawn.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open of descriptor 1: sharing its file offset keeps both streams in written
    // order.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    RunResult r;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        r.output = "cannot start " + all[0];
        return r;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by a signal maps above 128, so signal 9 gives 137.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(outFile);
    std::stringstream ss;
    ss << in.rdbuf();
    r.output = ss.str();
    return r;
}

}  // namespace scenario
