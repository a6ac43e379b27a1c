/*
 * Turns the save tables and a fixed list of preferences into one enciphered file, and puts such a
 * file back in place of the current progress. Exporting collects the values, seals them under a
 * fresh code and writes the file; importing checks the header, then the typed code, then the
 * contents, and only then touches the stored progress. Import and restore share one replacing
 * step, which writes the current progress to a pending file, applies the new one, and renames or
 * removes the pending file by the outcome. Expected failures come back as a refusal with a logged
 * detail, while failures of key derivation or random bytes are thrown as std::runtime_error.
 */
#include "game/persistence/save_transfer.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/file_layer.h"
#include "engine/platform/platform.h"
#include "engine/storage/gcm_envelope.h"
#include "engine/storage/preferences.h"
#include "engine/storage/sealed_box.h"
#include "game/persistence/player_data_mgr.h"
#include "game/persistence/save_handler.h"

namespace game {
namespace {

constexpr char kMagic[8] = {'S', 'L', 'T', 'H', 'M', 'O', 'V', 'E'};
constexpr std::uint8_t kKdfPbkdf2Sha256 = 1;
constexpr std::uint8_t kCipherAes256Gcm = 1;
constexpr size_t kSaltSize = 16;
constexpr size_t kNonceSize = 12;
constexpr size_t kCheckSize = 16;
// Each offset is the end of the field before it: the salt at 16 takes 16 bytes, so the nonce is at
// 32, its 12 bytes put the check at 44, and the 8-byte length at 60 ends at kHeaderSize, 68.
// Changing one size moves all that follow, and Seal must append in the same order.
constexpr size_t kRoundsAt = 12, kSaltAt = 16, kNonceAt = 32, kCheckAt = 44, kLengthAt = 60;
// The backup beside the save file is sealed as the save file is (its password, its rounds).
constexpr std::uint32_t kBackupRounds = engine::storage::SealedBox::kDefaultRounds;

constexpr auto PutLe = engine::storage::PutLittleEndian;
constexpr auto GetLe = engine::storage::GetLittleEndian;

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

[[noreturn]] void CryptoFailure(const char* what) {
    throw std::runtime_error(std::string("crypto failure: ") + what);
}

// The cipher key and the code check from one derivation; the key material is wiped.
struct DerivedKeys {
    std::array<std::uint8_t, 32> cipher{};
    // Stored openly in the file header, so it is made from the half of the derived bytes that the
    // cipher key does not use.
    std::array<std::uint8_t, kCheckSize> check{};
};

// Bytes 0 to 31 of the derived material become the cipher key; bytes 32 to 63 are hashed and the
// first 16 bytes of that hash become the check. The rounds are cast to int, which holds the
// largest count CheckHeader lets through, 5000000.
DerivedKeys Derive(std::string_view secret, std::string_view salt, std::uint32_t rounds) {
    std::array<std::uint8_t, 64> material{};
    if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()), Bytes(salt),
                          static_cast<int>(salt.size()), static_cast<int>(rounds), EVP_sha256(),
                          static_cast<int>(material.size()), material.data()) != 1)
        CryptoFailure("key derivation");
    DerivedKeys keys;
    std::memcpy(keys.cipher.data(), material.data(), keys.cipher.size());
    std::array<std::uint8_t, 32> digest{};
    SHA256(material.data() + 32, 32, digest.data());
    std::memcpy(keys.check.data(), digest.data(), keys.check.size());
    // OPENSSL_cleanse is used because a plain memset on an array about to go out of use may be
    // optimised away.
    OPENSSL_cleanse(material.data(), material.size());
    return keys;
}

// The plain digest that ends the file: it tells a damaged file from a wrong code.
std::array<std::uint8_t, TransferFile::kDigestSize> Digest(std::string_view bytes) {
    std::array<std::uint8_t, 32> full{};
    SHA256(Bytes(bytes), bytes.size(), full.data());
    std::array<std::uint8_t, TransferFile::kDigestSize> out{};
    // Keeps the first 16 of the 32 hash bytes; CheckHeader compares exactly that many.
    std::memcpy(out.data(), full.data(), out.size());
    return out;
}

