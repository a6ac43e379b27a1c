#pragma once
// Tells the player, in the game's message box, what the save file cannot say for
// itself: that progress cannot be saved right now (a full disk, a read-only folder),
// that it is saved again, and that a damaged save was replaced by the one before it.
//
// Each thing is said once: "cannot save" when writes start failing, again when the
// player finishes a level while they still fail (that level is only in memory), and
// "saved" once everything has reached the disk. The save store itself goes on retrying
// with growing pauses; this only speaks.
//
// The message box is reached through a function given at start-up (the box belongs to
// the interface); while it cannot take a message (not built yet) the message waits.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/rx/disposable.h"

namespace game {

class SaveNotice {
  public:
    // Shows one message with its title; false when no box can take it right now.
    using Show = std::function<bool(const std::string& tittle, const std::string& message)>;

    static constexpr const char* kTittle = "存檔";
    static constexpr const char* kCannotSave =
        "目前無法儲存遊戲進度，可能是裝置的儲存空間已滿。遊戲會持續重試，可以儲存時就會自動存檔。";
    static constexpr const char* kLevelNotSaved =
        "這一關的進度還沒有存檔：目前仍然無法儲存。請清出一些儲存空間，遊戲會在可以儲存時自動存檔。";
    static constexpr const char* kSavedAgain = "遊戲進度已經順利存檔了。";
    static constexpr const char* kRestored = "上次的遊戲進度無法讀取，已為你還原到前一次儲存的進度。";
    static constexpr const char* kStartedOver = "遊戲進度無法讀取，只能從頭開始。損壞的存檔已另外保留。";

    ~SaveNotice();

    // This runtime's notice.
    static SaveNotice& Current();

    // Listens to the save store (from the frame it is initialised) and to finished
    // levels, and says what start-up found in the save file.
    void Install(Show show);

    // What was said, in order (the "save_notice" section of the state report).
    const std::vector<std::string>& Said() const { return said_; }
    nlohmann::json StateJson() const;

  private:
    void Attach();
    void Say(const std::string& message);
    void DeliverWaiting();
    void OnLevelFinished();

    Show show_;
    std::deque<std::string> waiting_;
    std::vector<std::string> said_;
    engine::rx::CompositeDisposable subscriptions_;
    bool installed_ = false;
    bool attached_ = false;
};

}  // namespace game
