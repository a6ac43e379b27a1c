/*
 * Enciphers and deciphers short texts through OpenSSL, with Base64 as the outer form. The
 * pass-phrase overloads fetch a key from the shared ValueKeyCache, which calls DeriveKey on a
 * miss, and then run the overloads that take a ready key. Encrypt encodes last and Decrypt decodes
 * first, and bad input or a failed OpenSSL call ends in ValueCipherError.
 */
#include "game/persistence/value_cipher.h"

#include <openssl/evp.h>

#include <memory>

namespace game {
namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

// Returns raw bytes, not hexadecimal: 16 for MD5, 20 for SHA-1. They may include zero bytes, so
// the string is built with an explicit length.
std::string Digest(const EVP_MD* md, std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), out, &len, md, nullptr) != 1)
        throw ValueCipherError("digest failed");
    return std::string(reinterpret_cast<char*>(out), len);
}

void CheckIv(std::string_view iv16) {
    // OpenSSL reads 16 bytes from the IV pointer without being told a length, so a shorter text
    // would be read past its end.
    if (iv16.size() != 16) throw ValueCipherError("the IV text must be 16 characters");
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlphabet; -1 marks any other character, '=' included.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string ValueCipher::Md5Middle(std::string_view text) {
    const std::string digest = Digest(EVP_md5(), text);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Eight bytes, high half first, give 16 characters, the length CheckIv demands: 0x4F becomes
    // "4F".
    for (size_t i = 4; i < 12; ++i) {
        const auto b = static_cast<unsigned char>(digest[i]);
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 0xF]);
    }
    return out;
}

ValueKey ValueCipher::DeriveKey(std::string_view passPhrase) {
    std::string previous;  // the 99th hash once the loop ends
    std::string hash(passPhrase);
    for (int i = 0; i < 100; ++i) {
        // After round i, hash has been through i + 1 rounds and previous through i, so the loop
        // ends with the 100th and 99th.
        previous = std::move(hash);
        hash = Digest(EVP_sha1(), previous);
    }
    const std::string extension = Digest(EVP_sha1(), "1" + previous);
    ValueKey key{};
    for (size_t i = 0; i < 20; ++i) key[i] = static_cast<std::uint8_t>(hash[i]);
    // The second hash supplies the 12 bytes that SHA-1's 20 leave open in a 32-byte key.
    for (size_t i = 0; i < 12; ++i) key[20 + i] = static_cast<std::uint8_t>(extension[i]);
    return key;
}

std::string ValueCipher::Encrypt(std::string_view plainText, const ValueKey& key, std::string_view iv16) {
    CheckIv(iv16);
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), Bytes(iv16)) != 1)
        throw ValueCipherError("cipher set-up failed");
    // Padding adds 1 to 16 bytes, so 16 spare bytes are enough: 5 characters become 16 bytes, 16
    // become 32. The resize below cuts the buffer to what was written.
    std::string out(plainText.size() + 16, '\0');
    int len = 0, tail = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_EncryptUpdate(ctx.get(), o, &len, Bytes(plainText), static_cast<int>(plainText.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), o + len, &tail) != 1)
        throw ValueCipherError("encipher failed");
    out.resize(static_cast<size_t>(len + tail));
    return Base64Encode(out);
}

std::string ValueCipher::Decrypt(std::string_view cipherText, const ValueKey& key, std::string_view iv16) {
    CheckIv(iv16);
    const std::string raw = Base64Decode(cipherText);
    // Even an empty plain text enciphers to one full block, so an empty result cannot come from
    // Encrypt.
    if (raw.empty() || raw.size() % 16 != 0) throw ValueCipherError("not a whole number of cipher blocks");
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), Bytes(iv16)) != 1)
        throw ValueCipherError("cipher set-up failed");
    std::string out(raw.size() + 16, '\0');
    int len = 0, tail = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    // The final call checks and strips the padding, so a wrong key normally fails there rather
    // than in the update.
    if (EVP_DecryptUpdate(ctx.get(), o, &len, Bytes(raw), static_cast<int>(raw.size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), o + len, &tail) != 1)
        throw ValueCipherError("does not decipher (wrong key, IV or padding)");
    out.resize(static_cast<size_t>(len + tail));
    return out;
}

std::string ValueCipher::Encrypt(std::string_view plainText, std::string_view passPhrase,
                                 std::string_view iv16) {
    // Get returns a copy that lives until the inner call ends, so clearing the cache meanwhile
    // does not affect it.
    return Encrypt(plainText, ValueKeyCache::Shared().Get(passPhrase), iv16);
}

std::string ValueCipher::Decrypt(std::string_view cipherText, std::string_view passPhrase,
                                 std::string_view iv16) {
    return Decrypt(cipherText, ValueKeyCache::Shared().Get(passPhrase), iv16);
}

std::string ValueCipher::Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for texts of 0 or 1 byte.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out.push_back(kAlphabet[(v >> s) & 63]);
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The missing low bytes count as zero. One byte 0x4D gives sextets 19 and 16, so "TQ==".
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::string ValueCipher::Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) throw ValueCipherError("Base64 text of a length that is not a multiple of 4");
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding is recognised only in the last group; an '=' earlier reaches Sextet and is
        // refused. "TQ==" has pad 2, while "TQ=A" has pad 1 in the wrong place and throws below.
        const int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        if (pad == 1 && text[i + 2] == '=') throw ValueCipherError("misplaced Base64 padding");
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<size_t>(k)];
            // Padding places count as zero bits, which keeps the real bytes at the top of v;
            // "TQ==" gives 0x4D0000, of which one byte is kept.
            const int s = k >= 4 - pad ? 0 : Sextet(c);
            if (s < 0) throw ValueCipherError("not Base64 text");
            v = (v << 6) | static_cast<unsigned>(s);
        }
        out.push_back(static_cast<char>((v >> 16) & 0xFF));
        if (pad < 2) out.push_back(static_cast<char>((v >> 8) & 0xFF));
        if (pad < 1) out.push_back(static_cast<char>(v & 0xFF));
    }
    return out;
}

ValueKeyCache& ValueKeyCache::Shared() {
    static ValueKeyCache cache;
    return cache;
}

ValueKey ValueKeyCache::Get(std::string_view passPhrase) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = keys_.find(passPhrase); it != keys_.end()) return it->second;
    }
    // Derived without the lock, so other threads are not held up. Two threads may derive the same
    // name at once; emplace keeps the first entry, and both keys are equal.
    const ValueKey key = ValueCipher::DeriveKey(passPhrase);
    std::lock_guard lock(mutex_);
    // A full cache is emptied whole rather than entry by entry; dropped names are merely derived
    // again.
    if (keys_.size() >= kMaxEntries) keys_.clear();
    keys_.emplace(std::string(passPhrase), key);
    return key;
}

size_t ValueKeyCache::Size() const {
    std::lock_guard lock(mutex_);
    return keys_.size();
}

void ValueKeyCache::Clear() {
    std::lock_guard lock(mutex_);
    keys_.clear();
}

}  // namespace game
