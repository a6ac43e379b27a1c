/*
 * Runs one loading display at a time, with `isShowLoading` as the state the steps share.
 * ShowLoadingPanel sets it, resets the progress and opens a wait; Update then moves the bar each
 * frame; the awaited event clears it, lets a tween finish the bar and schedules Hide. The bar
 * moves through SetFill, which keeps image and `fillAmount_` in step, while Update derives the
 * label from `fillAmount_`.
 */
#include "game/menus/loading_panel_script.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/rx/message_broker.h"
#include "engine/rx/scheduler.h"
#include "engine/tween/tween.h"
#include "game/persistence/stats_manager.h"

namespace game {

namespace {
// The faked part of the progress grows by a tenth a second and stops at 90 %.
constexpr float kFakeRate = 0.1f;
constexpr float kFakeCap = 0.9f;
constexpr float kFillSeconds = 0.3f;
constexpr double kHideSeconds = 0.5;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}
}  // namespace

bool LoadingPanelScript::IsVisible() const {
    return Owner() && gameObject().ActiveSelf();
}

void LoadingPanelScript::Awake() {
    instance_ = this;
    loadingSubscription_ = engine::rx::MessageBroker::Default().Receive<LoadingMessage>().Subscribe(
        [this](const LoadingMessage& m) { OnLoadingMessage(m); });
    if (auto* label = loadingProgress.Get()) label->SetText(progressText_);
    ShowLoadingPanel(loadingName);
}

void LoadingPanelScript::Start() {
    if (onFirstFrame)
        onFirstFrame();
    else
        engine::Log::Error("LoadingPanelScript: nothing to start (the panel was not made by the scene root)");
}

void LoadingPanelScript::OnDestroy() {
    // The callbacks capture `this`, so all three handles are disposed before the component goes
    // away.
    loadingSubscription_.Dispose();
    waitSubscription_.Dispose();
    hideTimer_.Dispose();
    // Another panel's Awake may have taken over `instance_`; only the panel it still points to
    // clears it.
    if (instance_.Get() == this) instance_.Reset();
}

void LoadingPanelScript::OnLoadingMessage(const LoadingMessage& m) {
    if (m.isLoading) {
        // Only stored here; Update adds it to the bar. ShowLoadingPanel sets it back to 0, so a
        // report that arrives before a display starts does not count.
        percent_receive = m.progress;
        return;
    }
    if (IsVisible()) return;
    const std::string name = m.scene_name.value_or("");
    // An empty name or "Normal" reuses `loadingName`, the last chapter a message named, or
    // "KestTarn" at first.
    if (!name.empty() && name != "Normal") {
        loadingName = name;
        ShowLoadingPanel(name);
    } else {
        ShowLoadingPanel(loadingName);
    }
}

void LoadingPanelScript::ShowLoadingPanel(const std::string& panelType) {
    if (isShowLoading) return;
    percent_receive = 0.f;
    percent_local = 0.f;
    isShowLoading = true;
    hideTimer_.Dispose();  // a hide still due from the previous display must not cut this one short

    struct Look {
        const char* name;
        LoadingPanelType type;
        const engine::Ref<engine::GameObject>* chapter;
    };
    // A null `chapter` marks the plain look. A name that matches no row leaves the objects and
    // `currentLoadingType` as they were, but the panel is still shown.
    const Look looks[] = {
        {"Normal", LoadingPanelType::Normal, nullptr},
        {"KestTarn", LoadingPanelType::KestTarn, &kestTarnLoad.root},
        {"KestEk", LoadingPanelType::KestEk, &kestEkLoad.root},
        {"KestUb", LoadingPanelType::KestUb, &kestUbLoad.root},
    };
    for (const Look& look : looks) {
        if (panelType != look.name) continue;
        SetActive(normalLoad, look.chapter == nullptr);
        SetActive(kestRoot, look.chapter != nullptr);
        for (const Look& other : looks)
            if (other.chapter) SetActive(*other.chapter, other.chapter == look.chapter);
        currentLoadingType = look.type;
    }
    gameObject().SetActive(true);
    SetFill(0.f);
    engine::Runtime::Current().RequestRedraw();

    // One wait per display, ended by the event it waits for.
    waitSubscription_.Dispose();
    pendingWaits_ = 1;
    waitSubscription_ = engine::rx::MessageBroker::Default()
                            .Receive<EventMessage>()
                            .Where([](const EventMessage& m) {
                                return m.IsType(EventMessageType::BaseType, BaseEventType::SceneInstantiated);
                            })
                            .ObserveOnMainThread()
                            .First()
                            .Subscribe([this](const EventMessage&) {
                                pendingWaits_ = 0;
                                OnSceneInstantiated();
                            });
}

void LoadingPanelScript::Update() {
    if (isShowLoading) {
        // The faked part takes 9 seconds to reach 0.9. It is added to the reported part, so 0.5
        // reported plus 0.9 faked gives 1.4, which SetFill cuts to 1.
        percent_local = std::min(kFakeCap, percent_local + engine::Time::DeltaTime() * kFakeRate);
        SetFill(percent_receive + percent_local);
    }
    // Done outside the check above so that the label also follows the closing tween. The cast
    // truncates: a fill of 0.999 reads "99%".
    const std::string text = std::to_string(static_cast<int>(fillAmount_ * 100.f)) + "%";
    if (text != progressText_) {
        progressText_ = text;
        if (auto* label = loadingProgress.Get()) label->SetText(text);
        engine::Runtime::Current().RequestRedraw();
    }
}

void LoadingPanelScript::SetFill(float amount) {
    const float clamped = std::clamp(amount, 0.f, 1.f);
    // The image is compared on its own because it can start with an authored fill that differs
    // from `fillAmount_`, even when the latter already equals the new value.
    if (auto* fill = fillImage.Get(); fill && fill->FillAmount() != clamped) fill->SetFillAmount(clamped);
    if (clamped == fillAmount_) return;
    fillAmount_ = clamped;
    engine::Runtime::Current().RequestRedraw();
}

void LoadingPanelScript::OnSceneInstantiated() {
    // Cleared before the tween starts; otherwise Update would keep writing its own sum over the
    // tweened fill.
    isShowLoading = false;
    engine::tween::TweenFloat(
        gameObject(), [this] { return fillAmount_; }, [this](const float& v) { SetFill(v); }, 1.f,
        {.duration = kFillSeconds, .ease = engine::tween::Ease::Linear});
    // The fill takes 0.3 s and the hide comes at 0.5 s, which leaves the full bar in view for
    // about 0.2 s.
    hideTimer_ = engine::rx::MainThreadScheduler::Current().AfterSeconds(kHideSeconds, [this] { Hide(); });
}

void LoadingPanelScript::Hide() {
    if (isShowLoading) return;  // a new display has begun meanwhile
    // Deactivated before publishing, so IsVisible() is already false when the messages go out.
    gameObject().SetActive(false);
    engine::Runtime::Current().RequestRedraw();
    auto& broker = engine::rx::MessageBroker::Default();
    broker.Publish(LoadFinishMessage{});
    broker.Publish(MakeBaseMessage("FinishLoading"));
    if (StatsManager::IsInitialized() && StatsManager::FinishTutorial_2())
        broker.Publish(MakeBaseMessage("FinishLoading1"));
}

}  // namespace game
