#pragma once
// TutorialManager: the guided steps over the first level. A step darkens the screen with
// a full-screen background, may cut a circular hole in it around a named object, may show
// a pointing hand and a text box, and lets through only the taps and drags that land on
// the objects the step names; everything else is swallowed. A step is queued when its
// trigger message is published (or when the step it follows ends) and ends when its
// finish message is published, or at the first tap once it is shown.
//
// Ended steps are remembered in the save store's system table (one flag per step ID),
// so a step is shown at most once; steps of a chain (isInSerial) get their flags only
// when a step outside the chain ends, so an unfinished chain is shown again after a
// restart. The preference "tutrooo_guide_index_key" is one more than the number of
// distinct steps ended so far; once it passes the number of steps the tutorial is
// finished for good and FinishTutorial is published, once.
//
// The player can always go on: a text without its "*" is shown whole, a bad gesture
// index leaves the hand out, a step whose anchor object does not turn up within a few
// seconds (or that keeps swallowing the player's taps) ends on its own.
//
// Content (the tutorial's template; the manager sits on its root, under MaskRoot):
//   { "type": "TutorialManager", "canvasRoot": "TextCanvas",
//     "startAfterMessage": { "messageType": "BaseType", "passingString": "FirstEnterGame" },
//     "backgroundSprite": "art/ui/tutorial_dark.svg", "backgroundColor": [1, 1, 1, 0.78],
//     "circleSprite": { "file": "art/ui/tutorial_hole.svg", "worldSize": [1, 1] },
//     "UiTextPrefab": "TutorialTextBox", "gesturePrefabs": ["TutorialHand"],
//     "tutorialData": [ { "name": "...", "ID": "...", "showTriggerMessage": {...}, ... } ] }
// A message in content: { "messageType": "BaseType", "passingString": "ShowPangBai" }.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/input/collider_2d.h"
#include "engine/input/event_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/asset_ref.h"
#include "engine/resources/template_asset.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "game/services/tutorial_progress.h"
#include "game/startup/event_message.h"

namespace game {

class TutorialManager : public engine::Component,
                        public TutorialProgress,
                        public engine::IPointerClickHandler,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IInitializePotentialDragHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
  public:
    // One step, authored in the manager's list.
    struct TutorialData {
        std::string name;  // for logs
        std::string ID;    // the key of the step's done flag
        bool isInSerial = false;
        bool followAfterTutorial = false;
        std::string followedTutorialId;
        EventMessage showTriggerMessage;
        bool finishByClickingAnywhere = false;
        EventMessage finishTriggerMessage;
        std::string posGoName;  // empty or blank: the world origin
        float showingDelay = 0.f;
        bool overrideBackgroundAlpha = false;
        float backgroundAlpha = 0.f;
        bool showCircle = false;
        bool updateCirclePos = false;
        engine::Vec2 circleScale{1.f, 1.f};
        engine::Vec2 circleOffset;
        bool showGesture = false;
        bool updateGesturePos = false;
        std::int32_t gesturePrefabIndex = 0;
        engine::Vec2 gestureOffset;
        engine::Vec3 gestureRotation;
        float gestureScale = 1.f;
        bool showText = false;
        bool updateTextPos = false;
        std::int64_t textId = 0;
        engine::Vec2 textOffset;
        bool allowClick = false;
        std::vector<std::string> allowClickObjectsNameList;
        bool allowDrag = false;
        std::vector<std::string> allowDragObjectsNameList;
    };

    static constexpr const char* kGuideIndexKey = "tutrooo_guide_index_key";
    // The steps whose ending has been counted in the guide index, in the system table.
    static constexpr const char* kCountedStepsKey = "tutrooo_guide_counted_ids";
    static constexpr const char* kBackgroundName = "TutorialBackground";
    static constexpr const char* kCircleName = "TutorialCircleMask";
    static constexpr const char* kSortingLayer = "Mask";
    static constexpr int kBackgroundOrder = 10000;
    static constexpr int kGestureOrder = 10001;
    static constexpr float kBackgroundSize = 1000.f;
    static constexpr float kViewMargin = 2.f;  // world units beyond the view on each axis
    static constexpr float kCircleStartScale = 100.f;
    // ...at most: a hole this many view diagonals wide already uncovers the whole view.
    static constexpr float kCircleStartViewDiagonals = 2.5f;
    static constexpr float kCircleCloseFactor = 1.25f;  // per frame
    static constexpr float kCircleShrinkSeconds = 0.2f;
    static constexpr float kFadePerSecond = 2.f;
    static constexpr int kHitAreaFrames = 5;
    // How long a shown step waits for its anchor object before it ends without it.
    static constexpr float kAnchorWaitSeconds = 5.f;
    // Taps in a row that a shown step may swallow before it lets the player go on.
    static constexpr int kSwallowedTapsBeforeWayOut = 8;

