#pragma once
// One file that survives crashes, power loss and full disks, kept in two generations.
//
// A write goes to "<name>.tmp", is flushed to the device, the current file is kept as
// "<name>.bak", and only then is the new file renamed over "<name>" and the folder
// flushed. Whatever instant the process dies at, "<name>" is either the old or the new
// content, whole, and "<name>.bak" is the generation before it.
//
// A file that does not read is never deleted: it is moved aside as
// "<name>.damaged-N" (N the first free number, so nothing is ever overwritten) and the
// backup generation is tried.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/file_system.h"

namespace engine::storage {

enum class Generation { None, Primary, Backup };

struct DurableFileOptions {
    std::string path;
    FileSystem* fs = nullptr;               // null: the real files
    size_t maxBytes = 64u * 1024u * 1024u;  // anything larger is not ours
    bool readOnly = false;                  // inspect only: nothing is moved or written
};

struct LoadReport {
    Generation source = Generation::None;
    // The current generation read, but its backup did not (it was kept aside and renewed).
    bool backupDamaged = false;
    std::vector<std::string> problems;   // one line per generation that did not read
    std::vector<std::string> keptAside;  // where damaged files were moved
};

class DurableFile {
  public:
    // Decodes a generation's bytes into the caller's state; false (with the reason)
    // when they are not a valid file.
    using Accept = std::function<bool(const std::string& bytes, std::string* why)>;

    explicit DurableFile(DurableFileOptions options);

    // Tries the current generation, then the backup. Damaged ones are moved aside.
    // With `checkBackup`, a backup behind a good current generation is checked too (it
    // must not change the caller's state): a damaged one is found now, not on the day
    // it is needed, and is replaced by a copy of the current generation.
    LoadReport Load(const Accept& accept, const Accept& checkBackup = {});

    // Replaces the file with `bytes`, crash-safely, and reads the new generation back
    // before it takes the name (a write the device garbled never replaces a good file).
    // On failure the file on disk is the one before the call and the reason is in `error`.
    bool Write(std::string_view bytes, std::string* error);

    const std::string& Path() const { return path_; }
    std::string BackupPath() const { return path_ + ".bak"; }
    std::string TempPath() const { return path_ + ".tmp"; }
    std::string DamagedPath(int n) const { return path_ + ".damaged-" + std::to_string(n); }

  private:
    bool KeepAside(const std::string& path, LoadReport* report, std::string* error);
    void RotateBackup();
    void CheckBackup(const Accept& checkBackup, LoadReport& report);
    bool WriteTemp(const std::string& temp, std::string_view bytes, std::string* error);

    DurableFileOptions options_;
    FileSystem& fs_;
    std::string path_;
    std::string folder_;
    // The current generation on disk is one this process read or wrote whole: only such
    // a file may become the backup (a damaged one must never push a good backup out).
    bool currentIsGood_ = false;
    // A damaged current generation that could not be moved aside; writing over it would
    // destroy it, so every write tries to move it first.
    bool damagedInPlace_ = false;
};

}  // namespace engine::storage
