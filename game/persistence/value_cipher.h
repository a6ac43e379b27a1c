#pragma once
// The cipher of single saved values. Each value's JSON text is enciphered with
// AES-256-CBC (PKCS#7 padding) under a key derived from the entry's own key name, with
// an IV taken from the product name and device model, then written as Base64. The
// cipher is deterministic on purpose: writing an unchanged value gives the identical
// text, which is how the store knows there is nothing to write.
//
// Key derivation: SHA-1 applied 100 times to the key name's UTF-8 bytes gives bytes
// 0-19; bytes 20-31 are the first 12 bytes of SHA-1("1" followed by the 99th hash).

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

class ValueCipherError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

using ValueKey = std::array<std::uint8_t, 32>;

struct ValueCipher {
    // MD5 of the text's UTF-8 bytes; digest bytes 4 to 11 as upper-case hexadecimal
    // (16 characters). The IV of the cipher is the 16 ASCII bytes of this text.
    static std::string Md5Middle(std::string_view text);
    static ValueKey DeriveKey(std::string_view passPhrase);

    static std::string Encrypt(std::string_view plainText, const ValueKey& key, std::string_view iv16);
    // Throws ValueCipherError when the text is not Base64 of a well-padded ciphertext.
    static std::string Decrypt(std::string_view cipherText, const ValueKey& key, std::string_view iv16);

    // Same as above with the key of `passPhrase` from the shared cache.
    static std::string Encrypt(std::string_view plainText, std::string_view passPhrase,
                               std::string_view iv16);
    static std::string Decrypt(std::string_view cipherText, std::string_view passPhrase,
                               std::string_view iv16);

    static std::string Base64Encode(std::string_view bytes);
    // Strict: standard alphabet, padded, no white space. Throws ValueCipherError.
    static std::string Base64Decode(std::string_view text);
};

// Derived keys by key name. A game has a few hundred key names and each derivation is
// 101 SHA-1 hashes, so every name is derived once per process.
class ValueKeyCache {
  public:
    static ValueKeyCache& Shared();
    ValueKey Get(std::string_view passPhrase);
    size_t Size() const;
    void Clear();

  private:
    static constexpr size_t kMaxEntries = 8192;  // bounds memory if names are ever made up freely
    mutable std::mutex mutex_;
    std::map<std::string, ValueKey, std::less<>> keys_;
};

}  // namespace game