    // Authored.
    engine::Ref<engine::GameObject> canvasRoot;
    engine::SpritePtr backgroundSprite;
    engine::Color backgroundColor{0.f, 0.f, 0.f, 0.7f};
    engine::SpritePtr circleSprite;
    engine::resources::AssetRef<engine::resources::TemplateAsset> UiTextPrefab;
    std::vector<engine::resources::AssetRef<engine::resources::TemplateAsset>> gesturePrefabs;
    std::vector<TutorialData> tutorialData;
    // When set, no step is queued in a run before this message has been published (the
    // start panel's "FirstEnterGame": the guided level is the first one of a new player,
    // not the same level entered some other way), unless an earlier run has begun the
    // tutorial and not finished it.
    std::optional<EventMessage> startAfterMessage;

    // Run time.
    std::deque<const TutorialData*> tutorialQueue;
    const TutorialData* currentTutorial = nullptr;
    engine::Ref<engine::SpriteRenderer> backgroundSR;
    engine::Ref<engine::BoxCollider2D> backgroundCollider;
    engine::Ref<engine::GameObject> circleGo;
    engine::Ref<engine::GameObject> gestureGo;
    engine::Ref<engine::GameObject> textGo;
    std::optional<engine::Vec2> currentOriginPos;
    std::vector<std::string> passedInSerialTutorialIDList;
    engine::rx::Subject<engine::rx::Unit> onClick;
    engine::Ref<engine::GameObject> posTarget;
    bool startReceiveMouseEvent = false;
    bool waiting = false;

    static TutorialManager* instance();
    static bool TutorialShowing();

    // Whether at least as many distinct steps have ended as the list holds.
    bool isFinishTutorial() const override;
    // The guide index as stored (1 before any step has ended).
    static std::int32_t GuideIndex();
    // Whether the step's done flag is set (false while the save store is not started).
    static bool IsStepDone(const std::string& id);

    // Every step ended at once, as if played through: the step on screen goes, nothing more
    // is queued, every done flag is set, the guide index passes the list and FinishTutorial
    // is published (once, as when the last step ends). For a player who must not be guided
    // again, and for scripts that start past the tutorial.
    void FinishForGood();
    // The first object under the pointer that is not part of the tutorial, or null.
    engine::GameObject* getFirstRaycastBehind(const engine::PointerEventData& eventData) const;

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnInitializePotentialDrag(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnTrigger(const TutorialData& step);
    bool CanQueue(const TutorialData& step) const;
    // Whether steps may be queued in this run.
    bool Started() const;
    void StartFrontStep();
    void ShowCurrentStep();
    void FadeOutBackground();
    void EnsureBackground();
    void FitBackgroundToView();
    void MoveAlphaToward(float target);
    // Finds the step's anchor; false when it is not there this frame.
    bool UpdateAnchor(const TutorialData& step);
    // Each returns false when the step must wait for the next frame.
    bool UpdateCircle(const TutorialData& step);
    // The hole's first scale, as a multiple of its size.
    float CircleStartFactor(engine::Vec2 size) const;
    void UpdateGesture(const TutorialData& step);
    bool UpdateText(const TutorialData& step);
    void EndStep(const TutorialData& step);
    void CountEnding(const TutorialData& step);
    void ClearStepParts();
    void QueueFollowUp(const TutorialData& step);
    void NoteSwallowedTap();

    // Passes an event on to the object behind the background when the step allows it.
    engine::GameObject* AllowedTargetBehind(const engine::PointerEventData& e, bool drag) const;

    engine::rx::CompositeDisposable triggers_;
    bool startHeard_ = false;
    engine::rx::Disposable stepEnd_;
    engine::rx::Disposable delay_;
    engine::rx::Disposable hitAreaTimer_;
    // The objects that took a press or a drag let through, so that the release and the
    // rest of the drag reach them too.
    engine::Ref<engine::GameObject> pressTarget_;
    engine::Ref<engine::GameObject> dragTarget_;
    float anchorWait_ = 0.f;
    int swallowedTaps_ = 0;
    bool gestureReported_ = false;
    bool textReported_ = false;
};

// The text box's two parts from "instruction*hint": {instruction, hint}. A text without
// "*" is all instruction.
struct TutorialTextParts {
    std::string instruction;
    std::string hint;
};
TutorialTextParts SplitTutorialText(const std::string& text);

// Where a step's text box of `size` goes (its centre, in world units): at anchor + offset
// inside `view`, or beside `target` when that would cover it. `scale` (when given) is set
// to the size the box must take to fit beside the target (1 when it fits whole).
engine::Vec2 TutorialBoxPlace(engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size,
                              const engine::Rect& view, const std::optional<engine::Rect>& target,
                              float* scale);

}  // namespace game
