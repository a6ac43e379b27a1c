/*
 * Inspects and moves saved progress from the command line. RunSaveTool picks the command, Parse
 * splits its arguments, and one function per command does the work and returns the exit code: 0
 * for success, 2 for bad use, 1 for other failures. Dump opens the store read-only and deciphers
 * it entry by entry, while export and import run the game's own save code inside a FolderWorld,
 * which sets up the platform first and flushes the save at the end. Show and the two value
 * commands need no data folder.
 */
#include "tools/savetool/save_tool.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/platform/file_layer.h"
#include "engine/platform/platform.h"
#include "engine/storage/encrypted_store.h"
#include "game/persistence/save_handler.h"
#include "game/persistence/save_transfer.h"
#include "game/persistence/value_cipher.h"

namespace tools {
namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  savetool dump --data-dir DIR [--product-name P] [--device-model M]\n"
    "  savetool encrypt-value --key K --iv-source S JSON_TEXT\n"
    "  savetool decrypt-value --key K --iv-source S TEXT\n"
    "  savetool export --data-dir DIR --out FILE\n"
    "  savetool import --data-dir DIR --code CODE FILE\n"
    "  savetool show --code CODE FILE\n"
    "dump deciphers with the product name and device model of the game's settings\n"
    "(the data folder's settings.json over the defaults) unless they are given.\n"
    "S is the product name directly followed by the device model.\n"
    "export writes the data folder's whole progress as a transfer file (the one the\n"
    "game's 轉移進度 panel writes) and prints its new transfer code; FILE may only be\n"
    "new or an earlier transfer file. import checks FILE whole, keeps the folder's\n"
    "progress aside (transfer_backup.sav, which the panel can go back to) and puts\n"
    "FILE's progress in place, enciphered for the folder's device; any refusal changes\n"
    "nothing. show prints what a transfer file holds, given its code.\n";

// The arguments after the command name. Option names keep their leading dashes as keys, so lookups
// must use "--key" and not "key".
struct Args {
    std::map<std::string, std::string> options;
    std::vector<std::string> positional;
};

// Options take the next argument as their value (which may be empty: an empty key
// name is a key like any other).
std::optional<Args> Parse(const std::vector<std::string>& args, const std::vector<std::string>& known,
                          std::string* why) {
    // Index 0 is the command itself, so reading starts at 1. From show --code X f.sav come the
    // option --code with value X and the positional f.sav.
    Args out;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) {
            out.positional.push_back(a);
            continue;
        }
        if (std::find(known.begin(), known.end(), a) == known.end()) {
            *why = "unknown option " + a;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            *why = a + " needs a value";
            return std::nullopt;
        }
        // A repeated option is refused, so neither value silently wins over the other.
        if (out.options.count(a)) {
            *why = a + " given twice";
            return std::nullopt;
        }
        // The value is taken without a look at its form, so it may itself begin with two dashes; a
        // positional argument may not.
        out.options[a] = args[++i];
    }
    return out;
}

int BadUse(std::ostream& err, const std::string& why) {
    err << "savetool: " << why << "\n" << kUsage;
    return 2;
}

// A stored entry as readable JSON: its value, or a marked note of why it does not read.
nlohmann::json Entry(const nlohmann::json& stored, const std::string& key, const std::string& iv) {
    // Failures become marked objects in the output instead of ending the dump, so one bad entry
    // does not hide the others.
    if (!stored.is_string()) return {{"<not enciphered text>", stored}};
    std::string plain;
    try {
        // The cipher key is the name under which the entry is stored; just the initialisation
        // vector is common to the whole dump.
        plain = game::ValueCipher::Decrypt(stored.get<std::string>(), std::string_view(key), iv);
    } catch (const game::ValueCipherError& e) {
        return {{"<undecipherable>", stored}, {"<reason>", e.what()}};
    }
    // The false turns off exceptions: text that is not JSON comes back as discarded and is shown
    // as plain text.
    auto value = nlohmann::json::parse(plain, nullptr, false);
    if (value.is_discarded()) return {{"<not JSON>", nlohmann::json(plain)}};
    return value;
}

// Deciphers one group of entries, handing each value's own name on as its key. Anything but an
// object is returned whole with a mark.
nlohmann::json Table(const nlohmann::json& table, const std::string& iv) {
    nlohmann::json out = nlohmann::json::object();
    if (!table.is_object()) return {{"<not a table>", table}};
    for (auto it = table.begin(); it != table.end(); ++it) out[it.key()] = Entry(*it, it.key(), iv);
    return out;
}

