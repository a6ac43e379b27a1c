/*
 * A stage runs on subscriptions. OnStepBatch writes the announced points to
 * root_.currentLevelStepList, makes a new correct_ counter and listens to the points; OnPointFound
 * raises the counter until the subscription made in CountFinds calls OnStageFinished. From there
 * the path waits for the markers and goes on in AfterStageMarkersGone. correct_ is null from the
 * end of a stage until the next batch, and CorrectCount reads 0 meanwhile.
 */
#include "game/level_ui/stage_loop.h"

#include <algorithm>

#include "engine/rx/message_broker.h"
#include "engine/rx/scheduler.h"
#include "game/effects/effecter_manager.h"
#include "game/effects/find_item_effect.h"
#include "game/level_ui/completion_wait.h"
#include "game/level_ui/level_ui_root_script.h"
#include "game/levels/level_scene_info.h"
#include "game/levels/level_session.h"
#include "game/levels/level_step.h"
#include "game/persistence/stats_manager.h"
#include "game/services/get_award_by_reward_video.h"
#include "game/startup/message_faces.h"

namespace game {

using engine::rx::MessageBroker;

namespace {

void SetActive(const engine::Ref<engine::GameObject>& o, bool active) {
    if (auto* p = o.Get()) p->SetActive(active);
}

}  // namespace

void StageLoop::Listen(engine::GameObject& owner) {
    MessageBroker::Default()
        .Receive<engine::Ref<LevelStep>>()
        .BatchFrame()
        .Subscribe([this](const std::vector<engine::Ref<LevelStep>>& batch) { OnStepBatch(batch); })
        .AddTo(owner);
}

// The subscription made in Listen is not among these: it is tied to its owner.
void StageLoop::Dispose() {
    stage_.Dispose();
    counter_.Dispose();
    markersGone_.Dispose();
    finishTalkDelay_.Dispose();
}

void StageLoop::OnStepBatch(const std::vector<engine::Ref<LevelStep>>& batch) {
    // The next batch ends the previous stage's subscriptions.
    stage_.Clear();
    counter_.Dispose();
    auto& points = root_.currentLevelStepList;
    points.clear();
    // Null references and repeats are dropped because the size of this list becomes the number of
    // finds needed: a batch of A, B, A needs two. A null would never report a find.
    for (auto& s : batch)
        if (s && std::find(points.begin(), points.end(), s) == points.end()) points.push_back(s);
    ++stagesStarted_;
    root_.CheckLevelPointType();
    correct_ = std::make_shared<engine::rx::ReactiveProperty<std::int32_t>>(0);
    for (auto& ref : points) {
        LevelStep* point = ref.Get();
        if (!point) continue;
        // First lets a point count once, even if its state changes again later.
        stage_.Add(point->OnPassStateChange()
                       .Where([](bool passed) { return passed; })
                       .First()
                       .Subscribe([this](bool) { OnPointFound(); }));
    }
    CountFinds(points.size());
}

void StageLoop::OnPointFound() {
    // A find that arrives when no stage is being counted adds nothing, but it still ends a tip
    // marker.
    if (correct_) correct_->SetValue(correct_->Value() + 1);
    if (LevelSession::Current().IsShowingTip()) root_.tips().EndMarker();
}

void StageLoop::CountFinds(std::size_t pointCount) {
    if (!correct_) return;
    const auto needed = static_cast<std::int32_t>(pointCount);
    counter_ = correct_->AsObservable()
                   .Where([needed](std::int32_t n) { return n >= needed; })
                   .First()
                   .Subscribe([this](std::int32_t) { OnStageFinished(); });
    stage_.Add(counter_);
}

void StageLoop::OnStageFinished() {
    counter_.Dispose();
    correct_.reset();
    MessageBroker::Default().Publish(
        GuideCue::Make(EventMessageType::PointerEventMessage, "WrongClick_Close"));
    engine::rx::Observable<engine::rx::Unit> gone;
    if (auto* find = EffecterManager::GetEffect<FindItemEffect>()) gone = find->Stop();
    // Nothing shown (or no effects at all): the markers are already gone.
    markersGone_.Dispose();
    markersGone_ = WhenDone(gone, [this] { AfterStageMarkersGone(); });
}

void StageLoop::AfterStageMarkersGone() {
    if (!root_.currentLevelSceneInfo) return;
    LevelSceneInfo& level = *root_.currentLevelSceneInfo;
    // Progress has not gone up yet here, so 1 belongs to the stage just finished.
    if (level.Progress() == 1 && StatsManager::IsInitialized() && StatsManager::FirstEnterGame())
        SetActive(root_.buttonRoot, true);
    const auto n = static_cast<std::int32_t>(root_.QuestionCount());
    // With 5 questions and LevelIndex 2, progress 0 to 3 takes this branch; at 4 the sum is 5 and
    // the code below ends the level.
    if (level.LevelIndex >= 2 && level.Progress() + 1 < n) {
        // The callback may run after the level is gone, so it holds the level weakly and then does
        // nothing.
        std::weak_ptr<LevelSceneInfo> weak = root_.currentLevelSceneInfo;
        GetAwardByRewardVideo::ShowIntervalADClickRight(level.AsPlayerLevel(), level.Progress(), [weak] {
            if (auto l = weak.lock()) l->UpdateProgress();
        });
        // The callback raises the progress on this path; going on would raise it a second time.
        return;
    }
    // The old value is kept because UpdateProgress changes it. With 3 questions, p = 1 gives 2 < 3
    // and returns, while p = 2 goes on to the closing talk.
    const std::int32_t p = level.Progress();
    level.UpdateProgress();
    if (p + 1 < n) return;
    // The last stage is over.
    std::vector<TalkLine> lines;
    for (auto& t : level.gameFinishTalkStrings)
        lines.push_back({t.characterName, t.talkContent, t.character});
    root_.UpdataTalkList(lines);
    if (lines.empty()) {
        root_.clickYijianTongguanTest();
        return;
    }
    finishTalkDelay_ = engine::rx::MainThreadScheduler::Current().AfterSeconds(
        LevelUiRootScript::kFinishTalkDelaySeconds, [this] {
            SetActive(root_.questionRoot, false);
            SetActive(root_.buttonRoot, false);
            root_.ShowFinishTalk();
        });
}

}  // namespace game
