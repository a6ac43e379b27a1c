/*
 * Serves two kinds of talk bubble from pools parented to this object. Awake makes both pools and
 * has to run before either Show can obtain a cell. Each Show spawns a cell and leaves the
 * animation to it. Typed bubbles return by themselves when their sequence completes, while pop
 * bubbles stay until RePool.
 */
#include "game/effects/talk_effect.h"

#include "engine/resources/field_reader.h"
#include "game/effects/completion.h"

namespace game {

void TalkEffect::Awake() {
    PoolManager::InitSinglePool<TalkEffectSubCell>(&gameObject());
    PoolManager::InitSinglePool<TalkPopEffectsubCell>(&gameObject());
}

engine::tween::TweenHandle TalkEffect::Show(engine::Vec3 worldPosi, const std::string& message,
                                            float showDruation, bool isLeft, bool isDown) {
    auto* cell = PoolManager::SpawnObject<TalkEffectSubCell>(worldPosi);
    // Without a cell the caller still gets a valid handle, an empty sequence, and need not check
    // for failure.
    if (!cell) return engine::tween::Sequence(gameObject());
    if (auto* text = cell->texInfo.Get()) text->SetText(message);
    return cell->Show(showDruation, isLeft, isDown, message);
}

engine::rx::Observable<engine::rx::Unit> TalkEffect::Show(engine::Vec3 worldPosi, bool isrigt, bool IsDown,
                                                          float scale) {
    auto* cell = PoolManager::SpawnObject<TalkPopEffectsubCell>(worldPosi);
    if (!cell) return Completion::Done().AsObservable();
    return cell->Show(worldPosi, isrigt, IsDown, scale);
}

engine::rx::Observable<engine::rx::Unit> TalkEffect::RePool() {
    // None shown: already complete rather than none, so a caller waiting on it goes on.
    engine::rx::Observable<engine::rx::Unit> last = Completion::Done().AsObservable();
    // Leaving bubbles are skipped, so if no others are found the result is already complete.
    // Otherwise it is the stream of the last one told to leave.
    for (auto* pop : gameObject().GetComponentsInChildren<TalkPopEffectsubCell>())
        if (!pop->IsLeaving()) last = pop->Leave();
    return last;
}

void TalkEffect::Read(TalkEffect& kind, engine::resources::FieldReader& reader) {
    ReadEffecterBase(kind, reader);
}

}  // namespace game
