/*
 * Converts the shared enums to names and back. Name and the parse function of an enum read the
 * same table, so a listed value survives the round trip and a renamed row changes both directions
 * at once.
 */
#include "game/startup/game_enum.h"

#include "game/startup/enum_names.h"

namespace game {
namespace {
using K = GameEnum::KestType;
using T = GameEnum::LanguageTableType;
using H = GameEnum::LanguageHubType;

constexpr std::pair<K, std::string_view> kKest[] = {
    {K::KestT, "KestT"}, {K::KestU, "KestU"}, {K::KestE, "KestE"}};
constexpr std::pair<T, std::string_view> kTable[] = {
    {T::Default, "Default"},
    {T::KestT_Question, "KestT_Question"},
    {T::KestU_Question, "KestU_Question"},
    {T::KestE_Question, "KestE_Question"},
    {T::KestT_Talk, "KestT_Talk"},
    {T::KestU_Talk, "KestU_Talk"},
    {T::KestE_Talk, "KestE_Talk"},
    {T::KestT_LevelName, "KestT_LevelName"},
    {T::KestU_LevelName, "KestU_LevelName"},
    {T::KestE_LevelName, "KestE_LevelName"},
};
// KestT, KestU and KestE are names in kKest too, so the caller must choose the parse function of
// the enum it wants.
constexpr std::pair<H, std::string_view> kHub[] = {{H::KestT, "KestT"},
                                                   {H::KestU, "KestU"},
                                                   {H::KestE, "KestE"},
                                                   {H::TalkName, "TalkName"},
                                                   {H::TutorialText, "TutorialText"},
                                                   {H::UI, "UI"}};
}  // namespace

std::string Name(GameEnum::KestType v) {
    return enum_names::NameOf(v, kKest);
}
std::string Name(GameEnum::LanguageTableType v) {
    return enum_names::NameOf(v, kTable);
}
std::string Name(GameEnum::LanguageHubType v) {
    return enum_names::NameOf(v, kHub);
}
// The match is exact and case-sensitive: "KestU" gives KestU, while "kestu" gives nullopt. The
// decimal text that Name returns for an unlisted value is not parsed back either.
std::optional<GameEnum::KestType> ParseKestType(std::string_view n) {
    return enum_names::Parse(n, kKest);
}
// Needs the full name: "KestT_Talk" gives value 4, but "KestT" alone gives nullopt.
std::optional<GameEnum::LanguageTableType> ParseLanguageTableType(std::string_view n) {
    return enum_names::Parse(n, kTable);
}
std::optional<GameEnum::LanguageHubType> ParseLanguageHubType(std::string_view n) {
    return enum_names::Parse(n, kHub);
}

}  // namespace game
