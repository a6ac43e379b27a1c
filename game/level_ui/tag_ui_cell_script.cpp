/*
 * The cell counts the steps of one tag and plays their finds. TryAddStep keeps the steps whose tag
 * matches: one already passed is counted on the spot, another waits on a subscription that calls
 * Fly. Fly raises the count at once but leaves the text and the mark to UpdateUI when the flight
 * lands, so Remaining can be ahead of what the cell shows. Clear empties the cell for its next
 * use.
 */
#include "game/level_ui/tag_ui_cell_script.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/rx/scheduler.h"
#include "engine/ui/canvas.h"
#include "game/effects/effect_data.h"
#include "game/effects/particle_effect.h"
#include "game/level_ui/internal/cell_copy.h"
#include "game/levels/level_step.h"
#include "game/localization/composite_format.h"
#include "game/localization/text_lookup.h"

namespace game {

void TagUiCellScript::Awake() {
    stepTwnrs.clear();
    // SetTargetTag only stores the tag; this watch sees the change, sets the name and rebuilds the
    // row for its new width.
    tagWatch_ =
        engine::rx::ObserveEveryValueChanged([this] { return targetTag_; }).Subscribe([this](ObjectTag tag) {
            if (auto* text = tagText.Get())
                text->SetTextId(TextLookup::GetTagMlsId(static_cast<std::int32_t>(tag)));
            cells::RebuildRow(gameObject());
        });
    tagWatch_.AddTo(gameObject());
}

void TagUiCellScript::OnDestroy() {
    // The flights' callbacks hold this cell, so they must not run after it is gone.
    for (auto& t : stepTwnrs) t.Kill();
    stepTwnrs.clear();
    _compositeDisposable.Dispose();
    tagWatch_.Dispose();
}

TagUiCellScript* TagUiCellScript::Create() const {
    engine::GameObject* copy = cells::CopyNextTo(source_.get(), gameObject());
    auto* cell = copy ? copy->GetComponent<TagUiCellScript>() : nullptr;
    if (!cell) return nullptr;
    // The copy gets the template too, so Create also works on a copy.
    cell->source_ = source_;
    // A level that hides its tags has made the template transparent; its copies are too.
    auto* mine = GetComponent<engine::ui::CanvasGroup>();
    auto* theirs = copy->GetComponent<engine::ui::CanvasGroup>();
    if (mine && theirs) theirs->SetAlpha(mine->Alpha());
    return cell;
}

// Forgets the steps, their count and their subscriptions together, so that a find from the last
// stage no longer reaches this cell. The tag stays until SetTargetTag changes it.
void TagUiCellScript::Clear() {
    _steps.clear();
    _completeCount.SetValue(0);
    _compositeDisposable.Clear();
    if (auto* mark = completeMark.Get()) mark->SetActive(false);
    gameObject().SetActive(false);
    engine::Runtime::Current().RequestRedraw();
}

void TagUiCellScript::TryAddStep(LevelStep& step) {
    // A step of another tag is passed over and does not make the cell visible, so a caller may
    // offer steps of mixed tags.
    if (step.objectTag != targetTag_) return;
    _steps.emplace_back(&step);
    if (step.Passed()) {
        _completeCount.SetValue(_completeCount.Value() + 1);
        UpdateUI();
    } else {
        // The subscription holds a reference rather than a bare pointer, and a step that is gone
        // by then starts no flight.
        engine::Ref<LevelStep> point(&step);
        _compositeDisposable.Add(step.OnPassStateChange()
                                     .Where([](bool passed) { return passed; })
                                     .First()
                                     .Subscribe([this, point](bool) {
                                         if (auto* p = point.Get()) Fly(*p);
                                     }));
    }
    gameObject().SetActive(true);
}

std::int32_t TagUiCellScript::Remaining() const {
    return static_cast<std::int32_t>(_steps.size()) - _completeCount.Value();
}

void TagUiCellScript::UpdateUI() {
    const std::int32_t remaining = Remaining();
    // The mark also shows for a cell without steps, since 0 remaining counts as complete.
    if (auto* mark = completeMark.Get()) mark->SetActive(remaining <= 0);
    if (auto* text = tagText.Get()) {
        const std::string count = std::to_string(remaining);
        // The doubled braces come out as a placeholder for the tag's name: with 2 left the format
        // becomes "{0}×2". With 1 or 0 left, or if formatting fails, the name stands alone.
        text->SetTextFormat(
            remaining > 1
                ? FormatComposite("{{0}}×{0}", std::span<const std::string>(&count, 1)).value_or("{0}")
                : std::string("{0}"));
    }
    cells::RebuildRow(gameObject());
    engine::Runtime::Current().RequestRedraw();
}

LevelStep* TagUiCellScript::TipsLevelStep() const {
    for (auto& s : _steps)
        if (auto* p = s.Get(); p && !p->Passed()) return p;
    return nullptr;
}

int TagUiCellScript::RunningFlights() const {
    return static_cast<int>(
        std::count_if(stepTwnrs.begin(), stepTwnrs.end(), [](auto& t) { return t.IsActive(); }));
}

// Divides the wanted world scale by the cell's own. If a layout unit is 0.01 world units, 0.01 *
// 100 = 1 is wanted, and a cell scaled 0.02 gives its flyer 50. A scale near zero falls back to
// the constant instead of dividing.
float TagUiCellScript::FlyerScale() {
    auto* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
    if (!canvas) return kLayoutUnitsPerEffectUnit;
    engine::ui::Canvas::ForceUpdateCanvases();
    const float wanted = canvas->RootCanvas()->WorldUnitsPerLayoutUnit() * kLayoutUnitsPerEffectUnit;
    const float cell = std::fabs(gameObject().LossyScale().x);
    return cell > 1e-6f ? wanted / cell : kLayoutUnitsPerEffectUnit;
}

void TagUiCellScript::Fly(LevelStep& found) {
    // Counted at take-off, so two quick finds are both in the count before either lands.
    _completeCount.SetValue(_completeCount.Value() + 1);
    engine::GameObject& flyer = gameObject().AddChild("EffecterFlyer");
    flyer.SetWorldPosition(found.gameObject().WorldPosition());
    const float scale = FlyerScale();
    flyer.SetLocalScale({scale, scale, 1.f});
    auto tail = ParticleEffect::GenerateEffect("ShiningTailEffect", {});
    tail->SetParent(&flyer, false).SetLoopTime(kTailSeconds).SetLayerOrder(kEffectLayer, kEffectOrder).Show();

    // Ended flights are dropped here, so the list does not grow with each find.
    std::erase_if(stepTwnrs, [](const engine::tween::TweenHandle& t) { return !t.IsActive(); });
    engine::Ref<engine::GameObject> flyerRef(&flyer);
    engine::Ref<LevelStep> point(&found);
    // The value lives on the heap because the tween and place go on using it after this method
    // returns.
    auto progress = std::make_shared<float>(0.f);
    auto place = [this, flyerRef, point, progress] {
        auto* f = flyerRef.Get();
        auto* p = point.Get();
        if (!f || !p) return;
        engine::ui::Canvas::ForceUpdateCanvases();
        // Both ends are read again on each update, so the flyer keeps its line when the point or
        // the cell moves. At progress 0.25, from x = 0 to x = 8, it stands at 2.
        const engine::Vec3 from = p->gameObject().WorldPosition();
        const engine::Vec3 to = gameObject().WorldPosition();
        f->SetWorldPosition(from + (to - from) * *progress);
    };
    auto flight = engine::tween::TweenFloat(
        gameObject(), [progress] { return *progress; }, [progress](const float& v) { *progress = v; }, 1.f,
        {.duration = kFlySeconds, .ease = engine::tween::Ease::Linear}, 0.f);
    flight.OnUpdate(place);
    flight.OnComplete([this, flyerRef, tail] {
        UpdateUI();
        if (auto* f = flyerRef.Get()) {
            // The trail finishes on its own time: it leaves the flyer before the flyer goes.
            if (f->ChildCount() > 0) f->Child(0)->SetParent(f->Parent(), true);
            engine::Destroy(f);
        }
        // The tail's loop time of 2.75 seconds outlasts the 0.75 second flight, so it is stopped
        // on landing.
        tail->Stop();
        ParticleEffect::GenerateEffect("StarEffect", gameObject().WorldPosition())
            ->SetLayerOrder(kEffectLayer, kEffectOrder)
            .Show();
    });
    stepTwnrs.push_back(flight);
}

}  // namespace game