// Throws when the generator fails, so no salt, nonce or code is ever built from the zero bytes the
// string starts with.
std::string Random(size_t n) {
    std::string out(n, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(n)) != 1)
        CryptoFailure("no random bytes");
    return out;
}

// Lets a caller report and return nothing in one statement; either pointer may be null. The reason
// is taken by value, so ReadBackup can pass *why as the reason and why as its destination.
std::optional<nlohmann::json> Refuse(TransferRefusal kind, std::string reason, TransferRefusal* refusal,
                                     std::string* why) {
    if (refusal) *refusal = kind;
    if (why) *why = std::move(reason);
    return std::nullopt;
}

// The detail goes to the log as well as into the result, so callers must keep the transfer code
// out of it.
TransferResult Refused(TransferRefusal kind, std::string detail) {
    engine::Log::Warning("progress transfer refused: " + detail);
    TransferResult r;
    r.refusal = kind;
    r.detail = std::move(detail);
    return r;
}

std::string BackupPath() {
    return engine::Platform::Current().DataPath(SaveTransfer::kBackupFileName);
}

// Used both to seal and to open the backup, so a backup opens only while the device reports the
// same productName; under a different one the check bytes differ and Open answers WrongCode.
std::string StorePassword() {
    return engine::Platform::Current().Device().productName;
}

// The progress being replaced is written beside the backup first and takes its name only
// once the new progress is in place, so a refused or failed change leaves no trace.
std::string PendingBackupPath() {
    const std::string path = BackupPath();
    // An empty path stays empty; with the suffix added it would become a file named ".new" in the
    // working directory, and WritePendingBackup would not notice the absent data folder.
    return path.empty() ? path : path + ".new";
}

// Here why must not be null. On false the caller has to stop before changing any progress, since
// nothing has been kept aside.
bool WritePendingBackup(const nlohmann::json& progress, std::string* why) {
    const std::string path = PendingBackupPath();
    if (path.empty()) {
        *why = "no data folder";
        return false;
    }
    return engine::files::WriteWholeAtomically(
        path, TransferFile::Seal(progress, StorePassword(), kBackupRounds), why);
}

// A failure is only logged: HasBackup and ReadBackup look at the final name alone, so a leftover
// pending file is not taken for a backup.
void DropPendingBackup() {
    std::string why;
    if (!engine::files::Remove(PendingBackupPath(), &why))
        engine::Log::Error("the unused backup could not be removed: " + why);
}

// Runs when the new progress is already in place, so a failed rename is logged with the pending
// file's path and does not turn the import into a refusal.
void KeepPendingBackup() {
    std::string why;
    if (!engine::files::Rename(PendingBackupPath(), BackupPath(), &why))
        engine::Log::Error("the earlier progress stays in " + PendingBackupPath() + ": " + why);
}

// Puts `progress` in place with the current progress as the backup; nothing changes on failure.
TransferResult ReplaceKeepingBackup(const nlohmann::json& progress) {
    std::string why;
    // CollectProgress has to run before Apply, because afterwards the store holds the new tables
    // and the old ones could no longer be kept.
    if (!WritePendingBackup(SaveTransfer::CollectProgress(), &why))
        return Refused(TransferRefusal::CannotWrite, "the current progress cannot be kept aside: " + why);
    auto r = SaveTransfer::Apply(progress);
    if (r.ok()) {
        KeepPendingBackup();
    } else {
        DropPendingBackup();
    }
    return r;
}

