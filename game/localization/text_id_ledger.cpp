/*
 * Collects text-id references while content is read. The reading helpers pass on the ids that read
 * cleanly, and these are dropped unless the global ledger is recording; Start opens a run with an
 * empty list, Stop closes it and returns the list. The mutex guards the list, while the atomic
 * flag lets readers skip the lock when recording is off.
 */
#include "game/localization/text_id_ledger.h"

#include <utility>

namespace game {

using engine::resources::FieldReader;
using engine::resources::JsonPath;

std::string TextStore::Describe() const {
    return collection ? "the string collection" : "hub " + game::Name(hub);
}

TextIdLedger& TextIdLedger::Global() {
    static TextIdLedger ledger;
    return ledger;
}

void TextIdLedger::Start() {
    std::lock_guard lock(mutex_);
    references_.clear();
    recording_.store(true, std::memory_order_release);
}

std::vector<TextIdReference> TextIdLedger::Stop() {
    std::lock_guard lock(mutex_);
    recording_.store(false, std::memory_order_release);
    return std::exchange(references_, {});
}

void TextIdLedger::Record(TextIdReference reference) {
    if (!Recording()) return;
    std::lock_guard lock(mutex_);
    // Checked again under the lock, since Stop may have run after the first check and a late
    // reference would land in the emptied list. Relaxed order is enough: the flag is written only
    // under this mutex.
    if (recording_.load(std::memory_order_relaxed)) references_.push_back(std::move(reference));
}

void RecordTextId(const JsonPath& at, TextStore store, std::int64_t id) {
    TextIdLedger& ledger = TextIdLedger::Global();
    if (ledger.Recording()) ledger.Record({store, id, at});
}

namespace {

// Reads the field (when present) and records it if it read cleanly.
FieldReader& ReadAndRecord(FieldReader& r, std::string_view name, std::int64_t& out, TextStore store,
                           bool required) {
    if (!required && !r.Has(name)) return r;
    // The context may already hold errors from earlier fields, so only a change in the count shows
    // that this field failed.
    const size_t errorsBefore = r.Context().Errors().size();
    if (required)
        r.Required(name, out);
    else
        r.Optional(name, out);
    if (r.Context().Errors().size() == errorsBefore) RecordTextId(r.At() / name, store, out);
    return r;
}

}  // namespace

FieldReader& RequiredTextId(FieldReader& r, std::string_view name, std::int64_t& out, TextStore store) {
    return ReadAndRecord(r, name, out, store, true);
}

FieldReader& OptionalTextId(FieldReader& r, std::string_view name, std::int64_t& out, TextStore store) {
    return ReadAndRecord(r, name, out, store, false);
}

FieldReader& RequiredTextIds(FieldReader& r, std::string_view name, std::vector<std::int64_t>& out,
                             TextStore store) {
    const size_t errorsBefore = r.Context().Errors().size();
    r.Required(name, out);
    // Any error while reading the list keeps all its ids out; otherwise each is recorded under its
    // own index.
    if (r.Context().Errors().size() == errorsBefore)
        for (size_t i = 0; i < out.size(); ++i) RecordTextId(r.At() / name / i, store, out[i]);
    return r;
}

}  // namespace game
