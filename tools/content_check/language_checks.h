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
//   with (Noto Sans CJK TC).

#include <string>
#include <vector>

#include "tools/content_check/content_checker.h"

namespace engine::tools {

struct LanguageCheckOptions {
    // Font files to try in order; "{content}" stands for the content folder. The first
    // that exists is used; none is an error.
    std::vector<std::string> fonts = {"{content}/fonts/NotoSansCJK-Regular.ttc",
                                      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"};
    int faceIndex = 3;  // Traditional Chinese in the collection
};

// Registers the localisation's kinds on the checker's registries and adds the checks.
void RegisterLanguageChecks(ContentChecker& checker);
void RegisterLanguageChecks(ContentChecker& checker, LanguageCheckOptions options);

}  // namespace engine::tools
