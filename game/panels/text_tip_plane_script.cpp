/*
 * Shows queued messages one at a time by stepping state_ through hidden, opening, open and
 * closing. OpenPanal takes the oldest message, sets its texts and starts a scale tween, whose
 * completion calls FinishOpening to put the actions in place. closePlane tweens back to zero, and
 * FinishClosing then hides the object, runs the close action and opens the next message. OpenPanal
 * acts only from Hidden, while closing and confirming act only from Open.
 */
#include "game/panels/text_tip_plane_script.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/state_report.h"
#include "engine/rx/scheduler.h"
#include "engine/tween/tween.h"
#include "game/panels/panel_stack.h"

namespace game {
namespace {

struct BoxSlot {
    TextTipPlaneScript* instance = nullptr;
};

BoxSlot& Slot() {
    return engine::Runtime::Current().Service<BoxSlot>();
}

// A throwing message action is logged here and goes no further, so the state change around it
// still completes. Only exceptions derived from std::exception are caught.
void RunGuarded(const std::function<void()>& action, const char* what) {
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("message box ") + what + " failed: " + e.what());
    }
}

}  // namespace

TextTipPlaneScript* TextTipPlaneScript::Instance() {
    return Slot().instance;
}

void TextTipPlaneScript::Awake() {
    Slot().instance = this;
    CellQue_.clear();
    if (auto* close = CloseBtn.Get()) close->onClick.AddListener([this] { ClickCloseBtn(); });
    if (auto* invoke = InvokeBtn.Get()) invoke->onClick.AddListener([this] { ClickInvokeBtn(); });
    gameObject().SetActive(false);
    engine::StateReport::Current().SetSection("message_box", [this] { return StateJson(); });
}

void TextTipPlaneScript::OnDestroy() {
    // The tween's callbacks capture this, so it ends before the object does.
    tw_.Kill();
    if (engine::Runtime::HasCurrent()) PanelStack::Current().Closed(gameObject());
    // If another box has registered since, the slot and the report section belong to it and stay.
    if (engine::Runtime::HasCurrent() && Slot().instance == this) {
        Slot().instance = nullptr;
        engine::StateReport::Current().RemoveSection("message_box");
    }
}

nlohmann::json TextTipPlaneScript::StateJson() const {
    // Indexed by the numeric value of BoxState, so the order must match the enum.
    static constexpr const char* kStates[] = {"hidden", "opening", "open", "closing"};
    nlohmann::json out{{"state", kStates[static_cast<int>(state_)]}, {"queued", CellQue_.size()}};
    if (state_ != BoxState::Hidden) {
        out["tittle"] = shownTittle_;
        out["message"] = shownMessage_;
        out["has_action"] = shownHasAction_;
    }
    return out;
}

engine::GameObject& TextTipPlaneScript::Cell() const {
    return cell ? *cell.Get() : gameObject();
}

void TextTipPlaneScript::SetScale(float s) {
    Cell().SetLocalScale({s, s, s});
    engine::Runtime::Current().RequestRedraw();
}

engine::rx::Observable<engine::rx::Unit> TextTipPlaneScript::show(CellInfo cellInfo) {
    AddToQueue(std::move(cellInfo));
    return OpenPanal();
}

void TextTipPlaneScript::AddToQueue(CellInfo cellInfo) {
    CellQue_.push_back(std::move(cellInfo));
}

engine::rx::Observable<engine::rx::Unit> TextTipPlaneScript::OpenPanal() {
    // A busy box leaves the message in the queue, where FinishClosing picks it up.
    if (IsBusy() || CellQue_.empty()) return {};
    state_ = BoxState::Opening;
    CellInfo info = std::move(CellQue_.front());
    CellQue_.pop_front();
    gameObject().SetAsLastSibling();
    gameObject().SetActive(true);
    PanelStack::Current().Opened(gameObject(), /*aboveThePanels=*/true);
    // The confirm button stays inert until this message's actions are in place.
    invokeAction_ = nullptr;
    closeAction_ = nullptr;
    shownMessage_ = info.message;
    shownTittle_ = info.tittle;
    shownHasAction_ = static_cast<bool>(info.ac);
    if (auto* text = Showtext.Get()) text->SetText(shownMessage_);
    if (auto* title = Tittle.Get()) title->SetText(shownTittle_);
    // A scale of NaN, infinity, 0 or -2 becomes 1, since the box would otherwise open invisible or
    // distorted; 1.5 stays 1.5.
    const float scale = std::isfinite(info.scale) && info.scale > 0.f ? info.scale : 1.f;
    // FinishOpening needs the message after this call has returned. Sharing it means that copies
    // of the callback copy a pointer, not the texts and actions.
    auto held = std::make_shared<CellInfo>(std::move(info));
    Animate(0.f, scale, kOpenSeconds, true, [this, held] { FinishOpening(*held); });
    return engine::rx::Timer(kOpenSeconds);
}

void TextTipPlaneScript::FinishOpening(const CellInfo& info) {
    state_ = BoxState::Open;
    closeAction_ = info.closeAction;
    // An automatic action runs here with the state already Open, so it may call closePlane itself.
    // The confirm button then only closes the box.
    if (info.ac && info.autoinvoke) {
        invokeAction_ = nullptr;
        RunGuarded(info.ac, "action");
    } else if (info.ac) {
        auto ac = info.ac;
        invokeAction_ = [ac] { RunGuarded(ac, "action"); };
    }
}

void TextTipPlaneScript::closePlane() {
    if (state_ != BoxState::Open) return;
    state_ = BoxState::Closing;
    invokeAction_ = nullptr;
    PanelStack::Current().Closed(gameObject());
    Animate(Cell().LocalScale().x, 0.f, kCloseSeconds, false, [this] { FinishClosing(); });
}

void TextTipPlaneScript::FinishClosing() {
    state_ = BoxState::Hidden;
    gameObject().SetActive(false);
    // Taken out of the member before it runs: a close action that calls show() reaches OpenPanal,
    // which resets closeAction_ and would destroy the function while it is running. The IsBusy
    // check below covers the box which that call opened.
    auto closed = std::move(closeAction_);
    closeAction_ = nullptr;
    RunGuarded(closed, "close action");
    if (!CellQue_.empty() && !IsBusy()) OpenPanal();
}

void TextTipPlaneScript::ClickInvokeBtn() {
    if (state_ != BoxState::Open) return;
    // Run from a copy, because an action that calls closePlane clears invokeAction_ during its own
    // call. The closePlane below then does nothing.
    auto action = invokeAction_;
    if (action) action();
    closePlane();
}

void TextTipPlaneScript::ClickCloseBtn() {
    closePlane();
}

void TextTipPlaneScript::Animate(float from, float to, double seconds, bool overshoot,
                                 std::function<void()> done) {
    tw_.Kill();
    SetScale(from);
    engine::tween::TweenDef def;
    def.duration = static_cast<float>(seconds);
    def.ease = overshoot ? engine::tween::Ease::OutBack : engine::tween::Ease::OutQuad;
    tw_ = engine::tween::TweenValue<float>(
        Cell(), [this] { return Cell().LocalScale().x; }, [this](const float& s) { SetScale(s); }, to, def,
        from);
    tw_.OnComplete(std::move(done));
}

}  // namespace game
