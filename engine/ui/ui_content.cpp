/*
 * Reads UI components from JSON content and applies the result to live objects.
 * RegisterUiComponents puts one reader per component type into the global registry, and the
 * helpers above it hold the parts that several readers share. A reader pulls fields through a
 * FieldReader into locals or straight into public members, checks ranges, then calls setters. The
 * value a variable holds before Optional is what stands when the field is absent, so each starting
 * value is part of the content format. Fail reports a problem against a field but does not end the
 * reader, so setters still run after a failed check.
 */
#include "engine/ui/ui_content.h"

#include "engine/core/runtime.h"
#include "engine/render/render_content.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/template_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label_beside_icon.h"

namespace engine::ui {

using resources::FieldReader;
using resources::Json;

namespace {

// Starts from the graphic's present values, so a component type keeps its own defaults for fields
// the content leaves out. ReadText and ReadImage both call this before reading their own fields.
void ReadGraphic(Graphic& g, FieldReader& r) {
    Color color = g.GetColor();
    bool raycast = g.RaycastTarget();
    MaterialPtr material = g.GetMaterial();
    r.Optional("color", color).Optional("raycastTarget", raycast).Optional("material", material);
    g.SetColor(color);
    g.SetRaycastTarget(raycast);
    g.SetMaterial(material);
}

// Reads the nested "padding" object into p, field by field. Without that object p stays as it was,
// and sides left out of it keep their values.
void ReadPadding(FieldReader& r, Padding& p) {
    const Json* j = r.Raw("padding");
    if (!j) return;
    // The nested reader extends the path, so errors point inside "padding", and it shares the
    // outer context, so they are collected with the rest.
    FieldReader pr(*j, r.At() / "padding", r.Context());
    pr.Optional("left", p.left)
        .Optional("right", p.right)
        .Optional("top", p.top)
        .Optional("bottom", p.bottom);
    // A nested reader made here must be finished here; the outer reader r is left for the code
    // that created it.
    pr.Finish();
}

// A font name must be a font file in the content's fonts folder or the build's.
void ReadFont(FieldReader& r, std::string& font) {
    // Leaves early so that a text without a "font" field keeps its style's font and no empty name
    // is looked up.
    if (!r.Has("font")) return;
    std::string name;
    r.Optional("font", name);
    FontLibrary& fonts = FontLibrary::Current();
    // The content's own folder has to be added before Resolve runs, or fonts shipped with the
    // content would not be found. An empty root is skipped because it would turn into the absolute
    // path "/fonts".
    if (!r.Context().ContentRoot().empty()) fonts.AddSearchFolder(r.Context().ContentRoot() + "/fonts");
    if (fonts.Resolve(name).empty()) {
        r.Fail("font", "no font named '" + name + "' in the fonts folders");
        return;
    }
    // Reached only for a name that resolved; after a failure the style keeps its earlier font.
    font = name;
}

// Edits a copy of the current style and sets it back whole, so omitted style fields keep their
// values. The string itself starts empty, so content without "text" clears it.
void ReadText(Text& t, FieldReader& r) {
    ReadGraphic(t, r);
    std::string text;
    r.Optional("text", text);
    TextStyle s = t.Style();
    ReadFont(r, s.font);
    r.Optional("fontSize", s.fontSize).Optional("bold", s.bold).Optional("lineSpacing", s.lineSpacing);
    r.Optional("alignment", s.alignment).Optional("wrap", s.wrap).Optional("truncate", s.truncate);
    r.Optional("richText", s.richText).Optional("bestFit", s.bestFit).Optional("minSize", s.bestFitMin);
    r.Optional("maxSize", s.bestFitMax);
    r.Optional("fitMinSize", s.fitMinSize).Optional("balancedWrap", s.balancedWrap);
    // These checks see the merged style, so a given field can clash with a default that the
    // content never mentions.
    if (s.fontSize < 1 || s.fontSize > 512) r.Fail("fontSize", "font sizes go from 1 to 512");
    // The bounds matter only with best fit on: minSize 10 with maxSize 40 passes, 40 with 10
    // fails, and with bestFit false neither is looked at.
    if (s.bestFit && (s.bestFitMin < 1 || s.bestFitMin > s.bestFitMax))
        r.Fail("minSize", "best fit needs 1 <= minSize <= maxSize");
    // With fontSize 20, a fitMinSize of 0 or 12 passes and 24 fails.
    if (s.fitMinSize < 0 || s.fitMinSize > s.fontSize)
        r.Fail("fitMinSize",
               "a text shrinks to fit from its fontSize down to fitMinSize (0: it does not shrink)");
    if (s.lineSpacing <= 0.f) r.Fail("lineSpacing", "line spacing must be above 0");
    t.SetStyle(s);
    t.SetText(text);
}

// Unlike the graphic fields, the image fields start from fixed values rather than the image's
// present ones, so omitting "imageType" sets Simple and omitting "fillAmount" sets 1.
void ReadImage(Image& i, FieldReader& r) {
    ReadGraphic(i, r);
    SpritePtr sprite;
    Image::Type type = Image::Type::Simple;
    Image::FillMethod method = Image::FillMethod::Radial360;
    int origin = 0;
    bool clockwise = true, preserve = false;
    float amount = 1.f, ppu = 1.f;
    r.Optional("sprite", sprite)
        .Optional("imageType", type)
        .Optional("fillMethod", method)
        .Optional("fillOrigin", origin);
    r.Optional("fillClockwise", clockwise)
        .Optional("fillAmount", amount)
        .Optional("preserveAspect", preserve);
    r.Optional("pixelsPerUnitMultiplier", ppu);
    // The number of valid origins depends on the fill method: Radial360 accepts 0 to 3, the others
    // 0 and 1. A fillOrigin of 3 with Horizontal therefore fails. The check applies whatever the
    // image type is.
    const int origins = method == Image::FillMethod::Radial360 ? 4 : 2;
    if (origin < 0 || origin >= origins)
        r.Fail("fillOrigin", "this fill method has origins 0 to " + std::to_string(origins - 1));
    if (amount < 0.f || amount > 1.f) r.Fail("fillAmount", "the fill amount goes from 0 to 1");
    // A sliced image without a sprite passes; only a sprite whose border is zero is refused.
    if (type == Image::Type::Sliced && sprite && sprite->PixelBorder().IsZero())
        r.Fail("imageType", "a sliced image needs a sprite with a border");
    i.SetSprite(sprite);
    i.SetType(type);
    i.SetFillMethod(method);
    i.SetFillOrigin(origin);
    i.SetFillClockwise(clockwise);
    i.SetFillAmount(amount);
    i.SetPreserveAspect(preserve);
    i.SetPixelsPerUnitMultiplier(ppu);
}

// Shared by the horizontal and vertical groups. Values go directly into the public fields, so
// absent ones keep the group's defaults.
void ReadHorizontalOrVertical(HorizontalOrVerticalLayoutGroup& g, FieldReader& r) {
    ReadPadding(r, g.padding);
    r.Optional("spacing", g.spacing).Optional("childAlignment", g.childAlignment);
    r.Optional("childControlWidth", g.childControlWidth).Optional("childControlHeight", g.childControlHeight);
    r.Optional("childForceExpandWidth", g.childForceExpandWidth)
        .Optional("childForceExpandHeight", g.childForceExpandHeight);
}

}  // namespace

// The strings are the component names, and each lambda or function beside them is that type's
// reader. The fuzz entries call this once per process, behind a function-local static.
void RegisterUiComponents() {
    auto& reg = resources::ComponentRegistry::Global();
    reg.Register<Canvas>("Canvas", [](Canvas& c, FieldReader& r) {
        ReadSorting(r, c);
        // Starts at false instead of the canvas's present setting, so leaving the field out turns
        // overriding off, while planeDistance keeps its current value.
        bool overrideSorting = false;
        float plane = c.PlaneDistance();
        r.Optional("overrideSorting", overrideSorting).Optional("planeDistance", plane);
        c.SetOverrideSorting(overrideSorting);
        c.SetPlaneDistance(plane);
    });
    reg.Register<RectTransform>("RectTransform", [](RectTransform& t, FieldReader& r) {
        // All of these start from the transform except pos, which is a default Vec2 when
        // "anchoredPosition" is absent.
        Vec2 amin = t.AnchorMin(), amax = t.AnchorMax(), pivot = t.Pivot(), pos, size = t.SizeDelta();
        r.Optional("anchorMin", amin).Optional("anchorMax", amax).Optional("pivot", pivot);
        r.Optional("anchoredPosition", pos).Optional("sizeDelta", size);
        t.SetAnchors(amin, amax);
        t.SetPivot(pivot);
        t.SetSizeDelta(size);
        t.SetAnchoredPosition(pos);
        // Offsets are applied after anchors, size and position, so they have the last word where
        // they overlap. The Has test is needed because there is no current value to fall back on:
        // without it, a missing field would push a default Vec2 into the rectangle.
        if (r.Has("offsetMin")) {
            Vec2 v;
            r.Optional("offsetMin", v);
            t.SetOffsetMin(v);
        }
        if (r.Has("offsetMax")) {
            Vec2 v;
            r.Optional("offsetMax", v);
            t.SetOffsetMax(v);
        }
    });
    reg.Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, FieldReader& r) {
        // Fixed starting values: fully opaque, interactive, blocking raycasts and respecting
        // parent groups.
        float alpha = 1.f;
        bool interactable = true, blocks = true, ignore = false;
        r.Optional("alpha", alpha).Optional("interactable", interactable).Optional("blocksRaycasts", blocks);
        r.Optional("ignoreParentGroups", ignore);
        if (alpha < 0.f || alpha > 1.f) r.Fail("alpha", "alpha goes from 0 to 1");
        g.SetAlpha(alpha);
        g.SetInteractable(interactable);
        g.SetBlocksRaycasts(blocks);
        g.SetIgnoreParentGroups(ignore);
    });
    // Registered without a reader, as it takes no fields of its own; ListCell is registered the
    // same way.
    reg.Register<RectMask2D>("RectMask2D");
    reg.Register<Image>("Image", ReadImage);
    reg.Register<Text>("Text", ReadText);
    reg.Register<Button>("Button", [](Button& b, FieldReader& r) {
        bool interactable = true;
        Button::Transition transition = Button::Transition::ColorTint;
        r.Optional("interactable", interactable).Optional("transition", transition);
        // The link is handed over directly, so the reader fills it in place and no setter follows.
        r.Optional("targetGraphic", b.TargetGraphicLink());
        b.SetInteractable(interactable);
        b.SetTransition(transition);
        if (const Json* colors = r.Raw("colors")) {
            FieldReader cr(*colors, r.At() / "colors", r.Context());
            // Works on a copy, so a block that gives only "pressed" keeps the other colours;
            // SetColors then puts the whole block back.
            ColorBlock c = b.Colors();
            cr.Optional("normal", c.normal)
                .Optional("highlighted", c.highlighted)
                .Optional("pressed", c.pressed);
            cr.Optional("disabled", c.disabled).Optional("colorMultiplier", c.colorMultiplier);
            cr.Optional("fadeDuration", c.fadeDuration);
            cr.Finish();
            b.SetColors(c);
        }
        if (const Json* sprites = r.Raw("sprites")) {
            FieldReader sr(*sprites, r.At() / "sprites", r.Context());
            // A reference, unlike the colour block above, so the sprites change in place and need
            // no setter.
            SpriteState& s = b.Sprites();
            sr.Optional("highlighted", s.highlighted)
                .Optional("pressed", s.pressed)
                .Optional("disabled", s.disabled);
            sr.Finish();
        }
    });
    reg.Register<LabelBesideIcon>("LabelBesideIcon",
                                  [](LabelBesideIcon& l, FieldReader& r) { r.Optional("icon", l.icon); });
    reg.Register<LayoutElement>("LayoutElement", [](LayoutElement& e, FieldReader& r) {
        r.Optional("ignoreLayout", e.ignoreLayout)
            .Optional("minWidth", e.minWidth)
            .Optional("minHeight", e.minHeight);
        r.Optional("preferredWidth", e.preferredWidth).Optional("preferredHeight", e.preferredHeight);
        r.Optional("flexibleWidth", e.flexibleWidth).Optional("flexibleHeight", e.flexibleHeight);
    });
    reg.Register<HorizontalLayoutGroup>(
        "HorizontalLayoutGroup",
        [](HorizontalLayoutGroup& g, FieldReader& r) { ReadHorizontalOrVertical(g, r); });
    reg.Register<VerticalLayoutGroup>("VerticalLayoutGroup", [](VerticalLayoutGroup& g, FieldReader& r) {
        ReadHorizontalOrVertical(g, r);
    });
    reg.Register<GridLayoutGroup>("GridLayoutGroup", [](GridLayoutGroup& g, FieldReader& r) {
        ReadPadding(r, g.padding);
        r.Optional("cellSize", g.cellSize)
            .Optional("spacing", g.spacing)
            .Optional("startCorner", g.startCorner);
        r.Optional("startAxis", g.startAxis)
            .Optional("constraint", g.constraint)
            .Optional("constraintCount", g.constraintCount);
        r.Optional("childAlignment", g.childAlignment);
        // The count is checked only when the constraint uses it: FixedColumnCount with 0 fails,
        // Flexible with 0 passes.
        if (g.constraint != GridLayoutGroup::Constraint::Flexible && g.constraintCount < 1)
            r.Fail("constraintCount", "must be at least 1");
    });
    reg.Register<ContentSizeFitter>("ContentSizeFitter", [](ContentSizeFitter& f, FieldReader& r) {
        r.Optional("horizontalFit", f.horizontalFit).Optional("verticalFit", f.verticalFit);
    });
    reg.Register<ScrollRect>("ScrollRect", [](ScrollRect& s, FieldReader& r) {
        r.Optional("content", s.content)
            .Optional("viewport", s.viewport)
            .Optional("horizontal", s.horizontal);
        r.Optional("vertical", s.vertical)
            .Optional("movementType", s.movementType)
            .Optional("elasticity", s.elasticity);
        r.Optional("inertia", s.inertia).Optional("decelerationRate", s.decelerationRate);
        r.Optional("scrollSensitivity", s.scrollSensitivity).Optional("snapCell", s.snapCell);
        if (s.decelerationRate < 0.f || s.decelerationRate > 1.f)
            r.Fail("decelerationRate", "goes from 0 to 1");
    });
    reg.Register<ListCell>("ListCell");
    reg.Register<RecyclingListView>("RecyclingListView", [](RecyclingListView& v, FieldReader& r) {
        // Held in a local because the count goes in through SetItemCount, after the template has
        // been set.
        int count = 0;
        r.Optional("axis", v.axis)
            .Optional("cellInterval", v.cellInterval)
            .Optional("scrollOffset", v.scrollOffset);
        r.Optional("snap", v.snap).Optional("snapDuration", v.snapDuration).Optional("inertia", v.inertia);
        r.Optional("decelerationRate", v.decelerationRate)
            .Optional("elasticity", v.elasticity)
            .Optional("itemCount", count);
        if (v.cellInterval <= 0.01f || v.cellInterval > 1.f) r.Fail("cellInterval", "goes from 0.01 to 1");
        if (count < 0) r.Fail("itemCount", "cannot be negative");
        if (const Json* cell = r.Raw("cellTemplate")) {
            // Checked once now, built for each cell of the pool when the list starts.
            resources::ReadContext inner(r.Context().ContentRoot());
            // The built tree is thrown away; this call is made for the errors it leaves in inner.
            resources::BuildTemplate(*cell, r.At() / "cellTemplate", inner);
            // The trial build has its own context, so its errors are copied to the outer one under
            // the "cellTemplate" path; otherwise a broken cell would go unreported here.
            for (const auto& e : inner.Errors()) r.Context().Error(r.At() / "cellTemplate", e);
            // The content root travels with the JSON because the cells are built later, when this
            // reader's context is no longer at hand.
            v.SetCellTemplate(*cell, r.Context().ContentRoot());
        }
        v.SetItemCount(count);
    });
}

}  // namespace engine::ui
