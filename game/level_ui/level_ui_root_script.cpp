/*
 * Ties a level's parts together through messages and callbacks. Awake binds the level, builds the
 * row of points and icons and subscribes to finds; Start loads the opening talk and waits for the
 * start panel to close. After a find, a marker flies and its landing callback runs
 * ChangeProgressPoint, which either opens the taps at once or types the new question and opens
 * them when the typing ends. The scene's level info holds the progress used as an index here,
 * while LevelSession holds the tap gate and the showing-tip flag that several handlers set. Paths
 * that end early have to leave the tap gate in the right state, or play stops.
 */
#include "game/level_ui/level_ui_root_script.h"

#include "engine/platform/state_report.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/network_status.h"
#include "engine/platform/state_report.h"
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
#include "game/level_ui/level_talk_bubbles.h"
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
#include "game/services/video_offer.h"
#include "game/startup/game_enum.h"
#include "game/startup/message_faces.h"

namespace game {

using engine::Log;
using engine::rx::MessageBroker;
using engine::tween::Ease;

namespace {

// Kept among the runtime's services rather than in a static, so the current interface belongs to
// the current runtime and reading it needs one.
struct CurrentSlot {
    engine::Ref<LevelUiRootScript> root;
};

CurrentSlot& Slot() {
    return engine::Runtime::Current().Service<CurrentSlot>();
}

void SetActive(engine::GameObject* o, bool active) {
    if (o) o->SetActive(active);
}

// Switches the whole game object that carries the component, not just the component; an empty
// reference is ignored.
template <class C>
void SetActive(const engine::Ref<C>& c, bool active) {
    if (auto* p = c.Get()) p->gameObject().SetActive(active);
}

// Needed beside the template above: for a reference to a game object this exact non-template match
// wins, and the template's call to gameObject() is not tried on it.
void SetActive(const engine::Ref<engine::GameObject>& o, bool active) {
    SetActive(o.Get(), active);
}

void Publish(EventMessage m) {
    MessageBroker::Default().Publish(m);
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

// The order of the tests matters: the two flags are not read until StatsManager reports that it is
// initialized. The answer can change during a level, because the second tap on the question sets
// the finish flag.
bool LevelUiRootScript::IsTutorial() const {
    return StatsManager::IsInitialized() && StatsManager::FirstEnterGame() &&
           !StatsManager::FinishTutorial_1();
}

// Counts the question ids, while the texts come from LevelQuestions. ChangeProgressPoint therefore
// checks its index against both lists.
std::size_t LevelUiRootScript::QuestionCount() const {
    return currentLevelSceneInfo ? currentLevelSceneInfo->MlsIdList_Question.size() : 0;
}

// While a question is being typed this is the part typed so far, so a comparison with the full
// question fails until the typing is done.
std::string LevelUiRootScript::QuestionShown() const {
    return texTitleQuestion ? texTitleQuestion->GetText() : std::string();
}

// ---------------------------------------------------------------- creation

void LevelUiRootScript::Awake() {
    // The newest interface simply takes the slot over; OnDestroy clears it only if it still holds
    // that same interface.
    Slot().root = this;
    // A level left while taps were open must not take finds during this one's opening.
    LevelSession::Current().CloseTaps();
    LevelSession::Current().SetShowingTip(false);
    talk_.SetDialog(talkDialog);
    talk_.SetOnClosed([this] { SetQuestionLineShown(true); });
    // The plate is the parent of the speaker's name and stays null when the dialog has no name
    // text or the name has no parent.
    engine::ui::RectTransform* namePlate = nullptr;
    if (auto* name = talkDialog.characterName.Get())
        if (auto* parent = name->gameObject().Parent())
            namePlate = parent->GetComponent<engine::ui::RectTransform>();
    portraits_.Set(talkPortraits, talkPortrait.Get(), namePlate);
    talk_.SetOnSpeaker([this](std::int64_t character) { portraits_.Show(character); });

    if (auto* test = testButton.Get())
        test->onClick.AddListener([] {
            Log::Warning("LevelUiRootScript: the advertising network of this device has no test suite");
        });
    networkWarning_.Start(gameObject());
    ShowTipAndEnergyText();
    ScreenFit();
    ButtonListener();
    TrackBottomBar();
    if (questionText) texTitleQuestion = questionText->GetComponent<engine::ui::Text>();
    // The buttons stay hidden until the opening talk has ended, or in the tutorial until the
    // second tap on the question.
    SetActive(buttonRoot, false);
    SetQuestionLineShown(false);

    currentLevelSceneInfo = CurrentLevel();
    // SetupLevelDisplay dereferences the level without a test, so the level must be bound first
    // and this check must stay.
    if (currentLevelSceneInfo) SetupLevelDisplay();
    ListenLevelStepClick();
    SetupTutorial();
    ShowGetTipAndEnergyButton();
    // The section may outlive this interface (another level's takes it over, or none).
    engine::StateReport::Current().SetSection("talk", [self = engine::Ref<LevelUiRootScript>(this)] {
        const auto* ui = self.Get();
        return ui ? ui->TalkStateJson() : nlohmann::json();
    });
}

nlohmann::json LevelUiRootScript::TalkStateJson() const {
    nlohmann::json out{{"running", talk_.IsRunning()},
                       {"typing", talk_.IsTyping()},
                       {"line", talk_.currentlist()},
                       {"page", talk_.currentindex()}};
    const auto& pages = talk_.talklist();
    // A negative index would turn into a huge unsigned one and fail the range test below, so
    // pageText is simply left out. It holds the whole page, whereas "shown" is what the text
    // component has at the moment.
    const auto line = static_cast<std::size_t>(talk_.currentlist());
    const auto page = static_cast<std::size_t>(talk_.currentindex());
    if (line < pages.size() && page < pages[line].size()) out["pageText"] = pages[line][page];
    if (auto* content = talkDialog.talkContent.Get()) out["shown"] = content->GetText();
    return out;
}

void LevelUiRootScript::Start() {
    // Without a level there is no opening talk, and tip requests are not listened for either.
    if (!currentLevelSceneInfo) return;
    std::vector<TalkLine> lines;
    for (auto& t : currentLevelSceneInfo->gameStartTalkStrings)
        lines.push_back({t.characterName, t.talkContent, t.character});
    // The lines are handed over before the subscription below, so they are ready whenever the
    // start panel closes.
    UpdataTalkList(lines);
    auto& broker = MessageBroker::Default();
    // First() ends this subscription after one match, so closing the start panel again does not
    // replay the opening talk.
    broker.Receive<EventMessage>()
        .Where([](const EventMessage& m) {
            const auto request = PanelRequest::Read(m);
            return request && request->panel == PanelType::LevelStartPanel && request->close;
        })
        .First()
        .Subscribe([this](const EventMessage&) { ShowStartTalk(); })
        .AddTo(gameObject());
    broker.Receive<EventMessage>()
        .Where([](const EventMessage& m) { return ShowTipsRequest::Is(m); })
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
    // The tween, the flight, the stages and the two timers work on this interface or its children,
    // so they are stopped before it goes.
    texTwnr.Kill();
    flight_.Kill();
    stages_.Dispose();
    refresh_.Dispose();
    questionStart_.Dispose();
    // The slot is reached through the runtime, hence the test for one first. Comparing with this
    // keeps a newer interface registered if it has already taken the slot.
    if (engine::Runtime::HasCurrent() && Slot().root.Get() == this) Slot().root.Reset();
    // Leaving the level closes its taps.
    LevelSession::Current().CloseTaps();
    LevelSession::Current().SetShowingTip(false);
}

// Requires currentLevelSceneInfo to be set; Awake checks it before the call.
void LevelUiRootScript::SetupLevelDisplay() {
    LevelSceneInfo& level = *currentLevelSceneInfo;
    if (auto* title = levelTittle.Get()) {
        title->SetText(level.GetLevelStringWithKestType(level.LevelNameID));
        // The level's number is the first text below the title.
        for (auto* t : title->gameObject().GetComponentsInChildren<engine::ui::Text>(true))
            if (t != title) {
                // LevelIndex counts from zero, so index 0 is shown as 1.
                t->SetText(std::to_string(level.LevelIndex + 1));
                break;
            }
    }
    // The image is visible only when the level is both masked and circular. Otherwise it becomes
    // fully transparent but its object stays active.
    if (auto* mask = imageMask.Get())
        mask->SetColor(mask->GetColor().WithAlpha(level.isMask && level.isCircle ? 1.f : 0.f));
    if (auto* maskRoot = rTransLevelMaskRoot.Get()) {
        engine::GameObject& root = maskRoot->gameObject();
        if (level.isMask && level.levelMask) {
            level.levelMask->Instantiate(&root);
        } else {
            // Walks a copy of the child list, because destroying a child at once changes the list
            // being walked.
            for (auto& child : std::vector(root.Children())) engine::DestroyImmediate(child.get());
        }
        // Follows isMask alone, so a masked level that has no mask template still gets an active
        // root, with no children left in it.
        root.SetActive(level.isMask);
    }
    // The points come before the icons because both use ProgressRoot, and MakeProgressPoints takes
    // the row's first child as the first point.
    MakeProgressPoints();
    MakePieceIcons();

    // Every frame in which points announce themselves starts a stage with them.
    stages_.Listen(gameObject());
}

// Uses the point already in the row as the first one and adds template copies up to one per
// question. With three questions, the existing point is kept and two copies are made; with none or
// one, nothing is added.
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
            // Leaving the loop is required here: the list did not grow, so the condition would
            // stay true and the loop would not end.
            break;
        }
        copy->SetName(first->Name());
        progressPoints_.emplace_back(cell);
    }
}

