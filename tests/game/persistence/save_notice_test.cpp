#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/rx/message_broker.h"
#include "engine/storage/preferences.h"
#include "game/persistence/save_handler.h"
#include "game/persistence/save_notice.h"
#include "game/startup/message_faces.h"
#include "tests/game/persistence/persistence_world.h"

using game::SaveHandler;
using game::SaveNotice;
using game::SaveOpenOutcome;
using test_support::Fault;
using test_support::GameWorld;
using test_support::ScratchDir;

namespace {

// The message box as the notice sees it: every message it was handed, in order.
struct Box {
    std::vector<std::string> shown;
    bool open = true;  // false: no box exists yet
    SaveNotice::Show Show() {
        return [this](const std::string& tittle, const std::string& message) {
            if (!open) return false;
            EXPECT_EQ(tittle, SaveNotice::kTittle);
            shown.push_back(message);
            return true;
        };
    }
};

void FinishLevel() {
    engine::rx::MessageBroker::Default().Publish(game::MakePanelMessage(game::PanelType::LevelFinishedPanel));
}

void WriteEnergy(GameWorld& w, int energy) {
    SaveHandler::SetSystemData<std::int32_t>("energe", energy, true);
    w.Frames(1);
}

// Two generations on disk (energy 70, then 60), the current one then damaged.
void SaveTwiceAndDamage(const ScratchDir& dir, const std::string& file) {
    for (int energe : {70, 60}) {
        GameWorld w(dir.Path());
        w.StartStore();
        WriteEnergy(w, energe);
    }
    std::string bytes = test_support::ReadBytes(dir.File(file));
    bytes[bytes.size() / 2] ^= 0x01;
    test_support::WriteBytes(dir.File(file), bytes);
}

TEST(SaveNotice, AFullDiskIsToldOnceAgainForAFinishedLevelAndTheSaveIsMadeWhenItCan) {
    ScratchDir dir;
    test_support::FaultyFileSystem fs;
    GameWorld w(dir.Path());
    w.StartStore(&fs);
    Box box;
    SaveNotice::Current().Install(box.Show());
    w.Frames(2);
    EXPECT_TRUE(box.shown.empty()) << "a first start says nothing";

    fs.fault = Fault::DiskFull;
    WriteEnergy(w, 40);
    w.Frames(200);  // many failed tries, one message
    ASSERT_EQ(box.shown, std::vector<std::string>{SaveNotice::kCannotSave});
    EXPECT_TRUE(SaveHandler::CannotSave());
    std::string why;
    EXPECT_FALSE(SaveHandler::FlushNow(&why));
    EXPECT_NE(why.find("cannot be written"), std::string::npos) << why;

    WriteEnergy(w, 20);  // the level's energy and state
    FinishLevel();
    w.Frames(5);
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[1], SaveNotice::kLevelNotSaved);

    fs.fault = Fault::None;
    w.Frames(130);  // the next retry (the pause is at most about a second) succeeds
    EXPECT_FALSE(SaveHandler::CannotSave());
    ASSERT_EQ(box.shown.size(), 3u);
    EXPECT_EQ(box.shown[2], SaveNotice::kSavedAgain);
    EXPECT_EQ(test_support::SaveFileEntries(dir.Path())["sys"].contains("energe"), true);
    EXPECT_TRUE(SaveHandler::FlushNow(nullptr));

    FinishLevel();
    w.Frames(2);
    EXPECT_EQ(box.shown.size(), 3u) << "a level finished while saving works says nothing";
}

TEST(SaveNotice, ADamagedSaveRestoredFromItsBackupIsToldOnce) {
    ScratchDir dir;
    SaveTwiceAndDamage(dir, "game.sav");
    GameWorld w(dir.Path());
    w.StartStore();
    EXPECT_EQ(SaveHandler::OpenOutcome(), SaveOpenOutcome::RestoredFromBackup);
    Box box;
    box.open = false;  // the interface is not built yet: the message waits for it
    SaveNotice::Current().Install(box.Show());
    w.Frames(3);
    EXPECT_TRUE(box.shown.empty());
    box.open = true;
    w.Frames(3);
    EXPECT_EQ(box.shown, std::vector<std::string>{SaveNotice::kRestored});
    EXPECT_EQ(SaveHandler::GetSystemData<std::int32_t>("energe", 100), 70);
}

TEST(SaveNotice, NothingToSayAfterAnOrdinaryStart) {
    ScratchDir dir;
    {
        GameWorld w(dir.Path());
        w.StartStore();
        WriteEnergy(w, 50);
    }
    GameWorld w(dir.Path());
    w.StartStore();
    EXPECT_EQ(SaveHandler::OpenOutcome(), SaveOpenOutcome::Read);
    Box box;
    SaveNotice::Current().Install(box.Show());
    w.Frames(3);
    EXPECT_TRUE(box.shown.empty());
}

// A damaged backup is found at start-up, while the current generation still reads:
// it is kept aside and replaced by a copy of the current one, so the next damage of
// the current file still has a good generation behind it.
TEST(SaveNotice, ADamagedBackupIsFoundAtStartUpAndRenewed) {
    ScratchDir dir;
    SaveTwiceAndDamage(dir, "game.sav.bak");
    {
        GameWorld w(dir.Path());
        engine::LogCapture log;
        w.StartStore();
        EXPECT_EQ(SaveHandler::OpenOutcome(), SaveOpenOutcome::BackupDamaged);
        EXPECT_TRUE(log.Contains("backup was damaged"));
        EXPECT_TRUE(test_support::Exists(dir.File("game.sav.damaged-1")));
        EXPECT_EQ(test_support::ReadBytes(dir.File("game.sav.bak")),
                  test_support::ReadBytes(dir.File("game.sav")));
    }
    // Now the current file breaks: the renewed backup carries the latest progress.
    std::string bytes = test_support::ReadBytes(dir.File("game.sav"));
    bytes[bytes.size() / 2] ^= 0x01;
    test_support::WriteBytes(dir.File("game.sav"), bytes);
    GameWorld w(dir.Path());
    w.StartStore();
    EXPECT_EQ(SaveHandler::OpenOutcome(), SaveOpenOutcome::RestoredFromBackup);
    EXPECT_EQ(SaveHandler::GetSystemData<std::int32_t>("energe", 100), 60);
}

}  // namespace
