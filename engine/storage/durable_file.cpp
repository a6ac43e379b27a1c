#include "engine/storage/durable_file.h"

#include <filesystem>

#include "engine/core/log.h"

namespace engine::storage {

DurableFile::DurableFile(DurableFileOptions options)
    : options_(std::move(options)),
      fs_(options_.fs ? *options_.fs : FileSystem::Real()),
      path_(options_.path),
      folder_(std::filesystem::path(path_).parent_path().string()) {}

bool DurableFile::KeepAside(const std::string& path, LoadReport* report, std::string* error) {
    for (int n = 1; n < 10000; ++n) {
        const std::string aside = DamagedPath(n);
        if (fs_.Exists(aside)) continue;
        // A link refuses an existing name, so a damaged file kept earlier is never
        // replaced even if another process took the number in between.
        std::string why;
        if (fs_.Link(path, aside, &why)) {
            if (!fs_.Remove(path, error)) return false;
        } else {
            if (fs_.Exists(aside)) continue;  // taken in between
            // No hard links here: a rename to a name that was free a moment ago.
            if (!fs_.Rename(path, aside, error)) return false;
        }
        fs_.SyncFolder(folder_, nullptr);
        if (report) report->keptAside.push_back(aside);
        return true;
    }
    if (error) *error = "no free name to keep " + path + " aside";
    return false;
}

void DurableFile::CheckBackup(const Accept& checkBackup, LoadReport& report) {
    std::string bytes, why;
    const ReadStatus status = fs_.ReadFile(BackupPath(), options_.maxBytes, bytes, &why);
    if (status == ReadStatus::Missing) return;
    if (status == ReadStatus::Ok && checkBackup(bytes, &why)) return;
    report.backupDamaged = true;
    report.problems.push_back(BackupPath() + ": " + why);
    if (options_.readOnly) return;
    std::string asideError;
    if (!KeepAside(BackupPath(), &report, &asideError)) {
        report.problems.push_back(BackupPath() + ": cannot be moved aside: " + asideError);
        return;
    }
    // The good current generation becomes the backup again, as a copy of its own: a
    // second name for the same file would share any later damage to it.
    std::string copy;
    const std::string backupTemp = BackupPath() + ".tmp";
    if (fs_.ReadFile(path_, options_.maxBytes, copy, &why) == ReadStatus::Ok &&
        WriteTemp(backupTemp, copy, &why) && fs_.Rename(backupTemp, BackupPath(), &why)) {
        fs_.SyncFolder(folder_, nullptr);
        return;
    }
    fs_.Remove(backupTemp, nullptr);
    report.problems.push_back(BackupPath() + ": cannot be made again: " + why);
}

LoadReport DurableFile::Load(const Accept& accept, const Accept& checkBackup) {
    LoadReport report;
    currentIsGood_ = false;
    damagedInPlace_ = false;
    const struct {
        std::string path;
        Generation generation;
    } generations[] = {{path_, Generation::Primary}, {BackupPath(), Generation::Backup}};

    for (const auto& g : generations) {
        std::string bytes, why;
        const ReadStatus status = fs_.ReadFile(g.path, options_.maxBytes, bytes, &why);
        if (status == ReadStatus::Missing) continue;
        if (status == ReadStatus::Ok && accept(bytes, &why)) {
            report.source = g.generation;
            currentIsGood_ = g.generation == Generation::Primary;
            if (currentIsGood_ && checkBackup) CheckBackup(checkBackup, report);
            return report;
        }
        report.problems.push_back(g.path + ": " + why);
        if (options_.readOnly) continue;
        std::string asideError;
        if (!KeepAside(g.path, &report, &asideError)) {
            report.problems.push_back(g.path + ": cannot be moved aside: " + asideError);
            if (g.generation == Generation::Primary) damagedInPlace_ = true;
        }
    }
    return report;
}

bool DurableFile::WriteTemp(const std::string& temp, std::string_view bytes, std::string* error) {
    auto file = fs_.CreateEmpty(temp, error);
    if (!file) return false;
    try {
        if (file->Append(bytes, error) && file->Sync(error) && file->Close(error)) return true;
    } catch (...) {
        file.reset();
        fs_.Remove(temp, nullptr);
        throw;
    }
    file.reset();
    fs_.Remove(temp, nullptr);
    return false;
}

void DurableFile::RotateBackup() {
    if (!currentIsGood_ || !fs_.Exists(path_)) return;
    // The current file gets a second name and that name replaces the old backup: the
    // current file itself is never absent, whatever instant a crash happens at.
    const std::string backupTemp = BackupPath() + ".tmp";
    std::string why;
    fs_.Remove(backupTemp, nullptr);
    if (fs_.Link(path_, backupTemp, &why)) {
        if (fs_.Rename(backupTemp, BackupPath(), &why)) return;
        fs_.Remove(backupTemp, nullptr);
    } else {
        // No hard links on this file system: copy the current generation instead.
        std::string bytes;
        if (fs_.ReadFile(path_, options_.maxBytes, bytes, &why) == ReadStatus::Ok &&
            WriteTemp(backupTemp, bytes, &why) && fs_.Rename(backupTemp, BackupPath(), &why))
            return;
        fs_.Remove(backupTemp, nullptr);
    }
    // The older backup stays: still a whole generation, only one step further back.
    Log::Warning("backup of " + path_ + " not renewed: " + why);
}

bool DurableFile::Write(std::string_view bytes, std::string* error) {
    if (options_.readOnly) {
        if (error) *error = path_ + " is open for inspection only";
        return false;
    }
    if (damagedInPlace_) {
        if (!KeepAside(path_, nullptr, error)) return false;
        damagedInPlace_ = false;
    }
    const std::string temp = TempPath();
    if (!WriteTemp(temp, bytes, error)) return false;
    std::string back;
    if (fs_.ReadFile(temp, options_.maxBytes, back, error) != ReadStatus::Ok || back != bytes) {
        if (error && back != bytes) *error = temp + " reads back different from what was written";
        fs_.Remove(temp, nullptr);
        return false;
    }
    RotateBackup();
    if (!fs_.Rename(temp, path_, error)) {
        fs_.Remove(temp, nullptr);
        return false;
    }
    // The new file is whole under its name from here on, even if the folder flush fails.
    currentIsGood_ = true;
    return fs_.SyncFolder(folder_, error);
}

}  // namespace engine::storage
