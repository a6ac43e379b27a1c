#pragma once
// The game's shared enums. Their value names are used as text (save keys, loading
// looks, analytics names), so each has a name function that returns them exactly.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct GameEnum {
    enum class KestType : std::int32_t { KestT = 0, KestU = 1, KestE = 2 };

    enum class LanguageTableType : std::int32_t {
        Default = 0,
        KestT_Question = 1,
        KestU_Question = 2,
        KestE_Question = 3,
        KestT_Talk = 4,
        KestU_Talk = 5,
        KestE_Talk = 6,
        KestT_LevelName = 7,
        KestU_LevelName = 8,
        KestE_LevelName = 9,
    };

    enum class LanguageHubType : std::int32_t {
        KestT = 0,
        KestU = 1,
        KestE = 2,
        TalkName = 3,
        TutorialText = 4,
        UI = 5,
    };
};

// The value's name ("KestT"); for a value outside the enum, its number in decimal (as
// an enum's text form is).
std::string Name(GameEnum::KestType v);
std::string Name(GameEnum::LanguageTableType v);
std::string Name(GameEnum::LanguageHubType v);
std::optional<GameEnum::KestType> ParseKestType(std::string_view name);
std::optional<GameEnum::LanguageTableType> ParseLanguageTableType(std::string_view name);
std::optional<GameEnum::LanguageHubType> ParseLanguageHubType(std::string_view name);

}  // namespace game
