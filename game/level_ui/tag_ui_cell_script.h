#pragma once
// A clue-tag cell of the level interface: one per tag of a tag stage. It shows the tag's
// name and, while more than one of its points is left, how many ("雨傘×2"); when all
// are found a completion mark shows. Each find flies a sparkle from the found point to
// the cell. Cells are copies of a template cell, reused from stage to stage.
//
// Content (on the cell, which also carries a CanvasGroup for levels that hide their tags):
//   { "type": "TagUiCellScript", "tagText": "Name", "completeMark": "Done" }
// `tagText` is a TextMlsProvider.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/resources/template_asset.h"
#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"
#include "engine/tween/tween.h"
#include "game/levels/object_tag.h"
#include "game/localization/text_mls_provider.h"

namespace game {

class LevelStep;

class TagUiCellScript : public engine::Component {
  public:
    static constexpr float kFlySeconds = 0.75f;
    static constexpr float kTailSeconds = 2.75f;
    static constexpr const char* kEffectLayer = "UI";
    static constexpr int kEffectOrder = 1;
    // The interface's particle effects are made in world units of the reference camera
    // (12.8 units to the 1280 layout units of the screen's height): one of their units
    // is 100 layout units, so they look the same size whatever the level's camera zoom.
    static constexpr float kLayoutUnitsPerEffectUnit = 100.f;

    engine::Ref<TextMlsProvider> tagText;
    engine::Ref<engine::GameObject> completeMark;

    ObjectTag targetTag() const { return targetTag_; }
    void SetTargetTag(ObjectTag tag) { targetTag_ = tag; }

    void SetSource(std::shared_ptr<engine::resources::TemplateAsset> source) { source_ = std::move(source); }
    // A new copy of this cell next to it, with the same opacity; null without a template.
    TagUiCellScript* Create() const;
    void Clear();
    void TryAddStep(LevelStep& step);
    void UpdateUI();

    // The points of this tag added so far, and how many of them are found.
    const std::vector<engine::Ref<LevelStep>>& Steps() const { return _steps; }
    std::int32_t CompleteCount() const { return _completeCount.Value(); }
    std::int32_t Remaining() const;
    // The first point not yet found, or null.
    LevelStep* TipsLevelStep() const;
    // Fly animations running now.
    int RunningFlights() const;

  protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    void Fly(LevelStep& found);
    // The flyer's local scale that gives its effects their size on the canvas, whatever
    // scales lie between the canvas and this cell.
    float FlyerScale();

    ObjectTag targetTag_ = ObjectTag::UNKNOWN;
    std::vector<engine::Ref<LevelStep>> _steps;
    engine::rx::ReactiveProperty<std::int32_t> _completeCount{0};
    engine::rx::CompositeDisposable _compositeDisposable;
    std::vector<engine::tween::TweenHandle> stepTwnrs;
    std::shared_ptr<engine::resources::TemplateAsset> source_;
    engine::rx::Disposable tagWatch_;
};

}  // namespace game
