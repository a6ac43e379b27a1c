// Pointers through the real SDL event path: raycasts through interface and colliders,
// blocking and clipping, click versus drag, handlers up the parent chain, events passed
// on to a chosen object, touches and their duplicates, and hit positions after the
// window or its pixel density changes.
#include <gtest/gtest.h>

#include "engine/input/collider_2d.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/render/safe_area.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/engine/ui/ui_scene.h"

using namespace uitest;

namespace {

// Records every event it gets, by name.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
  public:
    // Borrowed and not checked for null, so it must be set before the first event arrives; Listen
    // does that when it adds the component.
    std::vector<std::string>* log = nullptr;
    bool dragging = true;  // takes drags
    void Note(const char* what) { log->push_back(gameObject().Name() + ":" + what); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    // Not logged, so that expected logs do not depend on the number of moves in a drag.
    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData&) override { Note("end"); }
};

// Only taps.
class Tapper : public Component, public IPointerClickHandler {
  public:
    // Set by Listen. The class has no drag handler, so a drag that begins on it can go to another
    // object.
    std::vector<std::string>* log = nullptr;
    void OnPointerClick(PointerEventData&) override { log->push_back(gameObject().Name() + ":click"); }
};

// Only drags (a map that pans).
class Panner : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    std::vector<std::string>* log = nullptr;
    Vec2 moved;
    void OnBeginDrag(PointerEventData&) override { log->push_back(gameObject().Name() + ":begin"); }
    void OnDrag(PointerEventData& e) override { moved += e.delta; }
    void OnEndDrag(PointerEventData&) override { log->push_back(gameObject().Name() + ":end"); }
};

// Drives the input layer with hand-made SDL events. The tests read the results of an event after
// the next Step, so Tap and Drag step between events to give press, moves and release their own
// frames.
class InputScene : public UiScene {
  public:
    InputScene(int w = 360, int h = 640) : UiScene(w, h, 6.4f) {
        EventSystem::Current().SetDragThreshold(10);
    }
    // SDL events as the program's loop hands them over; positions in window coordinates.
    static void Mouse(Uint32 type, float x, float y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union: motion and button events keep their position in different members,
        // so the type decides which may be filled.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<Sint32>(x);
            e.motion.y = static_cast<Sint32>(y);
            e.motion.which = which;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.x = static_cast<Sint32>(x);
            e.button.y = static_cast<Sint32>(y);
            e.button.button = SDL_BUTTON_LEFT;
            // Tells a real mouse from SDL_TOUCH_MOUSEID, the id SDL gives to mouse events made
            // from touches.
            e.button.which = which;
        }
        Input::Current().HandleEvent(e);
    }
    // nx and ny run from 0 to 1 across the window, with ny counted from the top: an ny of 0.03
    // lies 19.2 pixels down a height of 640. Passing SDL_MOUSE_TOUCHID as device marks a touch
    // that SDL made from the mouse.
    static void Finger(Uint32 type, SDL_FingerID id, float nx, float ny, SDL_TouchID device = 77) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = nx;
        e.tfinger.y = ny;
        Input::Current().HandleEvent(e);
    }
    // Press at a screen pixel (rows from the top), optionally move, and release.
    void Tap(Vec2 at) {
        Mouse(SDL_MOUSEBUTTONDOWN, at.x, at.y);
        Step();
        Mouse(SDL_MOUSEBUTTONUP, at.x, at.y);
        Step();
    }
    void Drag(Vec2 from, Vec2 to, int steps = 5) {
        Mouse(SDL_MOUSEBUTTONDOWN, from.x, from.y);
        Step();
        // Starts at 1 since the press already stands at from, and ends exactly on to. A drag of 60
        // pixels in 5 steps moves 12 at a time.
        for (int i = 1; i <= steps; ++i) {
            const Vec2 p = Vec2::Lerp(from, to, static_cast<float>(i) / steps);
            Mouse(SDL_MOUSEMOTION, p.x, p.y);
            Step();
        }
        Mouse(SDL_MOUSEBUTTONUP, to.x, to.y);
        Step();
    }
    std::vector<std::string> log;
};

// A box collider with a sprite renderer for its sorting place, at a world point.
GameObject& WorldTarget(InputScene& s, const std::string& name, Vec2 at, Vec2 size,
                        const char* layer = "Default", int order = 0) {
    GameObject& o = s.Root(name);
    o.SetLocalPosition({at.x, at.y, 0});
    o.AddComponent<BoxCollider2D>().SetSize(size);
    // Hits on the collider take their layer and order from this renderer, which is why a target
    // without a picture still has one.
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSortingLayerName(layer);
    r.SetSortingOrder(order);
    return o;
}