std::optional<nlohmann::json> ReadBackup(TransferRefusal* refusal, std::string* why) {
    std::string bytes;
    const auto status = engine::files::ReadWhole(BackupPath(), TransferFile::kMaxBytes, bytes, why);
    // An absent file gets its own refusal because it is the ordinary state before a first import;
    // other read failures pass on the file layer's reason.
    if (status == engine::files::ReadStatus::Missing)
        return Refuse(TransferRefusal::NoBackup, "no backup of an earlier import", refusal, why);
    if (status != engine::files::ReadStatus::Ok)
        return Refuse(TransferRefusal::Unreadable, *why, refusal, why);
    return TransferFile::Open(bytes, StorePassword(), refusal, why);
}

// With HOME set to /home/p, "~/saves" becomes "/home/p/saves" and "~" becomes "/home/p". A form
// such as "~other/saves" is left as typed, and so is everything when HOME is unset or empty.
std::string ExpandHome(const std::string& folder) {
    if (folder == "~" || folder.rfind("~/", 0) == 0)
        if (const char* home = std::getenv("HOME"); home && *home)
            return std::string(home) + folder.substr(1);
    return folder;
}

}  // namespace

std::string RefusalMessage(TransferRefusal refusal) {
    // There is no default case, so a compiler that warns about incomplete switches points out a
    // new refusal without a text; the return after the switch covers values outside the enum.
    switch (refusal) {
        case TransferRefusal::None:
            return "";
        case TransferRefusal::NoFile:
            return "找不到進度檔，請確認檔案的位置。";
        case TransferRefusal::Unreadable:
            return "無法讀取這個檔案，請確認它是匯出的進度檔。";
        case TransferRefusal::EmptyFile:
            return "這個檔案是空的，不是匯出的進度檔。";
        case TransferRefusal::NotOurs:
            return "這個檔案不是本遊戲的進度檔。";
        case TransferRefusal::NewerVersion:
            return "這個進度檔來自較新版本的遊戲，請先更新遊戲再匯入。";
        case TransferRefusal::Damaged:
            return "進度檔已損壞或不完整，請在原本的手機重新匯出。";
        case TransferRefusal::BadCode:
            return "轉移碼是 8 個英文字母或數字，例如 K7QM-3XPA。";
        case TransferRefusal::WrongCode:
            return "轉移碼不正確，請再確認一次。";
        case TransferRefusal::NoBackup:
            return "目前沒有可以還原的進度。";
        case TransferRefusal::CannotWrite:
            return "現在無法儲存，進度沒有任何變動，請稍後再試。";
        case TransferRefusal::BadFolder:
            return "找不到這個資料夾，請確認路徑。";
        case TransferRefusal::NotOurFile:
            return "這個位置已經有別的檔案，為了安全不會覆寫。";
    }
    return "";
}

std::string TransferCode::New() {
    // Rejection sampling keeps every character equally likely.
    std::string code;
    // With 31 characters, 256 % 31 is 8, so the limit is 248 and bytes 248 to 255 are dropped.
    // Without that, the first 8 characters would each come from 9 byte values and the others from
    // 8.
    const auto limit = static_cast<unsigned char>(256 - 256 % kAlphabet.size());
    // Sixteen bytes usually yield the eight characters, but rejected ones can leave the code
    // short, so another batch is drawn until it is full. Once it is full, the rest of the batch is
    // skipped.
    while (code.size() < kLength) {
        for (char c : Random(16)) {
            const auto b = static_cast<unsigned char>(c);
            if (b >= limit || code.size() == kLength) continue;
            code.push_back(kAlphabet[b % kAlphabet.size()]);
        }
    }
    return Grouped(code);
}

// Dashes and spaces are ignored wherever they stand, so "k7qm 3xpa" and "K7QM-3XPA" both give
// "K7QM3XPA". Letters are raised by ASCII arithmetic, independent of the locale. A character
// outside the alphabet, such as 0, refuses the whole text instead of being skipped.
std::optional<std::string> TransferCode::Normalize(std::string_view typed) {
    std::string code;
    for (char c : typed) {
        if (c == '-' || c == ' ') continue;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // The length is tested before appending, so a ninth character is refused and not silently
        // cut off.
        if (kAlphabet.find(c) == std::string_view::npos || code.size() == kLength) return std::nullopt;
        code.push_back(c);
    }
    if (code.size() != kLength) return std::nullopt;
    return code;
}

