#pragma once
// The game's one persistent key/value store. Two kinds of data live in one save file:
// the system table ("sys"), for the whole game, and numbered temp slots ("data_N"), of
// which at most one is loaded at a time (a level's per-visit state). Every value is
// stored as text: its JSON, enciphered under its own key name (value_cipher.h).
//
// Writes are coalesced: a change marks the store and the file is written once, on the
// next frame, however many values changed. A write that fails (full disk, read-only
// folder) is logged, keeps everything in memory and is tried again on later frames; a
// save file that does not read is kept aside and its backup is loaded.
//
// The interface is static, as the game calls it from everywhere. Its state belongs to
// the current engine::Runtime (a runtime service), so it is made fresh with every
// runtime and ends with it: a test that makes a new Runtime sees an uninitialised
// store and none of the previous test's tables. When a runtime ends with a requested
// write still due, that write is made then.

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/rx/observable.h"
#include "engine/storage/file_system.h"
#include "engine/storage/sealed_box.h"
#include "game/persistence/internal/save_json.h"

namespace game {

// Misuse of the store (the message is the game's own text, e.g. "未加载系统数据").
class SaveHandlerError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What start-up found in the save file.
enum class SaveOpenOutcome {
    Read,                // the current generation read
    FirstStart,          // there was no save file
    BackupDamaged,       // the current generation read; its damaged backup was kept aside and renewed
    RestoredFromBackup,  // the current generation did not read; the previous one was loaded
    NothingReadable,     // neither generation read; the game starts from its defaults
};

// A change in whether progress reaches the disk.
enum class SaveWriteEvent {
    CannotSave,  // a write failed (full disk, read-only folder); it is retried
    SavedAgain,  // everything kept in memory meanwhile has been written
};

struct SaveHandlerOptions {
    std::string fileName = "game.sav";                                  // in the data folder
    engine::storage::FileSystem* fs = nullptr;                          // null: the real files
    std::uint32_t rounds = engine::storage::SealedBox::kDefaultRounds;  // key derivation of a new file
};

class SaveHandler {
  public:
    static constexpr const char* SYS_DATA_FILE_NAME = "sys";
    static constexpr const char* TEMP_DATA_FILE_NAME = "data";
    static constexpr const char* EXIST_TEMP_SLOT_TITLE = "__es";
    static constexpr int KEY_SIZE = 256;

    // Reads the save file (password: the product name from the settings) and starts
    // the two every-frame writers. Once per runtime; a second call is ignored.
    static void Initialize(const SaveHandlerOptions& options = {});
    static bool IsInitialized();
    // Starts reading the save file and deriving its keys on a thread of its own, so the
    // derivation (tens of milliseconds) runs while the game's assets load. Initialize()
    // then takes that store, waiting for it if it is not ready, and ignores its own
    // options. Until Initialize() returns the store behaves as before it: no value is
    // read or written. Without a data folder it does nothing (Initialize says why).
    static void BeginOpening(const SaveHandlerOptions& options = {});
    // BeginOpening() has started a store that Initialize() has not yet taken.
    static bool IsOpening();

    template <class T>
    static T GetSystemData(const std::string& ID, const T& defaultValue) {
        const std::string* text = FindSystemText(ID);
        return text ? Read<T>(*text, ID, defaultValue) : defaultValue;
    }
    template <class T>
    static void SetSystemData(const std::string& ID, const T& value, bool SaveImmediately) {
        RequireSystem();
        StoreSystemText(ID, EncryptString(SaveJsonText(value), ID), SaveImmediately);
    }
    template <class T>
    static T GetTempData(const std::string& ID, const T& defaultValue, std::int32_t GroupId = 0) {
        const std::string* text = FindTempText(ID, GroupId);
        return text ? Read<T>(*text, ID, defaultValue) : defaultValue;
    }
    template <class T>
    static void SetTempData(const std::string& ID, const T& value, std::int32_t GroupID,
                            bool SaveImmediately) {
        if (!RequireSlotForWrite()) return;
        StoreTempText(ID, EncryptString(SaveJsonText(value), ID), GroupID, SaveImmediately);
    }

