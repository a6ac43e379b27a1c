#include "game/level_ui/marker_flight.h"

#include "engine/core/log.h"
#include "engine/ui/canvas.h"

namespace game {

void MarkerFlight::Fly(engine::GameObject* marker, engine::GameObject* start, engine::GameObject* end,
                       engine::GameObject* parent, std::function<void()> landing) {
    // A marker still in flight lands now: its find must not be lost.
    if (tween_.IsActive()) tween_.Complete();
    if (!marker || !start || !end || !parent) {
        // Nowhere to fly: the find still counts and taps open again.
        engine::Log::Warning(
            "LevelUiRootScript.MoveTrail: nothing to fly from or to; the find goes on without its marker");
        if (landing) landing();
        return;
    }
    marker->SetActive(false);
    engine::ui::Canvas::ForceUpdateCanvases();
    marker->SetWorldPosition(start->WorldPosition());
    marker->SetParent(parent, true);
    marker->SetActive(true);
    engine::ui::Canvas::ForceUpdateCanvases();
    landing_ = std::move(landing);
    tween_ = engine::tween::TweenLocalMove(*marker, end->LocalPosition(),
                                           {.duration = kSeconds, .ease = engine::tween::Ease::OutQuart});
    engine::Ref<engine::GameObject> markerRef(marker);
    tween_.OnComplete([this, markerRef] {
        if (auto* m = markerRef.Get()) m->SetActive(false);
        auto land = std::move(landing_);
        landing_ = nullptr;
        if (land) land();
    });
}

}  // namespace game
