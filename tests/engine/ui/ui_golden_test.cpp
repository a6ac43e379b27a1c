// Interface pictures drawn headless and compared with committed references: fills of
// every kind, nine-slices, kept aspect, wrapped Chinese text with colour tags and
// alignment, canvas groups and rect masks.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "tests/engine/ui/ui_scene.h"

using namespace uitest;

namespace {

// The returned reference lets each test set type, material or colour on the image afterwards. The
// sprite may be null, as for the box that has only a colour.
Image& AddImage(UiScene& s, const std::string& name, const SpritePtr& sprite, Vec2 pos, Vec2 size) {
    auto& img = s.Child(name, pos, size).AddComponent<Image>();
    img.SetSprite(sprite);
    return img;
}

TEST(UiGolden, FillsSlicesAndAspect) {
    UiScene s(240, 320);  // 960 x 1280 layout units
    SpritePtr card = LoadSprite("card.svg");
    SpritePtr panel = LoadSprite("panel.svg", 100.f, {16, 16, 16, 16});
    // Top row: horizontal from the left and the right, vertical from the bottom and the top.
    auto fill = [&](const std::string& n, Vec2 pos, Image::FillMethod m, int origin, float amount) {
        Image& i = AddImage(s, n, card, pos, {180, 180});
        i.SetType(Image::Type::Filled);
        i.SetFillMethod(m);
        i.SetFillOrigin(origin);
        i.SetFillAmount(amount);
        return &i;
    };
    // 0.3 of 180 units leaves a strip 54 units wide, which is 13.5 pixels at this scene's 0.25
    // pixels per unit.
    fill("HLeft", {-330, 460}, Image::FillMethod::Horizontal, 0, 0.3f);
    fill("HRight", {-110, 460}, Image::FillMethod::Horizontal, 1, 0.6f);
    fill("VBottom", {110, 460}, Image::FillMethod::Vertical, 0, 0.4f);
    fill("VTop", {330, 460}, Image::FillMethod::Vertical, 1, 0.7f);
    // Middle row: radial fills from each origin, both directions.
    fill("RTop", {-330, 220}, Image::FillMethod::Radial360, 2, 0.25f);
    fill("RRight", {-110, 220}, Image::FillMethod::Radial360, 1, 0.6f);
    // The one fill that runs counter-clockwise; 0.4 of the circle is 144 degrees.
    fill("RBottomCcw", {110, 220}, Image::FillMethod::Radial360, 0, 0.4f)->SetFillClockwise(false);
    fill("RLeft", {330, 220}, Image::FillMethod::Radial360, 3, 0.9f);
    // Bottom: a sliced panel wide and tall, a card kept square in a wide box, a ring image.
    Image& wide = AddImage(s, "SlicedWide", panel, {-200, -100}, {560, 180});
    wide.SetType(Image::Type::Sliced);
    Image& tall = AddImage(s, "SlicedTall", panel, {-380, -420}, {150, 320});
    tall.SetType(Image::Type::Sliced);
    Image& aspect = AddImage(s, "Aspect", card, {40, -420}, {420, 200});
    aspect.SetPreserveAspect(true);
    // A faint box with the same position and size as the card's rectangle makes the space left at
    // its sides visible: a 200 unit square in 420 leaves 110 on each side.
    AddImage(s, "AspectBox", nullptr, {40, -420}, {420, 200}).SetColor({1, 1, 1, 0.15f});
    Image& ring = AddImage(s, "Ring", LoadSprite("ring.svg"), {300, -100}, {200, 200});
    ring.SetMaterial(Material::Shared(MaterialLook::Ring));
    ring.MaterialInstance().SetFloat("_Progress", 0.65f);
    Image& grey = AddImage(s, "Grey", card, {340, -420}, {160, 160});
    grey.SetMaterial(Material::Shared(MaterialLook::Grey));
    s.Step();
    golden::ExpectFrameMatches(s, "ui_fills");
}

TEST(UiGolden, WrappedChineseTextWithColourTagsAndAlignment) {
    UiScene s(270, 480);  // 720 x 1280 layout units, 0.375 pixels per unit
    auto text = [&](const std::string& n, Vec2 pos, Vec2 size, const std::string& content, TextAnchor a,
                    int fontSize) {
        GameObject& o = s.Child(n, pos, size);
        // The faint background shows the edges of the box, so a misplaced line can be seen against
        // them.
        o.AddComponent<Image>().SetColor({1, 1, 1, 0.08f});
        GameObject& label = o.AddChild("Label");
        // Anchors at opposite corners with a zero size delta stretch the label to its parent's
        // full rectangle, so the size is given only once.
        UiScene::Rect(label, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto& t = label.AddComponent<Text>();
        t.SetFontSize(fontSize);
        t.SetAlignment(a);
        t.SetText(content);
        return &t;
    };
    text("Story", {0, 380}, {640, 420},
         "偵探在<color=yellow>碼頭</color>發現了一把<color=#FF6060>生鏽的刀</"
         "color>，旁邊還有一張被撕破的<b>車票</b>。"
         "他決定先去問問守夜人，昨晚到底看見了什麼。",
         TextAnchor::UpperLeft, 48);
    text("Centre", {0, 40}, {640, 180}, "置中的標題\n第二行", TextAnchor::MiddleCenter, 56);
    text("Right", {0, -170}, {640, 160}, "靠右下角", TextAnchor::LowerRight, 44);
    // 26 characters at size 80 go eight to a 640 unit line, so they need four lines and at least
    // 320 units, more than the box's 200. Best fit therefore has to shrink them.
    Text* fit = text("Fit", {0, -400}, {640, 200}, "很長的提示文字會自動縮小字體以放進框裡面，不會超出。",
                     TextAnchor::MiddleLeft, 80);
    fit->SetBestFit(true, 20, 80);
    s.Step();
    // Checked apart from the picture, so a failure tells directly that the size was not reduced.
    EXPECT_LT(fit->ResolvedFontSize(), 80);
    golden::ExpectFrameMatches(s, "ui_text");
}

TEST(UiGolden, CanvasGroupsFadeAndRectMasksClip) {
    UiScene s(200, 200);  // 1280 x 1280 layout units
    SpritePtr card = LoadSprite("card.svg");
    GameObject& faded = s.Child("Faded", {-300, 300}, {400, 400});
    faded.AddComponent<CanvasGroup>().SetAlpha(0.4f);
    faded.AddComponent<Image>().SetSprite(card);
    // Alpha 0 must leave this quarter of the picture without the card.
    GameObject& hidden = s.Child("Hidden", {300, 300}, {400, 400});
    hidden.AddComponent<CanvasGroup>().SetAlpha(0.f);
    hidden.AddComponent<Image>().SetSprite(card);
    GameObject& window = s.Child("Window", {0, -250}, {500, 300});
    window.AddComponent<RectMask2D>();
    window.AddComponent<Image>().SetColor({0.2f, 0.2f, 0.3f, 1});
    // The card spans -100 to 400 across and -300 to 200 upwards from the window's centre, while
    // the window reaches 250 and 150 each way. Only the part from -100 to 250 and from -150 to 150
    // may be seen.
    GameObject& inside = s.Child(window, "Inside", {150, -50}, {500, 500});
    inside.AddComponent<Image>().SetSprite(card);
    s.Step();
    golden::ExpectFrameMatches(s, "ui_groups_masks");
}

}  // namespace
