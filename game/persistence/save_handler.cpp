/*
 * Keeps saved values as enciphered texts in memory tables and writes them through an encrypted
 * file store. System values and the one loaded slot each have a live table and a table of pending
 * changes, and lookups try the pending one first. ApplyChangesToDatabase asks for a flush,
 * PendingFlush moves the pending texts into the live tables, and ImmediateWrite commits those to
 * the file. A write request stays set until MarkWritten settles it. Initialize has to open the
 * store before system values can be used; the state is shared by all callers within a runtime.
 */
#include "game/persistence/save_handler.h"

#include <algorithm>
#include <future>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/platform.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "engine/storage/encrypted_store.h"
#include "engine/storage/preferences.h"
#include "engine/storage/retry_pacer.h"
#include "game/persistence/save_object.h"
#include "game/persistence/value_cipher.h"

namespace game {
namespace {

using Table = std::map<std::string, std::string>;
using GroupTables = std::map<std::int32_t, Table>;

constexpr const char* kNotInitialised = "未加载系统数据";
constexpr const char* kNoSlot = "并未加载临时数据";

// The save file read, and the key for its next write derived, on a thread of its own.
struct OpenedStore {
    // Handed over whole through the future, so the worker and the main thread do not use the store
    // at the same time.
    std::unique_ptr<engine::storage::EncryptedStore> store;
    engine::storage::LoadReport report;
};

// Everything the store holds, one set per runtime.
struct SaveHandlerState {
    // Before the saved values below: they end their subscriptions to it when they go.
    engine::rx::Subject<engine::rx::Unit> tablesReplaced;
    // The store being opened off the main thread (BeginOpening), until Initialize takes it.
    std::future<OpenedStore> opening;
    // The slot whose tables are in tempDataDic; empty while none is loaded.
    std::optional<std::int32_t> CurrentTempSlotId;
    std::unique_ptr<engine::storage::EncryptedStore> store;
    // Empty until Initialize has opened the store, which is also how the other functions tell
    // whether it has run.
    std::optional<Table> systemDataDic;
    // Texts stored without asking for an immediate write. They override the live table in lookups
    // but reach the file only after a flush.
    Table changedSystemDataDic;
    GroupTables tempDataDic;
    GroupTables changedTempDataDic;
    // The numbers of the slots that exist, which is itself a saved value and so goes into the
    // system table.
    std::unique_ptr<SaveObject<std::vector<std::int32_t>>> existTempDataSlotSet;
    std::string initVector;
    // A flush was asked for; PendingFlush takes the request on the next frame.
    bool needSave = false;
    // The file is behind the live tables. Only MarkWritten clears this, so a failed write stays
    // requested.
    bool needImSave = false;
    engine::rx::Subject<engine::rx::Unit> TempDataUpdate;

    // The loaded slot has changes that the save file's copy of it does not have yet.
    bool slotChanged = false;
    // A pending flush waits for the write that makes it true before saying it is done.
    bool flushAwaitsWrite = false;
    // Spaces out the frames on which ImmediateWrite tries again. WriteNow and FlushNow do not wait
    // for it.
    engine::storage::RetryPacer retry;
    std::string lastWriteError;
    SaveOpenOutcome openOutcome = SaveOpenOutcome::FirstStart;
    engine::rx::Subject<SaveWriteEvent> writeEvents;
    engine::rx::Disposable flushEveryFrame;
    engine::rx::Disposable writeEveryFrame;

    ~SaveHandlerState();
};

SaveHandlerState& S() {
    return engine::Runtime::Current().Service<SaveHandlerState>();
}

nlohmann::json TableJson(const Table& t) {
    return nlohmann::json(t);
}

// JSON object keys are texts, so group numbers are written in decimal and ParseGroupId reads them
// back.
nlohmann::json GroupsJson(const GroupTables& groups) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [group, table] : groups) out[std::to_string(group)] = TableJson(table);
    return out;
}

// A table read from the file; entries that are not texts are reported and skipped (a
// file that authenticated holds what this game wrote, so this is only a safety net).
Table TableFromJson(const nlohmann::json& j, const std::string& where) {
    Table out;
    if (!j.is_object()) {
        engine::Log::Error("save file: " + where + " is not a table; read as empty");
        return out;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it->is_string()) {
            out[it.key()] = it->get<std::string>();
        } else {
            engine::Log::Error("save file: " + where + "/" + it.key() + " is not enciphered text; skipped");
        }
    }
    return out;
}

