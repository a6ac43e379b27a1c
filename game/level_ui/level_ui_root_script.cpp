#include "game/level_ui/level_ui_root_script.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/network_status.h"
#include "engine/render/camera.h"
#include "engine/rx/message_broker.h"
#include "engine/rx/scheduler.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/typed_text.h"
#include "engine/ui/canvas.h"
#include "game/audio/sound_manager.h"
#include "game/effects/effecter_manager.h"
#include "game/effects/find_item_effect.h"
#include "game/effects/talk_effect.h"
#include "game/effects/tip_item_effect.h"
#include "game/level_ui/completion_wait.h"
#include "game/levels/camera_controller.h"
#include "game/levels/level_prefab_asset.h"
#include "game/levels/level_scene_info.h"
#include "game/levels/level_session.h"
#include "game/levels/level_step.h"
#include "game/levels/single_level_controller.h"
#include "game/panels/text_tip_plane_script.h"
#include "game/persistence/player_data_mgr.h"
#include "game/persistence/stats_manager.h"
#include "game/services/advertisment_manager.h"
#include "game/services/dorv_hu_tui_sdk.h"
#include "game/services/get_award_by_reward_video.h"
#include "game/startup/game_enum.h"

namespace game {

using engine::Log;
using engine::rx::MessageBroker;
using engine::tween::Ease;

namespace {

struct CurrentSlot {
    engine::Ref<LevelUiRootScript> root;
};

CurrentSlot& Slot() {
    return engine::Runtime::Current().Service<CurrentSlot>();
}

void SetActive(engine::GameObject* o, bool active) {
    if (o) o->SetActive(active);
}

template <class C>
void SetActive(const engine::Ref<C>& c, bool active) {
    if (auto* p = c.Get()) p->gameObject().SetActive(active);
}

void SetActive(const engine::Ref<engine::GameObject>& o, bool active) {
    SetActive(o.Get(), active);
}

void Publish(EventMessage m) {
    MessageBroker::Default().Publish(m);
}

EventMessage MessageOf(EventMessageType type, std::optional<std::string> passingString = std::nullopt) {
    EventMessage m;
    m.messageType = type;
    m.passingString = std::move(passingString);
    return m;
}

void PlaySound(std::int64_t id) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySoundEffect(id, false);
}

// The level on screen, as the scene system has it.
std::shared_ptr<LevelSceneInfo> CurrentLevel() {
    return std::dynamic_pointer_cast<LevelSceneInfo>(SceneManagementSystem::CurrentScene());
}

}  // namespace

LevelUiRootScript* LevelUiRootScript::Current() {
    return Slot().root.Get();
}

bool LevelUiRootScript::IsTutorial() const {
    return StatsManager::IsInitialized() && StatsManager::FirstEnterGame() &&
           !StatsManager::FinishTutorial_1();
}

std::size_t LevelUiRootScript::QuestionCount() const {
    return currentLevelSceneInfo ? currentLevelSceneInfo->MlsIdList_Question.size() : 0;
}

std::string LevelUiRootScript::QuestionShown() const {
    return texTitleQuestion ? texTitleQuestion->GetText() : std::string();
}

// ---------------------------------------------------------------- creation

void LevelUiRootScript::Awake() {
    Slot().root = this;
    // A level left while taps were open must not take finds during this one's opening.
    LevelSession::Current().CloseTaps();
    LevelSession::Current().SetShowingTip(false);
    talk_.SetDialog(talkDialog);
    talk_.SetOnClosed([this] { SetQuestionLineShown(true); });

    if (auto* test = testButton.Get())
        test->onClick.AddListener([] {
            Log::Warning("LevelUiRootScript: the advertising network of this device has no test suite");
        });
    SetupNetworkWarning();
    ShowTipAndEnergyText();
    ScreenFit();
    ButtonListener();
    if (questionText) texTitleQuestion = questionText->GetComponent<engine::ui::Text>();
    SetActive(buttonRoot, false);
    SetQuestionLineShown(false);

    currentLevelSceneInfo = CurrentLevel();
    if (currentLevelSceneInfo) SetupLevelDisplay();
    ListenLevelStepClick();
    SetupTutorial();
    ShowGetTipAndEnergyButton();
}

