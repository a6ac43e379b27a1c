#include "game/persistence/save_notice.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/rx/message_broker.h"
#include "engine/rx/scheduler.h"
#include "game/persistence/save_handler.h"
#include "game/startup/message_faces.h"

namespace game {

SaveNotice::~SaveNotice() {
    subscriptions_.Dispose();
}

SaveNotice& SaveNotice::Current() {
    return engine::Runtime::Current().Service<SaveNotice>();
}

void SaveNotice::Install(Show show) {
    if (installed_) return;
    installed_ = true;
    show_ = std::move(show);
    // The store opens while the game loads: the notice starts listening the frame it is ready.
    subscriptions_.Add(engine::rx::EveryUpdate().Subscribe([this](std::int64_t) {
        if (!attached_ && SaveHandler::IsInitialized()) Attach();
        DeliverWaiting();
    }));
    if (SaveHandler::IsInitialized()) Attach();
}

void SaveNotice::Attach() {
    attached_ = true;
    switch (SaveHandler::OpenOutcome()) {
        case SaveOpenOutcome::RestoredFromBackup:
            Say(kRestored);
            break;
        case SaveOpenOutcome::NothingReadable:
            Say(kStartedOver);
            break;
        // A damaged backup behind a good save changes nothing the player sees: logged only.
        case SaveOpenOutcome::BackupDamaged:
        case SaveOpenOutcome::Read:
        case SaveOpenOutcome::FirstStart:
            break;
    }
    if (SaveHandler::CannotSave()) Say(kCannotSave);
    subscriptions_.Add(SaveHandler::WriteEvents().Subscribe([this](const SaveWriteEvent& e) {
        if (e == SaveWriteEvent::CannotSave) {
            engine::Log::Error("the player is told that progress cannot be saved: " +
                               SaveHandler::LastWriteError());
            Say(kCannotSave);
        } else {
            engine::Log::Warning("progress kept in memory has been saved");
            Say(kSavedAgain);
        }
    }));
    subscriptions_.Add(
        engine::rx::MessageBroker::Default().Receive<EventMessage>().Subscribe([this](const EventMessage& m) {
            if (const auto request = PanelRequest::Read(m);
                request && request->panel == PanelType::LevelFinishedPanel && !request->close)
                OnLevelFinished();
        }));
}

void SaveNotice::OnLevelFinished() {
    // The finished level's state was just requested to be written; a write that is
    // still failing means it exists only in memory.
    if (SaveHandler::CannotSave()) Say(kLevelNotSaved);
}

void SaveNotice::Say(const std::string& message) {
    // A message still waiting for the box that is now out of date gives way to this one.
    if (message == kSavedAgain) std::erase(waiting_, std::string(kCannotSave));
    if (message == kSavedAgain) std::erase(waiting_, std::string(kLevelNotSaved));
    waiting_.push_back(message);
    DeliverWaiting();
}

void SaveNotice::DeliverWaiting() {
    while (!waiting_.empty() && show_ && show_(kTittle, waiting_.front())) {
        said_.push_back(waiting_.front());
        waiting_.pop_front();
    }
}

nlohmann::json SaveNotice::StateJson() const {
    return {{"said", said_},
            {"waiting", static_cast<int>(waiting_.size())},
            {"cannot_save", SaveHandler::CannotSave()}};
}

}  // namespace game
