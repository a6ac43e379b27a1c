/*
 * Seals and opens data laid out as header, body and tag. Both directions drive the cipher library
 * in a fixed order: key and nonce, then the header, then the body, then the finish. Sealing
 * fetches the tag after the finish, while opening must supply it before. A library failure is
 * thrown, but a tag that does not match comes back as an empty result. No state is kept between
 * calls.
 */
#include "engine/storage/gcm_envelope.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace engine::storage {
namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

[[noreturn]] void CryptoFailure(const char* what) {
    throw std::runtime_error(std::string("crypto failure: ") + what);
}

}  // namespace

void PutLittleEndian(std::string& out, std::uint64_t value, int bytes) {
    // Lowest byte first: 0x0102 in 2 bytes appends 02, then 01. Bits above the given width are
    // dropped.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint64_t GetLittleEndian(std::string_view in, size_t at, int bytes) {
    std::uint64_t v = 0;
    // Runs from the last byte down, so the most significant is shifted in first: 02 01 gives 0x01,
    // then 0x0102.
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(in[at + static_cast<size_t>(i)]);
    return v;
}

// The caller must never use the same nonce twice with one key, since GCM loses its protection
// then.
std::string GcmSeal(std::string header, std::string_view plain, const CipherKey& key,
                    const std::uint8_t* nonce) {
    std::string out = std::move(header);
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int len = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) != 1)
        CryptoFailure("cipher set-up");
    // A null output pointer makes the library authenticate these bytes without enciphering them.
    if (EVP_EncryptUpdate(ctx.get(), nullptr, &len, Bytes(out), static_cast<int>(out.size())) != 1)
        CryptoFailure("header authentication");
    const size_t bodyAt = out.size();
    // Sized once, before the pointer below is taken, because a later resize could move the buffer.
    // A 20-byte header and 5 plain bytes give 41 bytes, with the tag at 25.
    out.resize(bodyAt + plain.size() + kGcmTagSize);
    auto* body = reinterpret_cast<unsigned char*>(out.data() + bodyAt);
    if (!plain.empty() &&
        EVP_EncryptUpdate(ctx.get(), body, &len, Bytes(plain), static_cast<int>(plain.size())) != 1)
        CryptoFailure("encipher");
    if (EVP_EncryptFinal_ex(ctx.get(), body + plain.size(), &len) != 1) CryptoFailure("encipher end");
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kGcmTagSize, body + plain.size()) != 1)
        CryptoFailure("tag");
    return out;
}

std::optional<std::string> GcmOpen(std::string_view file, size_t headerSize, std::uint64_t bodyLength,
                                   const CipherKey& key, const std::uint8_t* nonce) {
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int len = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) != 1)
        CryptoFailure("cipher set-up");
    if (EVP_DecryptUpdate(ctx.get(), nullptr, &len, Bytes(file), static_cast<int>(headerSize)) != 1)
        CryptoFailure("header authentication");
    std::string plain(static_cast<size_t>(bodyLength), '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    if (bodyLength > 0 && EVP_DecryptUpdate(ctx.get(), out, &len, Bytes(file.substr(headerSize)),
                                            static_cast<int>(bodyLength)) != 1)
        CryptoFailure("decipher");
    std::array<unsigned char, kGcmTagSize> tag{};
    std::memcpy(tag.data(), file.data() + headerSize + bodyLength, kGcmTagSize);
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kGcmTagSize, tag.data()) != 1)
        CryptoFailure("tag");
    // Only this call compares the tag. Until it succeeds the deciphered bytes are unproven, so on
    // a mismatch they are wiped and not returned.
    if (EVP_DecryptFinal_ex(ctx.get(), out + bodyLength, &len) != 1) {
        OPENSSL_cleanse(plain.data(), plain.size());
        return std::nullopt;
    }
    return plain;
}

}  // namespace engine::storage