void LevelUiRootScript::Start() {
    if (!currentLevelSceneInfo) return;
    std::vector<TalkLine> lines;
    for (auto& t : currentLevelSceneInfo->gameStartTalkStrings)
        lines.push_back({t.characterName, t.talkContent});
    UpdataTalkList(lines);
    auto& broker = MessageBroker::Default();
    broker.Receive<EventMessage>()
        .Where([](const EventMessage& m) {
            return m.IsType(EventMessageType::PanelMessage, EventTypeValue(PanelType::LevelStartPanel)) &&
                   m.passingBool;
        })
        .First()
        .Subscribe([this](const EventMessage&) { ShowStartTalk(); })
        .AddTo(gameObject());
    broker.Receive<EventMessage>()
        .Where([](const EventMessage& m) {
            return m.IsType(EventMessageType::GameMesType, EventTypeValue(GameMesType::ShowTips));
        })
        .Subscribe([this](const EventMessage&) { showCurrentTips(); })
        .AddTo(gameObject());
}

void LevelUiRootScript::OnEnable() {
    // The counts are refreshed once a second while the interface is shown.
    refresh_.Dispose();
    refresh_ = engine::rx::Interval(1.0).Subscribe([this](std::int64_t) { RefreshCounts(); });
    refresh_.AddToDisable(gameObject());
}

void LevelUiRootScript::OnDestroy() {
    texTwnr.Kill();
    trailTween_.Kill();
    stage_.Dispose();
    counter_.Dispose();
    markersGone_.Dispose();
    refresh_.Dispose();
    finishTalkDelay_.Dispose();
    questionStart_.Dispose();
    if (engine::Runtime::HasCurrent() && Slot().root.Get() == this) Slot().root.Reset();
    // Leaving the level closes its taps.
    LevelSession::Current().CloseTaps();
    LevelSession::Current().SetShowingTip(false);
}

void LevelUiRootScript::SetupNetworkWarning() {
    const auto reach = engine::NetworkStatus::Current().Reachability();
    hasNetwork_ = reach != engine::NetworkReachability::NotReachable;
    ShowNetworkWarning(hasNetwork_);
    if (auto* sdk = DorvHuTuiSDK::instance()) {
        sdk->OnNetworkChange.AsObservable()
            .Subscribe([this](bool value) {
                Log::Info(std::string("LevelUiRootScript.Awake.OnNetworkChange ") +
                          (value ? "true" : "false"));
                if (value == hasNetwork_) return;
                hasNetwork_ = value;
                ShowNetworkWarning(value);
            })
            .AddToDisable(gameObject());
    }
}

void LevelUiRootScript::ShowNetworkWarning(bool hasNetwork) {
    engine::GameObject* warning = noNetworkObj.Get();
    if (!warning) return;
    warning->SetActive(!hasNetwork);
    for (auto* anim : warning->GetComponents<engine::tween::TweenAnimation>()) {
        if (hasNetwork) {
            anim->Stop();
        } else {
            anim->Play();
        }
    }
    engine::Runtime::Current().RequestRedraw();
}

void LevelUiRootScript::SetupLevelDisplay() {
    LevelSceneInfo& level = *currentLevelSceneInfo;
    if (auto* title = levelTittle.Get()) {
        title->SetText(level.GetLevelStringWithKestType(level.LevelNameID));
        // The level's number is the first text below the title.
        for (auto* t : title->gameObject().GetComponentsInChildren<engine::ui::Text>(true))
            if (t != title) {
                t->SetText(std::to_string(level.LevelIndex + 1));
                break;
            }
    }
    if (auto* mask = imageMask.Get())
        mask->SetColor(mask->GetColor().WithAlpha(level.isMask && level.isCircle ? 1.f : 0.f));
    if (auto* maskRoot = rTransLevelMaskRoot.Get()) {
        engine::GameObject& root = maskRoot->gameObject();
        if (level.isMask && level.levelMask) {
            level.levelMask->Instantiate(&root);
        } else {
            for (auto& child : std::vector(root.Children())) engine::DestroyImmediate(child.get());
        }
        root.SetActive(level.isMask);
    }
    MakeProgressPoints();
    MakePieceIcons();

    // Every frame in which points announce themselves starts a stage with them.
    MessageBroker::Default()
        .Receive<engine::Ref<LevelStep>>()
        .BatchFrame()
        .Subscribe([this](const std::vector<engine::Ref<LevelStep>>& batch) { OnStepBatch(batch); })
        .AddTo(gameObject());
}

