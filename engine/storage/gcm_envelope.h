#pragma once
// The AES-256-GCM core shared by the game's enciphered files (the save file, a progress
// transfer file): a plain header, authenticated but not enciphered, followed by the
// enciphered body and the 16-byte tag. Each file kind lays out its own header; this only
// seals and opens what follows it. Integers in the headers are little-endian.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::storage {

using CipherKey = std::array<std::uint8_t, 32>;
constexpr size_t kGcmNonceSize = 12;
constexpr size_t kGcmTagSize = 16;

void PutLittleEndian(std::string& out, std::uint64_t value, int bytes);
// `bytes` bytes at `at`; the caller has checked that they are there.
std::uint64_t GetLittleEndian(std::string_view in, size_t at, int bytes);

// `header` followed by `plain` enciphered under `key` and `nonce` (kGcmNonceSize bytes) and
// the tag, which authenticates the header too. Throws std::runtime_error only if the crypto
// library itself fails.
std::string GcmSeal(std::string header, std::string_view plain, const CipherKey& key,
                    const std::uint8_t* nonce);

// The body of `file` = header (`headerSize` bytes) + body (`bodyLength` bytes) + tag, or
// nothing when the tag does not authenticate header and body under `key` (a changed
// byte, or another key). The caller has checked the sizes.
std::optional<std::string> GcmOpen(std::string_view file, size_t headerSize, std::uint64_t bodyLength,
                                   const CipherKey& key, const std::uint8_t* nonce);

}  // namespace engine::storage
