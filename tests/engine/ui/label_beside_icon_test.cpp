// A button label beside its icon: laid out as authored while the icon shows, centred
// (equal insets, the smaller of the two) while the icon is hidden or missing, and back
// beside the icon when it shows again.
#include <gtest/gtest.h>

#include "engine/ui/label_beside_icon.h"
#include "tests/engine/ui/ui_scene.h"

using namespace uitest;

namespace {

struct Button {
    GameObject* icon = nullptr;
    GameObject* label = nullptr;
};

// A 300 x 100 button whose label leaves 76 units on the left for the icon and 16 on the right.
Button MakeButton(UiScene& s, bool withIcon, bool iconShown) {
    GameObject& button = s.Child("Button", {0, 0}, {300, 100});
    Button b;
    if (withIcon) {
        b.icon = &s.Child(button, "Icon", {-110, 0}, {56, 56});
        b.icon->SetActive(iconShown);
    }
    b.label = &button.AddChild("Label");
    auto& rt = UiScene::Rect(*b.label, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    rt.SetOffsetMin({76, 8});
    rt.SetOffsetMax({-16, 0});
    b.label->AddComponent<LabelBesideIcon>();
    return b;
}

float LabelCentreX(GameObject& label) {
    auto* rt = label.GetComponent<RectTransform>();
    return (rt->OffsetMin().x + rt->OffsetMax().x) / 2.f;
}

TEST(LabelBesideIcon, CentresTheLabelOnlyWhileTheIconIsHidden) {
    const struct {
        const char* name;
        bool withIcon, iconShown;
        float left, right;  // insets expected
    } rows[] = {
        {"icon shown", true, true, 76, 16},
        {"icon hidden", true, false, 16, 16},
        {"no icon at all", false, false, 16, 16},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        UiScene s(720, 1280);
        Button b = MakeButton(s, r.withIcon, r.iconShown);
        s.Step();
        auto* rt = b.label->GetComponent<RectTransform>();
        EXPECT_FLOAT_EQ(rt->OffsetMin().x, r.left);
        EXPECT_FLOAT_EQ(-rt->OffsetMax().x, r.right);
        EXPECT_FLOAT_EQ(rt->OffsetMin().y, 8.f) << "the vertical insets stay as authored";
        EXPECT_EQ(b.label->GetComponent<LabelBesideIcon>()->BesideIcon(), r.iconShown);
    }
}

TEST(LabelBesideIcon, FollowsTheIconAsItComesAndGoes) {
    UiScene s(720, 1280);
    Button b = MakeButton(s, true, true);
    s.Step();
    const float beside = LabelCentreX(*b.label);
    EXPECT_GT(beside, 1.f) << "beside the icon the label sits right of the middle";
    b.icon->SetActive(false);
    s.Step();
    EXPECT_FLOAT_EQ(LabelCentreX(*b.label), 0.f) << "hidden icon: the label is in the middle";
    b.icon->SetActive(true);
    s.Step();
    EXPECT_FLOAT_EQ(LabelCentreX(*b.label), beside);
}

}  // namespace