// Splits at half the length, so "K7QM3XPA" becomes "K7QM-3XPA". The dash is for display only and
// never enters the key derivation.
std::string TransferCode::Grouped(std::string_view normalized) {
    const size_t half = normalized.size() / 2;
    return std::string(normalized.substr(0, half)) + "-" + std::string(normalized.substr(half));
}

std::string TransferFile::Seal(const nlohmann::json& progress, std::string_view secret,
                               std::uint32_t rounds) {
    // The replace handler substitutes invalid UTF-8 in a saved string; the default handler would
    // throw, and one bad string would then block every export and backup.
    const std::string plain = progress.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Both are drawn anew for each file. The backup password stays the same between backups, so
    // the salt is what gives each its own key, and GCM must not use a nonce twice under one key.
    const std::string salt = Random(kSaltSize), nonce = Random(kNonceSize);
    const DerivedKeys keys = Derive(secret, salt, rounds);

    std::string out(kMagic, sizeof kMagic);
    PutLe(out, kVersion, 2);
    out.push_back(static_cast<char>(kKdfPbkdf2Sha256));
    out.push_back(static_cast<char>(kCipherAes256Gcm));
    PutLe(out, rounds, 4);
    out += salt;
    out += nonce;
    out.append(reinterpret_cast<const char*>(keys.check.data()), keys.check.size());
    // The header must be complete before sealing because it is authenticated with the body. The
    // plain size can be written in advance since GCM ciphertext is as long as its plaintext.
    PutLe(out, plain.size(), 8);

    out = engine::storage::GcmSeal(std::move(out), plain, keys.cipher,
                                   reinterpret_cast<const std::uint8_t*>(nonce.data()));
    // Taken last, over header, body and tag, because CheckHeader hashes everything except the
    // final 16 bytes.
    const auto digest = Digest(out);
    out.append(reinterpret_cast<const char*>(digest.data()), digest.size());
    return out;
}

bool TransferFile::HasOurMagic(std::string_view bytes) {
    // The size test comes first so that memcmp never reads past the end of a short file.
    return bytes.size() >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
}

// The order of the tests matters: each one ensures the bytes that the next one reads are there,
// and the first that fails decides the refusal. On success neither refusal nor why is written, so
// callers set their own starting value.
bool TransferFile::CheckHeader(std::string_view file, TransferRefusal* refusal, std::string* why) {
    auto Fail = [refusal, why](TransferRefusal kind, std::string reason) {
        Refuse(kind, std::move(reason), refusal, why);
        return false;
    };
    using R = TransferRefusal;
    if (file.empty()) return Fail(R::EmptyFile, "the file is empty");
    if (!HasOurMagic(file)) return Fail(R::NotOurs, "not a progress file (unknown header)");
    // Ten bytes cover the magic and the two version bytes at offset 8, which are read next.
    if (file.size() < 10) return Fail(R::Damaged, "cut off inside the header");
    // The version is read before the rest: a newer game may lay out the rest otherwise.
    const auto version = GetLe(file, 8, 2);
    if (version > kVersion)
        return Fail(R::NewerVersion,
                    "format version " + std::to_string(version) + " is newer than this game's");
    if (version != kVersion) return Fail(R::Damaged, "format version 0");
    // The smallest possible file is 68 + 16 + 16 = 100 bytes. This test also keeps the unsigned
    // subtraction for the body length below from wrapping around.
    if (file.size() < kHeaderSize + kTagSize + kDigestSize)
        return Fail(R::Damaged, "cut off (" + std::to_string(file.size()) + " bytes)");
    if (static_cast<std::uint8_t>(file[10]) != kKdfPbkdf2Sha256 ||
        static_cast<std::uint8_t>(file[11]) != kCipherAes256Gcm)
        return Fail(R::Damaged, "unknown key derivation or cipher");
    const auto rounds = static_cast<std::uint32_t>(GetLe(file, kRoundsAt, 4));
    // This runs before any derivation, so the count in the file cannot demand more than kMaxRounds
    // of work, and Derive never receives zero.
    if (rounds == 0 || rounds > kMaxRounds) return Fail(R::Damaged, "derivation rounds out of range");
    const std::uint64_t length = GetLe(file, kLengthAt, 8);
    const size_t actual = file.size() - kHeaderSize - kTagSize - kDigestSize;
    // The stored length is compared as it stands, not added to an offset, so a huge value cannot
    // overflow. A file of 1100 bytes, for example, must state 1000.
    if (length != actual)
        return Fail(R::Damaged, "body length " + std::to_string(length) + " does not match the file's " +
                                    std::to_string(actual));
    const size_t digestAt = file.size() - kDigestSize;
    if (CRYPTO_memcmp(Digest(file.substr(0, digestAt)).data(), file.data() + digestAt, kDigestSize) != 0)
        return Fail(R::Damaged, "the file's digest does not match (changed or cut off)");
    return true;
}

