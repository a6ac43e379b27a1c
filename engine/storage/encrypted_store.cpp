/*
 * Keeps a table of named JSON values in memory and moves it whole to and from an enciphered file.
 * Opening runs from the durable file through SealedBox to the JSON parser; committing runs the
 * same path backwards. Edits touch only memory and raise the dirty flag, which a successful commit
 * lowers. The sealing parameters come from the generation that was read, or are made on first
 * need, and later commits reuse them.
 */
#include "engine/storage/encrypted_store.h"

#include <openssl/crypto.h>

#include <stdexcept>

namespace engine::storage {

EncryptedStore::EncryptedStore(EncryptedStoreOptions options)
    : options_(std::move(options)),
      file_(DurableFileOptions{options_.path, options_.fs, 64u * 1024u * 1024u, options_.readOnly}) {}

std::optional<nlohmann::json> EncryptedStore::Decode(const std::string& bytes, const std::string& password,
                                                     SealParams* params, std::string* why) {
    auto plain = SealedBox::Open(bytes, password, params, why);
    if (!plain) return std::nullopt;
    auto body = nlohmann::json::parse(*plain, nullptr, /*allow_exceptions=*/false);
    // The deciphered text is wiped once parsed, ahead of both the failure and the success return.
    OPENSSL_cleanse(plain->data(), plain->size());
    if (body.is_discarded() || !body.is_object()) {
        if (why) *why = "deciphers, but its content is not a table of entries";
        return std::nullopt;
    }
    return body;
}

LoadReport EncryptedStore::Open() {
    entries_ = nlohmann::json::object();
    params_.reset();
    dirty_ = false;
    // Entries and parameters change only after a whole decode, so a damaged current generation
    // leaves the table empty for the backup's turn.
    const auto accept = [this](const std::string& bytes, std::string* why) {
        SealParams params;
        auto body = Decode(bytes, options_.password, &params, why);
        if (!body) return false;
        entries_ = std::move(*body);
        params_ = params;
        return true;
    };
    const auto checkBackup = [this](const std::string& bytes, std::string* why) {
        return Decode(bytes, options_.password, nullptr, why).has_value();
    };
    return file_.Load(accept, checkBackup);
}

// The pointer leads into the table itself: removing that key or opening again leaves it dangling.
const nlohmann::json* EncryptedStore::Find(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &*it;
}

void EncryptedStore::Set(const std::string& key, nlohmann::json value) {
    auto it = entries_.find(key);
    if (it != entries_.end() && *it == value) return;
    entries_[key] = std::move(value);
    dirty_ = true;
}

bool EncryptedStore::Remove(const std::string& key) {
    if (entries_.erase(key) == 0) return false;
    dirty_ = true;
    return true;
}

std::vector<std::string> EncryptedStore::Keys() const {
    std::vector<std::string> keys;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) keys.push_back(it.key());
    return keys;
}

void EncryptedStore::PrepareKey() {
    if (!params_) params_ = SealedBox::NewParams(options_.rounds);
    SealedBox::Key(options_.password, *params_);
}

bool EncryptedStore::Commit(std::string* error) {
    try {
        // The key is derived once per process: a file read at start-up keeps its salt.
        if (!params_) params_ = SealedBox::NewParams(options_.rounds);
        // Text that is not valid UTF-8 is written with replacement characters; the strict default
        // would throw and fail the whole commit.
        std::string plain = entries_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        const std::string sealed = SealedBox::Seal(plain, options_.password, *params_);
        OPENSSL_cleanse(plain.data(), plain.size());
        if (!file_.Write(sealed, error)) return false;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    dirty_ = false;
    ++commits_;
    return true;
}

}  // namespace engine::storage