GameObject& UiTarget(InputScene& s, const std::string& name, Vec2 pos, Vec2 size,
                     GameObject* parent = nullptr) {
    // Without a parent the object hangs directly on the canvas. pos and size are in canvas units,
    // so 200 is 100 pixels.
    GameObject& o = parent ? s.Child(*parent, name, pos, size) : s.Child(name, pos, size);
    o.AddComponent<Image>().SetColor({1, 1, 1, 0.f});  // transparent, still takes hits
    return o;
}

template <class T>
T& Listen(GameObject& o, std::vector<std::string>& log) {
    // The component keeps a pointer to the log, so the log must stay alive while events are
    // delivered.
    auto& c = o.AddComponent<T>();
    c.log = &log;
    return c;
}

// The screen is 360 x 640 pixels; the canvas 720 x 1280 units (2 per pixel); the camera
// shows 12.8 world units tall (50 pixels per unit).
constexpr Vec2 kCentre{180, 320};

TEST(Raycasts, InterfaceBeforeSpritesAtTheSameSortingPlaceAndSortingDecidesOtherwise) {
    struct Case {
        const char* name;
        const char* spriteLayer;
        int spriteOrder;
        const char* canvasLayer;
        std::string expectedFront;
    };
    const Case cases[] = {
        {"canvas above the map", "Default", 0, "UI", "Panel"},
        {"same place: interface first", "UI", 0, "UI", "Panel"},
        {"a sprite on a later layer covers the canvas", "Ui", 0, "UI", "Cover"},
        {"higher order on the same layer wins", "UI", 5, "UI", "Cover"},
    };
    for (const auto& c : cases) {
        InputScene s;
        s.GetCanvas().SetSortingLayerName(c.canvasLayer);
        // Panel (200 canvas units) and Cover (2 world units) cover the same 100 x 100 pixels, so
        // only sorting can decide which comes first.
        UiTarget(s, "Panel", {0, 0}, {200, 200});
        WorldTarget(s, "Cover", {0, 0}, {2, 2}, c.spriteLayer, c.spriteOrder);
        s.Step();
        // RaycastAll counts rows up from the bottom while kCentre counts down from the top, hence
        // the flip; at the centre both give 320.
        const auto hits = EventSystem::Current().RaycastAll({kCentre.x, 640 - kCentre.y});
        ASSERT_EQ(hits.size(), 2u) << c.name;
        EXPECT_EQ(hits[0].Object()->Name(), c.expectedFront) << c.name;
    }
}

TEST(Routing, LosingTheFocusCancelsAPressWithoutATap) {
    InputScene s;
    GameObject& box = UiTarget(s, "Box", {0, 0}, {400, 400});
    Listen<Recorder>(box, s.log);
    s.Step();
    InputScene::Mouse(SDL_MOUSEBUTTONDOWN, 180, 320);
    // Mouse and finger are two pointers, so each gets its own down. 0.4 of 360 x 640 is (144,
    // 256), inside the box's 200 x 200 pixels.
    InputScene::Finger(SDL_FINGERDOWN, 3, 0.4f, 0.4f);
    s.Step();
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Input::Current().HandleEvent(lost);
    s.Step();
    EXPECT_EQ(s.log, (std::vector<std::string>{"Box:down", "Box:down", "Box:up", "Box:up"}));
    // Ended touches are still listed in the frame that ends them and are gone after one more step.
    s.Step();
    EXPECT_EQ(Input::Current().TouchCount(), 0);
    InputScene::Mouse(SDL_MOUSEBUTTONUP, 180, 320);  // a late release changes nothing
    s.Step();
    EXPECT_EQ(s.log.size(), 4u);
}

TEST(Raycasts, CollidersSortByTheirRenderersThenByDepth) {
    InputScene s;
    GameObject& a = WorldTarget(s, "Near", {0, 0}, {2, 2});
    // Nearer to the camera than z = 0. It beats Far by depth, yet loses to Ordered, whose order 3
    // is looked at first.
    a.SetLocalPosition({0, 0, -1});
    WorldTarget(s, "Far", {0, 0}, {2, 2});
    WorldTarget(s, "Ordered", {0, 0}, {2, 2}, "Default", 3);
    s.Step();
    const auto hits = EventSystem::Current().RaycastAll({180, 320});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].Object()->Name(), "Ordered");
    EXPECT_EQ(hits[1].Object()->Name(), "Near");
    EXPECT_EQ(hits[2].Object()->Name(), "Far");
}

