// The save store's reader under fuzzing.
#include "fuzz/fuzz_entries.h"

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/encrypted_store.h"
#include "engine/storage/sealed_box.h"
#include "game/persistence/value_cipher.h"

namespace fuzz {
namespace {

// The save's password and the values' IV come from the product name and device model
// of the shipped settings.
constexpr const char* kProductName = "Sleuth";
constexpr const char* kDeviceModel = "Desktop";
// Key derivation is the slow part of opening a save; the fuzzer's time goes to the
// readers instead (a real file may ask for up to SealedBox::kMaxRounds).
constexpr std::uint32_t kFuzzRounds = 16;

void ParseJson(const std::string& text) {
    const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    (void)json;
}

// Each entry of a table as the save handler reads it: enciphered text, its JSON inside.
void ReadTable(const nlohmann::json& table, const std::string& iv) {
    if (!table.is_object()) return;
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (!it->is_string()) continue;
        try {
            const std::string plain = game::ValueCipher::Decrypt(it->get<std::string>(), it.key(), iv);
            ParseJson(plain);
        } catch (const std::exception&) {
            // An entry that does not decipher keeps its default in the game.
        }
    }
}

void ReadSaveBody(const nlohmann::json& body) {
    static const std::string iv = game::ValueCipher::Md5Middle(std::string(kProductName) + kDeviceModel);
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (it.key() == "sys") {
            ReadTable(*it, iv);
        } else if (it->is_object()) {
            for (auto group = it->begin(); group != it->end(); ++group) ReadTable(*group, iv);
        }
    }
}

}  // namespace

int FeedSaveFile(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool wholeFile = (data[0] & 1) == 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (wholeFile) {
        // Rounds are bytes 12-15 of the header, little-endian.
        if (bytes.size() >= 16) {
            std::uint32_t rounds = 0;
            for (int i = 0; i < 4; ++i) rounds |= std::uint32_t(std::uint8_t(bytes[12 + i])) << (8 * i);
            if (rounds > kFuzzRounds)
                for (int i = 0; i < 4; ++i) bytes[12 + i] = char(i == 0 ? kFuzzRounds : 0);
        }
    } else {
        engine::storage::SealParams params;
        params.rounds = kFuzzRounds;
        bytes = engine::storage::SealedBox::Seal(bytes, kProductName, params);
    }
    engine::storage::SealParams read;
    std::string why;
    if (auto body = engine::storage::EncryptedStore::Decode(bytes, kProductName, &read, &why))
        ReadSaveBody(*body);
    return 0;
}

}  // namespace fuzz