// The device facts the game would use with this data folder: its settings override
// (when there is one) over the platform's defaults.
engine::Settings SettingsOf(const std::string& dataDir, std::ostream& err) {
    // Starts from the defaults and replaces them only if the file reads and holds a JSON object. A
    // missing file is normal and gives no message; the other failures are printed and the defaults
    // stay.
    engine::Settings settings;
    std::string text, why;
    switch (engine::files::ReadWhole(dataDir + "/settings.json", engine::files::kSettingsLimit, text, &why)) {
        case engine::files::ReadStatus::Missing:
            break;
        case engine::files::ReadStatus::Failed:
            err << "savetool: " << why << "; the settings are ignored\n";
            break;
        case engine::files::ReadStatus::Ok: {
            auto values = nlohmann::json::parse(text, nullptr, false);
            // Also catches text that does not parse, because a discarded value is not an object.
            if (values.is_object()) {
                settings = engine::Settings(values);
            } else {
                err << "savetool: " << dataDir << "/settings.json is not a settings object; ignored\n";
            }
            break;
        }
    }
    return settings;
}

engine::DeviceInfo DeviceOf(const std::string& dataDir, std::ostream& err) {
    // A platform object local to this call, so working out the device facts leaves the
    // process-wide one that FolderWorld configures alone.
    engine::Platform platform;
    platform.MutableSettings() = SettingsOf(dataDir, err);
    return platform.Device();
}

int Dump(const Args& a, std::ostream& out, std::ostream& err) {
    if (!a.options.count("--data-dir")) return BadUse(err, "dump needs --data-dir");
    if (!a.positional.empty()) return BadUse(err, "dump takes no further arguments");
    const std::string dataDir = a.options.at("--data-dir");
    const engine::DeviceInfo device = DeviceOf(dataDir, err);
    // Tests whether the option was given, not whether it is empty: an empty product name on the
    // command line still replaces the one from the settings.
    const std::string product =
        a.options.count("--product-name") ? a.options.at("--product-name") : device.productName;
    const std::string model =
        a.options.count("--device-model") ? a.options.at("--device-model") : device.model;
    // Product and model are joined without a separator, in this order. The values were enciphered
    // with the same join, so a different name or model leaves them unreadable.
    const std::string iv = game::ValueCipher::Md5Middle(product + model);

    engine::storage::EncryptedStoreOptions o;
    o.path = dataDir + "/" + game::SaveHandlerOptions{}.fileName;
    // The store as a whole is opened with the product name alone; the model matters just for the
    // single values inside it.
    o.password = product;
    o.readOnly = true;
    engine::storage::EncryptedStore store(o);
    const auto report = store.Open();
    for (const auto& p : report.problems) err << "savetool: " << p << "\n";
    // Nothing could be read. If the store named no problem, the file is taken to be absent;
    // otherwise the problems were printed above and the message says it does not read.
    if (report.source == engine::storage::Generation::None) {
        err << "savetool: "
            << (report.problems.empty() ? "no save file at " + o.path : o.path + " does not read") << "\n";
        return 1;
    }

    nlohmann::json doc;
    doc["file"] = report.source == engine::storage::Generation::Backup ? o.path + ".bak" : o.path;
    // Shows whether the data came from the current file or its backup, since a backup may hold
    // older progress.
    doc["read_from"] = report.source == engine::storage::Generation::Backup ? "backup" : "current";
    doc["sys"] = nlohmann::json::object();
    doc["slots"] = nlohmann::json::object();
    // Slot entries are told by this prefix, and what follows it becomes the slot's name in the
    // output: the prefix followed by 3 ends up under slots as "3".
    const std::string slotPrefix = std::string(game::SaveHandler::TEMP_DATA_FILE_NAME) + "_";
    for (const auto& [key, value] : store.Entries().items()) {
        if (key == game::SaveHandler::SYS_DATA_FILE_NAME) {
            doc["sys"] = Table(value, iv);
        } else if (key.rfind(slotPrefix, 0) == 0 && value.is_object()) {
            nlohmann::json groups = nlohmann::json::object();
            // A slot has one level more than the system data: groups first, then the enciphered
            // entries within each group.
            for (auto g = value.begin(); g != value.end(); ++g) groups[g.key()] = Table(*g, iv);
            doc["slots"][key.substr(slotPrefix.size())] = groups;
        } else {
            // Entries that fit neither form are shown as stored, without deciphering; "other"
            // appears only if there are any.
            doc["other"][key] = value;
        }
    }
    // Invalid UTF-8 is replaced rather than thrown on, as deciphered text may hold any bytes.
    // Characters outside ASCII are printed as they are, not escaped.
    out << doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
}

