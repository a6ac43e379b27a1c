#pragma once
// The engine's small preference store: named 32-bit integers and floats, kept in their
// own file in the data folder ("prefs.dat"), not enciphered but checked, and written
// with the same crash-safe two-generation writing as the save file.
//
// Changes are written at the end of the frame they were made in (or at once by
// Save()); a write that fails keeps the values in memory and is tried again on later
// frames. One store per runtime.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/durable_file.h"
#include "engine/storage/retry_pacer.h"

namespace engine {

struct PreferencesOptions {
    std::string path;                   // empty: "prefs.dat" in the data folder
    storage::FileSystem* fs = nullptr;  // null: the real files
};

class Preferences {
  public:
    static constexpr const char* kFileName = "prefs.dat";

    Preferences();
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The current runtime's store, read from the data folder on first use.
    static Preferences& Current();

    // Opens another file instead (tests, tools); drops what was in memory.
    storage::LoadReport Open(PreferencesOptions options);

    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    float GetFloat(const std::string& key, float defaultValue = 0.f);
    void SetInt(const std::string& key, std::int32_t value);
    void SetFloat(const std::string& key, float value);
    bool HasKey(const std::string& key);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes now if something changed. False when the write failed (it is retried on
    // later frames and the values stay in memory).
    bool Save();
    bool Dirty() const { return dirty_; }
    std::uint64_t WriteCount() const { return writes_; }

    static std::string Encode(const nlohmann::json& values);
    static std::optional<nlohmann::json> Decode(const std::string& bytes, std::string* why);

  private:
    void EnsureOpen();
    void Put(const std::string& key, nlohmann::json value);
    void RetryIfDirty();

    bool opened_ = false;
    std::optional<storage::DurableFile> file_;
    nlohmann::json values_ = nlohmann::json::object();
    bool dirty_ = false;
    std::uint64_t writes_ = 0;
    int hook_ = 0;
    storage::RetryPacer retry_;
};

}  // namespace engine