std::optional<nlohmann::json> TransferFile::Open(std::string_view file, std::string_view secret,
                                                 TransferRefusal* refusal, std::string* why) {
    using R = TransferRefusal;
    // Everything below reads at fixed offsets and relies on the sizes, rounds and body length
    // checked here.
    if (!CheckHeader(file, refusal, why)) return std::nullopt;
    const auto rounds = static_cast<std::uint32_t>(GetLe(file, kRoundsAt, 4));
    const std::uint64_t length = GetLe(file, kLengthAt, 8);
    const DerivedKeys keys = Derive(secret, file.substr(kSaltAt, kSaltSize), rounds);
    // Compared before deciphering, so a mistyped code is reported as WrongCode; once the check
    // matches, a failing tag below means changed content and is reported as Damaged.
    if (CRYPTO_memcmp(keys.check.data(), file.data() + kCheckAt, kCheckSize) != 0)
        return Refuse(R::WrongCode, "the code does not open this file", refusal, why);

    const auto plain =
        engine::storage::GcmOpen(file, kHeaderSize, length, keys.cipher,
                                 reinterpret_cast<const std::uint8_t*>(file.data() + kNonceAt));
    if (!plain) return Refuse(R::Damaged, "the file was changed (authentication failed)", refusal, why);
    // Parsing with exceptions off gives a discarded value for bad JSON. IsProgress is then not
    // called, shape stays empty, and the reason reads "not JSON".
    auto progress = nlohmann::json::parse(*plain, nullptr, false);
    std::string shape;
    if (progress.is_discarded() || !SaveTransfer::IsProgress(progress, &shape))
        return Refuse(R::Damaged, "the content is not progress: " + (shape.empty() ? "not JSON" : shape),
                      refusal, why);
    if (refusal) *refusal = R::None;
    return progress;
}

// CollectProgress and Apply both walk this list. Apply deletes a listed key that the file lacks,
// so adding a key here means that importing a file written before the addition clears that
// preference.
const std::vector<std::string>& SaveTransfer::ProgressPreferenceKeys() {
    static const std::vector<std::string> keys = {
        "qiandao_times_key",           "qiandao_sec_key",
        "qiandao_sec_key_High",        "qiandao_day_key",
        "textChargeCount1Key",         "textChargeCount2Key",
        "textChargeCountDayKey",       "ResumeEnergeSecTimeKey",
        "ResumeEnergeSecTimeKey_High", "EnergeClockSeenSecKey",
        "EnergeClockSeenSecKey_High",
    };
    return keys;
}

