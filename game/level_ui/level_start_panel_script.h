#pragma once
// The level start panel: the level's narration card over the map — its picture, name,
// number and start text. Once the card's entry animation has played, a tap sends the
// card away (its leaving clip, then a fade) and the panel announces that it closes,
// which starts the level's opening talk. Later taps are ignored; so are taps before the
// card has fully arrived.
//
// The card's parts are found by name among the card's active objects: "旁白图片" (the
// picture), "标题" (the name), "Index" (the number) and "旁白" (the start text).
//
// Content (on the panel's root, with the common panel fields):
//   { "type": "LevelStartPanelScript", "targetType": "LevelStartPanel", "defaultActive": true,
//     "startalk": "Card", "ani": "Card/Body" }
// `startalk` is the card's Button (its object has a CanvasGroup and its first child the
// Animation whose default clip is the entry); `ani` holds the clip "旁白消失".

#include "engine/anim/animation.h"
#include "engine/rx/disposable.h"
#include "engine/ui/button.h"
#include "game/panels/common_panel_script.h"

namespace game {

class LevelStartPanelScript : public CommonPanelScript {
  public:
    static constexpr const char* kLeaveClip = "旁白消失";
    static constexpr double kFadeDelaySeconds = 1.0;
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr double kAnnounceDelaySeconds = 0.8;

    engine::Ref<engine::ui::Button> startalk;
    engine::Ref<engine::anim::Animation> ani;

    bool CanTap() const { return tappable_ && !tapped_; }
    bool Tapped() const { return tapped_; }
    // The card's tap (what its button runs).
    void ClickCard();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void FillCard();
    float EntrySeconds() const;

    bool tappable_ = false;
    bool tapped_ = false;
    engine::rx::CompositeDisposable timers_;
};

}  // namespace game
