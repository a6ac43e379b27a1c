/*
 * Checks the cipher for saved values against fixed vectors. A device text goes through Md5Middle
 * to become the IV, an entry name goes through DeriveKey to become the key, and Encrypt turns the
 * plain text into Base64 with both. Decrypt goes the same way back and throws ValueCipherError on
 * text it cannot decipher. The vectors pin the stored format: a change that breaks them would also
 * make existing saves unreadable.
 */
#include <gtest/gtest.h>

#include "game/persistence/value_cipher.h"

using game::ValueCipher;

namespace {

// Computed independently (Python hashlib and the cryptography package), not by this code.
struct Md5Case {
    const char* text;
    // Sixteen of the 32 hex digits of an MD5. The digits themselves are passed on as the IV text;
    // they are not turned back into bytes.
    const char* middle;
};
const Md5Case kMd5[] = {
    {"SleuthDesktop", "E70B882A8D010011"},
    {"", "8F00B204E9800998"},
    {"偵探Pixel 7", "E2A11EDA3B66021C"},
};

struct KeyCase {
    const char* passPhrase;
    // 64 lower-case digits for a key of 32 bytes, in the form Hex below produces.
    const char* keyHex;
};
const KeyCase kKeys[] = {
    {"", "f22745c7b597df83087c63bdcd4437a7da1384505a6ed45e4e84db55dcc0aee7"},
    {"energe_count", "646cfd223d9755aa1ef186c982c23cf6b3c6d943cc47928145e7015cbd020c9e"},
    {"提示次數", "9752830fa465a72b12e6c258bec792a168e5d9aa84ed1c7021b501ea893c0680"},
};

struct CipherCase {
    const char* name;
    const char* key;
    const char* ivSource;
    std::string plain;
    const char* cipher;
};
// The plain text is padded to whole blocks of 16 bytes before Base64. "100" fills one block,
// written as 24 characters; the 46 bytes of the record fill three blocks, 48 bytes, written as 64
// characters.
const CipherCase kCiphers[] = {
    {"integer", "energe_count", "SleuthDesktop", "100", "LHxI+6iuMRwoUP3HUkGpQw=="},
    {"boolean", "firstEnterGame", "SleuthDesktop", "true", "wys7pGVH4QAWiBDRLOtLTw=="},
    {"slot list", "__es", "SleuthDesktop", "[0,7,12]", "SSvKEAxO5w00QTruWl+5fg=="},
    {"empty key", "", "SleuthDesktop", "false", "NxDfS3RAg+gFcfUMj+Uqkw=="},
    {"float", "volume", "SleuthDesktop", "0.5", "UOPd+WhLssiD2OlmdJ+org=="},
    {"chinese key, value and device", "提示次數", "偵探Pixel 7", "\"第一章：兇手是誰？\"",
     "kTFbpSx/30gF05usm5S4jlmIIo7bZU1TseM0J7smiuk="},
    {"record", "home_KE", "SleuthDesktop", R"({"Progress":40,"isLike":false,"isUnLock":true})",
     "EMGF2x/Ypqj+IIMDYXWlBv/Ln6JbU9QwFrhgeqCM82s3pXVX2odQTmqX0hHsN6VA"},
    {"long text of 242 bytes", "long", "SleuthDesktop",
     "\"" +
         [] {
             std::string s;
             // Two characters of three UTF-8 bytes each, 40 times, make 240 bytes; the two
             // quotation marks bring the text to 242.
             for (int i = 0; i < 40; ++i) s += "線索";
             return s;
         }() +
         "\"",
     "bRns4cLdqZ1d1hQq2pj2954/JXXPNDl9/"
     "P434BNWHEjZUsFZzjOiDV2DwpsKHUl+EaUX+SNADID+zR4983HPWiElftsHh5o7SZAGDdnPdsGxXJp+"
     "NMnZq5HcU8VGsPzgkpKSGFlg2kJtyXqc8iYQ+iod+"
     "2Oloi4l8ihcRIKhiomjTpsEHvYnCZXgOGWDpuxkIgnrq2Bd2KZnV7HYEEfmlNmIrFP2BG7J"
     "RmsHa8notz+53D7wxIxSR/kHdfpJ6VaMdmGZTtATICHJe7ePLACzWYqpw2s14R/"
     "NKSm4iUfUVMCJEBU5b3tkI7kDTSSg6SwHJVJ84xDOJsJX6qAQ"
     "FE/BQw=="},
};

std::string Hex(const game::ValueKey& key) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (auto b : key) {
        // High half first, so the byte 0xf2 becomes "f2". The shift gives a valid index only
        // because the key's elements are unsigned.
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

TEST(ValueCipher, IvTextIsTheMiddleOfTheMd5InUpperCaseHex) {
    for (const auto& c : kMd5) EXPECT_EQ(ValueCipher::Md5Middle(c.text), c.middle) << c.text;
}

TEST(ValueCipher, KeyIsTheExtendedSha1Derivation) {
    for (const auto& c : kKeys)
        EXPECT_EQ(Hex(ValueCipher::DeriveKey(c.passPhrase)), c.keyHex) << c.passPhrase;
}

TEST(ValueCipher, EnciphersToTheIndependentVectorsAndBack) {
    for (const auto& c : kCiphers) {
        const std::string iv = ValueCipher::Md5Middle(c.ivSource);
        // The string_view picks the overload that derives the key from the name; the last check of
        // the loop passes a finished key instead.
        EXPECT_EQ(ValueCipher::Encrypt(c.plain, std::string_view(c.key), iv), c.cipher) << c.name;
        EXPECT_EQ(ValueCipher::Decrypt(c.cipher, std::string_view(c.key), iv), c.plain) << c.name;
        // The cached key and a fresh derivation give the same text.
        EXPECT_EQ(ValueCipher::Encrypt(c.plain, ValueCipher::DeriveKey(c.key), iv), c.cipher) << c.name;
    }
}

TEST(ValueCipher, TextsThatDoNotDecipherAreErrorsNotGarbage) {
    const std::string iv = ValueCipher::Md5Middle("SleuthDesktop");
    // The first rows are broken as Base64 or as blocks: "AAAA" decodes well, but to 3 bytes, less
    // than one block. The last row is an intact cipher text and fails through its key alone.
    const struct {
        const char* name;
        std::string text;
        const char* key;
    } bad[] = {
        {"not Base64", "LHxI+6iu*RwoUP3HUkGpQw==", "energe_count"},
        {"Base64 of a length not a multiple of 4", "LHxI+6iuMRwoUP3HUkGpQw=", "energe_count"},
        {"padding in the middle", "LH==+6iuMRwoUP3HUkGpQw==", "energe_count"},
        {"empty", "", "energe_count"},
        {"not whole blocks", "AAAA", "energe_count"},
        {"another entry's key", "LHxI+6iuMRwoUP3HUkGpQw==", "firstEnterGame"},
    };
    for (const auto& b : bad)
        EXPECT_THROW(ValueCipher::Decrypt(b.text, std::string_view(b.key), iv), game::ValueCipherError)
            << b.name;
    // Another device model changes the IV: the first block deciphers to other bytes.
    const std::string otherIv = ValueCipher::Md5Middle("SleuthPixel 7");
    std::string other;
    // A wrong IV need not be noticed by the cipher, so both an exception and a different text are
    // accepted; just the original "100" would be a failure.
    try {
        other = ValueCipher::Decrypt("LHxI+6iuMRwoUP3HUkGpQw==", std::string_view("energe_count"), otherIv);
    } catch (const game::ValueCipherError&) {
        other = "(error)";
    }
    EXPECT_NE(other, "100");
}

TEST(ValueCipher, Base64RoundTripsEveryLengthAndByte) {
    std::string bytes;
    // The check comes before the push, so lengths 0 to 259 are tried, with each remainder by 3
    // that Base64 pads differently. Since 37 is odd, i * 37 takes all 256 byte values in the first
    // 256 rounds; i = 7 gives 259, stored as 3.
    for (int i = 0; i < 260; ++i) {
        EXPECT_EQ(ValueCipher::Base64Decode(ValueCipher::Base64Encode(bytes)), bytes) << i;
        bytes.push_back(static_cast<char>(i * 37));
    }
    EXPECT_EQ(ValueCipher::Base64Encode("ab"), "YWI=");
    EXPECT_EQ(ValueCipher::Base64Encode("abc"), "YWJj");
}

TEST(ValueKeyCache, DerivesEachNameOnce) {
    game::ValueKeyCache cache;
    EXPECT_EQ(cache.Get("energe_count"), ValueCipher::DeriveKey("energe_count"));
    cache.Get("energe_count");
    cache.Get("提示次數");
    // Three calls but two names: the repeated name must not add an entry.
    EXPECT_EQ(cache.Size(), 2u);
}

}  // namespace