void LevelUiRootScript::MakePieceIcons() {
    pieceIcons_.clear();
    LevelSceneInfo& level = *currentLevelSceneInfo;
    // A level without pieces gets no icons and no subscription to collected pieces.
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
        // Slots fill from the left: with PulzzCount 3 and Pluzz() 1, icon 0 shows as taken and
        // icons 1 and 2 as open. Child 0 is the open look and child 1 the taken one, a layout
        // OnClickPinTu relies on too.
        const bool taken = i < level.Pluzz();
        SetActive(icon->Child(0), !taken);
        SetActive(icon->Child(1), taken);
        pieceIcons_.emplace_back(icon);
    }
    // The filter has already read the message successfully, so the optional can be dereferenced in
    // the handler without another test.
    MessageBroker::Default()
        .Receive<EventMessage>()
        .Where([](const EventMessage& m) { return PieceCollected::Read(m).has_value(); })
        .Subscribe([this](const EventMessage& m) { OnClickPinTu(*PieceCollected::Read(m)); })
        .AddTo(gameObject());
}

void LevelUiRootScript::SetupTutorial() {
    if (!IsTutorial()) return;
    SetActive(btnback, false);
    auto* ask = btnClickQuestion.Get();
    if (!ask) return;
    ask->gameObject().SetActive(true);
    // The first tap only sends the guide cue. The second also shows the buttons and marks the
    // tutorial finished, before its cue goes out. Later taps send the cue alone.
    ask->onClick.AddListener([this] {
        ++clickQuestion;
        if (clickQuestion == 2) {
            SetActive(buttonRoot, true);
            StatsManager::finishTutorial_1().SetValue(true, true);
        }
        Publish(GuideCue::Make(EventMessageType::UNKNOWN, "ClickQuestionText"));
    });
}

