/*
 * Shows one point's picture in the masked look until FindCell restores its plain colours, and
 * makes further cells from the same template. SetCell fills, masks and activates the cell and
 * resets its found state, so it serves both a fresh inactive copy and a cell left from an earlier
 * stage. A watch started in Awake lays the row out again when the sprite changes.
 */
#include "game/level_ui/image_cell_script.h"

#include "engine/core/runtime.h"
#include "engine/rx/scheduler.h"
#include "game/level_ui/internal/cell_copy.h"
#include "game/levels/level_step.h"

namespace game {

LevelStep* ImageCellScript::step() const {
    return step_.Get();
}

void ImageCellScript::Awake() {
    // The row reflows whenever the picture (and so maybe the cell's size) changes.
    spriteWatch_ = engine::rx::ObserveEveryValueChanged([this]() -> const engine::Sprite* {
                       auto* image = imgItem.Get();
                       return image ? image->GetSprite().get() : nullptr;
                   }).Subscribe([this](const engine::Sprite*) { cells::RebuildRow(gameObject()); });
    spriteWatch_.AddTo(gameObject());
}

void ImageCellScript::OnDestroy() {
    stepTwnr.Kill();
    spriteWatch_.Dispose();
}

ImageCellScript* ImageCellScript::Create() const {
    engine::GameObject* copy = cells::CopyNextTo(source_.get(), gameObject());
    auto* cell = copy ? copy->GetComponent<ImageCellScript>() : nullptr;
    // The copy gets the template too, so it can be copied in turn: the clue tray makes each new
    // cell from the last one.
    if (cell) cell->source_ = source_;
    return cell;
}

void ImageCellScript::SetCell(LevelStep& point) {
    step_ = &point;
    found_ = false;
    if (auto* image = imgItem.Get()) {
        // Stays null when the point has no renderer, so the cell does not keep the picture of an
        // earlier stage.
        engine::SpritePtr picture;
        if (auto* renderer = point.sptRenderer.Get()) picture = renderer->GetSprite();
        image->SetSprite(picture);
        image->SetColor(colMask);
        image->SetMaterial(matMask);
    }
    gameObject().SetActive(true);
    engine::Runtime::Current().RequestRedraw();
}

void ImageCellScript::FindCell() {
    found_ = true;
    if (auto* image = imgItem.Get()) {
        image->SetMaterial(nullptr);
        image->SetColor(engine::Color::White());
    }
    engine::Runtime::Current().RequestRedraw();
}

}  // namespace game
