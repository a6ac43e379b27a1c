#pragma once
// A button: it takes presses on its object (and everything below it that does not take
// them itself), shows normal, pressed and disabled looks by tinting its target graphic
// or by swapping its sprite, and runs its click handlers when a press is released over
// it without having turned into a drag. It does nothing while it or a canvas group above
// it is not interactable.

#include <functional>
#include <vector>

#include "engine/input/event_system.h"
#include "engine/render/sprite.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class Image;

// An ordered list of handlers: added, removed one by one or all at once, and invoked on a
// copy of the list, so a handler may clear or re-add handlers while it runs.
class ClickEvent {
  public:
    int AddListener(std::function<void()> handler);
    void RemoveListener(int id);
    void RemoveAllListeners();
    void Invoke();
    size_t ListenerCount() const { return handlers_.size(); }

  private:
    std::vector<std::pair<int, std::function<void()>>> handlers_;
    int nextId_ = 1;
};

struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f, 1.f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;
};

struct SpriteState {
    SpritePtr highlighted, pressed, disabled;
};

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
  public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };

    ClickEvent onClick;
    // The clicks as a stream.
    rx::Observable<rx::Unit> OnClickAsObservable() const { return clicks_.AsObservable(); }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool i);
    // Interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition t);
    ColorBlock& Colors() { return colors_; }
    void SetColors(const ColorBlock& c);
    SpriteState& Sprites() { return sprites_; }
    // The graphic the looks apply to (the object's own graphic by default).
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* g) { target_ = Ref<Graphic>(g); }
    Ref<Graphic>& TargetGraphicLink() { return target_; }

    bool IsPressed() const { return pressed_ && inside_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool WantsUpdate() const override { return true; }

  private:
    enum class Look { Normal, Highlighted, Pressed, Disabled };
    Look CurrentLook() const;
    void ApplyLook(bool instant);

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState sprites_;
    Ref<Graphic> target_;
    bool pressed_ = false, inside_ = false, hovered_ = false;
    Look shown_ = Look::Normal;
    bool groupsAllowed_ = true;
    // Colour fade towards the look's tint.
    Color fadeFrom_, fadeTo_;
    float fadeTime_ = 0.f, fadeLeft_ = 0.f;
    SpritePtr normalSprite_;
    bool haveNormalSprite_ = false;
    rx::Subject<rx::Unit> clicks_;
};

}  // namespace engine::ui