// ---------------------------------------------------------------- display

void LevelUiRootScript::TrackBottomBar() {
    const auto rectOf = [](engine::Component* c) {
        return c ? c->GetComponent<engine::ui::RectTransform>() : nullptr;
    };
    auto* getTip = getTipButton.Get();
    // The tip video button is tracked through its parent, so the whole group moves rather than the
    // button alone. Missing buttons enter the list as null.
    auto* tipsPill = getTip && getTip->gameObject().Parent() ? getTip->gameObject().Parent() : nullptr;
    leftHand_.Track({rectOf(btnback.Get()), rectOf(btnTili.Get()),
                     tipsPill ? tipsPill->GetComponent<engine::ui::RectTransform>() : nullptr,
                     rectOf(btnTips.Get()), rectOf(btnSetting.Get()), rectOf(testButton.Get())});
    leftHand_.Follow(gameObject());
}

void LevelUiRootScript::ScreenFit() {
    auto* camera = CameraController::Instance();
    engine::ui::RectTransform* window = camera ? camera->rTransMapCenter() : nullptr;
    auto* mask = rTransMask.Get();
    if (!window || !mask) return;
    const engine::Vec2 screen = engine::ScreenSize();
    if (screen.y <= 0.f) return;
    const engine::Vec2 min = window->OffsetMin(), max = window->OffsetMax();
    // Makes the mask square if it stretches over a canvas of reference height H. Such a canvas is
    // H * x / y wide, and the height left, H - 2a, equals that width less both side insets. With x
    // / y = 0.5 and insets of 20 on each side, a is 20 + H / 4, so height and width are both H / 2
    // - 40.
    const float a = (std::fabs(min.x) + std::fabs(max.x) + engine::ui::kReferenceHeight -
                     engine::ui::kReferenceHeight * screen.x / screen.y) /
                    2.f;
    mask->SetOffsetMin({min.x, a});
    mask->SetOffsetMax({max.x, -a});
}

