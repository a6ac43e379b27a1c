/*
 * Catches taps that hit no clue: it shuts the tap gate, plays the wrong-tap effect at the tapped
 * place and reopens the gate when the effect completes.
 */
#include "game/levels/wrong_click.h"

#include "engine/input/collider_2d.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "game/levels/drag_event_handler.h"
#include "game/levels/level_fallback_effects.h"
#include "game/levels/level_session.h"
#include "game/startup/game_enum.h"

namespace game {

void WrongClick::Awake() {
    // Remembers the resting order, which is put back after each effect; an order set through
    // SetSortingOrder() in the meantime is lost then.
    if (auto* r = GetComponent<engine::SpriteRenderer>()) m_sort = r->SortingOrder();
    gameObject().SetLocalPosition({0.f, 0.f, 0.f});
    // The catcher keeps scale 1 (its effect is its child); its box takes the map's size.
    if (auto* box = GetComponent<engine::BoxCollider2D>()) {
        box->SetOffset({0.f, 0.f});
        box->SetSize({kCatcherSize, kCatcherSize});
    }
}

void WrongClick::SetSortingOrder(int order) {
    if (auto* r = GetComponent<engine::SpriteRenderer>()) r->SetSortingOrder(order);
}

void WrongClick::OnPointerClick(engine::PointerEventData& eventData) {
    if (!LevelSession::Current().CanClick() || DragEventHandler::isInMapDragging()) return;
    // A touch with two or more fingers down is not counted as a wrong tap.
    if (engine::Input::Current().TouchCount() >= 2) return;
    SetSortingOrder(kEffectSortingOrder);
    LevelSession::Current().CloseTaps();
    running_ = true;
    ++LevelRequestCounts::Current().wrongEffects;
    engine::Ref<WrongClick> self(this);
    auto done = [self] {
        if (WrongClick* w = self.Get()) {
            w->SetSortingOrder(w->m_sort);
            w->running_ = false;
        }
        // Stands outside the null test so that a completed effect reopens the gate even when the
        // catcher can no longer be reached.
        LevelSession::Current().OpenTaps();
    };
    engine::Vec3 world = eventData.WorldPosition();
    world.z = 0.f;
    LevelFallbackEffects::ShowWrong(gameObject(), world, 1.f, true)
        .SubscribeCompleted(done)
        .AddTo(gameObject());
}

}  // namespace game
