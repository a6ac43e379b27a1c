#pragma once
// The save file's envelope: a versioned header and the whole body enciphered and
// authenticated with AES-256-GCM. The key comes from a password through
// PBKDF2-HMAC-SHA256 with a random salt kept in the header; the header itself is
// authenticated too, so a changed byte anywhere is found and nothing is half-read.
//
// Layout (integers little-endian):
//   0  magic "SLTHSAVE"            8 bytes
//   8  format version (1)          2 bytes
//  10  key derivation (1: PBKDF2-HMAC-SHA256)  1 byte
//  11  cipher (1: AES-256-GCM)     1 byte
//  12  derivation rounds           4 bytes
//  16  salt                       16 bytes
//  32  nonce                      12 bytes
//  44  body length                 8 bytes
//  52  body (ciphertext)          body length bytes
//  ..  tag                        16 bytes

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::storage {

using SaltBytes = std::array<std::uint8_t, 16>;

struct SealParams {
    SaltBytes salt{};
    std::uint32_t rounds = 0;
};

class SealedBox {
  public:
    static constexpr std::uint16_t kVersion = 1;
    static constexpr size_t kHeaderSize = 52;
    static constexpr size_t kTagSize = 16;
    static constexpr std::uint32_t kDefaultRounds = 100000;
    static constexpr std::uint32_t kMaxRounds = 10000000;  // a forged header must not stall the game

    static SealParams NewParams(std::uint32_t rounds = kDefaultRounds);

    // Enciphers `plain` with a fresh nonce. Throws std::runtime_error only if the
    // crypto library itself fails.
    static std::string Seal(std::string_view plain, std::string_view password, const SealParams& params);

    // The body, or nothing with the reason in `why`. `params` receives the header's salt
    // and rounds so later writes can reuse the derived key.
    static std::optional<std::string> Open(std::string_view file, std::string_view password,
                                           SealParams* params, std::string* why);

    // The 32-byte key for a password and salt, derived once per process and remembered.
    static std::array<std::uint8_t, 32> Key(std::string_view password, const SealParams& params);
};

}  // namespace engine::storage
