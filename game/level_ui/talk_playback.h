#pragma once
// The talk dialogue of a level: a box at the bottom of the screen that slides in, shows
// each line of a talk page by page with its speaker, and slides out at the end. A tap on
// the box while a page is being typed does nothing (the page takes a second); a tap once
// it is whole goes on to the next page, then the next line. The skip button (shown a
// moment after the box has arrived) ends the talk at any time.
//
// However the talk ends — the last page, the skip button, or a talk with nothing to
// say — its end action runs exactly once, and nothing of it is left pending: the
// delayed show of the skip button is cancelled, the speech bubbles go back to their
// pool, and the buttons stop answering.
//
// Speech bubbles (optional) pop up on the map at the talk anchors, bubble k at anchor k;
// the talk only asks for them through the two hooks, and an anchor that does not exist
// is skipped.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

// The dialogue box's parts, set on the interface template.
struct TalkDialog {
    engine::Ref<engine::GameObject> dialogRoot;  // carries a CanvasGroup
    engine::Ref<engine::ui::Text> characterName;
    engine::Ref<engine::ui::Text> talkContent;
    engine::Ref<engine::ui::Button> nextButton;
    engine::Ref<engine::ui::Button> skipButton;  // its label is the first Text below it
    engine::Ref<engine::GameObject> talkDialogStartPosition;
    engine::Ref<engine::GameObject> talkDialogEndPosition;
};

// One line of a talk as the level's texts give it.
struct TalkLine {
    std::string characterName;
    std::string talkContent;
    std::int64_t character = 0;  // the speaker's id (0: unknown)
};

class TalkPlayback {
  public:
    static constexpr float kArriveSeconds = 0.5f;
    static constexpr float kSkipDelaySeconds = 0.7f;
    static constexpr float kSkipFadeSeconds = 0.3f;
    static constexpr float kPageSeconds = 1.f;
    static constexpr float kLeaveSeconds = 0.5f;

    struct Bubbles {
        bool enabled = false;
        int anchorCount = 0;
        // Whether anchor i wants a bubble (only asked for 0 <= i < anchorCount).
        std::function<bool(int anchor)> wanted;
        std::function<void(int anchor)> pop;
        // Puts every bubble back; the stream ends when they are gone (may be empty:
        // nothing was shown).
        std::function<engine::rx::Observable<engine::rx::Unit>()> repool;
    };

    explicit TalkPlayback(TalkDialog dialog = {}) : dialog_(std::move(dialog)) {}
    ~TalkPlayback();
    TalkPlayback(const TalkPlayback&) = delete;
    TalkPlayback& operator=(const TalkPlayback&) = delete;

    void SetDialog(TalkDialog dialog) { dialog_ = std::move(dialog); }
    const TalkDialog& Dialog() const { return dialog_; }
    // Runs when the box has gone (the question line shows again then).
    void SetOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }
    // Runs with the speaker's id whenever a line's speaker is shown (the portrait follows it).
    void SetOnSpeaker(std::function<void(std::int64_t character)> onSpeaker) {
        onSpeaker_ = std::move(onSpeaker);
    }

    // Replaces the loaded talk: each line cut into the pages the box shows.
    void UpdataTalkList(const std::vector<TalkLine>& lines);
    const std::vector<std::vector<std::string>>& talklist() const { return talklist_; }
    const std::vector<std::string>& characterlist() const { return characterlist_; }
    int currentlist() const { return currentlist_; }
    int currentindex() const { return currentindex_; }

    // Opens the box and plays the loaded talk; `callback` runs once when it ends.
    void ShowTalk(std::function<void()> callback, Bubbles bubbles);
    void ShowTalk(std::function<void()> callback);
    void CloseTalkDialog();

    // What the buttons do.
    void Next();
    void Skip();

    bool IsRunning() const { return running_; }
    // A page is being typed.
    bool IsTyping() const;
    // Next is taken as "next page" (the page on screen is whole).
    bool canclick() const { return canclick_; }

  private:
    bool SeekFirstPage();
    bool AdvancePage();
    void ShowPage();
    void PopBubble(int line);
    void ReturnBubbles(std::function<void()> then);
    void Finish(bool returnBubbles);
    void WireButtons();
    void UnwireButtons();
    void SetAlpha(float alpha);
    float Alpha() const;

    TalkDialog dialog_;
    std::vector<std::vector<std::string>> talklist_;
    std::vector<std::string> characterlist_;
    int currentlist_ = 0;
    int currentindex_ = 0;
    bool canclick_ = false;
    bool running_ = false;
    std::function<void()> callback_;
    std::function<void()> onClosed_;
    std::function<void(std::int64_t)> onSpeaker_;
    std::vector<std::int64_t> characterIds_;
    Bubbles bubbles_;
    engine::tween::TweenHandle typing_;
    std::string typingPage_;
    engine::rx::Disposable skipShow_;
    engine::rx::Disposable bubbleWait_;
    int nextListener_ = 0;
    int skipListener_ = 0;
    std::uint64_t generation_ = 0;  // one per ShowTalk: late deliveries of an ended talk do nothing
};

}  // namespace game