void LevelUiRootScript::ShowTipAndEnergyText() {
    auto* player = PlayerDataMgr::Instance();
    if (!player) return;
    if (auto* t = energyText.Get())
        energyCounter_ = std::make_unique<GainCounter>(GainKind::Energe, t, nullptr);
    if (auto* t = tishiText.Get()) tipCounter_ = std::make_unique<GainCounter>(GainKind::Tip, t, nullptr);
    // Comes after the counters are made, since RefreshCounts skips a counter that does not exist
    // yet.
    RefreshCounts();
    player->OnEnergeCountChange()
        .Subscribe([this](std::int32_t n) {
            Log::Error("刷新体力显示");
            if (energyCounter_) energyCounter_->Show(n);
        })
        .AddTo(gameObject());
    player->OnTipCountChange()
        .Subscribe([this](std::int32_t n) {
            Log::Error("刷新提示显示");
            if (tipCounter_) tipCounter_->Show(n);
            SetActive(notishiImage, n <= 0);
        })
        .AddTo(gameObject());
}

// Runs on the timer as well as at setup, alongside the change subscriptions. Until the player data
// is initialized it leaves the display as it is.
void LevelUiRootScript::RefreshCounts() {
    auto* player = PlayerDataMgr::Instance();
    if (!player || !player->IsInitialized()) return;
    const std::int32_t energy = player->EnergeCount();
    const std::int32_t tips = player->TipCount();
    if (energyCounter_) energyCounter_->Show(energy);
    if (tipCounter_) tipCounter_->Show(tips);
    SetActive(notishiImage, tips <= 0);
}

void LevelUiRootScript::ShowGetTipAndEnergyButton() {
    auto* player = PlayerDataMgr::Instance();
    if (!player || !player->IsInitialized()) return;
    player->OnEnergeCountChange()
        .Subscribe([this](std::int32_t n) {
            Log::Info("体力放生变化——" + std::to_string(n));
            // The limit itself is excluded: at 19 energy the video button shows, at 20 it hides.
            SetActive(getEnergyButton, n < kShowGetEnergyBelow);
        })
        .AddTo(gameObject());
    player->OnTipCountChange()
        .Subscribe([this](std::int32_t n) {
            Log::Info("提示放生变化——" + std::to_string(n));
            // Likewise the tip video is offered at 1 tip or fewer and hidden from 2 on.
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
            // leaving_ is shared with ClickBack, so whichever button comes first wins and the
            // level is left once. This button exits directly, without the advertisement step or
            // the delay.
            if (currentLevelSceneInfo && !leaving_) {
                leaving_ = true;
                currentLevelSceneInfo->ExitLevel();
            }
        });
    if (auto* b = btnback.Get()) b->onClick.AddListener([this] { ClickBack(); });
    if (auto* b = btnTips.Get()) b->onClick.AddListener([this] { tips_.OnTipsButton(); });
    if (auto* b = btnTili.Get())
        b->onClick.AddListener([] {
            if (!LevelSession::Current().IsShowingTip())
                Publish(PanelRequest::Open(PanelType::InLevelPingtu));
        });
    if (auto* b = getEnergyButton.Get())
        b->onClick.AddListener([from = engine::Ref<engine::GameObject>(&b->gameObject())] {
            AdvertismentManager::ShowRV(
                [from] {
                    GainMoments::Grant(GainKind::Energe, from.Get(), [] {
                        if (auto* player = PlayerDataMgr::Instance()) player->AddEnerge(kGetEnergyReward);
                    });
                },
                "游戏内UI", "获取体力按钮", video_offer::Energy(kGetEnergyReward));
        });
    if (auto* b = getTipButton.Get())
        b->onClick.AddListener([from = engine::Ref<engine::GameObject>(&b->gameObject())] {
            AdvertismentManager::ShowRV(
                [from] {
                    GainMoments::Grant(GainKind::Tip, from.Get(), [] {
                        if (auto* player = PlayerDataMgr::Instance()) player->AddTip(kGetTipReward);
                    });
                },
                "游戏内UI", "获取提示按钮", video_offer::Tips(kGetTipReward));
        });
}

