#pragma once
// The checks of the language content, on top of reading it:
//
// - tables: no id twice in one table or in the string collection, no empty or blank
//   traditional text (that is the text the player sees), no clue tag named twice;
// - hubs: every hub manager holds a hub of every hub type, and only one (a second hub of
//   a type is never read); every table is listed by a hub (a table no hub lists is never
//   read);
// - text ids: every id that content refers to — fields read with the text-id reader
//   helpers of game/localization/text_id_ledger.h in templates and data assets, and the
//   ids of the level designs in level_designs/ — exists in the hub or the string
//   collection it is looked up in;
// - glyphs: every character of every traditional text is in the font the game draws
//   with (Noto Sans CJK TC);
// - text providers: every TextMlsProvider and UITextFromLanguageTable of a template sits
//   next to a Text it can fill.

#include <string>
#include <vector>

#include "engine/ui/font_library.h"
#include "tools/content_check/content_checker.h"

namespace engine::tools {

struct LanguageCheckOptions {
    // The font the interface draws with, found as the game finds it: in the content's
    // fonts folder or in the copy the build ships.
    std::string font = engine::ui::kDefaultFont;
    int faceIndex = engine::ui::kTraditionalChineseFace;
};

// Registers the localisation's kinds on the checker's registries and adds the checks.
void RegisterLanguageChecks(ContentChecker& checker);
void RegisterLanguageChecks(ContentChecker& checker, LanguageCheckOptions options);

}  // namespace engine::tools
