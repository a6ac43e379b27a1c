/*
 * Holds a table of numbers in memory and mirrors it to a checked file. The first access opens the
 * file; setters change only the table and the dirty flag. A late hook in the frame, or a direct
 * Save(), encodes the table and hands it to the durable file. A failed write leaves the table
 * dirty, and the retry pacer decides which later frame tries again. With no data folder the table
 * still works, but nothing is written.
 */
#include "engine/storage/preferences.h"

#include <openssl/sha.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/platform.h"
#include "engine/storage/json_number.h"

namespace engine {
namespace {

// "SLTHPREF", version (2 bytes), reserved (2), body length (8), body, SHA-256 of all
// that precedes it (32). The digest finds torn or damaged files; nothing here is secret.
constexpr char kMagic[8] = {'S', 'L', 'T', 'H', 'P', 'R', 'E', 'F'};
// 8 + 2 + 2 + 8 bytes: the length field starts at byte 12 and the body at byte 20.
constexpr size_t kHeaderSize = 20;
constexpr size_t kDigestSize = 32;
constexpr int kVersion = 1;
constexpr int kWriteHookOrder = 900;  // after every component's late step

std::string Digest(std::string_view bytes) {
    unsigned char d[kDigestSize];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), d);
    return std::string(reinterpret_cast<char*>(d), kDigestSize);
}

}  // namespace

Preferences::Preferences() {
    // The hook holds a pointer to this object, so the destructor has to remove it.
    hook_ = Runtime::Current().AddHook(Phase::LateUpdate, kWriteHookOrder, [this] { RetryIfDirty(); });
}

Preferences::~Preferences() {
    if (Runtime::HasCurrent()) Runtime::Current().RemoveHook(hook_);
    // No later frame can retry, so this is the last attempt and a failure can only be logged.
    if (dirty_ && file_) {
        std::string error;
        if (!file_->Write(Encode(values_), &error)) Log::Error("preferences lost at shutdown: " + error);
    }
}

Preferences& Preferences::Current() {
    return Runtime::Current().Service<Preferences>();
}

std::string Preferences::Encode(const nlohmann::json& values) {
    const std::string body = values.dump();
    std::string out(kMagic, sizeof kMagic);
    out.push_back(static_cast<char>(kVersion & 0xFF));
    out.push_back(static_cast<char>(kVersion >> 8));
    out.append(2, '\0');
    // Lowest byte first: a body of 300 bytes (0x012C) is stored as 2C 01 and six zeros.
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((static_cast<std::uint64_t>(body.size()) >> (8 * i)) & 0xFF));
    out += body;
    out += Digest(out);
    return out;
}

std::optional<nlohmann::json> Preferences::Decode(const std::string& bytes, std::string* why) {
    auto fail = [why](const char* reason) -> std::optional<nlohmann::json> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // This comes first because the fixed offsets read below, and the subtraction in the length
    // check, need at least 52 bytes.
    if (bytes.size() < kHeaderSize + kDigestSize) return fail("too short to be a preference file");
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return fail("not a preference file");
    if (static_cast<unsigned char>(bytes[8]) != kVersion || bytes[9] != 0)
        return fail("unknown preference format version");
    std::uint64_t length = 0;
    for (int i = 7; i >= 0; --i)
        length = (length << 8) | static_cast<unsigned char>(bytes[12 + static_cast<size_t>(i)]);
    // The match must be exact, so extra bytes at the end are refused as well as missing ones: a
    // 60-byte file must state a length of 8.
    if (length != bytes.size() - kHeaderSize - kDigestSize)
        return fail("length field does not match the file");
    const std::string_view signedPart(bytes.data(), bytes.size() - kDigestSize);
    // Checked before parsing, so a torn or damaged body never reaches the JSON parser.
    if (Digest(signedPart) != std::string_view(bytes).substr(signedPart.size()))
        return fail("check digest does not match");
    auto values =
        nlohmann::json::parse(bytes.substr(kHeaderSize, static_cast<size_t>(length)), nullptr, false);
    if (values.is_discarded() || !values.is_object()) return fail("content is not a table of values");
    return values;
}