void LevelUiRootScript::ClickBack() {
    if (!currentLevelSceneInfo || leaving_) return;
    // Set before the advertisement step, so further taps on back or settings do nothing while it
    // runs. It is not reset, as the interface goes with the level.
    leaving_ = true;
    // A weak pointer keeps the pending callbacks from holding the level alive; if it is gone when
    // the delay ends, there is nothing left to exit.
    std::weak_ptr<LevelSceneInfo> weak = currentLevelSceneInfo;
    GetAwardByRewardVideo::ShowIntervalADBackHome(currentLevelSceneInfo->AsPlayerLevel(), [weak] {
        LoadingMessage loading;
        loading.scene_name = "";
        MessageBroker::Default().Publish(loading);
        // The loading message goes out first and the exit follows 0.3 seconds later.
        engine::rx::MainThreadScheduler::Current().AfterSeconds(kBackLeaveDelaySeconds, [weak] {
            if (auto level = weak.lock()) level->ExitLevel();
        });
    });
}

// ---------------------------------------------------------------- stages

void LevelUiRootScript::CheckLevelPointType() {
    tray_.ShowStage();
}

void LevelUiRootScript::clickYijianTongguanTest() {
    // A level completes once, whichever way its end is reached.
    if (completed_ || !currentLevelSceneInfo) return;
    // Set before Complete and the panel request, so a call that comes back here from their
    // handlers returns at once.
    completed_ = true;
    ++completions_;
    LevelSession::Current().Complete(*currentLevelSceneInfo);
    Publish(PanelRequest::Open(PanelType::LevelFinishedPanel, "LevelFinishPanel"));
}

// ---------------------------------------------------------------- finds

void LevelUiRootScript::ListenLevelStepClick() {
    MessageBroker::Default()
        .Receive<EventMessage>()
        .Where([](const EventMessage& m) { return StepClick::Read(m).has_value(); })
        .Subscribe([this](const EventMessage& m) { OnClickStep(*StepClick::Read(m)); })
        .AddTo(gameObject());
}

// Picks where the marker flies. A picture clue goes to the cell whose step sits on the tapped
// object; other kinds go to the progress point of the current stage. In both cases the landing
// callback updates the progress.
void LevelUiRootScript::OnClickStep(const StepClick& click) {
    engine::GameObject* tapped = click.point;
    if (click.kind == StepClick::Point::Image) {
        ImageCellScript* target = nullptr;
        for (auto& c : _imgList)
            if (auto* cell = c.Get(); cell && cell->step() && &cell->step()->gameObject() == tapped) {
                target = cell;
                break;
            }
        // Held as a reference because the cell may be gone when the marker lands. Without a
        // matching cell the flight gets a null end, and the callback still goes on to
        // ChangeProgressPoint.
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
        // Progress is read at the tap, as a zero-based index: progress 1 aims at the second point.
        // Out of range, the end stays null.
        const std::int32_t progress = currentLevelSceneInfo->Progress();
        if (progress >= 0 && static_cast<std::size_t>(progress) < progressPoints_.size())
            if (auto* p = progressPoints_[progress].Get()) point = &p->gameObject();
    }
    MoveTrail(tapped, point, ProgressRoot.Get(), [this] { ChangeProgressPoint(); });
}

void LevelUiRootScript::OnClickPinTu(const PieceCollected& collected) {
    // The taps stay closed for the whole flight and open again in the landing callback, even when
    // there is no icon to update.
    LevelSession::Current().CloseTaps();
    if (LevelSession::Current().IsShowingTip()) tips_.EndMarker();
    // The number of pieces taken serves as the index of the next open slot: at 1, icon 0 is filled
    // and icon 1 is the target. The count must therefore not include this piece yet when the
    // message arrives.
    const std::int32_t index = currentLevelSceneInfo ? currentLevelSceneInfo->Pluzz() : -1;
    engine::GameObject* icon = index >= 0 && static_cast<std::size_t>(index) < pieceIcons_.size()
                                   ? pieceIcons_[index].Get()
                                   : nullptr;
    engine::Ref<engine::GameObject> iconRef(icon);
    MoveTrail(collected.piece, icon, ProgressRoot.Get(), [iconRef] {
        if (auto* i = iconRef.Get()) {
            SetActive(i->Child(0), false);
            SetActive(i->Child(1), true);
            // The piece went into the player's pieces when it was tapped; its slot says so.
            GainMoments::Celebrate(i, 1);
        }
        LevelSession::Current().OpenTaps();
    });
}

void LevelUiRootScript::MoveTrail(engine::GameObject* start, engine::GameObject* end,
                                  engine::GameObject* parent, std::function<void()> callBack) {
    flight_.Fly(findItemTrail.Get(), start, end, parent, std::move(callBack));
}

