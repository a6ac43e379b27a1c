/*
 * Runs the level start card from its arrival to its closing. At start it announces the current
 * level, writes that level's texts and picture onto the card and waits out the entry clip before
 * taps count. The first accepted tap sets off a chain of timers: the leaving clip starts, a fade
 * follows, and at the end a close request for the panel is published. The timers share one
 * container that is disposed with the panel, and two flags make sure the chain runs once.
 */
#include "game/level_ui/level_start_panel_script.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/rx/message_broker.h"
#include "engine/rx/scheduler.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/levels/level_scene_info.h"
#include "game/startup/message_faces.h"

namespace game {

namespace {

// Removes one suffix, and only at the very end: "Card(Clone)" gives "Card", while "Card(Clone)2"
// comes back unchanged.
std::string WithoutCloneSuffix(std::string name) {
    constexpr std::string_view suffix = "(Clone)";
    // The size test must come first. For a shorter name the subtraction would wrap around to a
    // huge position, and compare would throw.
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.erase(name.size() - suffix.size());
    return name;
}

// The first active object of the card's tree (the card included) with that name.
engine::GameObject* FindOnCard(engine::GameObject& card, std::string_view name) {
    engine::GameObject* found = nullptr;
    card.Visit(
        [&](engine::GameObject& o) {
            // The callback answers false once the name is found, so a later object of the same
            // name does not replace the first.
            if (o.Name() == name) found = &o;
            return found == nullptr;
        },
        false);
    return found;
}

}  // namespace

void LevelStartPanelScript::Start() {
    engine::Log::Info("LevelStartPanelScript.start");
    auto& broker = engine::rx::MessageBroker::Default();
    // If the current scene is not a level, the card stays unfilled and tappable_ stays false, so
    // taps do nothing.
    if (auto level = std::dynamic_pointer_cast<LevelSceneInfo>(SceneManagementSystem::CurrentScene())) {
        broker.Publish(level);
        FillCard();
        timers_.Add(engine::rx::MainThreadScheduler::Current().AfterSeconds(EntrySeconds(),
                                                                            [this] { tappable_ = true; }));
    }
    // Waits for one load-finished message, passes on the guide cue and is then done. The
    // subscription is tied to this object.
    broker.Receive<LoadFinishMessage>()
        .First()
        .Subscribe([](const LoadFinishMessage&) {
            engine::rx::MessageBroker::Default().Publish(GuideCue::Base("ShowPangBai"));
        })
        .AddTo(gameObject());
    if (auto* card = startalk.Get()) card->onClick.AddListener([this] { ClickCard(); });
}

// The timer callbacks hold a raw this, so none may fire once the panel is gone.
void LevelStartPanelScript::OnDestroy() {
    timers_.Dispose();
}

// Looks at the card's first child only. If the card, child, animation or clip is missing the
// result is 0, and taps are accepted without a wait for the entry.
float LevelStartPanelScript::EntrySeconds() const {
    auto* card = startalk.Get();
    engine::GameObject* first =
        card && card->gameObject().ChildCount() > 0 ? card->gameObject().Child(0) : nullptr;
    auto* entry = first ? first->GetComponent<engine::anim::Animation>() : nullptr;
    auto* state = entry ? entry->DefaultState() : nullptr;
    return state ? state->Length() : 0.f;
}

void LevelStartPanelScript::FillCard() {
    auto level = std::dynamic_pointer_cast<LevelSceneInfo>(SceneManagementSystem::CurrentScene());
    auto* card = startalk.Get();
    if (!level || !card) return;
    engine::GameObject& tree = card->gameObject();
    if (auto* o = FindOnCard(tree, "旁白图片"))
        if (auto* image = o->GetComponent<engine::ui::Image>()) image->SetSprite(level->旁白);
    auto setText = [&](std::string_view name, const std::string& text) {
        if (auto* o = FindOnCard(tree, name))
            if (auto* t = o->GetComponent<engine::ui::Text>()) t->SetText(text);
    };
    setText("标题", level->GetLevelStringWithKestType(level->LevelNameID));
    // LevelIndex counts from 0 and the card from 1, so index 0 reads "1".
    setText("Index", std::to_string(level->LevelIndex + 1));
    setText("旁白", level->GetLevelStringWithKestType(level->levelStartTexInfo));
    engine::Runtime::Current().RequestRedraw();
}

void LevelStartPanelScript::ClickCard() {
    if (!CanTap()) return;
    // Set before anything is published, so a second tap, even one made from a handler of the cue
    // below, stops at CanTap.
    tapped_ = true;
    auto& broker = engine::rx::MessageBroker::Default();
    broker.Publish(GuideCue::Make(EventMessageType::ClosePanel, WithoutCloneSuffix(gameObject().Name())));
    if (auto* leave = ani.Get()) leave->PlayFromStart(kLeaveClip);
    // With a CanvasGroup the close request goes out about 2.2 s after the tap: 1.0 s wait, 0.4 s
    // fade, 0.8 s pause.
    timers_.Add(engine::rx::MainThreadScheduler::Current().AfterSeconds(kFadeDelaySeconds, [this] {
        auto* card = startalk.Get();
        auto* group = card ? card->GetComponent<engine::ui::CanvasGroup>() : nullptr;
        auto announce = [this] {
            timers_.Add(engine::rx::MainThreadScheduler::Current().AfterSeconds(kAnnounceDelaySeconds, [] {
                engine::rx::MessageBroker::Default().Publish(PanelRequest::Close(PanelType::LevelStartPanel));
            }));
        };
        // With nothing to fade, the close request must still be sent, or the panel would never ask
        // to close. It then comes after about 1.8 s.
        if (!group) {
            announce();
            return;
        }
        engine::tween::TweenFloat(
            card->gameObject(), [group] { return group->Alpha(); },
            [group](const float& a) { group->SetAlpha(a); }, 0.f,
            {.duration = kFadeSeconds, .ease = engine::tween::Ease::Linear})
            .OnComplete(announce);
    }));
}

}  // namespace game