// Accepts only the form std::to_string gives, so "007", "+7" and "-0" are refused and two
// different names cannot stand for one group.
std::optional<std::int32_t> ParseGroupId(const std::string& text) {
    // The longest 32-bit number, -2147483648, has 11 characters.
    if (text.empty() || text.size() > 11) return std::nullopt;
    try {
        size_t used = 0;
        const long long v = std::stoll(text, &used);
        if (used != text.size() || v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max() || std::to_string(v) != text)
            return std::nullopt;
        return static_cast<std::int32_t>(v);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

GroupTables GroupsFromJson(const nlohmann::json* j, const std::string& key) {
    GroupTables out;
    // No entry in the file is normal for a slot that was never written, so it is not reported.
    if (!j) return out;
    if (!j->is_object()) {
        engine::Log::Error("save file: " + key + " is not a table of groups; read as empty");
        return out;
    }
    for (auto it = j->begin(); it != j->end(); ++it) {
        auto group = ParseGroupId(it.key());
        if (!group) {
            engine::Log::Error("save file: " + key + " has a group named '" + it.key() + "'; skipped");
            continue;
        }
        out[*group] = TableFromJson(*it, key + "/" + it.key());
    }
    return out;
}

// Returns a copy, so callers can edit it or loop over it while the saved list changes. It is empty
// until Initialize has made the list.
std::vector<std::int32_t> ExistingSlots() {
    auto& s = S();
    return s.existTempDataSlotSet ? s.existTempDataSlotSet->Value() : std::vector<std::int32_t>{};
}

bool SlotExists(std::int32_t slot) {
    const auto slots = ExistingSlots();
    return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

// Hands the loaded slot's table to the file store before it leaves memory, so an
// immediate write made in the same frame as a slot switch is not lost.
void StageLoadedSlot(SaveHandlerState& s) {
    if (!s.CurrentTempSlotId || !s.slotChanged || !s.store) return;
    // Pending changes are not part of this; only the live tables are staged.
    s.store->Set(SaveHandler::TempSlotKey(*s.CurrentTempSlotId), GroupsJson(s.tempDataDic));
    s.slotChanged = false;
    // Once the slot is unloaded, WriteTables no longer covers it, so the write has to be requested
    // here. This is also what gets a group removed by DeleteTempDataGroup written, as that
    // function requests nothing.
    if (s.store->Dirty()) s.needImSave = true;
}

// Needs the store, the system table and a non-null error. It puts the live tables into the store
// on every write, and it turns an exception into false with its text, so that a failure of any
// kind takes the same path as a failed commit.
bool WriteTables(SaveHandlerState& s, std::string* error) {
    try {
        s.store->Set(SaveHandler::SYS_DATA_FILE_NAME, TableJson(*s.systemDataDic));
        if (s.CurrentTempSlotId)
            s.store->Set(SaveHandler::TempSlotKey(*s.CurrentTempSlotId), GroupsJson(s.tempDataDic));
        return s.store->Commit(error);
    } catch (const std::exception& e) {
        *error = e.what();
        return false;
    }
}

// What a successful write of the tables settles, however it was asked for (the frame's
// write, the write before the background, a flush at the end of a run).
void MarkWritten(SaveHandlerState& s) {
    // Read before Succeeded() ends the run of failures, since the log line and the event below
    // depend on it.
    const bool wasFailing = s.retry.Failures() > 0;
    if (wasFailing)
        engine::Log::Warning("save written after " + std::to_string(s.retry.Failures()) + " failed tries");
    s.retry.Succeeded();
    s.lastWriteError.clear();
    s.needImSave = false;
    s.slotChanged = false;
    if (s.flushAwaitsWrite) {
        s.flushAwaitsWrite = false;
        engine::Log::Warning("保存完毕");
    }
    // Comes last so that a listener asking CannotSave or LastWriteError sees the settled state.
    if (wasFailing) s.writeEvents.OnNext(SaveWriteEvent::SavedAgain);
}

// Every frame on which a write is requested. The request stays until a write has
// succeeded: a full disk loses nothing, it is only tried again later.
void ImmediateWrite(SaveHandlerState& s) {
    if (!s.needImSave || !s.store) return;
    const auto frame = engine::Time::FrameCount();
    // On frames the pacer does not allow, the request simply stays for a later one.
    if (!s.retry.Due(frame)) return;
    std::string error;
    if (!WriteTables(s, &error)) {
        s.retry.Failed(frame);
        // A lasting fault would flood the log, so it is logged on failures 1, 17, 33 and so on,
        // and whenever the error text changes.
        if (error != s.lastWriteError || s.retry.Failures() % 16 == 1)
            engine::Log::Error("save not written (" + std::to_string(s.retry.Failures()) +
                               " tries), kept in memory and retried: " + error);
        s.lastWriteError = error;
        // Sent for the first failure of a run only; MarkWritten sends the matching SavedAgain.
        if (s.retry.Failures() == 1) s.writeEvents.OnNext(SaveWriteEvent::CannotSave);
        return;
    }
    MarkWritten(s);
}

// Every frame on which a flush of the pending tables is requested.
void PendingFlush(SaveHandlerState& s) {
    if (!s.needSave) return;
    s.needSave = false;
    if (!s.changedSystemDataDic.empty()) {
        // The system table is present here, because ApplyChangesToDatabase is what sets needSave
        // and it throws without the table.
        for (auto& [id, text] : s.changedSystemDataDic) (*s.systemDataDic)[id] = text;
        s.changedSystemDataDic.clear();
        s.needImSave = true;
    }
    if (s.CurrentTempSlotId && !s.changedTempDataDic.empty()) {
        // Merged entry by entry, so values of the slot that were not changed stay.
        for (auto& [group, table] : s.changedTempDataDic)
            for (auto& [id, text] : table) s.tempDataDic[group][id] = text;
        s.changedTempDataDic.clear();
        s.slotChanged = true;
        s.needImSave = true;
    }
    // Said once the file holds it: the write follows in this same frame.
    if (s.needImSave) {
        s.flushAwaitsWrite = true;
    } else {
        engine::Log::Warning("保存完毕");
    }
}

SaveHandlerState::~SaveHandlerState() {
    // The frame callbacks hold a reference to this state, so they end before anything else
    // happens.
    flushEveryFrame.Dispose();
    writeEveryFrame.Dispose();
    // Makes one last try at a write that is still requested. Texts still waiting for a flush are
    // not part of it.
    if (!needImSave || !store || !systemDataDic) return;
    std::string error;
    if (!WriteTables(*this, &error)) engine::Log::Error("save not written at shutdown: " + error);
}

SaveOpenOutcome LogOpenReport(const engine::storage::LoadReport& report) {
    for (const auto& p : report.problems) engine::Log::Error("save file does not read: " + p);
    for (const auto& k : report.keptAside) engine::Log::Warning("damaged save file kept as " + k);
    if (report.source == engine::storage::Generation::Backup) {
        engine::Log::Warning("save restored from the backup generation");
        return SaveOpenOutcome::RestoredFromBackup;
    }
    // Both a first start and a lost save have no source; the list of problems tells them apart.
    if (report.source == engine::storage::Generation::None) {
        if (report.problems.empty()) return SaveOpenOutcome::FirstStart;
        engine::Log::Error("no save file reads; the game starts from its defaults");
        return SaveOpenOutcome::NothingReadable;
    }
    if (report.backupDamaged) {
        engine::Log::Warning("the save file's backup was damaged; it was kept aside and made again");
        return SaveOpenOutcome::BackupDamaged;
    }
    return SaveOpenOutcome::Read;
}

}  // namespace

namespace {

engine::storage::EncryptedStoreOptions StoreOptionsFor(const SaveHandlerOptions& options) {
    const auto& platform = engine::Platform::Current();
    if (platform.DataDir().empty()) throw SaveHandlerError("no data folder is set for the save file");
    engine::storage::EncryptedStoreOptions storeOptions;
    storeOptions.path = platform.DataPath(options.fileName);
    if (storeOptions.path.empty()) throw SaveHandlerError("save file name refused: " + options.fileName);
    storeOptions.password = platform.Device().productName;
    storeOptions.fs = options.fs;
    storeOptions.rounds = options.rounds;
    return storeOptions;
}

// Reads the file (deriving the key of the generation that reads) and derives the key
// its next write uses (a first start's new salt), so no frame waits for a derivation.
OpenedStore OpenStore(const engine::storage::EncryptedStoreOptions& storeOptions) {
    // May run on the worker thread, so it leaves the runtime's save state alone and returns the
    // report for Initialize to log.
    OpenedStore opened;
    opened.store = std::make_unique<engine::storage::EncryptedStore>(storeOptions);
    opened.report = opened.store->Open();
    try {
        opened.store->PrepareKey();
    } catch (const std::exception&) {
        // The write derives it again and reports a failure the way every write does.
    }
    return opened;
}

}  // namespace

void SaveHandler::BeginOpening(const SaveHandlerOptions& options) {
    auto& s = S();
    // A second call while the store is being opened, or after Initialize, does nothing.
    if (s.systemDataDic || s.opening.valid()) return;
    if (engine::Platform::Current().DataDir().empty()) return;  // Initialize says why
    // StoreOptionsFor runs on the calling thread, so the platform is read there; the worker gets
    // its own copy of the options. std::launch::async makes it start at once instead of waiting
    // until the result is asked for.
    s.opening = std::async(std::launch::async, OpenStore, StoreOptionsFor(options));
}

bool SaveHandler::IsOpening() {
    // Stays true after the worker has finished, until Initialize takes the result: valid() says
    // that a future is held, not that work is going on.
    return S().opening.valid();
}

void SaveHandler::Initialize(const SaveHandlerOptions& options) {
    auto& s = S();
    if (s.systemDataDic) {
        engine::Log::Warning("SaveHandler.Initialize called again; ignored");
        return;
    }
    const auto& platform = engine::Platform::Current();
    const auto device = platform.Device();
    // The same derivation as in EncryptString and DecryptString, which make it themselves if they
    // are called earlier.
    s.initVector = GetMd5Str(device.productName + device.model);

    // The store begun off the main thread is waited for here: nothing of the save is
    // read or written before its key is ready.
    OpenedStore opened = s.opening.valid() ? s.opening.get() : OpenStore(StoreOptionsFor(options));
    s.store = std::move(opened.store);
    // A damaged file is kept aside and the backup tried; the game goes on either way
    // and the save notice tells the player what happened.
    s.openOutcome = LogOpenReport(opened.report);

    const auto* sys = s.store->Find(SYS_DATA_FILE_NAME);
    // System lookups throw while this is empty, so it is set before the saved slot list is
    // created.
    s.systemDataDic = sys ? TableFromJson(*sys, SYS_DATA_FILE_NAME) : Table{};
    s.changedSystemDataDic.clear();
    s.existTempDataSlotSet = std::make_unique<SaveObject<std::vector<std::int32_t>>>(
        EXIST_TEMP_SLOT_TITLE, std::vector<std::int32_t>{}, true, 0);

    auto& state = s;
    // Subscribed before the write, so that a flush and the write it requests happen in the same
    // frame.
    s.flushEveryFrame = engine::rx::EveryUpdate().Subscribe([&state](std::int64_t) { PendingFlush(state); });
    s.writeEveryFrame =
        engine::rx::EveryUpdate().Subscribe([&state](std::int64_t) { ImmediateWrite(state); });
}

bool SaveHandler::IsInitialized() {
    return S().systemDataDic.has_value();
}

void SaveHandler::RequireSystem() {
    if (!S().systemDataDic) throw SaveHandlerError(kNotInitialised);
}

// Logs and returns false where RequireSystem throws, so a write without a loaded slot is dropped
// and the game goes on.
bool SaveHandler::RequireSlotForWrite() {
    if (S().CurrentTempSlotId) return true;
    engine::Log::Error(kNoSlot);
    return false;
}

// The pointer leads into one of the tables, so it is to be read at once: a flush empties the
// pending table and destroys the texts in it. Null means that nothing is stored under the ID.
const std::string* SaveHandler::FindSystemText(const std::string& ID) {
    auto& s = S();
    if (!s.systemDataDic) throw SaveHandlerError(kNotInitialised);
    if (auto it = s.changedSystemDataDic.find(ID); it != s.changedSystemDataDic.end()) return &it->second;
    if (auto it = s.systemDataDic->find(ID); it != s.systemDataDic->end()) return &it->second;
    return nullptr;
}

const std::string* SaveHandler::FindTempText(const std::string& ID, std::int32_t group) {
    auto& s = S();
    if (!s.CurrentTempSlotId) {
        engine::Log::Warning(kNoSlot);
        return nullptr;
    }
    // A group or ID missing from the pending table falls through to the live one. find() is used
    // throughout so that a lookup adds no empty group.
    for (const GroupTables* tables : {&s.changedTempDataDic, &s.tempDataDic}) {
        auto g = tables->find(group);
        if (g == tables->end()) continue;
        if (auto it = g->second.find(ID); it != g->second.end()) return &it->second;
    }
    return nullptr;
}

void SaveHandler::StoreSystemText(const std::string& ID, std::string text, bool immediately) {
    auto& s = S();
    if (!immediately) {
        s.changedSystemDataDic[ID] = std::move(text);
        return;
    }
    // An older pending text has to go, or the next flush would put it over this newer one. This
    // path needs the system table to be loaded.
    s.changedSystemDataDic.erase(ID);
    auto& slot = (*s.systemDataDic)[ID];
    if (slot == text) return;  // the same value enciphers to the same text: nothing to write
    slot = std::move(text);
    s.needImSave = true;
}

void SaveHandler::StoreTempText(const std::string& ID, std::string text, std::int32_t group,
                                bool immediately) {
    auto& s = S();
    if (!immediately) {
        s.changedTempDataDic[group][ID] = std::move(text);
        return;
    }
    // Drops an older pending text as StoreSystemText does. find() keeps it from adding an empty
    // group, which would make the next flush request a write for nothing.
    if (auto g = s.changedTempDataDic.find(group); g != s.changedTempDataDic.end()) g->second.erase(ID);
    auto& slot = s.tempDataDic[group][ID];
    if (slot == text) return;
    slot = std::move(text);
    // Marks the slot as well as the write, so that StageLoadedSlot hands it over if the slot is
    // switched before the write happens.
    s.slotChanged = true;
    s.needImSave = true;
}

std::optional<nlohmann::json> SaveHandler::DecipherEntry(const std::string& text, const std::string& ID) {
    try {
        // The ID is the pass phrase, as in CipheredTable, so a text belongs to the ID it was
        // stored under. A text that fails to decipher and one that is not JSON both come back as
        // no value.
        auto json = nlohmann::json::parse(DecryptString(text, ID));
        return json;
    } catch (const std::exception& e) {
        ReportUnreadable(ID, e.what());
        return std::nullopt;
    }
}

void SaveHandler::ReportUnreadable(const std::string& ID, const std::string& why) {
    // The stored text stays as it is: the next write of this key replaces it, nothing else does.
    engine::Log::Warning("saved entry '" + ID + "' does not read (" + why + "); its default is used");
}

void SaveHandler::LoadTempData(std::int32_t SlotId) {
    auto& s = S();
    engine::Log::Info("LoadTempData:" + std::to_string(SlotId));
    // Loading the slot that is already loaded keeps its pending changes and sends no update.
    if (s.CurrentTempSlotId == SlotId) return;
    s.changedTempDataDic.clear();  // pending writes of the previous slot are dropped unwritten
    if (s.CurrentTempSlotId) {
        // Has to come before the clear and the new id, because staging stores tempDataDic under
        // the current id.
        StageLoadedSlot(s);
        s.tempDataDic.clear();
    }
    s.CurrentTempSlotId = SlotId;
    s.slotChanged = false;
    // The store may hold a newer copy than the file if the slot was staged earlier, and that copy
    // is the one read. Without a store the slot starts empty.
    s.tempDataDic =
        s.store ? GroupsFromJson(s.store->Find(TempSlotKey(SlotId)), TempSlotKey(SlotId)) : GroupTables{};
    // Loading a slot that is not listed creates it.
    if (s.existTempDataSlotSet && !SlotExists(SlotId)) {
        auto slots = ExistingSlots();
        slots.push_back(SlotId);
        s.existTempDataSlotSet->SetValue(slots, true);
    }
    // Sent last, so that listeners read the values of the new slot.
    s.TempDataUpdate.OnNext(engine::rx::Unit{});
}

void SaveHandler::UnloadTempData() {
    auto& s = S();
    // Staged while the id and the tables are still there; pending changes are dropped as in
    // LoadTempData.
    StageLoadedSlot(s);
    s.CurrentTempSlotId.reset();
    s.tempDataDic.clear();
    s.changedTempDataDic.clear();
    s.slotChanged = false;
}

void SaveHandler::DeleteTempDataTable(std::int32_t slotID) {
    auto& s = S();
    engine::Log::Info("DeleteTempDataTable:" + std::to_string(slotID));
    // Unloaded first, since WriteTables would otherwise put the loaded tables back under the
    // removed key.
    if (s.CurrentTempSlotId == slotID) UnloadTempData();
    if (!s.existTempDataSlotSet || !SlotExists(slotID)) return;
    auto slots = ExistingSlots();
    slots.erase(std::remove(slots.begin(), slots.end(), slotID), slots.end());
    s.existTempDataSlotSet->SetValue(slots, true);
    // The store is present here, because the slot list tested above exists only once Initialize
    // has set both.
    if (s.store->Remove(TempSlotKey(slotID))) s.needImSave = true;
}

void SaveHandler::CopyTempDataTable(std::int32_t from, std::int32_t to) {
    auto& s = S();
    if (!s.existTempDataSlotSet || !SlotExists(from)) {
        engine::Log::Error("目标临时数据不存在");
        return;
    }
    // Copying a slot onto itself would delete it first and copy nothing.
    if (from == to) return;
    // Brings the live tables into the store, which is what gets copied. Changes still pending for
    // the source are not in the copy.
    if (s.CurrentTempSlotId == from) StageLoadedSlot(s);
    // Unloads the target if it is the loaded slot, and takes it off the list so that the push_back
    // below does not list it twice.
    DeleteTempDataTable(to);
    const auto* source = s.store->Find(TempSlotKey(from));
    // A listed slot with no entry in the store is copied as an empty one. The conditional yields a
    // copy, so Set is not handed a reference into the store it is changing.
    s.store->Set(TempSlotKey(to), source ? *source : nlohmann::json::object());
    auto slots = ExistingSlots();
    slots.push_back(to);
    s.existTempDataSlotSet->SetValue(slots, true);
    s.needImSave = true;
}

void SaveHandler::DeleteAllTempDataTable() {
    // The loop runs over a copy of the list, as each deletion shortens the saved one.
    for (std::int32_t slot : ExistingSlots()) DeleteTempDataTable(slot);
}

void SaveHandler::DeleteTempDataGroup(std::int32_t GroupId) {
    auto& s = S();
    if (!s.CurrentTempSlotId) throw SaveHandlerError("并未加载临时数据的SQL");
    s.changedTempDataDic.erase(GroupId);
    // Requests no write itself: the removal goes out with the next write of the tables, or when
    // the slot is staged.
    if (s.tempDataDic.erase(GroupId) > 0) s.slotChanged = true;
}

void SaveHandler::ApplyChangesToDatabase() {
    auto& s = S();
    if (!s.systemDataDic) throw SaveHandlerError(kNotInitialised);
    // Only leaves a request, so several calls within a frame cost one flush.
    s.needSave = true;
}

std::string SaveHandler::GetMd5Str(std::string_view ConvertString) {
    return ValueCipher::Md5Middle(ConvertString);
}

std::string SaveHandler::EncryptString(std::string_view plainText, std::string_view passPhrase) {
    auto& s = S();
    // Allows enciphering before Initialize has run; the vector is kept after the first call.
    if (s.initVector.empty()) {
        const auto device = engine::Platform::Current().Device();
        s.initVector = GetMd5Str(device.productName + device.model);
    }
    return ValueCipher::Encrypt(plainText, passPhrase, s.initVector);
}

std::string SaveHandler::DecryptString(std::string_view cipherText, std::string_view passPhrase) {
    auto& s = S();
    if (s.initVector.empty()) {
        const auto device = engine::Platform::Current().Device();
        s.initVector = GetMd5Str(device.productName + device.model);
    }
    return ValueCipher::Decrypt(cipherText, passPhrase, s.initVector);
}

std::optional<std::int32_t> SaveHandler::CurrentTempSlotId() {
    return S().CurrentTempSlotId;
}

void SaveHandler::SetCurrentTempSlotId(std::optional<std::int32_t> slot) {
    // Moves the id alone. Nothing is loaded, staged or cleared, so the tables in memory count as
    // the new slot's from here on; LoadTempData is what switches a slot together with its data.
    S().CurrentTempSlotId = slot;
}

engine::rx::Observable<engine::rx::Unit> SaveHandler::TempDataUpdate() {
    return S().TempDataUpdate.AsObservable();
}

size_t SaveHandler::TempDataUpdateHandlerCount() {
    return S().TempDataUpdate.ObserverCount();
}

// SlotOfKey takes this form apart again, so the two have to change together.
std::string SaveHandler::TempSlotKey(std::int32_t slot) {
    return std::string(TEMP_DATA_FILE_NAME) + "_" + std::to_string(slot);
}

std::string SaveHandler::SaveFilePath() {
    auto& s = S();
    return s.store ? s.store->Path() : std::string();
}

bool SaveHandler::WritePending() {
    return S().needImSave;
}

bool SaveHandler::WriteNow() {
    auto& s = S();
    // Before Initialize there is nothing to write, which counts as success.
    if (!s.systemDataDic || !s.store) return true;
    // A flush asked for this frame is made first; changes nobody asked to save yet stay
    // where they are, as on any other frame.
    PendingFlush(s);
    // Also picks up a slot that changed without a write being requested, such as after
    // DeleteTempDataGroup.
    StageLoadedSlot(s);
    if (!s.needImSave) return true;
    std::string error;
    // Tried at once, whatever the pacer says, and a failure is not counted there. The request
    // stays set, so the frame's write tries again.
    if (!WriteTables(s, &error)) {
        engine::Log::Error("save not written before the background: " + error + "; retried on return");
        return false;
    }
    MarkWritten(s);
    return true;
}

SaveOpenOutcome SaveHandler::OpenOutcome() {
    return S().openOutcome;
}

engine::rx::Observable<SaveWriteEvent> SaveHandler::WriteEvents() {
    return S().writeEvents.AsObservable();
}

bool SaveHandler::CannotSave() {
    auto& s = S();
    // Counts only failures of the frame's write, as WriteNow and FlushNow do not report theirs to
    // the pacer.
    return s.needImSave && s.retry.Failures() > 0;
}

std::string SaveHandler::LastWriteError() {
    return S().lastWriteError;
}

bool SaveHandler::FlushNow(std::string* error) {
    auto& s = S();
    std::string why;
    bool ok = true;
    // Unlike WriteNow this makes no flush first, so only writes already requested are made.
    if (s.needImSave && s.store && s.systemDataDic) {
        if (WriteTables(s, &why)) {
            MarkWritten(s);
        } else {
            s.lastWriteError = why;
            if (error) *error = "the save file cannot be written: " + why;
            ok = false;
        }
    }
    // The preferences are tried even if the save failed, so that one file does not hold back the
    // other.
    auto& prefs = engine::Preferences::Current();
    if (prefs.Dirty() && !prefs.Save()) {
        // Appends to the text, after a separator if the save failed too, so the caller should pass
        // an empty string.
        if (error) *error += std::string(ok ? "" : "; ") + "the preference file cannot be written";
        ok = false;
    }
    return ok;
}

namespace {

std::string PlainText(const nlohmann::json& value) {
    // With the replace handler, bytes that are not valid UTF-8 become replacement characters; the
    // default handler would throw.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json PlainTable(const Table& table, const Table* overlay) {
    Table merged = table;
    // Pending texts win over live ones, so the result shows what a lookup would find.
    if (overlay)
        for (const auto& [id, text] : *overlay) merged[id] = text;
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [id, text] : merged) {
        try {
            // An entry that does not read is left out alone, and the rest of the table still comes
            // through.
            out[id] = nlohmann::json::parse(SaveHandler::DecryptString(text, id));
        } catch (const std::exception& e) {
            engine::Log::Warning("saved entry '" + id + "' does not read (" + e.what() + "); left out");
        }
    }
    return out;
}

nlohmann::json PlainGroups(const GroupTables& groups, const GroupTables* overlay) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [group, table] : groups) {
        const Table* extra = nullptr;
        if (overlay)
            if (auto it = overlay->find(group); it != overlay->end()) extra = &it->second;
        out[std::to_string(group)] = PlainTable(table, extra);
    }
    // Groups that exist only among the pending changes were not reached by the loop above.
    if (overlay)
        for (const auto& [group, table] : *overlay)
            if (!groups.count(group)) out[std::to_string(group)] = PlainTable({}, &table);
    return out;
}

