// The level interface over the real pack, played as a player plays it: the narration
// card tapped away, the opening talk, every stage's points tapped where they are on
// screen (SDL's own mouse events), the closing talk, the completion. Also the tips, the
// puzzle piece, the counts and the mended faults of the loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/input/event_system.h"
#include "engine/render/particle_system.h"
#include "engine/rx/message_broker.h"
#include "game/effects/tip_item_effect.h"
#include "game/levels/camera_controller.h"
#include "game/levels/level_root_controller.h"
#include "game/levels/puzzle_controller.h"
#include "game/levels/single_level_controller.h"
#include "game/persistence/stats_manager.h"
#include "game/services/simulated_ad_network.h"
#include "tests/game/level_ui/ui_world.h"

using namespace game;
using ui_test::UiWorld;
using Kest = GameEnum::KestType;
using Cell = ProgressCellController::CellType;

namespace {

// The messages of the loop that the rest of the game listens to.
struct Heard {
    int finishedPanels = 0;
    int stageEnds = 0;  // "WrongClick_Close"
    int useTips = 0;
    int showTips = 0;
    int tipPanels = 0;
    engine::rx::Disposable sub;
    Heard() {
        sub = engine::rx::MessageBroker::Default().Receive<EventMessage>().Subscribe(
            [this](const EventMessage& m) {
                if (m.IsType(EventMessageType::PanelMessage, EventTypeValue(PanelType::LevelFinishedPanel)) &&
                    m.passingString == "LevelFinishPanel" && !m.passingBool)
                    ++finishedPanels;
                if (m.messageType == EventMessageType::PointerEventMessage &&
                    m.passingString == "WrongClick_Close")
                    ++stageEnds;
                if (m.messageType == EventMessageType::UseTip) ++useTips;
                if (m.IsType(EventMessageType::GameMesType, EventTypeValue(GameMesType::ShowTips)))
                    ++showTips;
                if (m.IsType(EventMessageType::PanelMessage, EventTypeValue(PanelType::InLevelKantishi)) &&
                    !m.passingBool)
                    ++tipPanels;
            });
    }
    ~Heard() { sub.Dispose(); }
};

// The clue points of each stage of the level on screen, in stage order.
std::vector<std::vector<LevelStep*>> Stages() {
    std::map<int, std::vector<LevelStep*>> byStage;
    for (LevelStep* s : SingleLevelController::Instance().steps()) byStage[s->step].push_back(s);
    std::vector<std::vector<LevelStep*>> out;
    for (auto& [stage, points] : byStage) out.push_back(points);
    return out;
}

std::vector<Cell> Looks(LevelUiRootScript& ui) {
    std::vector<Cell> out;
    for (auto& p : ui.ProgressPoints()) out.push_back(p->m_type);
    return out;
}

// What the clue cells show: the pictures' count, or each tag's text.
std::string CellsShown(LevelUiRootScript& ui) {
    int pictures = 0;
    for (auto& c : ui._imgList)
        if (c && c->gameObject().ActiveSelf()) ++pictures;
    std::string tags;
    for (auto& c : ui._tagList)
        if (c && c->gameObject().ActiveSelf())
            tags += (tags.empty() ? "" : " ") +
                    c->tagText->gameObject().GetComponent<engine::ui::Text>()->GetText();
    return pictures ? std::to_string(pictures) + " pictures" : tags;
}

// The largest particle now alive anywhere, as a share of the screen's height. The find's
// sparkles are a few hundredths of it; a scale carried over from an earlier use (a pooled
// cell given back still enlarged) makes them cover the screen.
float LargestParticleOnScreen() {
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam || cam->OrthographicSize() <= 0.f) return 0.f;
    float largest = 0.f;
    for (auto& root : engine::Runtime::Current().GetScene().Roots())
        for (auto* ps : root->GetComponentsInChildren<engine::ParticleSystem>()) {
            const float scale = ps->Settings().space == engine::ParticleSpace::Local
                                    ? std::fabs(ps->gameObject().LossyScale().x)
                                    : 1.f;
            for (const auto& p : ps->Particles()) largest = std::max(largest, p.size * scale);
        }
    return largest / (2.f * cam->OrthographicSize());
}

class ThreeLevels : public ::testing::TestWithParam<int> {};

