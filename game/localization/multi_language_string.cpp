/*
 * Reads a three-language text from JSON, picks one member by language and tests a text for
 * blankness. The functions share no changing state.
 */
#include "game/localization/multi_language_string.h"

#include "game/localization/utf8.h"

namespace game {

const std::string& MultiLanguageString::Member(SupportLanguageType language) const {
    // Static, because the function returns a reference: an ordinary local string would be gone by
    // the time the caller reads it.
    static const std::string kNone;
    switch (language) {
        case SupportLanguageType::Chinese:
            return Chinese;
        case SupportLanguageType::English:
            return English;
        case SupportLanguageType::ChineseTraditional:
            return ChineseTraditional;
        case SupportLanguageType::UNKNOWN:
            break;
    }
    return kNone;
}

bool ReadValue(const engine::resources::Json& j, const engine::resources::JsonPath& at,
               engine::resources::ReadContext& ctx, MultiLanguageString& out) {
    engine::resources::FieldReader r(j, at, ctx);
    r.Required("Chinese", out.Chinese)
        .Required("English", out.English)
        .Required("ChineseTraditional", out.ChineseTraditional);
    r.Finish();
    return ctx.Ok();
}

bool IsBlankText(std::string_view text) {
    // An empty text never enters the loop and so counts as blank.
    for (Utf8Cursor c(text); !c.AtEnd();) {
        const auto cp = c.Next();
        if (!IsWhiteSpace(cp)) return false;
    }
    return true;
}

}  // namespace game