TEST(Raycasts, ShapesScaleAndTurnWithTheirObjects) {
    InputScene s;
    GameObject& circle = s.Root("Circle");
    circle.AddComponent<CircleCollider2D>().SetRadius(1.f);
    circle.SetLocalScale({2, 1, 1});  // an ellipse 4 wide, 2 tall
    GameObject& poly = s.Root("Triangle");
    poly.SetLocalPosition({0, 4, 0});
    poly.AddComponent<PolygonCollider2D>().SetPoints({{-1, -1}, {1, -1}, {0, 1}});
    // A half turn about (0, 4) takes the tip from (0, 5) to (0, 3) and the base up to y = 5. The
    // probe (0.5, 4.9) would miss the unturned shape, whose half-width there is just 0.05.
    poly.SetLocalRotation(180);  // points down now
    const struct {
        Vec2 world;
        std::vector<std::string> hit;
    } probes[] = {
        {{1.8f, 0}, {"Circle"}}, {{0, 1.2f}, {}},           {{0, 2.8f}, {}},
        {{0.9f, 3.5f}, {}},      {{0, 3.2f}, {"Triangle"}}, {{0.5f, 4.9f}, {"Triangle"}},
    };
    for (const auto& p : probes) {
        std::vector<std::string> names;
        for (Collider2D* c : physics2d::OverlapPointAll(p.world)) names.push_back(c->gameObject().Name());
        EXPECT_EQ(names, p.hit) << p.world.x << ", " << p.world.y;
    }
    circle.GetComponent<CircleCollider2D>()->SetEnabled(false);
    EXPECT_TRUE(physics2d::OverlapPointAll({1.8f, 0}).empty()) << "a disabled collider is never hit";
}

TEST(Raycasts, CanvasGroupsThatDoNotBlockLetHitsThroughAndRectMasksClip) {
    InputScene s;
    GameObject& back = UiTarget(s, "Back", {0, 0}, {600, 600});
    (void)back;
    GameObject& glass = UiTarget(s, "Glass", {0, 0}, {400, 400});
    glass.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    GameObject& window = UiTarget(s, "Window", {0, -400}, {200, 100});
    window.AddComponent<RectMask2D>();
    // Reaches from the window's centre 150 pixels to the right, while the window ends 50 pixels
    // from it, so 100 pixels of it lie outside the mask.
    UiTarget(s, "Overhang", {150, 0}, {300, 100}, &window);
    s.Step();
    // Name of the frontmost hit, or "-" for none. screen counts pixels from the bottom, so 320 -
    // 200 is the window's row, 400 canvas units below the centre.
    auto front = [&](Vec2 screen) {
        auto hits = EventSystem::Current().RaycastAll(screen);
        return hits.empty() ? std::string("-") : hits[0].Object()->Name();
    };
    EXPECT_EQ(front({180, 320}), "Back") << "the glass does not block";
    EXPECT_EQ(front({180 + 20, 320 - 200}), "Overhang") << "inside the window";
    EXPECT_EQ(front({180 + 70, 320 - 200}), "-") << "outside the window the overhang is clipped";
}

TEST(Routing, TapsClickAndMovesPastTheThresholdDrag) {
    struct Case {
        const char* name;
        Vec2 moveBy;  // pixels
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a still tap", {0, 0}, {"Box:down", "Box:up", "Box:click"}},
        {"a small wobble is still a tap", {6, 0}, {"Box:down", "Box:up", "Box:click"}},
        {"past the threshold it is a drag", {40, 0}, {"Box:down", "Box:begin", "Box:up", "Box:end"}},
    };
    for (const auto& c : cases) {
        InputScene s;
        GameObject& box = UiTarget(s, "Box", {0, 0}, {400, 400});
        Listen<Recorder>(box, s.log);
        s.Step();
        // Four equal moves per case. 6 pixels stay under the threshold of 10 and 40 pass it; after
        // that the release sends up and end, with no click.
        s.Drag(kCentre, kCentre + c.moveBy, 4);
        EXPECT_EQ(s.log, c.expected) << c.name;
    }
}

