#pragma once
// Everything the sorted pass draws: sprites, particle systems and interface canvases.
// The pass walks the scene (only objects active in the hierarchy, only enabled drawers,
// only layers the main camera sees), sorts by (sorting layer, order in layer, then scene
// order) and draws back to front. A SortingGroup makes its whole subtree one entry at
// the group's own layer and order; inside, its members sort among themselves.

#include <string>

#include "engine/core/component.h"
#include "engine/render/draw_context.h"
#include "engine/render/sorting_layers.h"

namespace engine {

class Renderable : public Component {
  public:
    const std::string& SortingLayerName() const { return layer_.Name(); }
    void SetSortingLayerName(std::string name);
    int SortingLayerIndex() const { return layer_.Index(); }
    int SortingOrder() const { return order_; }
    void SetSortingOrder(int order);

    // Draws itself in its place of the sorted pass.
    virtual void Draw(DrawContext& ctx) = 0;
    // False for drawers that are drawn by something else (a canvas inside a canvas).
    virtual bool IsSortEntry() const { return true; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }
    static void Redraw();

  private:
    SortingLayerRef layer_;
    int order_ = 0;
};

class SortingGroup : public Component {
  public:
    const std::string& SortingLayerName() const { return layer_.Name(); }
    void SetSortingLayerName(std::string name);
    int SortingLayerIndex() const { return layer_.Index(); }
    int SortingOrder() const { return order_; }
    void SetSortingOrder(int order);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    SortingLayerRef layer_;
    int order_ = 0;
};

}  // namespace engine