int Cipher(const Args& a, bool encrypt, std::ostream& out, std::ostream& err) {
    // Serves both directions, which need the same key and vector source; the flag encrypt chooses
    // the direction and the wording of the messages.
    if (!a.options.count("--key") || !a.options.count("--iv-source"))
        return BadUse(
            err, std::string(encrypt ? "encrypt-value" : "decrypt-value") + " needs --key and --iv-source");
    if (a.positional.size() != 1)
        return BadUse(err, std::string("one ") + (encrypt ? "JSON_TEXT" : "TEXT") + " is needed");
    const std::string& key = a.options.at("--key");
    const std::string iv = game::ValueCipher::Md5Middle(a.options.at("--iv-source"));
    const std::string& text = a.positional[0];
    if (encrypt) {
        // The text the game would store: its own JSON serialisation of the value.
        auto value = nlohmann::json::parse(text, nullptr, false);
        // Text that is not JSON counts as bad input and gives 2, whereas text that does not
        // decipher gives 1 below.
        if (value.is_discarded()) {
            err << "savetool: not JSON text: " << text << "\n";
            return 2;
        }
        // The value is written out again before enciphering, so spaces in the argument do not
        // matter: { "a": 1 } is enciphered as {"a":1}.
        out << game::ValueCipher::Encrypt(value.dump(), std::string_view(key), iv) << "\n";
        return 0;
    }
    try {
        out << game::ValueCipher::Decrypt(text, std::string_view(key), iv) << "\n";
        return 0;
    } catch (const game::ValueCipherError& e) {
        err << "savetool: " << e.what() << "\n";
        return 1;
    }
}

// The game's own store over a data folder, as the game would open it.
class FolderWorld {
  public:
    // The runtime is built before this body runs. Configure must succeed before the save handler
    // starts, so callers have to ask Ok before they touch any save.
    explicit FolderWorld(const std::string& dataDir, std::ostream& err)
        : runtime_(std::make_unique<engine::FixedStepClock>()) {
        std::string why;
        ok_ = engine::Platform::Current().Configure(dataDir, SettingsOf(dataDir, err), &why);
        if (!ok_) {
            err << "savetool: " << why << "\n";
            return;
        }
        game::SaveHandler::Initialize();
    }
    // Writes out pending changes, but only if the setup succeeded, as otherwise no save handler
    // was started. The body runs before runtime_ is destroyed, so the flush still has a live
    // runtime.
    ~FolderWorld() {
        std::string why;
        if (ok_ && !game::SaveHandler::FlushNow(&why)) std::cerr << "savetool: " << why << "\n";
    }
    bool Ok() const { return ok_; }

  private:
    engine::Runtime runtime_;
    bool ok_ = false;
};

// Turns a refused transfer into a message with its detail and the exit code 1, for both import and
// show.
int Refusal(const game::TransferResult& r, std::ostream& err) {
    err << "savetool: " << game::RefusalMessage(r.refusal) << " (" << r.detail << ")\n";
    return 1;
}

int Export(const Args& a, std::ostream& out, std::ostream& err) {
    if (!a.options.count("--data-dir") || !a.options.count("--out"))
        return BadUse(err, "export needs --data-dir and --out");
    if (!a.positional.empty()) return BadUse(err, "export takes no further arguments");
    const std::string target = a.options.at("--out");
    std::string head, why;
    // An existing target may be replaced only if it reads whole and begins as a transfer file
    // does. This comes before the folder is opened, so a refusal here does not touch the save.
    if (engine::files::Exists(target) &&
        (engine::files::ReadWhole(target, game::TransferFile::kMaxBytes, head, &why) !=
             engine::files::ReadStatus::Ok ||
         !game::TransferFile::HasOurMagic(head))) {
        err << "savetool: " << target << " exists and is not a transfer file; not overwritten\n";
        return 1;
    }
    FolderWorld world(a.options.at("--data-dir"), err);
    if (!world.Ok()) return 1;
    // The user is shown the code as New returns it, but the file is sealed with its normalized
    // form, the same form show derives from what is typed. This relies on New giving a code that
    // Normalize accepts.
    const std::string code = game::TransferCode::New();
    const std::string bytes =
        game::TransferFile::Seal(game::SaveTransfer::CollectProgress(), *game::TransferCode::Normalize(code));
    if (!engine::files::WriteWholeAtomically(target, bytes, &why, false)) {
        err << "savetool: " << why << "\n";
        return 1;
    }
    // The code is printed after the file is written, so a failed export shows no code that would
    // open nothing.
    out << "wrote " << target << "\ntransfer code: " << code << "\n";
    return 0;
}