nlohmann::json SaveTransfer::CollectProgress() {
    nlohmann::json prefs = nlohmann::json::object();
    auto& store = engine::Preferences::Current();
    // Keys that are not set are left out instead of being stored as 0, so the receiving side can
    // delete them and end in the same state.
    for (const auto& key : ProgressPreferenceKeys())
        if (store.HasKey(key)) prefs[key] = store.GetInt(key, 0);
    return {{"format", kFormat}, {"tables", SaveHandler::PlainTables()}, {"prefs", prefs}};
}

// Apply relies on these checks for its conversions. Tables are required, while absent preferences
// count as an empty table. Here why may be null.
bool SaveTransfer::IsProgress(const nlohmann::json& progress, std::string* why) {
    if (!progress.is_object() || progress.value("format", "") != kFormat) {
        if (why) *why = "not marked as progress";
        return false;
    }
    if (!progress.contains("tables") || !SaveHandler::IsPlainTables(progress["tables"], why)) return false;
    const auto& prefs = progress.value("prefs", nlohmann::json::object());
    if (!prefs.is_object()) {
        if (why) *why = "the preferences are not a table";
        return false;
    }
    // The value is read as 64 bits for the range test because a direct read as 32 bits narrows
    // silently: 3000000000 would turn into -1294967296.
    for (auto it = prefs.begin(); it != prefs.end(); ++it)
        if (!it->is_number_integer() || it->get<std::int64_t>() < INT32_MIN ||
            it->get<std::int64_t>() > INT32_MAX) {
            if (why) *why = "preference " + it.key() + " is not a 32-bit number";
            return false;
        }
    return true;
}

std::string SaveTransfer::DefaultExportFolder() {
    std::string documents = engine::Platform::DocumentsDir();
    return documents.empty() ? engine::Platform::Current().DataDir() : documents;
}

// Only checks and builds the path; nothing is written. The refusal pointer must not be null and is
// set on each way out, to None on success.
std::optional<std::string> SaveTransfer::ExportPathIn(const std::string& typedFolder,
                                                      TransferRefusal* refusal) {
    // The home folder is expanded before trailing slashes are trimmed, so "~/" works too. Trimming
    // stops at one character, which keeps "/" as the root folder.
    std::string folder = ExpandHome(typedFolder);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.empty() || !engine::files::IsFolder(folder)) {
        *refusal = TransferRefusal::BadFolder;
        return std::nullopt;
    }
    const std::string path = folder + "/" + kExportFileName;
    if (engine::files::Exists(path)) {
        // Only an earlier export may be replaced: anything else of that name is the player's.
        std::string head, why;
        // The file type is tested before reading, so a folder or other special entry of that name
        // is not opened. A file that cannot be read, or is over kMaxBytes, counts as not ours and
        // is left alone.
        const bool ours = engine::files::IsRegularFile(path) &&
                          engine::files::ReadWhole(path, TransferFile::kMaxBytes, head, &why) ==
                              engine::files::ReadStatus::Ok &&
                          TransferFile::HasOurMagic(head);
        if (!ours) {
            *refusal = TransferRefusal::NotOurFile;
            return std::nullopt;
        }
    }
    *refusal = TransferRefusal::None;
    return path;
}

TransferResult SaveTransfer::Export(const std::string& folder) {
    TransferRefusal refusal = TransferRefusal::None;
    const auto path = ExportPathIn(folder, &refusal);
    if (!path) return Refused(refusal, "export folder '" + folder + "' refused");
    std::string why;
    // Without a loaded store there is no progress to collect, so the export stops before a code is
    // made.
    if (!SaveHandler::IsInitialized())
        return Refused(TransferRefusal::CannotWrite, "the save store is not loaded");
    const std::string code = TransferCode::New();
    // The key comes from the eight characters without the dash, the form Import also passes to
    // Open. Dereferencing is valid because New yields exactly eight characters of the alphabet.
    const std::string bytes = TransferFile::Seal(CollectProgress(), *TransferCode::Normalize(code));
    // Not private: the player moves this file on with other programs.
    if (!engine::files::WriteWholeAtomically(*path, bytes, &why, false))
        return Refused(TransferRefusal::CannotWrite, "export not written: " + why);
    engine::Log::Info("progress exported to " + *path);
    TransferResult r;
    r.path = *path;
    r.code = code;
    return r;
}