TEST(Routing, APanThatStartsOnAClueIsAPanNotATap) {
    InputScene s;
    GameObject& map = UiTarget(s, "MapDrag", {0, 0}, {720, 1280});
    auto& pan = Listen<Panner>(map, s.log);
    s.GetCanvas().SetSortingLayerName("Default");
    s.GetCanvas().SetSortingOrder(-1);  // the drag catcher lies under the map's sprites
    // Sorted on Default at order 0, just in front of the canvas at -1, so the press lands on the
    // clue first.
    GameObject& clue = WorldTarget(s, "Clue", {0, 0}, {1, 1});
    Listen<Tapper>(clue, s.log);
    s.Step();
    // The clue handles clicks only, so the drag falls to the map behind it, and the clue's click
    // is given up once the drag begins.
    s.Drag(kCentre, kCentre + Vec2{60, 0});
    EXPECT_EQ(s.log, (std::vector<std::string>{"MapDrag:begin", "MapDrag:end"}));
    // The first move of 12 pixels crosses the threshold, and the full 60 shows that its delta is
    // counted too.
    EXPECT_NEAR(pan.moved.x, 60.f, 1.f);
    s.log.clear();
    s.Tap(kCentre);
    EXPECT_EQ(s.log, std::vector<std::string>{"Clue:click"});
}

TEST(Routing, EventsGoToTheFirstHandlerUpTheParentChain) {
    InputScene s;
    GameObject& button = UiTarget(s, "Button", {0, 0}, {300, 200});
    auto& b = button.AddComponent<Button>();
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    UiTarget(s, "Label", {0, 0}, {100, 50}, &button);  // no handlers of its own
    s.Step();
    s.Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    // Handlers can be cleared and re-added, even from inside a click.
    b.onClick.AddListener([&] {
        // This empties the list while it is being run. The second tap must still count 1 and leave
        // out the new listener, giving 2; the third runs just the new one, giving 2 + 10 = 12.
        b.onClick.RemoveAllListeners();
        b.onClick.AddListener([&] { clicks += 10; });
    });
    s.Tap(kCentre);
    EXPECT_EQ(clicks, 2);
    s.Tap(kCentre);
    EXPECT_EQ(clicks, 12);
}

TEST(Routing, ButtonsRefuseWhenNotInteractableThemselvesOrThroughAGroup) {
    InputScene s;
    GameObject& panel = UiTarget(s, "Panel", {0, 0}, {600, 600});
    auto& group = panel.AddComponent<CanvasGroup>();
    GameObject& o = UiTarget(s, "Ok", {0, 0}, {300, 200}, &panel);
    auto& b = o.AddComponent<Button>();
    // No fade, so the disabled tint is in place after a single step.
    b.Colors().fadeDuration = 0.f;
    int clicks = 0;
    b.OnClickAsObservable().Subscribe([&](rx::Unit) { ++clicks; });
    s.Step();
    s.Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    group.SetInteractable(false);
    s.Step();
    s.Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(o.GetComponent<Image>()->Tint().a, b.Colors().disabled.a, 1e-3f) << "the disabled look shows";
    group.SetInteractable(true);
    b.SetInteractable(false);
    s.Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST(Routing, APressReleasedElsewhereIsNoClick) {
    InputScene s;
    // Centred 100 pixels left of the middle, so A spans x 30 to 130 and the press at 80 is on it;
    // the release at 280 is on B's centre.
    GameObject& a = UiTarget(s, "A", {-200, 0}, {200, 200});
    Listen<Tapper>(a, s.log);
    UiTarget(s, "B", {200, 0}, {200, 200});
    EventSystem::Current().SetDragThreshold(1000);  // not a drag: only the place of release counts
    s.Step();
    InputScene::Mouse(SDL_MOUSEBUTTONDOWN, 80, 320);
    s.Step();
    InputScene::Mouse(SDL_MOUSEBUTTONUP, 280, 320);
    s.Step();
    EXPECT_TRUE(s.log.empty());
}

// The tutorial's cover takes every tap and passes some on to what lies behind it.
TEST(Routing, RaycastAllFindsWhatIsBehindAndEventsCanBeSentToIt) {
    InputScene s;
    GameObject& target = UiTarget(s, "Question", {0, 0}, {300, 120});
    Listen<Tapper>(target, s.log);
    GameObject& cover = WorldTarget(s, "Cover", {0, 0}, {100, 100}, "Ui", 10000);
    struct PassOn : Component, IPointerClickHandler {
        std::vector<std::string>* log;
        void OnPointerClick(PointerEventData& e) override {
            log->push_back("Cover:click");
            // Hits come front first, so the first one that is not the cover is the nearest behind
            // it. If there is none, nothing is sent.
            for (auto& hit : EventSystem::Current().RaycastAll(e.position))
                if (hit.Object() != &gameObject()) {
                    events::SendPointerClick(hit.Object(), e);
                    break;
                }
        }
    };
    cover.AddComponent<PassOn>().log = &s.log;
    s.Step();
    s.Tap(kCentre);
    EXPECT_EQ(s.log, (std::vector<std::string>{"Cover:click", "Question:click"}));
}

TEST(Input, TouchesAreCountedWithPhasesAndTheMouseIsOneTouch) {
    InputScene s;
    // SDL's ids can be large numbers; GetTouch gives small ids instead, here 0 and 1 in order of
    // landing.
    InputScene::Finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f);
    InputScene::Finger(SDL_FINGERDOWN, 502, 0.75f, 0.5f);
    s.Step();
    Input& in = Input::Current();
    ASSERT_EQ(in.TouchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
    EXPECT_EQ(in.GetTouch(1).fingerId, 1);
    EXPECT_NEAR(in.GetTouch(1).position.x, 270.f, 0.01f);
    EXPECT_NEAR(in.GetTouch(1).position.y, 320.f, 0.01f) << "y counts up from the bottom";
    InputScene::Finger(SDL_FINGERMOTION, 502, 0.8f, 0.5f);
    s.Step();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_NEAR(in.GetTouch(1).deltaPosition.x, 18.f, 0.01f);
    InputScene::Finger(SDL_FINGERUP, 501, 0.25f, 0.5f);
    s.Step();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is reported for one frame and dropped in the next, which is why the last
    // finger below also takes two steps.
    s.Step();
    ASSERT_EQ(in.TouchCount(), 1);
    InputScene::Finger(SDL_FINGERUP, 502, 0.8f, 0.5f);
    s.Step();
    s.Step();
    EXPECT_EQ(in.TouchCount(), 0);
    InputScene::Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    s.Step();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, kMousePointerId);
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_TRUE(in.GetMouseButtonDown(0));
}

