#pragma once
// The save file: named JSON values in one file, enciphered whole under a password
// (sealed_box.h) and written crash-safely in two generations (durable_file.h). All keys
// live in memory; Commit() writes the whole file once, however many keys changed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/durable_file.h"
#include "engine/storage/sealed_box.h"

namespace engine::storage {

struct EncryptedStoreOptions {
    std::string path;
    std::string password;
    FileSystem* fs = nullptr;                          // null: the real files
    std::uint32_t rounds = SealedBox::kDefaultRounds;  // key derivation for a new file
    bool readOnly = false;                             // inspect: never move or write
};

class EncryptedStore {
  public:
    explicit EncryptedStore(EncryptedStoreOptions options);

    // Reads the file, or its backup when the file does not read. Never throws; what
    // happened is in the report (a first start reads nothing and reports no problem).
    LoadReport Open();

    const nlohmann::json* Find(const std::string& key) const;
    void Set(const std::string& key, nlohmann::json value);
    bool Remove(const std::string& key);
    std::vector<std::string> Keys() const;
    const nlohmann::json& Entries() const { return entries_; }

    // Derives now the key the next Commit() uses (for a file not read, its new salt is
    // chosen here), so that the write does not have to. Throws std::runtime_error only if
    // the crypto library fails.
    void PrepareKey();

    // True while some change has not reached the disk.
    bool Dirty() const { return dirty_; }
    // Writes every key. On failure nothing on disk changed, the store stays dirty and
    // the reason is in `error`.
    bool Commit(std::string* error);
    // Successful writes since the store was made.
    std::uint64_t CommitCount() const { return commits_; }
    const std::string& Path() const { return file_.Path(); }

    // The body text of a save file (JSON of every key), or nothing with the reason.
    static std::optional<nlohmann::json> Decode(const std::string& bytes, const std::string& password,
                                                SealParams* params, std::string* why);

  private:
    EncryptedStoreOptions options_;
    DurableFile file_;
    nlohmann::json entries_ = nlohmann::json::object();
    std::optional<SealParams> params_;
    bool dirty_ = false;
    std::uint64_t commits_ = 0;
};

}  // namespace engine::storage