// Gives the slot number of a key made by TempSlotKey, and nothing for any other key of the store.
std::optional<std::int32_t> SlotOfKey(const std::string& key) {
    const std::string prefix = std::string(SaveHandler::TEMP_DATA_FILE_NAME) + "_";
    if (key.rfind(prefix, 0) != 0) return std::nullopt;
    return ParseGroupId(key.substr(prefix.size()));
}

Table CipheredTable(const nlohmann::json& plain) {
    Table out;
    for (auto it = plain.begin(); it != plain.end(); ++it)
        out[it.key()] = SaveHandler::EncryptString(PlainText(*it), it.key());
    return out;
}

GroupTables CipheredGroups(const nlohmann::json& plain) {
    GroupTables out;
    // The group name is taken as valid without a test, so the tables must have passed
    // IsPlainTables.
    for (auto it = plain.begin(); it != plain.end(); ++it) out[*ParseGroupId(it.key())] = CipheredTable(*it);
    return out;
}

}  // namespace

nlohmann::json SaveHandler::PlainTables() {
    RequireSystem();
    auto& s = S();
    nlohmann::json out = {{"sys", PlainTable(*s.systemDataDic, &s.changedSystemDataDic)},
                          {"slots", nlohmann::json::object()}};
    for (const auto& key : s.store->Keys()) {
        const auto slot = SlotOfKey(key);
        // The loaded slot is skipped because its copy in the store may be older than memory; it is
        // added below from the live and pending tables.
        if (!slot || slot == s.CurrentTempSlotId) continue;
        out["slots"][std::to_string(*slot)] = PlainGroups(GroupsFromJson(s.store->Find(key), key), nullptr);
    }
    if (s.CurrentTempSlotId)
        out["slots"][std::to_string(*s.CurrentTempSlotId)] =
            PlainGroups(s.tempDataDic, &s.changedTempDataDic);
    return out;
}

