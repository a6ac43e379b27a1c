#pragma once
// Interface canvases. A canvas is drawn through the main camera: before every frame (and
// before pointer hit tests) its root object is put at the camera's position and scaled
// so that its layout units map onto the camera's view. The canvas is always 1280 layout
// units tall and 1280 x W / H wide for a W x H output (720 x 1280 on a 9:16 window), so
// interface world positions are ordinary world positions, comparable with sprites', and
// a particle system under an interface object draws where that object is.
//
// A canvas sorts with sprites by its sorting layer and order; its graphics draw in scene
// order inside it. A canvas inside another is part of it unless it overrides sorting.
// CanvasGroup fades, disables and hides from the pointer everything below it;
// RectMask2D clips what is below it to its rectangle (for drawing and for hits).

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/renderable.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Graphic;
class RectTransform;

constexpr float kReferenceHeight = 1280.f;

class Canvas : public Renderable {
  public:
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool o);
    // Distance of the canvas plane in front of the camera (z only; nothing sorts by it).
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d);

    bool IsRootCanvas() const;
    // The canvas this one belongs to when it does not sort on its own.
    Canvas* RootCanvas();
    // Layout units per world unit... the other way round: world units per layout unit.
    float WorldUnitsPerLayoutUnit() const;
    // Output pixels per layout unit (H / 1280).
    static float PixelsPerLayoutUnit();
    // The canvas size in layout units for the current output.
    static Vec2 CanvasSize();

    bool IsSortEntry() const override;
    void Draw(DrawContext& ctx) override;

    // Follows the camera and lays out what changed. Called before drawing and hit tests.
    void Prepare();
    // Prepares every canvas now (after changes whose world positions are needed at once).
    static void ForceUpdateCanvases();

    // Hit test of this canvas's graphics, front first within the canvas.
    struct Hit {
        Graphic* graphic;
        int depth;
    };
    void RaycastGraphics(Vec2 screen, std::vector<Hit>& out);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool overrideSorting_ = false;
    float planeDistance_ = 10.f;
    std::uint64_t laidOutGeneration_ = 0;
    std::uint64_t laidOutRedraw_ = 0;
};

class CanvasGroup : public Component {
  public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool i);
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool b);
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool i);

  protected:
    bool WantsUpdate() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

  private:
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

class RectMask2D : public Component {
  protected:
    bool WantsUpdate() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
};

// The product of the canvas groups' alphas above (and on) an object.
float GroupAlpha(const GameObject& object);
// Whether the canvas groups above an object let it be used.
bool GroupsAllowInteraction(const GameObject& object);
// Active in the hierarchy and not made fully transparent by canvas groups.
bool IsVisibleInHierarchy(const GameObject& object);

}  // namespace engine::ui