storage::LoadReport Preferences::Open(PreferencesOptions options) {
    // Set even when no file can be opened. Otherwise EnsureOpen() would open again on each access
    // and wipe the values held in memory.
    opened_ = true;
    values_ = nlohmann::json::object();
    dirty_ = false;
    retry_.Succeeded();
    file_.reset();
    if (options.path.empty() && !Platform::Current().DataDir().empty())
        options.path = Platform::Current().DataPath(kFileName);
    if (options.path.empty()) {
        Log::Error("preferences: no data folder is set; values are kept in memory only");
        return {};
    }
    file_.emplace(storage::DurableFileOptions{options.path, options.fs, 4u * 1024u * 1024u, false});
    // The first callback replaces the table only once a generation has decoded whole. The second
    // judges the backup and captures nothing, so it cannot disturb the values just loaded.
    auto report = file_->Load(
        [this](const std::string& bytes, std::string* why) {
            auto values = Decode(bytes, why);
            if (!values) return false;
            values_ = std::move(*values);
            return true;
        },
        [](const std::string& bytes, std::string* why) { return Decode(bytes, why).has_value(); });
    for (auto& p : report.problems) Log::Error("preferences: " + p);
    for (auto& k : report.keptAside) Log::Warning("preferences: damaged file kept as " + k);
    if (report.source == storage::Generation::Backup)
        Log::Warning("preferences: read from the backup generation");
    return report;
}

void Preferences::EnsureOpen() {
    if (!opened_) Open({});
}

std::int32_t Preferences::GetInt(const std::string& key, std::int32_t defaultValue) {
    EnsureOpen();
    auto it = values_.find(key);
    // A value stored as a float is not converted; the caller gets the default.
    if (it == values_.end() || !it->is_number_integer()) return defaultValue;
    // Read as 64 bits so the range can be tested before narrowing: a stored 2147483648 gives the
    // default, not a wrapped negative number.
    const auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return defaultValue;
    return static_cast<std::int32_t>(v);
}

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    EnsureOpen();
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number_float()) return defaultValue;
    return static_cast<float>(it->get<double>());
}

void Preferences::Put(const std::string& key, nlohmann::json value) {
    EnsureOpen();
    auto it = values_.find(key);
    // The JSON library finds 2 and 2.0 equal, so the types are compared too. Without that, setting
    // the float 2.0 over the integer 2 would change nothing, and GetFloat() would go on returning
    // its default.
    if (it != values_.end() && *it == value && it->type() == value.type()) return;
    values_[key] = std::move(value);
    dirty_ = true;
}

void Preferences::SetInt(const std::string& key, std::int32_t value) {
    Put(key, value);
}

void Preferences::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Log::Error("preferences: " + key + " refused a value that is not a finite number");
        return;
    }
    Put(key, storage::JsonFromFloat(value));  // a JSON float even when whole: 2.0, not 2
}

bool Preferences::HasKey(const std::string& key) {
    EnsureOpen();
    return values_.contains(key);
}

void Preferences::DeleteKey(const std::string& key) {
    EnsureOpen();
    // Deleting a key that is not there leaves the store clean and causes no write.
    if (values_.erase(key) > 0) dirty_ = true;
}

void Preferences::DeleteAll() {
    EnsureOpen();
    if (values_.empty()) return;
    values_ = nlohmann::json::object();
    dirty_ = true;
}

bool Preferences::Save() {
    EnsureOpen();
    // Nothing to write counts as success, even for a store without a file; unsaved changes without
    // a file report failure.
    if (!dirty_) return true;
    if (!file_) return false;
    std::string error;
    if (!file_->Write(Encode(values_), &error)) {
        // The first failure and every 16th after it: a full disk must not flood the record.
        if (retry_.Failures() % 16 == 0)
            Log::Error("preferences not saved (" + std::to_string(retry_.Failures() + 1) +
                       " tries), kept in memory and retried: " + error);
        // Counted after the message above, which is why that adds one: tries 1, 17 and 33 are
        // logged. Without a runtime there is no frame count to ask for, so 0 stands in.
        retry_.Failed(Runtime::HasCurrent() ? Time::FrameCount() : 0);
        return false;
    }
    dirty_ = false;
    ++writes_;
    retry_.Succeeded();
    return true;
}

void Preferences::RetryIfDirty() {
    // Only this path waits for the pacer; a direct Save() tries at once. The file test keeps a
    // memory-only store from calling Save() in vain every frame.
    if (dirty_ && file_ && retry_.Due(Time::FrameCount())) Save();
}

}  // namespace engine