TEST_P(ThreeLevels, PlayFromTheCardToTheCompletion) {
    UiWorld w;
    ASSERT_TRUE(w.Ready()) << w.Error();
    Heard heard;
    const int number = GetParam();
    // Earlier levels done, so the level is open to play.
    for (int i = 1; i < number; ++i) w.Level(Kest::KestE, i + 1)->LevelUnlock();
    auto level = w.Enter(Kest::KestE, number);
    ASSERT_TRUE(level);
    LevelUiRootScript* ui = UiWorld::Ui();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(GlobalGameValue::canClick) << "no taps before the opening talk has ended";
    EXPECT_EQ(w.TextOf(&ui->levelTittle->gameObject()), level->GetLevelName());
    EXPECT_EQ(ui->ProgressPoints().size(), level->MlsIdList_Question.size()) << "one point per question";
    EXPECT_EQ(static_cast<int>(ui->PieceIcons().size()), level->PulzzCount);
    ASSERT_TRUE(w.Open());
    EXPECT_TRUE(w.RunUntil([&] { return ui->QuestionShown() == level->LevelQuestions[0]; }, 300))
        << "the first question is typed";

    const auto stages = Stages();
    ASSERT_EQ(stages.size(), level->MlsIdList_Question.size());
    for (size_t s = 0; s < stages.size(); ++s) {
        SCOPED_TRACE("stage " + std::to_string(s));
        ASSERT_EQ(level->Progress(), static_cast<int>(s));
        const bool pictures = stages[s].front()->isImagePoint;
        if (pictures) {
            EXPECT_EQ(CellsShown(*ui), std::to_string(stages[s].size()) + " pictures");
        } else {
            EXPECT_EQ(CellsShown(*ui).find("ID-"), std::string::npos) << "every tag has its name";
            // One cell per tag of the stage, each counting that tag's points.
            std::map<ObjectTag, int> wanted;
            for (auto* p : stages[s]) ++wanted[p->objectTag];
            std::map<ObjectTag, int> shown;
            for (auto& c : ui->_tagList)
                if (c && c->gameObject().ActiveSelf()) shown[c->targetTag()] = c->Remaining();
            EXPECT_EQ(shown, wanted) << "each tag shows how many of it are left";
        }
        for (size_t i = 0; i < stages[s].size(); ++i) {
            {
                auto* p = stages[s][i];
                auto px = UiWorld::ScreenOf(p->_collider->WorldCenter());
                auto hits = engine::EventSystem::Current().RaycastAll(px);
                std::string hitNames;
                for (auto& h : hits) hitNames += (h.Object() ? h.Object()->Path() : std::string("?")) + "; ";
                ASSERT_TRUE(w.Find(*p)) << p->gameObject().Name() << " at " << px.x << "," << px.y << " hits "
                                        << hitNames << " canClick " << GlobalGameValue::canClick;
            }
            float sparkle = LargestParticleOnScreen();
            w.Frames(20);  // the flight of a tag find is under way
            sparkle = std::max(sparkle, LargestParticleOnScreen());
            EXPECT_LT(sparkle, 0.1f) << "a find's particles stay small on the screen";
            if (i + 1 < stages[s].size()) {
                EXPECT_EQ(ui->CorrectCount(), static_cast<int>(i + 1));
            }
        }
        EXPECT_EQ(heard.stageEnds, static_cast<int>(s + 1));
        EXPECT_EQ(level->Progress(), static_cast<int>(s + 1)) << "the progress moved";
        if (s + 1 < stages.size()) {
            std::vector<Cell> want(stages.size(), Cell::未完成);
            for (size_t k = 0; k <= s; ++k) want[k] = Cell::完成;
            want[s + 1] = Cell::进行中;
            w.Frames(2);
            EXPECT_EQ(Looks(*ui), want);
            ASSERT_TRUE(w.RunUntil([&] { return ui->QuestionShown() == level->LevelQuestions[s + 1]; }, 600))
                << "the next question is typed";
        }
    }
    // The closing talk, then the end, announced once.
    const bool hasClosingTalk = !level->gameFinishTalkStrings.empty();
    if (hasClosingTalk) {
        ASSERT_TRUE(w.RunUntil([&] { return ui->talk().IsRunning(); }, 300));
        EXPECT_EQ(heard.finishedPanels, 0) << "the finish waits for the closing talk";
        ASSERT_TRUE(w.SkipTalk());
    }
    ASSERT_TRUE(w.RunUntil([&] { return heard.finishedPanels > 0; }, 300));
    w.Seconds(2.0);
    EXPECT_EQ(heard.finishedPanels, 1);
    EXPECT_EQ(ui->CompletionCount(), 1);
    EXPECT_TRUE(level->IsComplete());
    EXPECT_TRUE(w.Level(Kest::KestE, number + 1)->IsUnlock()) << "the next level opens";
    EXPECT_GT(PlayerDataMgr::Instance()->HomeLevelInfo_KE().Progress, 0) << "the chapter record moves";
    EXPECT_FALSE(GlobalGameValue::canClick);
}

INSTANTIATE_TEST_SUITE_P(KestE, ThreeLevels, ::testing::Values(1, 2, 3));

}  // namespace