void LevelUiRootScript::MakeProgressPoints() {
    progressPoints_.clear();
    engine::GameObject* row = ProgressRoot.Get();
    if (!row || row->ChildCount() == 0) {
        Log::Error("LevelUiRootScript: no progress point to copy; the progress is not shown");
        return;
    }
    engine::GameObject* first = row->Child(0);
    if (auto* cell = first->GetComponent<ProgressCellController>()) progressPoints_.emplace_back(cell);
    const std::size_t wanted = QuestionCount();
    while (progressPoints_.size() < wanted) {
        engine::GameObject* copy =
            progressPointPrefab ? progressPointPrefab->Instantiate(row, false) : nullptr;
        auto* cell = copy ? copy->GetComponent<ProgressCellController>() : nullptr;
        if (!cell) {
            Log::Error("LevelUiRootScript: a progress point cannot be copied");
            break;
        }
        copy->SetName(first->Name());
        progressPoints_.emplace_back(cell);
    }
}

void LevelUiRootScript::MakePieceIcons() {
    pieceIcons_.clear();
    LevelSceneInfo& level = *currentLevelSceneInfo;
    if (level.PulzzCount <= 0) return;
    engine::GameObject* row = ProgressRoot.Get();
    for (std::int32_t i = 0; i < level.PulzzCount && row; ++i) {
        engine::GameObject* icon = pulzzIconPrefab ? pulzzIconPrefab->Instantiate(row, false) : nullptr;
        if (!icon) {
            Log::Error("LevelUiRootScript: a puzzle-piece icon cannot be made");
            break;
        }
        if (碎片) icon->SetName(碎片->Name());
        icon->SetActive(true);
        const bool taken = i < level.Pluzz();
        SetActive(icon->Child(0), !taken);
        SetActive(icon->Child(1), taken);
        pieceIcons_.emplace_back(icon);
    }
    MessageBroker::Default()
        .Receive<EventMessage>()
        .Where([](const EventMessage& m) { return m.messageType == EventMessageType::ClickPinTu; })
        .Subscribe([this](const EventMessage& m) { OnClickPinTu(m); })
        .AddTo(gameObject());
}

void LevelUiRootScript::SetupTutorial() {
    if (!IsTutorial()) return;
    SetActive(btnback, false);
    auto* ask = btnClickQuestion.Get();
    if (!ask) return;
    ask->gameObject().SetActive(true);
    ask->onClick.AddListener([this] {
        ++clickQuestion;
        if (clickQuestion == 2) {
            SetActive(buttonRoot, true);
            StatsManager::finishTutorial_1().SetValue(true, true);
        }
        Publish(MessageOf(EventMessageType::UNKNOWN, "ClickQuestionText"));
    });
}

// ---------------------------------------------------------------- display

void LevelUiRootScript::ScreenFit() {
    auto* camera = CameraController::Instance();
    engine::ui::RectTransform* window = camera ? camera->rTransMapCenter() : nullptr;
    auto* mask = rTransMask.Get();
    if (!window || !mask) return;
    const engine::Vec2 screen = engine::ScreenSize();
    if (screen.y <= 0.f) return;
    const engine::Vec2 min = window->OffsetMin(), max = window->OffsetMax();
    const float a = (std::fabs(min.x) + std::fabs(max.x) + engine::ui::kReferenceHeight -
                     engine::ui::kReferenceHeight * screen.x / screen.y) /
                    2.f;
    mask->SetOffsetMin({min.x, a});
    mask->SetOffsetMax({max.x, -a});
}

void LevelUiRootScript::ShowTipAndEnergyText() {
    auto* player = PlayerDataMgr::Instance();
    if (!player) return;
    RefreshCounts();
    player->OnEnergeCountChange()
        .Subscribe([this](std::int32_t n) {
            Log::Error("刷新体力显示");
            if (auto* t = energyText.Get()) t->SetText(std::to_string(n));
        })
        .AddTo(gameObject());
    player->OnTipCountChange()
        .Subscribe([this](std::int32_t n) {
            Log::Error("刷新提示显示");
            if (auto* t = tishiText.Get()) t->SetText(std::to_string(n));
            SetActive(notishiImage, n <= 0);
        })
        .AddTo(gameObject());
}

void LevelUiRootScript::RefreshCounts() {
    auto* player = PlayerDataMgr::Instance();
    if (!player || !player->IsInitialized()) return;
    const std::int32_t energy = player->EnergeCount();
    const std::int32_t tips = player->TipCount();
    if (auto* t = energyText.Get()) t->SetText(std::to_string(energy));
    if (auto* t = tishiText.Get()) t->SetText(std::to_string(tips));
    SetActive(notishiImage, tips <= 0);
}

