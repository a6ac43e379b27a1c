/*
 * Builds the stage for the interface tests: a scene with one canvas, below which rectangles are
 * hung, and a loader for test pictures. Child creates an object and hands it to Rect, which adds a
 * RectTransform if there is none and places it. Tests then put images or text on the returned
 * object and step the scene before they look at the result.
 */
#pragma once
// An interface test scene: a headless renderer, a main camera and a root canvas.

#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/golden/golden_check.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

class UiScene : public golden::Scene {
  public:
    UiScene(int width, int height, float orthoSize = 5.f) : golden::Scene(width, height, orthoSize) {
        GameObject& root = Root("UiRoot");
        canvas_ = &root.AddComponent<Canvas>();
        canvas_->SetSortingLayerName("UI");
        Canvas::ForceUpdateCanvases();
    }
    Canvas& GetCanvas() { return *canvas_; }
    GameObject& CanvasObject() { return canvas_->gameObject(); }

    // A child rectangle: anchors, pivot, position and size.
    static RectTransform& Rect(GameObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size,
                               Vec2 pivot = {0.5f, 0.5f}) {
        auto* rt = o.GetComponent<RectTransform>();
        if (!rt) rt = &o.AddComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return *rt;
    }
    GameObject& Child(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
        GameObject& o = parent.AddChild(name);
        // Centre anchors make the position the offset between the two centres, with positive y
        // upwards.
        Rect(o, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return o;
    }
    GameObject& Child(const std::string& name, Vec2 position, Vec2 size) {
        return Child(CanvasObject(), name, position, size);
    }

  private:
    Canvas* canvas_ = nullptr;
};

inline SpritePtr LoadSprite(const std::string& name, float ppu = 100.f, Border border = {}) {
    SpriteOptions o;
    o.pixelsPerUnit = ppu;
    o.border = border;
    std::string error;
    // A failed load marks the test as failed but does not stop it: the null sprite is still
    // returned.
    SpritePtr s = Sprite::Load(golden::Asset(name), o, &error);
    EXPECT_TRUE(s) << error;
    return s;
}

}  // namespace uitest
