#pragma once
// Which content fields hold text ids, and where those ids are looked up. A reader that
// reads a text id reads it through the helpers below; they record the reference while
// the ledger records (the content checker turns it on for its run and then checks
// every recorded id against the hubs and the string collection). In the game the
// ledger is off and the helpers only read.
//
//     r.Required("type", type);
//     RequiredTextId(r, "stringId", label.stringId, TextStore::InHub(label.hubType));
//     RequiredTextIds(r, "questions", level.questions, TextStore::InHub(GameEnum::LanguageHubType::KestE));
//     OptionalTextId(r, "id", provider.id, TextStore::Collection());

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/field_reader.h"
#include "game/localization/language_enum_traits.h"  // hub types read by name
#include "game/startup/game_enum.h"

namespace game {

// Where a text id is looked up: the first hub of a type, or the string collection.
struct TextStore {
    bool collection = false;
    GameEnum::LanguageHubType hub = GameEnum::LanguageHubType::KestT;

    static TextStore InHub(GameEnum::LanguageHubType hubType) { return {false, hubType}; }
    static TextStore Collection() { return {true, GameEnum::LanguageHubType::KestT}; }
    // "hub KestE", "the string collection".
    std::string Describe() const;
    bool operator==(const TextStore& o) const {
        return collection == o.collection && (collection || hub == o.hub);
    }
};

struct TextIdReference {
    TextStore store;
    std::int64_t id = 0;
    engine::resources::JsonPath at;  // the field that holds the id
};

class TextIdLedger {
  public:
    static TextIdLedger& Global();

    // Forgets what was recorded and records from now on (any thread may record).
    void Start();
    // Stops recording and hands over what was recorded, in recording order.
    std::vector<TextIdReference> Stop();
    bool Recording() const { return recording_.load(std::memory_order_acquire); }
    // Kept only while recording.
    void Record(TextIdReference reference);

  private:
    std::atomic<bool> recording_{false};
    std::mutex mutex_;
    std::vector<TextIdReference> references_;
};

// Records that the value at `at` is a text id of `store`.
void RecordTextId(const engine::resources::JsonPath& at, TextStore store, std::int64_t id);

// Read a text id (or a list of them) like FieldReader::Required / Optional, and record it.
engine::resources::FieldReader& RequiredTextId(engine::resources::FieldReader& r, std::string_view name,
                                               std::int64_t& out, TextStore store);
engine::resources::FieldReader& OptionalTextId(engine::resources::FieldReader& r, std::string_view name,
                                               std::int64_t& out, TextStore store);
engine::resources::FieldReader& RequiredTextIds(engine::resources::FieldReader& r, std::string_view name,
                                                std::vector<std::int64_t>& out, TextStore store);

}  // namespace game