void LevelUiRootScript::ShowGetTipAndEnergyButton() {
    auto* player = PlayerDataMgr::Instance();
    if (!player || !player->IsInitialized()) return;
    player->OnEnergeCountChange()
        .Subscribe([this](std::int32_t n) {
            Log::Info("体力放生变化——" + std::to_string(n));
            SetActive(getEnergyButton, n < kShowGetEnergyBelow);
        })
        .AddTo(gameObject());
    player->OnTipCountChange()
        .Subscribe([this](std::int32_t n) {
            Log::Info("提示放生变化——" + std::to_string(n));
            SetActive(getTipButton, n < kShowGetTipBelow);
        })
        .AddTo(gameObject());
}

void LevelUiRootScript::SetQuestionLineShown(bool shown) {
    if (questionText) questionText->gameObject().SetActive(shown);
}

void LevelUiRootScript::ShowDialogTest() {
    if (auto* box = TextTipPlaneScript::Instance()) {
        TextTipPlaneScript::CellInfo info;
        info.tittle = "提示";
        info.message = "關卡未解鎖";
        box->show(info);
    }
}

// ---------------------------------------------------------------- buttons

void LevelUiRootScript::ButtonListener() {
    if (auto* b = btnSetting.Get())
        b->onClick.AddListener([this] {
            if (currentLevelSceneInfo && !leaving_) {
                leaving_ = true;
                currentLevelSceneInfo->ExitLevel();
            }
        });
    if (auto* b = btnback.Get()) b->onClick.AddListener([this] { ClickBack(); });
    if (auto* b = btnTips.Get()) b->onClick.AddListener([this] { ClickTips(); });
    if (auto* b = btnTili.Get())
        b->onClick.AddListener([] {
            if (!LevelSession::Current().IsShowingTip()) Publish(MakePanelMessage(PanelType::InLevelPingtu));
        });
    if (auto* b = getEnergyButton.Get())
        b->onClick.AddListener([] {
            AdvertismentManager::ShowRV(
                [] {
                    if (auto* player = PlayerDataMgr::Instance()) player->AddEnerge(kGetEnergyReward);
                },
                "游戏内UI", "获取体力按钮");
        });
    if (auto* b = getTipButton.Get())
        b->onClick.AddListener([] {
            AdvertismentManager::ShowRV(
                [] {
                    if (auto* player = PlayerDataMgr::Instance()) player->AddTip(kGetTipReward);
                },
                "游戏内UI", "获取提示按钮");
        });
}

void LevelUiRootScript::ClickBack() {
    if (!currentLevelSceneInfo || leaving_) return;
    leaving_ = true;
    std::weak_ptr<LevelSceneInfo> weak = currentLevelSceneInfo;
    GetAwardByRewardVideo::ShowIntervalADBackHome(currentLevelSceneInfo->AsPlayerLevel(), [weak] {
        LoadingMessage loading;
        loading.scene_name = "";
        MessageBroker::Default().Publish(loading);
        engine::rx::MainThreadScheduler::Current().AfterSeconds(kBackLeaveDelaySeconds, [weak] {
            if (auto level = weak.lock()) level->ExitLevel();
        });
    });
}

void LevelUiRootScript::ClickTips() {
    if (!LevelSession::Current().CanClick() || LevelSession::Current().IsShowingTip() ||
        !currentLevelSceneInfo)
        return;
    LevelSceneInfo& level = *currentLevelSceneInfo;
    if (level.Progress() < 0 || static_cast<std::size_t>(level.Progress()) >= QuestionCount()) return;
    Publish(MessageOf(EventMessageType::UseTip));
    if (level.kestType == GameEnum::KestType::KestT || level.kestType == GameEnum::KestType::KestE) {
        Publish(MakePanelMessage(PanelType::InLevelKantishi));
        return;
    }
    auto* player = PlayerDataMgr::Instance();
    if (player && player->canChangeTishi(-1)) {
        player->AddTip(-1);
        showCurrentTips();
        return;
    }
    engine::Ref<LevelUiRootScript> self(this);
    AdvertismentManager::ShowRV(
        [self] {
            if (auto* player = PlayerDataMgr::Instance()) player->AddTip(kKestUTipReward);
            if (auto* root = self.Get()) root->showCurrentTips();
        },
        "关卡页面", "看答案" + Name(level.kestType));
}

// ---------------------------------------------------------------- stages

