#pragma once
// A button's label that makes room for the button's icon only while the icon shows. The
// label's rectangle as authored is its place beside the icon; while the icon is hidden
// (inactive, or not there at all) the label's left and right insets are made equal, the
// smaller of the two, so the word sits in the middle of the button instead of beside a
// blank gap. It follows the icon as the icon comes and goes.
//
// Content (on the label; `icon` names a sibling of the label, "Icon" by default):
//   { "type": "LabelBesideIcon", "icon": "Icon" }

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

class LabelBesideIcon : public Component {
  public:
    std::string icon = "Icon";

    // Whether the label is now laid out beside a shown icon.
    bool BesideIcon() const { return besideIcon_; }
    // Lays the label out for the icon's state at once.
    void Apply();

  protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    bool WantsUpdate() const override { return false; }
    bool WantsLateUpdate() const override { return true; }

  private:
    bool IconShows() const;

    Vec2 authoredMin_{};
    Vec2 authoredMax_{};
    bool besideIcon_ = true;
    bool applied_ = false;
};

}  // namespace engine::ui
