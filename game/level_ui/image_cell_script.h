#pragma once
// A picture cell of the level interface: one per clue point of a picture stage. It shows
// the point's own picture dark until the point is found, then in full colour. Cells are
// copies of a template cell, made next to it and reused from stage to stage.
//
// Content (on the cell; `imgItem` is the Image that shows the picture):
//   { "type": "ImageCellScript", "imgItem": "Item", "colMask": "#1B2436", "matMask": "Grey" }

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/resources/template_asset.h"
#include "engine/rx/disposable.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace game {

class LevelStep;

class ImageCellScript : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> imgItem;
    engine::Color colMask = engine::Color::Black();
    engine::MaterialPtr matMask;
    engine::tween::TweenHandle stepTwnr;
    engine::Ref<engine::GameObject> effecterFlyer;

    LevelStep* step() const;
    // The template cells are copied from (set by whoever places the cell).
    void SetSource(std::shared_ptr<engine::resources::TemplateAsset> source) { source_ = std::move(source); }

    // A new copy of this cell next to it (under its parent); null when the cell has no
    // template to copy.
    ImageCellScript* Create() const;
    void SetCell(LevelStep& point);
    void FindCell();
    bool IsFound() const { return found_; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    engine::Ref<LevelStep> step_;
    std::shared_ptr<engine::resources::TemplateAsset> source_;
    engine::rx::Disposable spriteWatch_;
    bool found_ = false;
};

}  // namespace game
