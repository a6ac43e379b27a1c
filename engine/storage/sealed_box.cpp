/*
 * Turns a plain save body into one authenticated string and back. Seal draws a nonce, writes the
 * header and passes header, body and key to GcmSeal; Open reads the same header by fixed offsets,
 * refuses what it does not know, and leaves the final verdict to GcmOpen. Both get their key from
 * Key, which keeps derived keys in one process-wide table behind a mutex, so a repeated password,
 * salt and round count skips the slow derivation.
 */
#include "engine/storage/sealed_box.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "engine/storage/gcm_envelope.h"

namespace engine::storage {
namespace {

constexpr char kMagic[8] = {'S', 'L', 'T', 'H', 'S', 'A', 'V', 'E'};
constexpr std::uint8_t kKdfPbkdf2Sha256 = 1;
constexpr std::uint8_t kCipherAes256Gcm = 1;
constexpr size_t kNonceSize = 12;

constexpr auto PutLe = PutLittleEndian;
constexpr auto GetLe = GetLittleEndian;

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

// Order and widths must match the offsets Open reads: 8 + 2 + 1 + 1 + 4 + 16 + 12 + 8 = 52 bytes,
// which is kHeaderSize. A field added or widened moves all that follow it.
std::string Header(const SealParams& params, const std::array<std::uint8_t, kNonceSize>& nonce,
                   std::uint64_t bodyLength) {
    std::string h(kMagic, sizeof kMagic);
    PutLe(h, SealedBox::kVersion, 2);
    h.push_back(static_cast<char>(kKdfPbkdf2Sha256));
    h.push_back(static_cast<char>(kCipherAes256Gcm));
    PutLe(h, params.rounds, 4);
    h.append(reinterpret_cast<const char*>(params.salt.data()), params.salt.size());
    h.append(reinterpret_cast<const char*>(nonce.data()), nonce.size());
    PutLe(h, bodyLength, 8);
    return h;
}

[[noreturn]] void CryptoFailure(const char* what) {
    throw std::runtime_error(std::string("crypto failure: ") + what);
}

// Derived keys by a digest of (password, salt, rounds): the password text itself is
// not kept in the table.
struct KeyTable {
    std::mutex mutex;
    std::map<std::array<std::uint8_t, 32>, std::array<std::uint8_t, 32>> keys;
};

KeyTable& Keys() {
    static KeyTable table;
    return table;
}

std::array<std::uint8_t, 32> CacheId(std::string_view password, const SealParams& params) {
    std::string material;
    PutLe(material, password.size(), 8);
    material.append(password);
    material.append(reinterpret_cast<const char*>(params.salt.data()), params.salt.size());
    PutLe(material, params.rounds, 4);
    std::array<std::uint8_t, 32> id{};
    SHA256(Bytes(material), material.size(), id.data());
    // The buffer held the password in plain text, so it is wiped before the string releases its
    // memory.
    OPENSSL_cleanse(material.data(), material.size());
    return id;
}

}  // namespace

SealParams SealedBox::NewParams(std::uint32_t rounds) {
    SealParams p;
    p.rounds = rounds;
    if (RAND_bytes(p.salt.data(), static_cast<int>(p.salt.size())) != 1) CryptoFailure("no random salt");
    return p;
}

std::array<std::uint8_t, 32> SealedBox::Key(std::string_view password, const SealParams& params) {
    const auto id = CacheId(password, params);
    auto& table = Keys();
    {
        std::lock_guard lock(table.mutex);
        if (auto it = table.keys.find(id); it != table.keys.end()) return it->second;
    }
    // The lock is not held while deriving, so a slow derivation does not block threads whose keys
    // are already in the table. Two threads may derive the same key at once; the results are
    // equal, so the second store changes nothing.
    std::array<std::uint8_t, 32> key{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), params.salt.data(),
                          static_cast<int>(params.salt.size()), static_cast<int>(params.rounds), EVP_sha256(),
                          static_cast<int>(key.size()), key.data()) != 1)
        CryptoFailure("key derivation");
    std::lock_guard lock(table.mutex);
    table.keys[id] = key;
    return key;
}

std::string SealedBox::Seal(std::string_view plain, std::string_view password, const SealParams& params) {
    std::array<std::uint8_t, kNonceSize> nonce{};
    // Saves under the same params share one key, and GCM must not meet a nonce twice under a key,
    // so each call draws its own.
    if (RAND_bytes(nonce.data(), static_cast<int>(nonce.size())) != 1) CryptoFailure("no random nonce");
    const auto key = Key(password, params);
    return GcmSeal(Header(params, nonce, plain.size()), plain, key, nonce.data());
}

std::optional<std::string> SealedBox::Open(std::string_view file, std::string_view password,
                                           SealParams* params, std::string* why) {
    auto fail = [why](std::string reason) -> std::optional<std::string> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // Comes first because the fixed-offset reads and the subtraction for `actual` rely on it. An
    // empty body passes at 52 + 16 = 68 bytes.
    if (file.size() < kHeaderSize + kTagSize)
        return fail("too short to be a save file (" + std::to_string(file.size()) + " bytes)");
    if (std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) return fail("not a save file (unknown header)");
    const auto version = GetLe(file, 8, 2);
    if (version != kVersion)
        return fail("save format version " + std::to_string(version) + " is not known to this game");
    if (static_cast<std::uint8_t>(file[10]) != kKdfPbkdf2Sha256 ||
        static_cast<std::uint8_t>(file[11]) != kCipherAes256Gcm)
        return fail("unknown key derivation or cipher");
    SealParams p;
    p.rounds = static_cast<std::uint32_t>(GetLe(file, 12, 4));
    // Tested before Key runs, since the derivation's cost grows with this number and the header is
    // not authenticated yet.
    if (p.rounds == 0 || p.rounds > kMaxRounds) return fail("derivation rounds out of range");
    std::memcpy(p.salt.data(), file.data() + 16, p.salt.size());
    const std::uint64_t bodyLength = GetLe(file, 44, 8);
    const std::uint64_t actual = file.size() - kHeaderSize - kTagSize;
    if (actual > (1u << 30)) return fail("too large to be a save file");
    if (bodyLength != actual)
        return fail("length field says " + std::to_string(bodyLength) + " bytes, the file holds " +
                    std::to_string(actual));

    const auto key = Key(password, p);
    const auto* nonce = Bytes(file.substr(32, kNonceSize));
    auto plain = GcmOpen(file, kHeaderSize, bodyLength, key, nonce);
    if (!plain) return fail("does not authenticate (damaged, or enciphered under another password)");
    // Written only after authentication, so a refused file leaves the caller's params as they
    // were.
    if (params) *params = p;
    return plain;
}

}  // namespace engine::storage