void LevelUiRootScript::OnStepBatch(const std::vector<engine::Ref<LevelStep>>& batch) {
    // The next batch ends the previous stage's subscriptions.
    stage_.Clear();
    counter_.Dispose();
    currentLevelStepList.clear();
    for (auto& s : batch)
        if (s && std::find(currentLevelStepList.begin(), currentLevelStepList.end(), s) ==
                     currentLevelStepList.end())
            currentLevelStepList.push_back(s);
    ++stagesStarted_;
    CheckLevelPointType();
    correct_ = std::make_shared<engine::rx::ReactiveProperty<std::int32_t>>(0);
    for (auto& ref : currentLevelStepList) {
        LevelStep* point = ref.Get();
        if (!point) continue;
        stage_.Add(point->OnPassStateChange()
                       .Where([](bool passed) { return passed; })
                       .First()
                       .Subscribe([this](bool) { OnPointFound(); }));
    }
    InitCorrectCountListener(currentLevelStepList.size());
}

void LevelUiRootScript::OnPointFound() {
    if (correct_) correct_->SetValue(correct_->Value() + 1);
    if (LevelSession::Current().IsShowingTip()) EndTipMarker();
}

void LevelUiRootScript::EndTipMarker() {
    LevelSession::Current().SetShowingTip(false);
    if (auto* tip = EffecterManager::GetEffect<TipItemEffect>()) tip->Stop();
    if (auto* camera = CameraController::Instance()) camera->ScaleToStartSize();
}

void LevelUiRootScript::InitCorrectCountListener(std::size_t pointCount) {
    if (!correct_) return;
    const auto needed = static_cast<std::int32_t>(pointCount);
    counter_ = correct_->AsObservable()
                   .Where([needed](std::int32_t n) { return n >= needed; })
                   .First()
                   .Subscribe([this](std::int32_t) { OnStageFinished(); });
    stage_.Add(counter_);
}

void LevelUiRootScript::CheckLevelPointType() {
    std::vector<LevelStep*> points;
    for (auto& r : currentLevelStepList)
        if (auto* p = r.Get()) points.push_back(p);
    if (points.empty()) return;
    const bool allImages =
        std::all_of(points.begin(), points.end(), [](LevelStep* p) { return p->isImagePoint; });
    const bool allTags =
        std::none_of(points.begin(), points.end(), [](LevelStep* p) { return p->isImagePoint; });
    if (allImages) {
        for (auto& c : _tagList) SetActive(c, false);
        std::size_t i = 0;
        for (LevelStep* p : points)
            if (auto* cell = ImageCellAt(i)) {
                cell->SetCell(*p);
                ++i;
            }
        for (; i < _imgList.size(); ++i) SetActive(_imgList[i], false);
        return;
    }
    if (!allTags) {
        Log::Warning("LevelUiRootScript: a stage mixes picture and tag points; its cells stay as they are");
        return;
    }
    for (auto& c : _imgList) SetActive(c, false);
    if (currentLevelSceneInfo && currentLevelSceneInfo->HideTag)
        if (auto* group = tagCell ? tagCell->GetComponent<engine::ui::CanvasGroup>() : nullptr)
            group->SetAlpha(0.f);
    std::vector<ObjectTag> tags;
    for (LevelStep* p : points)
        if (std::find(tags.begin(), tags.end(), p->objectTag) == tags.end()) tags.push_back(p->objectTag);
    std::size_t used = 0;
    for (ObjectTag tag : tags) {
        TagUiCellScript* cell = TagCellAt(used);
        if (!cell) break;
        cell->SetTargetTag(tag);
        cell->Clear();
        // Each tag shows with how many of its points are left: the player must see
        // what to look for.
        for (LevelStep* p : points) cell->TryAddStep(*p);
        cell->UpdateUI();
        ++used;
    }
    for (std::size_t i = used; i < _tagList.size(); ++i)
        if (auto* c = _tagList[i].Get()) c->Clear();
}

ImageCellScript* LevelUiRootScript::ImageCellAt(std::size_t i) {
    if (_imgList.empty() && imgCell) {
        if (imgCellPrefab) imgCell->SetSource(imgCellPrefab.Shared());
        _imgList.emplace_back(imgCell.Get());
    }
    while (_imgList.size() <= i) {
        ImageCellScript* last = _imgList.empty() ? nullptr : _imgList.back().Get();
        ImageCellScript* copy = last ? last->Create() : nullptr;
        if (!copy) return nullptr;
        _imgList.emplace_back(copy);
    }
    return _imgList[i].Get();
}

