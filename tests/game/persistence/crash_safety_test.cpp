/*
 * Starts a separate writer program on a scratch folder, kills it with SIGKILL at a random moment
 * of its write loop and inspects the save files it leaves. The writer gives all its entries one
 * generation number per frame, so a file mixing two states shows up as differing numbers. The same
 * folder is used for all the kills of a run, which lets the test also check that the generation
 * never falls from one writer to the next. A pipe on the writer's standard output tells the test
 * when writing has begun.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/storage/encrypted_store.h"
#include "game/persistence/value_cipher.h"
#include "tests/engine/storage/storage_test_support.h"

#ifndef SAVE_WRITER_CHILD
#error "SAVE_WRITER_CHILD must name the writer program"
#endif

namespace {

// Must be the value the writer encrypts with, or no entry would decrypt to its number.
const std::string kIv = game::ValueCipher::Md5Middle("SleuthDesktop");

// The three results build on each other: reads means the file decoded, whole means that all
// checked entries also agree, and generation stays -1 when no number was found. On failure, why
// holds the reason.
struct Snapshot {
    bool reads = false;
    bool whole = false;
    int generation = -1;
    std::string why;
};

// The entry's own name is part of its decryption, so the lookup and the cipher must use the same
// key. A missing entry gives -1, which no valid generation equals.
int Value(const nlohmann::json& table, const std::string& key) {
    if (!table.contains(key)) return -1;
    const auto plain = game::ValueCipher::Decrypt(table[key].get<std::string>(), std::string_view(key), kIv);
    return std::stoi(plain);
}

// Reads one generation file and checks that it is one whole state: every entry the
// writer sets in a frame carries the same generation number.
Snapshot Inspect(const std::string& path) {
    Snapshot s;
    std::string bytes = test_support::ReadBytes(path), why;
    // Decodes the bytes directly instead of opening a store on the folder, so the inspection does
    // not itself touch the files.
    auto body = engine::storage::EncryptedStore::Decode(bytes, "Sleuth", nullptr, &why);
    if (!body) {
        s.why = why;
        return s;
    }
    s.reads = true;
    const auto& sys = (*body)["sys"];
    s.generation = Value(sys, "generation");
    s.whole = s.generation >= 0;
    // k0 to k11 must all match the generation entry: with generation 7, a single k3 still at 6
    // makes the file not whole.
    for (int k = 0; k < 12; ++k) s.whole = s.whole && Value(sys, "k" + std::to_string(k)) == s.generation;
    const auto& slot = (*body)["data_0"]["0"];
    // The slot's data sits in another table than the system entries, so this catches a file in
    // which only one of the two was updated.
    s.whole = s.whole && Value(slot, "progress") == s.generation;
    if (!s.whole) s.why = "entries of different generations";
    return s;
}

// The child's standard output becomes the write end of the pipe, and the parent closes its own
// copy of that end. If the program cannot be started, the child exits with 127, the pipe closes
// and WaitForFirstWrite reports false instead of waiting out its limit.
pid_t StartWriter(const std::string& dataDir, int* readFd) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl(SAVE_WRITER_CHILD, SAVE_WRITER_CHILD, dataDir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    *readFd = fds[0];
    return pid;
}

bool WaitForFirstWrite(int fd) {
    pollfd p{fd, POLLIN, 0};
    // Waits up to 20 seconds. A closed pipe also ends the wait, but then the read returns 0 bytes
    // and the result is false.
    if (::poll(&p, 1, 20000) != 1) return false;
    char byte = 0;
    return ::read(fd, &byte, 1) == 1;
}

// Kills the writer at random instants of its write loop, again and again, and after
// every kill the save file must open and hold one whole state, never older than the
// one before the kill. The backup, when there, must be whole too.
class KilledWriter : public ::testing::TestWithParam<unsigned> {};

TEST_P(KilledWriter, AlwaysLeavesAWholeSave) {
    constexpr int kKills = 60;
    const unsigned seed = GetParam();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 6000);
    test_support::ScratchDir dir;
    const std::string path = dir.File("game.sav");
    int lastGeneration = 0;
    int advanced = 0;

    for (int kill = 0; kill < kKills; ++kill) {
        int fd = -1;
        const pid_t pid = StartWriter(dir.Path(), &fd);
        ASSERT_GT(pid, 0);
        const bool started = WaitForFirstWrite(fd);
        // The delay of up to 6 milliseconds counts from the first byte, so program start-up does
        // not use it up and the kill lands among the writes.
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(fd);
        // Checked only after the child has been killed and reaped and the pipe closed, so a
        // failing assertion leaves no process behind.
        ASSERT_TRUE(started) << "the writer never wrote (kill " << kill << ", seed " << seed << ")";
        // A writer that exited by itself was not interrupted, so that round would prove nothing
        // about a kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself (status " << status << ")";

        const Snapshot current = Inspect(path);
        ASSERT_TRUE(current.reads) << "kill " << kill << " (seed " << seed << "): " << current.why;
        ASSERT_TRUE(current.whole) << "kill " << kill << " (seed " << seed << "): " << current.why;
        // Equal is allowed, since a kill may come before a newer state has reached the file.
        ASSERT_GE(current.generation, lastGeneration) << "kill " << kill << ": the save went back in time";
        if (current.generation > lastGeneration) ++advanced;
        lastGeneration = current.generation;
        if (test_support::Exists(path + ".bak")) {
            const Snapshot backup = Inspect(path + ".bak");
            ASSERT_TRUE(backup.reads && backup.whole) << "kill " << kill << ": backup " << backup.why;
            // The backup may lag behind the save but must never be ahead of it.
            ASSERT_LE(backup.generation, current.generation);
        }
    }
    // One round may pass without an advance; a first file at generation 0 would be such a round,
    // because lastGeneration starts at 0. All the other 59 must raise the number.
    EXPECT_GE(advanced, kKills - 1) << "every writer got at least one write in";
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
            << "a writer found an unreadable file: " << entry.path();
}

// Each seed fixes its own series of delays, so a failure message with its seed tells which series
// to run again. Five seeds with 60 kills each make 300 kills.
INSTANTIATE_TEST_SUITE_P(Seeds, KilledWriter, ::testing::Values(11u, 23u, 37u, 41u, 53u));

}  // namespace
