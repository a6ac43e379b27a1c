/*
 * Answers text and tag look-ups from two weak references kept as a service of the current runtime.
 * Use needs a current runtime, while the look-ups also work without one and then give their
 * fallbacks.
 */
#include "game/localization/text_lookup.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/localization/mls_collection.h"
#include "game/localization/object_tag_collection.h"

namespace game {

namespace {

struct TextLookupState {
    std::weak_ptr<const MLSCollection> texts;
    std::weak_ptr<const ObjectTagCollection> tags;
};

TextLookupState& State() {
    return engine::Runtime::Current().Service<TextLookupState>();
}

}  // namespace

void TextLookup::Use(std::weak_ptr<const MLSCollection> texts,
                     std::weak_ptr<const ObjectTagCollection> tags) {
    auto& state = State();
    state.texts = std::move(texts);
    state.tags = std::move(tags);
}

std::string TextLookup::GetMls(std::int64_t id) {
    // HasCurrent is asked before State(), which needs a runtime. The locked pointer keeps the
    // collection alive until the text is built.
    const auto texts = engine::Runtime::HasCurrent() ? State().texts.lock() : nullptr;
    return GetMlsText(texts.get(), id);
}

std::int64_t TextLookup::GetTagMlsId(std::int32_t tag) {
    if (const auto tags = engine::Runtime::HasCurrent() ? State().tags.lock() : nullptr)
        return tags->GetMlsId(tag);
    engine::Log::Warning("text lookup: no clue tag collection for the tag " + std::to_string(tag));
    // GetMlsId also answers 0 for a tag without an entry, so callers test for one value.
    return 0;
}

}  // namespace game