TagUiCellScript* LevelUiRootScript::TagCellAt(std::size_t i) {
    if (_tagList.empty() && tagCell) {
        if (tagCellPrefab) tagCell->SetSource(tagCellPrefab.Shared());
        _tagList.emplace_back(tagCell.Get());
    }
    while (_tagList.size() <= i) {
        TagUiCellScript* copy = tagCell ? tagCell->Create() : nullptr;
        if (!copy) return nullptr;
        _tagList.emplace_back(copy);
    }
    return _tagList[i].Get();
}

void LevelUiRootScript::OnStageFinished() {
    counter_.Dispose();
    correct_.reset();
    Publish([] {
        EventMessage m;
        m.messageType = EventMessageType::PointerEventMessage;
        m.passingString = "WrongClick_Close";
        return m;
    }());
    engine::rx::Observable<engine::rx::Unit> gone;
    if (auto* find = EffecterManager::GetEffect<FindItemEffect>()) gone = find->Stop();
    // Nothing shown (or no effects at all): the markers are already gone.
    markersGone_.Dispose();
    markersGone_ = WhenDone(gone, [this] { AfterStageMarkersGone(); });
}

void LevelUiRootScript::AfterStageMarkersGone() {
    if (!currentLevelSceneInfo) return;
    LevelSceneInfo& level = *currentLevelSceneInfo;
    if (level.Progress() == 1 && StatsManager::IsInitialized() && StatsManager::FirstEnterGame())
        SetActive(buttonRoot, true);
    const auto n = static_cast<std::int32_t>(QuestionCount());
    if (level.LevelIndex >= 2 && level.Progress() + 1 < n) {
        std::weak_ptr<LevelSceneInfo> weak = currentLevelSceneInfo;
        GetAwardByRewardVideo::ShowIntervalADClickRight(level.AsPlayerLevel(), level.Progress(), [weak] {
            if (auto l = weak.lock()) l->UpdateProgress();
        });
        return;
    }
    const std::int32_t p = level.Progress();
    level.UpdateProgress();
    if (p + 1 < n) return;
    // The last stage is over.
    std::vector<TalkLine> lines;
    for (auto& t : level.gameFinishTalkStrings) lines.push_back({t.characterName, t.talkContent});
    UpdataTalkList(lines);
    if (lines.empty()) {
        clickYijianTongguanTest();
        return;
    }
    finishTalkDelay_ =
        engine::rx::MainThreadScheduler::Current().AfterSeconds(kFinishTalkDelaySeconds, [this] {
            SetActive(questionRoot, false);
            SetActive(buttonRoot, false);
            ShowFinishTalk();
        });
}

void LevelUiRootScript::clickYijianTongguanTest() {
    // A level completes once, whichever way its end is reached.
    if (completed_ || !currentLevelSceneInfo) return;
    completed_ = true;
    ++completions_;
    LevelSession::Current().Complete(*currentLevelSceneInfo);
    EventMessage finished = MakePanelMessage(PanelType::LevelFinishedPanel);
    finished.passingString = "LevelFinishPanel";
    finished.passingBool = false;
    Publish(finished);
}

// ---------------------------------------------------------------- finds

void LevelUiRootScript::ListenLevelStepClick() {
    MessageBroker::Default()
        .Receive<EventMessage>()
        .Where([](const EventMessage& m) { return m.messageType == EventMessageType::ClickStep; })
        .Subscribe([this](const EventMessage& m) { OnClickStep(m); })
        .AddTo(gameObject());
}

void LevelUiRootScript::OnClickStep(const EventMessage& message) {
    engine::GameObject* tapped = message.PassingGameObject();
    if (message.passingBool) {
        ImageCellScript* target = nullptr;
        for (auto& c : _imgList)
            if (auto* cell = c.Get(); cell && cell->step() && &cell->step()->gameObject() == tapped) {
                target = cell;
                break;
            }
        engine::Ref<ImageCellScript> cellRef(target);
        MoveTrail(tapped, target ? &target->gameObject() : nullptr,
                  target ? target->gameObject().Parent() : nullptr, [this, cellRef] {
                      if (auto* cell = cellRef.Get()) cell->FindCell();
                      ChangeProgressPoint();
                  });
        return;
    }
    engine::GameObject* point = nullptr;
    if (currentLevelSceneInfo) {
        const std::int32_t progress = currentLevelSceneInfo->Progress();
        if (progress >= 0 && static_cast<std::size_t>(progress) < progressPoints_.size())
            if (auto* p = progressPoints_[progress].Get()) point = &p->gameObject();
    }
    MoveTrail(tapped, point, ProgressRoot.Get(), [this] { ChangeProgressPoint(); });
}

