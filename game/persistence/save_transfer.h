#pragma once
// Moving the player's progress to another phone: one file that holds every saved value
// (plain of this device's cipher) and the preferences that are progress, enciphered
// under a short transfer code that the game shows the player.
//
// The file (integers little-endian):
//   0  magic "SLTHMOVE"                          8 bytes
//   8  format version (1)                        2 bytes
//  10  key derivation (1: PBKDF2-HMAC-SHA256)    1 byte
//  11  cipher (1: AES-256-GCM)                   1 byte
//  12  derivation rounds                         4 bytes
//  16  salt (random)                            16 bytes
//  32  nonce (random)                           12 bytes
//  44  code check                               16 bytes
//  60  body length                               8 bytes
//  68  body (ciphertext of the progress JSON)   body length bytes
//  ..  tag                                      16 bytes
//  ..  digest: SHA-256 of all the above, first 16 bytes
// The derivation gives 64 bytes: the cipher key and a check key whose SHA-256 (first 16
// bytes) is the code check, so a wrong code is told apart from a damaged file without
// revealing more than the tag already does. The header is authenticated with the body;
// the plain digest only sorts a changed or cut-off file from a wrong code (the tag is
// what keeps a forged file out).
//
// The code: 8 characters from 31 that cannot be mistaken for one another (no 0/O, 1/I/L),
// shown as "XXXX-XXXX": 31^8 = 8.5e11 codes (39.6 bits). With 600 000 derivation rounds a
// guess costs a current high-end graphics card about 70 microseconds, so finding the code
// of a stolen file takes such a card close to a year on average (and the game itself
// about a third of a second a try). The code is never logged nor stored.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

enum class TransferRefusal {
    None,
    NoFile,        // nothing at the path
    Unreadable,    // the file is there but does not read (a folder, no permission, too large)
    EmptyFile,     // zero bytes
    NotOurs,       // another program's file
    NewerVersion,  // written by a newer version of the game
    Damaged,       // truncated or changed
    BadCode,       // the typed code is not a transfer code
    WrongCode,     // a transfer code, not this file's
    NoBackup,      // nothing to go back to
    CannotWrite,   // the data folder does not take the new progress; nothing changed
    BadFolder,     // the export folder does not exist
    NotOurFile,    // the export path holds a file that is not an earlier export
};

// The player's text for a refusal (natural Traditional Chinese).
std::string RefusalMessage(TransferRefusal refusal);

struct TransferCode {
    static constexpr std::string_view kAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
    static constexpr size_t kLength = 8;
    // A new random code, grouped ("K7QM-3XPA").
    static std::string New();
    // The code as typed (any case, with or without the dash and spaces), or nothing when
    // it is not 8 characters of the alphabet.
    static std::optional<std::string> Normalize(std::string_view typed);
    static std::string Grouped(std::string_view normalized);
};

class TransferFile {
  public:
    static constexpr std::uint16_t kVersion = 1;
    static constexpr size_t kHeaderSize = 68;
    static constexpr size_t kTagSize = 16;
    static constexpr size_t kDigestSize = 16;
    static constexpr std::uint32_t kRounds = 600000;
    static constexpr std::uint32_t kMaxRounds = 5000000;  // a forged header must not stall the game
    static constexpr size_t kMaxBytes = 16u * 1024u * 1024u;

    static std::string Seal(const nlohmann::json& progress, std::string_view secret,
                            std::uint32_t rounds = kRounds);
    // The progress, or nothing with the refusal (and a technical reason in `why`). The
    // file is checked whole (header, code, tag, JSON) before anything is returned.
    static std::optional<nlohmann::json> Open(std::string_view bytes, std::string_view secret,
                                              TransferRefusal* refusal, std::string* why);
    // The header alone (no code needed): empty, foreign, newer, cut off or malformed.
    static bool CheckHeader(std::string_view bytes, TransferRefusal* refusal, std::string* why);
    // Only the magic: whether the bytes are one of these files (any version).
    static bool HasOurMagic(std::string_view bytes);
};

struct TransferResult {
    TransferRefusal refusal = TransferRefusal::None;
    std::string detail;  // technical, for the log (never the code)
    std::string path;    // the file written (export)
    std::string code;    // the code to show the player (export)
    bool ok() const { return refusal == TransferRefusal::None; }
};

class SaveTransfer {
  public:
    static constexpr const char* kExportFileName = "sleuth_progress.sav";
    static constexpr const char* kBackupFileName = "transfer_backup.sav";
    static constexpr const char* kFormat = "sleuth-progress";

    // The preferences that are progress: the daily sign-in ladder, the shop's daily
    // exchange counters and the energy timer (without them a moved player could claim a
    // day twice or refill energy at once). Scroll positions, ad pacing and the network
    // check's times belong to the phone and stay.
    static const std::vector<std::string>& ProgressPreferenceKeys();

    // {"format": ..., "tables": SaveHandler::PlainTables(), "prefs": {key: int}}.
    static nlohmann::json CollectProgress();
    static bool IsProgress(const nlohmann::json& progress, std::string* why);

    // Where an export goes by default: the documents folder, else the data folder.
    static std::string DefaultExportFolder();
    // The export file in `folder`, checked: an existing folder, and nothing there but an
    // earlier export. "~/" is the home folder.
    static std::optional<std::string> ExportPathIn(const std::string& folder, TransferRefusal* refusal);

    // Writes the whole progress to kExportFileName in `folder` under a new code.
    static TransferResult Export(const std::string& folder);
    // Checks the file whole, keeps the current progress aside as the backup, then puts
    // the file's progress in place (save store, preferences, player data). Nothing
    // changes on any refusal.
    static TransferResult Import(const std::string& path, std::string_view typedCode);
    static bool HasBackup();
    // Goes back to the progress kept aside by the last import; the progress it replaces
    // becomes the backup in turn.
    static TransferResult RestoreBackup();

    // Puts `progress` in place; used by Import and RestoreBackup.
    static TransferResult Apply(const nlohmann::json& progress);
};

}  // namespace game
