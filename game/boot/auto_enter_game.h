#pragma once
// AutoEnterGame: the automatic entry for a player. A player who has never finished a
// level goes straight into the first level of chapter KestE; a returning player who has
// not yet opened the other chapters lands in KestE's level selection; anyone else stays
// where they are.

namespace game {

class AutoEnterGame {
  public:
    enum class Outcome { FirstLevel, LevelSelection, Nothing };
    static Outcome EnterStartPanel();
};

}  // namespace game