void LevelUiRootScript::OnClickPinTu(const EventMessage& message) {
    LevelSession::Current().CloseTaps();
    if (LevelSession::Current().IsShowingTip()) EndTipMarker();
    const std::int32_t index = currentLevelSceneInfo ? currentLevelSceneInfo->Pluzz() : -1;
    engine::GameObject* icon = index >= 0 && static_cast<std::size_t>(index) < pieceIcons_.size()
                                   ? pieceIcons_[index].Get()
                                   : nullptr;
    engine::Ref<engine::GameObject> iconRef(icon);
    MoveTrail(message.PassingGameObject(), icon, ProgressRoot.Get(), [iconRef] {
        if (auto* i = iconRef.Get()) {
            SetActive(i->Child(0), false);
            SetActive(i->Child(1), true);
        }
        LevelSession::Current().OpenTaps();
    });
}

void LevelUiRootScript::MoveTrail(engine::GameObject* start, engine::GameObject* end,
                                  engine::GameObject* parent, std::function<void()> callBack) {
    // A marker still in flight lands now: its find must not be lost.
    if (trailTween_.IsActive()) trailTween_.Complete();
    engine::GameObject* trail = findItemTrail.Get();
    if (!trail || !start || !end || !parent) {
        // Nowhere to fly: the find still counts and taps open again.
        Log::Warning(
            "LevelUiRootScript.MoveTrail: nothing to fly from or to; the find goes on without its marker");
        if (callBack) callBack();
        return;
    }
    trail->SetActive(false);
    engine::ui::Canvas::ForceUpdateCanvases();
    trail->SetWorldPosition(start->WorldPosition());
    trail->SetParent(parent, true);
    trail->SetActive(true);
    engine::ui::Canvas::ForceUpdateCanvases();
    trailLanding_ = std::move(callBack);
    trailTween_ = engine::tween::TweenLocalMove(*trail, end->LocalPosition(),
                                                {.duration = kTrailSeconds, .ease = Ease::OutQuart});
    engine::Ref<engine::GameObject> trailRef(trail);
    trailTween_.OnComplete([this, trailRef] {
        SetActive(trailRef, false);
        auto landing = std::move(trailLanding_);
        trailLanding_ = nullptr;
        if (landing) landing();
    });
}

void LevelUiRootScript::ChangeProgressPoint() {
    if (!currentLevelSceneInfo) {
        LevelSession::Current().OpenTaps();
        return;
    }
    const std::int32_t index = currentLevelSceneInfo->Progress();
    auto point = [this](std::int32_t i) -> ProgressCellController* {
        return i >= 0 && static_cast<std::size_t>(i) < progressPoints_.size() ? progressPoints_[i].Get()
                                                                              : nullptr;
    };
    if (index > 0)
        if (auto* p = point(index - 1)) p->m_type = ProgressCellController::CellType::完成;
    if (index < 0 || static_cast<std::size_t>(index) >= QuestionCount()) return;
    if (auto* p = point(index)) p->m_type = ProgressCellController::CellType::进行中;
    const auto& questions = currentLevelSceneInfo->LevelQuestions;
    const std::string question =
        static_cast<std::size_t>(index) < questions.size() ? questions[index] : std::string();
    if (QuestionShown() != question) {
        TypeQuestion(static_cast<std::size_t>(index));
    } else {
        LevelSession::Current().OpenTaps();
    }
    engine::Runtime::Current().RequestRedraw();
}

void LevelUiRootScript::TypeQuestion(std::size_t index) {
    texTwnr.Kill();
    questionStart_.Dispose();
    questionStart_ = engine::rx::NextFrame().Subscribe([this, index](const engine::rx::Unit&) {
        const auto& questions =
            currentLevelSceneInfo ? currentLevelSceneInfo->LevelQuestions : std::vector<std::string>{};
        auto* line = texTitleQuestion.Get();
        if (index >= questions.size() || !line) {
            LevelSession::Current().OpenTaps();
            return;
        }
        PlaySound(textAudioClipId);
        const std::string& question = questions[index];
        const float seconds = static_cast<float>(engine::tween::TypedText(question).VisibleCount()) *
                              kQuestionSecondsPerCharacter;
        line->SetText("");
        line->SetLayoutText(question);
        texTwnr =
            engine::tween::TweenText(line->gameObject(), [line](const std::string& s) { line->SetText(s); },
                                     question, {.duration = seconds, .ease = Ease::Linear});
        texTwnr.OnComplete([] { LevelSession::Current().OpenTaps(); });
    });
}