bool SaveHandler::IsPlainTables(const nlohmann::json& plain, std::string* why) {
    auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (!plain.is_object() || !plain.contains("sys") || !plain.contains("slots"))
        return fail("not a table of saved values");
    if (!plain["sys"].is_object()) return fail("the system values are not a table");
    if (!plain["slots"].is_object()) return fail("the slots are not a table");
    for (auto slot = plain["slots"].begin(); slot != plain["slots"].end(); ++slot) {
        // ReplaceTables and CipheredGroups use the parsed numbers without testing them, so a bad
        // name has to be refused here.
        if (!ParseGroupId(slot.key())) return fail("a slot is named '" + slot.key() + "'");
        if (!slot->is_object()) return fail("slot " + slot.key() + " is not a table of groups");
        for (auto group = slot->begin(); group != slot->end(); ++group) {
            if (!ParseGroupId(group.key()))
                return fail("slot " + slot.key() + " has a group named '" + group.key() + "'");
            if (!group->is_object())
                return fail("slot " + slot.key() + "/" + group.key() + " is not a table");
        }
    }
    // A missing list passes, since value() then gives an empty array.
    if (const auto& es = plain["sys"].value(EXIST_TEMP_SLOT_TITLE, nlohmann::json::array()); !es.is_array())
        return fail("the list of slots is not a list");
    return true;
}

