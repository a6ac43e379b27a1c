#pragma once
// The game-wide message box: a title, a message, a confirm button and a close button.
// Messages shown while a box is on screen wait in a queue and open one after another,
// each only once the one before has closed.
//
// A box goes hidden → opening (0.5 s, scaling up with an overshoot) → open → closing
// (0.2 s, scaling to nothing) → hidden. It is busy from the start of its opening to the
// end of its closing: a message shown meanwhile never replaces the texts or actions of
// the one on screen.
//
// The component sits on the box's root object, which it hides and shows; `cell` is the
// part that scales. Its confirm and close buttons (InvokeBtn, CloseBtn) call
// ClickInvokeBtn / ClickCloseBtn, and the message's title and text go to Tittle and
// Showtext (ShownTittle / ShownMessage tell what they show).

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/rx/observable.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

class TextTipPlaneScript : public engine::Component {
  public:
    struct CellInfo {
        std::string message;
        std::string tittle;
        float scale = 1.f;                  // the box's scale when open
        std::function<void()> ac;           // the confirm action
        std::function<void()> closeAction;  // runs once the box has closed
        bool autoinvoke = false;            // run `ac` as soon as the box is open
    };
    enum class BoxState { Hidden, Opening, Open, Closing };
    static constexpr double kOpenSeconds = 0.5;
    static constexpr double kCloseSeconds = 0.2;

    // The box of this runtime, while one exists.
    static TextTipPlaneScript* Instance();

    engine::Ref<engine::GameObject> cell;  // the scaled part (null: the component's object)
    engine::Ref<engine::ui::Button> CloseBtn;
    engine::Ref<engine::ui::Button> InvokeBtn;
    engine::Ref<engine::ui::Text> Showtext;
    engine::Ref<engine::ui::Text> Tittle;

    // Queues the message and opens it if the box is free. The stream completes 0.5 s
    // later; it is not valid (IsValid() false) when the box was busy.
    engine::rx::Observable<engine::rx::Unit> show(CellInfo cellInfo);
    void AddToQueue(CellInfo cellInfo);
    // Opens the next queued message unless the box is busy.
    engine::rx::Observable<engine::rx::Unit> OpenPanal();
    // Closes the open box (ignored while it opens, closes or is hidden).
    void closePlane();

    void ClickInvokeBtn();
    void ClickCloseBtn();

    BoxState State() const { return state_; }
    bool IsBusy() const { return state_ != BoxState::Hidden; }
    bool lockpeak() const { return state_ == BoxState::Opening; }
    size_t QueuedCount() const { return CellQue_.size(); }
    const std::string& ShownTittle() const { return shownTittle_; }
    const std::string& ShownMessage() const { return shownMessage_; }
    // Whether the confirm button does more than close (the message has an action).
    bool InvokeRunsAction() const { return static_cast<bool>(invokeAction_); }
    // The "message_box" section of the state report: the box's state and, while it is
    // on screen, what it says and whether its confirm button has an action.
    nlohmann::json StateJson() const;

  protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    engine::GameObject& Cell() const;
    void Animate(float from, float to, double seconds, bool overshoot, std::function<void()> done);
    void FinishOpening(const CellInfo& info);
    void FinishClosing();
    void SetScale(float s);

    std::deque<CellInfo> CellQue_;
    BoxState state_ = BoxState::Hidden;
    std::function<void()> invokeAction_;  // what the confirm button does now
    std::function<void()> closeAction_;   // of the message on screen
    std::string shownTittle_;
    std::string shownMessage_;
    bool shownHasAction_ = false;    // the message on screen has a confirm action
    engine::tween::TweenHandle tw_;  // the running scale animation
};

}  // namespace game