TEST(Input, DuplicatedEventsBetweenMouseAndTouchAreIgnored) {
    InputScene s;
    GameObject& box = UiTarget(s, "Box", {0, 0}, {400, 400});
    Listen<Tapper>(box, s.log);
    s.Step();
    // One finger, which SDL also reports as a mouse press.
    InputScene::Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
    // SDL_TOUCH_MOUSEID is what gives the copy away; taken as a real mouse, it would make two
    // touches and two clicks.
    InputScene::Mouse(SDL_MOUSEBUTTONDOWN, 180, 320, SDL_TOUCH_MOUSEID);
    s.Step();
    EXPECT_EQ(Input::Current().TouchCount(), 1);
    InputScene::Finger(SDL_FINGERUP, 9, 0.5f, 0.5f);
    InputScene::Mouse(SDL_MOUSEBUTTONUP, 180, 320, SDL_TOUCH_MOUSEID);
    s.Step();
    EXPECT_EQ(s.log, std::vector<std::string>{"Box:click"}) << "one tap, not two";
    // A mouse press that SDL also reports as a touch.
    s.log.clear();
    InputScene::Mouse(SDL_MOUSEBUTTONDOWN, 180, 320);
    // The same in reverse: here the mouse event counts and the touch with SDL_MOUSE_TOUCHID is the
    // copy.
    InputScene::Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    s.Step();
    EXPECT_EQ(Input::Current().TouchCount(), 1);
    InputScene::Mouse(SDL_MOUSEBUTTONUP, 180, 320);
    InputScene::Finger(SDL_FINGERUP, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    s.Step();
    EXPECT_EQ(s.log, std::vector<std::string>{"Box:click"});
}

// A window whose drawable has twice its size in pixels (a high-density display), then a
// resize to a landscape shape: the same window point hits the same object.
TEST(Input, HitPositionsFollowTheDrawableSizeAndResizes) {
    InputScene s(360, 640);
    GameObject& top = s.CanvasObject().AddChild("TopButton");
    // Anchored to the middle of the top edge, 100 units down, so the button follows the edge when
    // the canvas changes shape.
    UiScene::Rect(top, {0.5f, 1}, {0.5f, 1}, {0, -100}, {300, 120});
    top.AddComponent<Image>();
    Listen<Tapper>(top, s.log);
    s.Step();
    int ww = 0, wh = 0;
    Renderer::Current().WindowSize(&ww, &wh);
    ASSERT_EQ(ww, 360);
    // The button's centre is 100 units (50 pixels) below the top, in window points.
    s.Tap({180, 50});
    EXPECT_EQ(s.log, std::vector<std::string>{"TopButton:click"});
    Renderer::Current().ResizeOffscreen(720, 1280);  // twice the pixels of the window
    s.Step();
    s.log.clear();
    s.Tap({180, 50});
    EXPECT_EQ(s.log, std::vector<std::string>{"TopButton:click"}) << "window points are scaled to pixels";
    // The drawable is twice the window: 180 becomes 360, and 50 from the top becomes 100, then is
    // flipped to 1180 from the bottom.
    const Vec2 px = Input::WindowToPixels(180, 50);
    EXPECT_NEAR(px.x, 360.f, 0.01f);
    EXPECT_NEAR(px.y, 1280.f - 100.f, 0.01f);
    // 720 rows now show 1280 units, 0.5625 pixels per unit, so 100 units are 56.25 pixels, which
    // maps back to window row 50.
    Renderer::Current().ResizeOffscreen(1280, 720);  // landscape, window still 360 x 640
    s.Step();
    s.log.clear();
    // The canvas is now 2275 x 1280 units; the button is 100 units below the top centre:
    // output pixel (640, 720 - 56.25), which is window point (180, 56.25 * 640 / 720).
    s.Tap({180, 56.25f * 640.f / 720.f});
    EXPECT_EQ(s.log, std::vector<std::string>{"TopButton:click"});
    s.log.clear();
    // Row 200 is output row 225, or 400 units below the top, while the button ends at 160.
    s.Tap({180, 200});
    EXPECT_TRUE(s.log.empty());
}

}  // namespace