bool SaveHandler::ReplaceTables(const nlohmann::json& plain, std::string* error) {
    auto& s = S();
    auto fail = [error](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    if (!s.systemDataDic || !s.store) return fail(kNotInitialised);
    std::string why;
    // Checked before anything is enciphered or changed, so refused tables leave the state as it
    // was.
    if (!IsPlainTables(plain, &why)) return fail(why);

    Table sys = CipheredTable(plain["sys"]);
    std::map<std::int32_t, GroupTables> slots;
    for (auto it = plain["slots"].begin(); it != plain["slots"].end(); ++it)
        slots[*ParseGroupId(it.key())] = CipheredGroups(*it);

    // The file store takes the new tables whole; if the file cannot be written it is
    // given its old entries back, so memory and disk stay as they were.
    const nlohmann::json before = s.store->Entries();
    auto setEntries = [&s](const nlohmann::json& entries) {
        // Old keys are removed first, or a slot missing from the new entries would stay in the
        // store.
        for (const auto& key : s.store->Keys()) s.store->Remove(key);
        for (auto it = entries.begin(); it != entries.end(); ++it) s.store->Set(it.key(), *it);
    };
    nlohmann::json after = nlohmann::json::object();
    after[SYS_DATA_FILE_NAME] = TableJson(sys);
    for (const auto& [slot, groups] : slots) after[TempSlotKey(slot)] = GroupsJson(groups);
    setEntries(after);
    // The memory tables are touched only after this commit has succeeded.
    if (!s.store->Commit(&why)) {
        setEntries(before);
        return fail("the save file cannot be written: " + why);
    }

    const auto loaded = s.CurrentTempSlotId;
    s.systemDataDic = std::move(sys);
    s.changedSystemDataDic.clear();
    // The id is cleared so that LoadTempData below neither returns early for the same slot nor
    // stages old tables over the new ones.
    s.CurrentTempSlotId.reset();
    s.tempDataDic.clear();
    s.changedTempDataDic.clear();
    s.slotChanged = false;
    s.needSave = false;
    // The commit covers any write requested earlier, so the request and a run of failures end here
    // too.
    MarkWritten(s);
    // Sent before the slot is loaded again, because LoadTempData consults the slot list, which is
    // a saved value as well.
    s.tablesReplaced.OnNext(engine::rx::Unit{});
    // Reads the same slot number from the new tables. If they have no such slot, it starts empty
    // and is listed.
    if (loaded) LoadTempData(*loaded);
    return true;
}

engine::rx::Observable<engine::rx::Unit> SaveHandler::TablesReplaced() {
    return S().tablesReplaced.AsObservable();
}

}  // namespace game