// Brings the row and the question in line with the level's progress after a marker has landed. It
// runs after every find, including those that do not finish a stage.
void LevelUiRootScript::ChangeProgressPoint() {
    if (!currentLevelSceneInfo) {
        // Without a level no question will be typed, so nothing later would open the taps.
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
    // Past the last question there is nothing to type: with three questions and progress 3, point
    // 2 has just been marked done and the method ends here. The taps are left as they are.
    if (index < 0 || static_cast<std::size_t>(index) >= QuestionCount()) return;
    if (auto* p = point(index)) p->m_type = ProgressCellController::CellType::进行中;
    const auto& questions = currentLevelSceneInfo->LevelQuestions;
    const std::string question =
        static_cast<std::size_t>(index) < questions.size() ? questions[index] : std::string();
    // An unchanged question means the stage goes on, so the taps open at once. For a new one they
    // wait until TypeQuestion has finished.
    if (QuestionShown() != question) {
        TypeQuestion(static_cast<std::size_t>(index));
    } else {
        LevelSession::Current().OpenTaps();
    }
    engine::Runtime::Current().RequestRedraw();
}

void LevelUiRootScript::TypeQuestion(std::size_t index) {
    // Cancels both a typing under way and one still waiting for its frame, so only the question
    // asked for last is typed.
    texTwnr.Kill();
    questionStart_.Dispose();
    questionStart_ = engine::rx::NextFrame().Subscribe([this, index](const engine::rx::Unit&) {
        // The conditional yields a temporary, so this is a copy of the list that lives until the
        // handler ends. The reference to the single question below points into that copy.
        const auto& questions =
            currentLevelSceneInfo ? currentLevelSceneInfo->LevelQuestions : std::vector<std::string>{};
        auto* line = texTitleQuestion.Get();
        if (index >= questions.size() || !line) {
            // With no question or no text to type into, the completion handler below would not be
            // set, so the taps are opened here.
            LevelSession::Current().OpenTaps();
            return;
        }
        PlaySound(textAudioClipId);
        const std::string& question = questions[index];
        // Typing time grows with the visible characters: 12 of them take 1.2 seconds.
        const float seconds = static_cast<float>(engine::tween::TypedText(question).VisibleCount()) *
                              kQuestionSecondsPerCharacter;
        line->SetText("");
        line->SetLayoutText(question);
        // The setter holds a plain pointer to the text, so the text must outlive the tween;
        // OnDestroy kills the tween.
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
    talk_.ShowTalk(std::move(callback), LevelTalkBubbles(currentLevelSceneInfo.get()));
}

void LevelUiRootScript::ShowStartTalk() {
    ShowTalk([this] { OnStartTalkEnded(); });
}

// The level completes from the talk's end callback, and completed_ makes a second call harmless.
void LevelUiRootScript::ShowFinishTalk() {
    ShowTalk([this] { clickYijianTongguanTest(); });
}

void LevelUiRootScript::CloseTalkDialog() {
    talk_.CloseTalkDialog();
}

void LevelUiRootScript::OnStartTalkEnded() {
    // In the tutorial the buttons are left hidden here; SetupTutorial shows them on the second tap
    // on the question.
    if (!IsTutorial()) SetActive(buttonRoot, true);
    SetQuestionLineShown(true);
    if (!progressPoints_.empty())
        if (auto* first = progressPoints_.front().Get())
            first->m_type = ProgressCellController::CellType::进行中;
    if (currentLevelSceneInfo && !currentLevelSceneInfo->LevelQuestions.empty()) {
        PlaySound(textAudioClipId);
        const std::string& question = currentLevelSceneInfo->LevelQuestions.front();
        if (auto* line = texTitleQuestion.Get()) {
            // Types the first question straight away instead of waiting a frame as TypeQuestion
            // does, and sets no completion handler, because the taps are opened below in any case.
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
    // Wider than IsTutorial: it does not ask for a first entry, so the message also goes out on
    // later entries as long as the tutorial is unfinished.
    if (StatsManager::IsInitialized() && !StatsManager::FinishTutorial_1()) Publish(QuestionShown::Make());
    // Opened without waiting for the typing. A find that lands while the first question is still
    // being typed sees a partial text in ChangeProgressPoint and starts the typing over.
    LevelSession::Current().OpenTaps();
    LevelSession::Current().SetShowingTip(false);
}

void LevelUiRootScript::showCurrentTips() {
    tips_.ShowCurrent();
}

void LevelUiRootScript::ShowTips(LevelStep& step) {
    tips_.Show(step);
}

}  // namespace game