int Import(const Args& a, std::ostream& out, std::ostream& err) {
    if (!a.options.count("--data-dir") || !a.options.count("--code"))
        return BadUse(err, "import needs --data-dir and --code");
    if (a.positional.size() != 1) return BadUse(err, "import needs one FILE");
    // Must stay alive across the import, which works on the save handler this object started;
    // leaving the function then flushes the result.
    FolderWorld world(a.options.at("--data-dir"), err);
    if (!world.Ok()) return 1;
    const auto r = game::SaveTransfer::Import(a.positional[0], a.options.at("--code"));
    if (!r.ok()) return Refusal(r, err);
    out << "imported " << a.positional[0] << "; the earlier progress is kept in "
        << game::SaveTransfer::kBackupFileName << "\n";
    return 0;
}

int Show(const Args& a, std::ostream& out, std::ostream& err) {
    if (!a.options.count("--code")) return BadUse(err, "show needs --code");
    if (a.positional.size() != 1) return BadUse(err, "show needs one FILE");
    std::string bytes, why;
    if (engine::files::ReadWhole(a.positional[0], game::TransferFile::kMaxBytes, bytes, &why) !=
        engine::files::ReadStatus::Ok) {
        // An empty why stands for a missing file, for which the message is made here.
        err << "savetool: " << (why.empty() ? "no file at " + a.positional[0] : why) << "\n";
        return 1;
    }
    game::TransferResult r;
    const auto code = game::TransferCode::Normalize(a.options.at("--code"));
    std::optional<nlohmann::json> progress;
    // The header is checked before the code, so a file of the wrong kind is reported as such even
    // when the code is wrong too.
    if (!game::TransferFile::CheckHeader(bytes, &r.refusal, &r.detail)) return Refusal(r, err);
    if (!code) {
        r.refusal = game::TransferRefusal::BadCode;
        r.detail = "not a transfer code";
        return Refusal(r, err);
    }
    progress = game::TransferFile::Open(bytes, *code, &r.refusal, &r.detail);
    // Open has filled in the refusal and its detail by the time it returns nothing, so the result
    // can be passed on as it is.
    if (!progress) return Refusal(r, err);
    out << progress->dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
}

}  // namespace

// Expects the command as the first element, without the program's name before it.
int RunSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return BadUse(err, "no command");
    const std::string& command = args[0];
    std::string why;
    if (command == "dump") {
        // Each command passes its own list of options, so one that belongs to another command,
        // such as --code with dump, is refused as unknown.
        auto a = Parse(args, {"--data-dir", "--product-name", "--device-model"}, &why);
        return a ? Dump(*a, out, err) : BadUse(err, why);
    }
    if (command == "encrypt-value" || command == "decrypt-value") {
        auto a = Parse(args, {"--key", "--iv-source"}, &why);
        return a ? Cipher(*a, command == "encrypt-value", out, err) : BadUse(err, why);
    }
    if (command == "export") {
        auto a = Parse(args, {"--data-dir", "--out"}, &why);
        return a ? Export(*a, out, err) : BadUse(err, why);
    }
    if (command == "import") {
        auto a = Parse(args, {"--data-dir", "--code"}, &why);
        return a ? Import(*a, out, err) : BadUse(err, why);
    }
    if (command == "show") {
        auto a = Parse(args, {"--code"}, &why);
        return a ? Show(*a, out, err) : BadUse(err, why);
    }
    // Help that was asked for goes to out with code 0, while the same text after bad use goes to
    // err with code 2.
    if (command == "--help" || command == "help") {
        out << kUsage;
        return 0;
    }
    return BadUse(err, "unknown command " + command);
}

}  // namespace tools
