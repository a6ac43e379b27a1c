#include "game/menus/loading_panel_script.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/rx/message_broker.h"
#include "engine/rx/scheduler.h"
#include "engine/tween/tween.h"
#include "game/persistence/stats_manager.h"
#include "game/startup/message_faces.h"

namespace game {

namespace {
// The faked part of the progress grows by a tenth a second and stops at 90 %.
constexpr float kFakeRate = 0.1f;
constexpr float kFakeCap = 0.9f;
constexpr float kFillSeconds = 0.3f;
constexpr double kHideSeconds = 0.5;
// The bar follows the loaded share smoothly: it closes this share of the gap a second,
// and moves at least this fast while it is behind.
constexpr float kFollowRate = 6.f;
constexpr float kFollowMinSpeed = 0.25f;
// How long the panel takes to fade away over the screen it has loaded.
constexpr float kFadeOutSeconds = 0.25f;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}
}  // namespace

bool LoadingPanelScript::IsVisible() const {
    return Owner() && gameObject().ActiveSelf() && !fadingOut_;
}

engine::ui::CanvasGroup& LoadingPanelScript::Group() {
    auto* group = GetComponent<engine::ui::CanvasGroup>();
    return group ? *group : gameObject().AddComponent<engine::ui::CanvasGroup>();
}

void LoadingPanelScript::StopFadeOut() {
    fade_.Kill();
    fadingOut_ = false;
    auto& group = Group();
    group.SetAlpha(1.f);
    group.SetBlocksRaycasts(true);
}

void LoadingPanelScript::Awake() {
    InstanceSlot<LoadingPanelScript>::Set(this);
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
    fade_.Kill();
    loadingSubscription_.Dispose();
    waitSubscription_.Dispose();
    hideTimer_.Dispose();
    InstanceSlot<LoadingPanelScript>::Release(this);
}

void LoadingPanelScript::OnLoadingMessage(const LoadingMessage& m) {
    if (m.isLoading) {
        percent_receive = m.progress;
        return;
    }
    if (IsVisible()) return;
    const std::string name = m.scene_name.value_or("");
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
    StopFadeOut();
    gameObject().SetActive(true);
    finishing_ = false;
    fillAmount_ = 0.f;
    SetFill(0.f);
    engine::Runtime::Current().RequestRedraw();

    // One wait per display, ended by the event it waits for.
    waitSubscription_.Dispose();
    pendingWaits_ = 1;
    waitSubscription_ =
        engine::rx::MessageBroker::Default()
            .Receive<EventMessage>()
            .Where([](const EventMessage& m) { return SceneNotice::Is(m, BaseEventType::SceneInstantiated); })
            .ObserveOnMainThread()
            .First()
            .Subscribe([this](const EventMessage&) {
                pendingWaits_ = 0;
                OnSceneInstantiated();
            });
}

void LoadingPanelScript::Update() {
    const float dt = engine::Time::DeltaTime();
    if (isShowLoading) {
        percent_local = std::min(kFakeCap, percent_local + dt * kFakeRate);
        FollowToward(percent_receive + percent_local, dt);
    } else if (finishing_) {
        // The last stretch takes the same time whatever is left, so the bar is full
        // before the panel hides.
        finishLeft_ = std::max(0.f, finishLeft_ - dt);
        const float t = kFillSeconds > 0.f ? 1.f - finishLeft_ / kFillSeconds : 1.f;
        SetFill(finishFrom_ + (1.f - finishFrom_) * std::clamp(t, 0.f, 1.f));
        if (finishLeft_ <= 0.f) finishing_ = false;
    }
    const std::string text = std::to_string(static_cast<int>(fillAmount_ * 100.f)) + "%";
    if (text != progressText_) {
        progressText_ = text;
        if (auto* label = loadingProgress.Get()) label->SetText(text);
        engine::Runtime::Current().RequestRedraw();
    }
}

void LoadingPanelScript::FollowToward(float loaded, float dt) {
    const float target = std::clamp(loaded, 0.f, 1.f);
    if (target <= fillAmount_) return;  // the bar never goes back
    const float gap = target - fillAmount_;
    const float step = std::max(gap * kFollowRate, kFollowMinSpeed) * dt;
    SetFill(fillAmount_ + std::min(gap, step));
}

void LoadingPanelScript::SetFill(float amount) {
    const float clamped = std::clamp(amount, 0.f, 1.f);
    if (auto* fill = fillImage.Get(); fill && fill->FillAmount() != clamped) fill->SetFillAmount(clamped);
    if (clamped == fillAmount_) return;
    fillAmount_ = clamped;
    engine::Runtime::Current().RequestRedraw();
}

void LoadingPanelScript::OnSceneInstantiated() {
    isShowLoading = false;
    finishing_ = true;
    finishFrom_ = fillAmount_;
    finishLeft_ = kFillSeconds;
    hideTimer_ = engine::rx::MainThreadScheduler::Current().AfterSeconds(kHideSeconds, [this] { Hide(); });
}

void LoadingPanelScript::Hide() {
    if (isShowLoading) return;  // a new display has begun meanwhile
    finishing_ = false;
    SetFill(1.f);  // however the frames fell, the last picture of the bar is a full one
    // The new screen comes in softly: the panel fades away over it. It is done with at
    // once (the finish messages go now) and no longer takes a tap.
    fadingOut_ = true;
    auto& group = Group();
    group.SetBlocksRaycasts(false);
    fade_.Kill();
    fade_ = engine::tween::TweenFloat(
        gameObject(), [&group] { return group.Alpha(); }, [&group](const float& a) { group.SetAlpha(a); },
        0.f, {.duration = kFadeOutSeconds, .ease = engine::tween::Ease::Linear});
    fade_.OnComplete([this] {
        if (!fadingOut_) return;
        gameObject().SetActive(false);
        StopFadeOut();
        engine::Runtime::Current().RequestRedraw();
    });
    engine::Runtime::Current().RequestRedraw();
    auto& broker = engine::rx::MessageBroker::Default();
    broker.Publish(LoadFinishMessage{});
    broker.Publish(GuideCue::Base("FinishLoading"));
    if (StatsManager::IsInitialized() && StatsManager::FinishTutorial_2())
        broker.Publish(GuideCue::Base("FinishLoading1"));
}

}  // namespace game