TransferResult SaveTransfer::Import(const std::string& path, std::string_view typedCode) {
    std::string bytes, why;
    switch (engine::files::ReadWhole(ExpandHome(path), TransferFile::kMaxBytes, bytes, &why)) {
        case engine::files::ReadStatus::Missing:
            return Refused(TransferRefusal::NoFile, "no file at '" + path + "'");
        case engine::files::ReadStatus::Failed:
            return Refused(TransferRefusal::Unreadable, why);
        case engine::files::ReadStatus::Ok:
            break;
    }
    // What the file is comes first: an empty or foreign file is said so whatever was typed.
    TransferRefusal refusal = TransferRefusal::None;
    if (!TransferFile::CheckHeader(bytes, &refusal, &why)) return Refused(refusal, why);
    const auto code = TransferCode::Normalize(typedCode);
    if (!code) return Refused(TransferRefusal::BadCode, "the typed text is not a transfer code");
    // The slow key derivation happens only here, after the header and the form of the typed code
    // have passed. Up to this point the current progress has not been touched.
    auto progress = TransferFile::Open(bytes, *code, &refusal, &why);
    if (!progress) return Refused(refusal, why);
    auto r = ReplaceKeepingBackup(*progress);
    if (r.ok()) engine::Log::Info("progress imported from " + path + "; the earlier one is kept aside");
    return r;
}

// Looks only for a regular file of that name and does not open it, so RestoreBackup can still
// refuse one that is damaged.
bool SaveTransfer::HasBackup() {
    const std::string path = BackupPath();
    return !path.empty() && engine::files::IsRegularFile(path);
}

TransferResult SaveTransfer::RestoreBackup() {
    TransferRefusal refusal = TransferRefusal::None;
    std::string why;
    // The backup is read fully into memory first, because the replacement below gives its name to
    // the progress being left. After importing B over A, one restore brings A back and keeps B; a
    // second brings B back and keeps A.
    auto earlier = ReadBackup(&refusal, &why);
    if (!earlier) return Refused(refusal, "backup: " + why);
    // The progress being left becomes the backup, so going back can be undone.
    auto r = ReplaceKeepingBackup(*earlier);
    if (r.ok()) engine::Log::Info("progress restored from the backup of the last import");
    return r;
}

TransferResult SaveTransfer::Apply(const nlohmann::json& progress) {
    std::string why;
    if (!IsProgress(progress, &why)) return Refused(TransferRefusal::Damaged, why);
    // This is the last step that can refuse. It comes before the preferences so that a failed
    // write leaves them as they were.
    if (!SaveHandler::ReplaceTables(progress["tables"], &why))
        return Refused(TransferRefusal::CannotWrite, why);
    // The save file holds the new progress now; the preferences follow it.
    auto& prefs = engine::Preferences::Current();
    const auto& values = progress.value("prefs", nlohmann::json::object());
    for (const auto& key : ProgressPreferenceKeys()) {
        if (values.contains(key)) {
            prefs.SetInt(key, values[key].get<std::int32_t>());
        } else {
            // A key the file does not mention is removed, so no counter or time from the replaced
            // progress is mixed into the new one.
            prefs.DeleteKey(key);
        }
    }
    // A failed save does not become a refusal, because the tables are already replaced and the
    // caller would otherwise drop the pending backup.
    if (!prefs.Save()) engine::Log::Error("the moved preferences are kept in memory and written later");
    // Comes last, once the tables and preferences both hold the new values. The player data may
    // not exist or be initialised yet, and then there is nothing to reload.
    if (auto* player = PlayerDataMgr::Instance(); player && player->IsInitialized())
        player->ReloadEnergeTimes();
    return {};
}

}  // namespace game