namespace {

// The screen is 360 x 640 pixels (2 canvas units per pixel); a notch of 40 pixels at the
// top, 20 at the bottom, 10 at each side.
TEST(SafeArea, TheInterfaceLaysOutInsideAndPressesInTheMarginAreNotTaken) {
    InputScene s;
    ASSERT_TRUE(SetSafeArea({40, 20, 10, 10}));
    // A bar stretched along the top edge and a button in the top-left corner.
    GameObject& bar = s.Child("Bar", {0, 0}, {0, 100});
    // Anchors span the whole top edge and the width offset is 0, so the bar is as wide as the safe
    // area; its 100 units are 50 pixels high.
    UiScene::Rect(bar, {0, 1}, {1, 1}, {0, -50}, {0, 100});
    Listen<Tapper>(bar, s.log);
    bar.AddComponent<Image>().SetColor({1, 1, 1, 0.f});
    s.Step();
    Vec3 corners[4];
    // Corner 0 is bottom left and corner 2 top right. Rows count from the bottom: 640 - 40 = 600
    // for the top, 600 - 50 = 550 for the lower edge.
    bar.GetComponent<RectTransform>()->GetWorldCorners(corners);
    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    const Vec3 bottomLeft = cam->WorldToScreenPoint(corners[0]);
    const Vec3 topRight = cam->WorldToScreenPoint(corners[2]);
    EXPECT_NEAR(bottomLeft.x, 10, 0.5) << "clear of the left inset";
    EXPECT_NEAR(topRight.x, 350, 0.5) << "clear of the right inset";
    EXPECT_NEAR(topRight.y, 600, 0.5) << "just below the top inset (pixels from the bottom)";
    EXPECT_NEAR(bottomLeft.y, 550, 0.5);

    s.Tap({180, 20});  // on the notch: nothing
    EXPECT_TRUE(s.log.empty());
    // Lands at row 19.2, inside the notch, and lifts at 0.07 x 640 = 44.8, on the bar. Where the
    // finger lands decides, so no click follows.
    InputScene::Finger(SDL_FINGERDOWN, 4, 0.5f, 0.03f);
    s.Step();
    InputScene::Finger(SDL_FINGERUP, 4, 0.5f, 0.07f);
    s.Step();
    EXPECT_TRUE(s.log.empty()) << "a finger that lands on the notch is not the game's";
    s.Tap({180, 60});  // just below it: the bar
    EXPECT_EQ(s.log, std::vector<std::string>{"Bar:click"});

    // 400 of 640 rows is refused, and the insets set before stay in force.
    EXPECT_FALSE(SetSafeArea({400, 0, 0, 0})) << "more than half the screen";
    EXPECT_EQ(CurrentSafeArea().top, 40);
}

}  // namespace