    static void LoadTempData(std::int32_t SlotId);
    static void UnloadTempData();
    static void DeleteTempDataTable(std::int32_t slotID);
    static void CopyTempDataTable(std::int32_t from, std::int32_t to);
    static void DeleteAllTempDataTable();
    static void DeleteTempDataGroup(std::int32_t GroupId);
    static void ApplyChangesToDatabase();

    static std::string GetMd5Str(std::string_view ConvertString);
    // The value cipher under this runtime's IV (product name + device model).
    static std::string EncryptString(std::string_view plainText, std::string_view passPhrase);
    // Throws ValueCipherError when the text does not decipher.
    static std::string DecryptString(std::string_view cipherText, std::string_view passPhrase);

    static std::optional<std::int32_t> CurrentTempSlotId();
    static void SetCurrentTempSlotId(std::optional<std::int32_t> slot);
    // Raised after a slot has been loaded.
    static engine::rx::Observable<engine::rx::Unit> TempDataUpdate();
    static size_t TempDataUpdateHandlerCount();

    // "data_N": the save-file key of slot N.
    static std::string TempSlotKey(std::int32_t slot);
    // The save file's path, and whether a write has been requested and not yet made.
    static std::string SaveFilePath();
    static bool WritePending();
    // Writes every pending change to the file now, without waiting for the next frame
    // (the application is going to the background or being ended). True when nothing is
    // left unwritten.
    static bool WriteNow();

    static SaveOpenOutcome OpenOutcome();
    static engine::rx::Observable<SaveWriteEvent> WriteEvents();
    // A requested write has failed and is still waiting to be made.
    static bool CannotSave();
    static std::string LastWriteError();
    // Makes every requested write now, the save file's and the preference store's.
    // False, with the reason, when some progress is still only in memory.
    static bool FlushNow(std::string* error);

    // Every saved value as plain JSON, as the game reads it now (changes not yet written
    // included), free of this device's cipher so that it can move to another phone:
    //   {"sys": {key: value}, "slots": {"N": {"G": {key: value}}}}
    // Entries that do not decipher are left out (they read as their defaults anyway).
    static nlohmann::json PlainTables();
    // Whether `plain` has the shape above (why not, in `why`).
    static bool IsPlainTables(const nlohmann::json& plain, std::string* why);
    // Replaces every table with `plain`, enciphered for this device, and writes the file
    // at once. On failure nothing changed, in memory or on disk. On success the loaded
    // slot is read again and every system saved value reads its key again.
    static bool ReplaceTables(const nlohmann::json& plain, std::string* error);
    // Raised after ReplaceTables, before the loaded slot is read again.
    static engine::rx::Observable<engine::rx::Unit> TablesReplaced();

  private:
    template <class T>
    static T Read(const std::string& text, const std::string& ID, const T& defaultValue) {
        auto json = DecipherEntry(text, ID);
        if (!json) return defaultValue;
        try {
            return SaveJson<T>::From(*json);
        } catch (const std::exception& e) {
            ReportUnreadable(ID, e.what());
            return defaultValue;
        }
    }

    static void RequireSystem();
    static bool RequireSlotForWrite();
    static const std::string* FindSystemText(const std::string& ID);
    static const std::string* FindTempText(const std::string& ID, std::int32_t group);
    static void StoreSystemText(const std::string& ID, std::string text, bool immediately);
    static void StoreTempText(const std::string& ID, std::string text, std::int32_t group, bool immediately);
    static std::optional<nlohmann::json> DecipherEntry(const std::string& text, const std::string& ID);
    static void ReportUnreadable(const std::string& ID, const std::string& why);
};

}  // namespace game