// ---------------------------------------------------------------- talk and tips

void LevelUiRootScript::UpdataTalkList(const std::vector<TalkLine>& lines) {
    talk_.UpdataTalkList(lines);
}

void LevelUiRootScript::ShowTalk(std::function<void()> callback) {
    TalkPlayback::Bubbles bubbles;
    auto* root = LevelPrefabAsset::Instance();
    if (currentLevelSceneInfo && currentLevelSceneInfo->showtalkpop && root) {
        // The anchors as they are now, in talk order.
        auto anchors = std::make_shared<std::vector<engine::Ref<LevelTalkEvent>>>(root->talkEvents.begin(),
                                                                                  root->talkEvents.end());
        bubbles.enabled = true;
        bubbles.anchorCount = static_cast<int>(anchors->size());
        bubbles.wanted = [anchors](int i) {
            auto* a = (*anchors)[static_cast<std::size_t>(i)].Get();
            return a && a->IsShow;
        };
        bubbles.pop = [anchors](int i) {
            auto* a = (*anchors)[static_cast<std::size_t>(i)].Get();
            auto* effect = EffecterManager::GetEffect<TalkEffect>();
            if (a && effect) effect->Show(a->gameObject().WorldPosition(), !a->isLeft, a->isDown, 1.5f);
        };
        bubbles.repool = []() -> engine::rx::Observable<engine::rx::Unit> {
            auto* effect = EffecterManager::GetEffect<TalkEffect>();
            return effect ? effect->RePool() : engine::rx::Observable<engine::rx::Unit>();
        };
    }
    talk_.ShowTalk(std::move(callback), std::move(bubbles));
}

void LevelUiRootScript::ShowStartTalk() {
    ShowTalk([this] { OnStartTalkEnded(); });
}

void LevelUiRootScript::ShowFinishTalk() {
    ShowTalk([this] { clickYijianTongguanTest(); });
}

void LevelUiRootScript::CloseTalkDialog() {
    talk_.CloseTalkDialog();
}

void LevelUiRootScript::OnStartTalkEnded() {
    if (!IsTutorial()) SetActive(buttonRoot, true);
    SetQuestionLineShown(true);
    if (!progressPoints_.empty())
        if (auto* first = progressPoints_.front().Get())
            first->m_type = ProgressCellController::CellType::进行中;
    if (currentLevelSceneInfo && !currentLevelSceneInfo->LevelQuestions.empty()) {
        PlaySound(textAudioClipId);
        const std::string& question = currentLevelSceneInfo->LevelQuestions.front();
        if (auto* line = texTitleQuestion.Get()) {
            texTwnr.Kill();
            line->SetText("");
            line->SetLayoutText(question);
            const float seconds = static_cast<float>(engine::tween::TypedText(question).VisibleCount()) *
                                  kQuestionSecondsPerCharacter;
            texTwnr = engine::tween::TweenText(line->gameObject(),
                                               [line](const std::string& s) { line->SetText(s); }, question,
                                               {.duration = seconds, .ease = Ease::Linear});
        }
    }
    if (StatsManager::IsInitialized() && !StatsManager::FinishTutorial_1())
        Publish(MessageOf(EventMessageType::ShowQuestion));
    LevelSession::Current().OpenTaps();
    LevelSession::Current().SetShowingTip(false);
}

void LevelUiRootScript::showCurrentTips() {
    auto& steps = SingleLevelController::Instance().steps();
    Log::Info("showCurrentTips: " + std::to_string(steps.size()) + " clue points");
    const std::int32_t i = SingleLevelController::Instance().tipindex();
    if (i < 0 || static_cast<std::size_t>(i) >= steps.size() || !steps[i]) return;
    ShowTips(*steps[i]);
}

void LevelUiRootScript::ShowTips(LevelStep& step) {
    LevelSession::Current().SetShowingTip(true);
    if (auto* tip = EffecterManager::GetEffect<TipItemEffect>()) tip->Show(step.gameObject());
    if (auto* camera = CameraController::Instance())
        camera->MoveCamToTarget(step.gameObject().WorldPosition());
}

}  // namespace game
