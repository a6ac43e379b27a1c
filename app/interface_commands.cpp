/*
 * Turns script commands into synthetic SDL input and into checks of what the interface shows. A
 * command checks its arguments while its step is being built and throws ScriptError on bad ones;
 * the step is then called again until it reports done or failed. Gestures keep their phase in
 * shared state and push a little input per call, which reaches the game through the same SDL queue
 * as real input. Positions are screenshot pixels counted from the top left, converted to window
 * points for the mouse and to fractions of the screen for fingers.
 */
#include "app/interface_commands.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>

#include "engine/core/runtime.h"
#include "engine/input/collider_2d.h"
#include "engine/input/input.h"
#include "engine/platform/file_layer.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace app {
namespace {

using engine::Vec2;

// Simulated fingers come from a touch device of their own.
constexpr SDL_TouchID kScriptTouchDevice = 0x5C417;

// Longest a gesture or a wait of these commands may last (an hour of game time).
constexpr double kLongestSeconds = 3600.0;

double Number(const ScriptCommand& c, size_t i, const char* what, double min, double max) {
    // Tested before the index is used, so a short command is reported by the name of the argument
    // it lacks.
    if (c.args.size() <= i) throw ScriptError(std::string("missing ") + what);
    return ParseScriptNumber(c.args[i], what, min, max);
}

double Seconds(const ScriptCommand& c, size_t i) {
    return Number(c, i, "seconds", 0.0, kLongestSeconds);
}

void ExpectArgs(const ScriptCommand& c, size_t min, size_t max, const char* usage) {
    if (c.args.size() < min || c.args.size() > max) throw ScriptError(std::string("usage: ") + usage);
}

Vec2 OutputSize() {
    return engine::ScreenSize();
}

// A screenshot pixel (rows from the top) as a window point.
Vec2 WindowPointOfPixel(Vec2 pixel) {
    // PixelsToWindow takes rows counted from the bottom, hence the flip: on a screen 1920 pixels
    // high, row 100 from the top is passed on as 1820.
    return engine::Input::PixelsToWindow({pixel.x, OutputSize().y - pixel.y});
}

Uint32 WindowId() {
    engine::Renderer* r = engine::Renderer::Find();
    // Zero when there is no renderer or it has no window; events are still pushed then, with no
    // window named.
    return r && r->Window() ? SDL_GetWindowID(r->Window()) : 0;
}

void PushMouse(Uint32 type, Vec2 pixel) {
    const Vec2 w = WindowPointOfPixel(pixel);
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, and motion and button events keep their coordinates in different
    // members, so each branch fills its own. SDL_PushEvent copies the event, so a local one is
    // enough.
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = WindowId();
        e.motion.x = static_cast<Sint32>(std::lround(w.x));
        e.motion.y = static_cast<Sint32>(std::lround(w.y));
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.windowID = WindowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(std::lround(w.x));
        e.button.y = static_cast<Sint32>(std::lround(w.y));
    }
    SDL_PushEvent(&e);
}

void PushFinger(Uint32 type, SDL_FingerID id, Vec2 pixel) {
    const Vec2 size = OutputSize();
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = kScriptTouchDevice;
    e.tfinger.fingerId = id;
    // SDL gives finger positions as fractions of the window, with y from the top, so no flip is
    // needed here. On a 1080x1920 screen, pixel (540, 480) becomes (0.5, 0.25).
    e.tfinger.x = pixel.x / size.x;
    e.tfinger.y = pixel.y / size.y;
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.f : 1.f;
    e.tfinger.windowID = WindowId();
    SDL_PushEvent(&e);
}

engine::GameObject* FindObject(const std::string& path) {
    return engine::Runtime::Current().GetScene().Find(path);
}

// A coordinate as whole pixels; one far off the screen (or not a number) is said so
// rather than rounded into nonsense.
// The text an object shows: its own, or the first one below it. Null with the reason.
engine::ui::Text* ShownText(const std::string& path, std::string* why) {
    engine::GameObject* o = FindObject(path);
    if (!o) {
        *why = "no object at " + path;
        return nullptr;
    }
    // The object's own text wins over one further down. The reason is written only when the result
    // is null.
    auto* t = o->GetComponent<engine::ui::Text>();
    if (!t) t = o->GetComponentInChildren<engine::ui::Text>(true);
    if (!t) *why = path + " has no text";
    return t;
}

std::string DescribeCoordinate(float v) {
    // Limits what reaches lround, whose result is unspecified when it does not fit a long. NaN is
    // tested first because it fails both comparisons; infinities come out as far off.
    constexpr float kFar = 1e7f;
    if (std::isnan(v)) return "not a number";
    if (v > kFar || v < -kFar) return "far off";
    return std::to_string(std::lround(v));
}

std::string Describe(Vec2 p) {
    return "(" + DescribeCoordinate(p.x) + ", " + DescribeCoordinate(p.y) + ")";
}

// A pixel of the screen in screenshot coordinates: two finite numbers, inside it.
Vec2 ScreenPixel(const ScriptCommand& c, size_t i, const char* xName, const char* yName) {
    // The number parser gets the widest finite range, so a pixel that misses the screen is refused
    // below with a message that names the screen size.
    constexpr double kAny = std::numeric_limits<double>::max();
    const double x = Number(c, i, xName, -kAny, kAny);
    const double y = Number(c, i + 1, yName, -kAny, kAny);
    const Vec2 size = OutputSize();
    const Vec2 pixel{static_cast<float>(x), static_cast<float>(y)};
    // The far edges are excluded: on a screen 1080 wide, x may be 1079 but not 1080.
    if (!(x >= 0 && y >= 0 && x < size.x && y < size.y))
        throw ScriptError("pixel " + Describe(pixel) + " is outside the " + Describe(size) + " screen");
    return pixel;
}

// The object's on-screen centre in screenshot pixels, or a reason why it has none.
bool ObjectCentre(engine::GameObject* o, const std::string& path, Vec2* out, std::string* why) {
    if (!o) {
        *why = "no object at " + path;
        return false;
    }
    if (!o->ActiveInHierarchy()) {
        *why = path + " is not active";
        return false;
    }
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) {
        *why = "there is no main camera";
        return false;
    }
    // Brings pending layout up to date before positions are read; otherwise an interface object
    // changed this frame could be measured at its old place.
    engine::ui::Canvas::ForceUpdateCanvases();
    // The plain position is the fallback. A rect or a collider gives its own centre, which can
    // differ from the object's origin when the pivot or offset is not central.
    Vec2 world = o->WorldPosition().XY();
    if (auto* rt = o->GetComponent<engine::ui::RectTransform>())
        world = rt->WorldCenter();
    else if (auto* col = o->GetComponent<engine::Collider2D>())
        world = col->WorldCenter();
    const engine::Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
    const Vec2 size = OutputSize();
    // The camera counts y from the bottom, so it is flipped into screenshot rows. The out value is
    // written only once the point is known to be on screen.
    const Vec2 pixel{s.x, size.y - s.y};
    if (pixel.x < 0 || pixel.y < 0 || pixel.x >= size.x || pixel.y >= size.y) {
        *why = path + " is off screen, at pixel " + Describe(pixel);
        return false;
    }
    *out = pixel;
    return true;
}

bool ScreenCentre(const std::string& path, Vec2* out, std::string* why) {
    return ObjectCentre(FindObject(path), path, out, why);
}

// Press this frame, release the next, done once the release was handled.
CommandStep TapAt(Vec2 pixel) {
    // Held by shared pointer so that copies of the step count the same phases.
    auto state = std::make_shared<int>(0);
    return [state, pixel] {
        // The counter moves on with each call, so press and release fall in different frames and
        // the game sees the button held in between. The third call comes after the release has
        // been taken from the queue.
        switch ((*state)++) {
            case 0:
                PushMouse(SDL_MOUSEMOTION, pixel);
                PushMouse(SDL_MOUSEBUTTONDOWN, pixel);
                return StepResult::Running();
            case 1:
                PushMouse(SDL_MOUSEBUTTONUP, pixel);
                return StepResult::Running();
            default:
                return StepResult::Done();
        }
    };
}

// Typed text as the system's text input delivers it: UTF-8 in events of at most 31
// bytes, never split inside a character.
void PushTypedText(const std::string& text) {
    // One byte of SDL's fixed text array is kept for the terminating zero.
    constexpr size_t kMaxChunk = sizeof(SDL_TextInputEvent::text) - 1;
    size_t at = 0;
    while (at < text.size()) {
        // A cut that would land on a continuation byte (10xxxxxx) is moved back to the start of
        // that character. With 30 plain letters followed by a two-byte character, the end moves
        // from 31 to 30 and the character opens the next event.
        size_t end = std::min(text.size(), at + kMaxChunk);
        while (end < text.size() && end > at && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        // The event starts zeroed, so the copied bytes are already followed by a terminator.
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = WindowId();
        std::memcpy(e.text.text, text.data() + at, end - at);
        SDL_PushEvent(&e);
        at = end;
    }
}

void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = WindowId();
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

// Pushed this frame, handled the next.
CommandStep Once(std::function<void()> push) {
    // The first call pushes and the second reports done. The extra frame lets the event loop
    // handle the input before the script's next command looks at its effect.
    auto pushed = std::make_shared<bool>(false);
    return [pushed, push] {
        if (*pushed) return StepResult::Done();
        push();
        *pushed = true;
        return StepResult::Running();
    };
}

}  // namespace

void RegisterInterfaceCommands(ScriptRunner& script) {
    script.Register("type", [](const ScriptCommand& c) -> CommandStep {
        ExpectArgs(c, 1, 1, "type \"text\"");
        const std::string text = c.args[0];
        return Once([text] { PushTypedText(text); });
    });
    script.Register("press-key", [](const ScriptCommand& c) -> CommandStep {
        ExpectArgs(c, 1, 2, "press-key erase|enter [TIMES]");
        const std::string& name = c.args[0];
        if (name != "erase" && name != "enter")
            throw ScriptError("press-key knows erase and enter, not " + name);
        // TIMES defaults to 1, and a fraction is cut off: 2.7 gives 2 presses.
        const int times = c.args.size() == 2 ? static_cast<int>(Number(c, 1, "times", 1, 4096)) : 1;
        const SDL_Keycode key = name == "erase" ? SDLK_BACKSPACE : SDLK_RETURN;
        return Once([key, times] {
            // The presses go into the queue together, so they take one frame however many there
            // are.
            for (int i = 0; i < times; ++i) PushKey(key);
        });
    });
    script.Register("tap", [](const ScriptCommand& c) -> CommandStep {
        ExpectArgs(c, 1, 1, "tap PATH");
        Vec2 pixel;
        std::string why;
        // The pixel is worked out once, before the press. An object that is missing, inactive or
        // off screen fails the command at once, so a script must wait for it first, and one that
        // moves afterwards is not followed.
        if (!ScreenCentre(c.args[0], &pixel, &why)) throw ScriptError("cannot tap: " + why);
        return TapAt(pixel);
    });
    script.Register("tap-at", [](const ScriptCommand& c) -> CommandStep {
        ExpectArgs(c, 2, 2, "tap-at X Y");
        return TapAt(ScreenPixel(c, 0, "X", "Y"));
    });
    script.Register("drag", [](const ScriptCommand& c) -> CommandStep {
        ExpectArgs(c, 5, 5, "drag X1 Y1 X2 Y2 SECONDS");
        const Vec2 from = ScreenPixel(c, 0, "X1", "Y1");
        const Vec2 to = ScreenPixel(c, 2, "X2", "Y2");
        return DragPixels(from, to, Seconds(c, 4));
    });
    script.Register("pinch", [](const ScriptCommand& c) -> CommandStep {
        ExpectArgs(c, 4, 4, "pinch X Y FACTOR SECONDS");
        const Vec2 centre = ScreenPixel(c, 0, "X", "Y");
        const double factor = Number(c, 2, "factor", 0.01, 100.0);
        const double seconds = Seconds(c, 3);
        return PinchPixels(centre, factor, seconds);
    });
    script.Register("wait-until", [](const ScriptCommand& c) -> CommandStep {
        ExpectArgs(c, 2, 3, "wait-until PATH visible|hidden|gone [SECONDS]");
        const std::string path = c.args[0], want = c.args[1];
        if (want != "visible" && want != "hidden" && want != "gone")
            throw ScriptError("expected visible, hidden or gone, not " + want);
        const double limit = c.args.size() == 3 ? Seconds(c, 2) : 10.0;
        // The limit counts from the building of the step, in game time, so a headless run measures
        // it on its virtual clock.
        const double until = engine::Time::Seconds() + limit;
        return [=] {
            engine::GameObject* o = FindObject(path);
            const bool visible = o && engine::ui::IsVisibleInHierarchy(*o);
            // A missing object counts as hidden as well as gone, while an inactive or transparent
            // one is hidden but not gone.
            const bool met = want == "visible" ? visible : want == "hidden" ? !visible : o == nullptr;
            // Tested before the deadline, so a condition met on the last frame still passes, and a
            // limit of 0 makes a single check.
            if (met) return StepResult::Done();
            // The small margin keeps rounding in the summed frame times from costing one more
            // frame at the deadline.
            if (engine::Time::Seconds() + 1e-9 < until) return StepResult::Running();
            // Transparent is what is left for an object that is active yet not visible in its
            // hierarchy.
            std::string state = !o                        ? "missing"
                                : !o->ActiveInHierarchy() ? "inactive"
                                : visible                 ? "visible"
                                                          : "transparent";
            std::ostringstream why;
            why << path << " is still not " << want << " after " << limit << " s (it is " << state << ")";
            return StepResult::Fail(why.str());
        };
    });
    script.Register("save-text", [](const ScriptCommand& c) -> CommandStep {
        ExpectArgs(c, 2, 2, "save-text PATH FILE");
        const std::string path = c.args[0], file = c.args[1];
        return [=] {
            std::string why;
            engine::ui::Text* t = ShownText(path, &why);
            // The text is looked up when the step runs and there is no retry: a missing object
            // fails the command on its first call.
            if (!t) return StepResult::Fail(why);
            if (!engine::files::WriteWholeAtomically(file, t->GetText(), &why))
                return StepResult::Fail("cannot write " + file + ": " + why);
            return StepResult::Done();
        };
    });
    script.Register("expect-text", [](const ScriptCommand& c) -> CommandStep {
        ExpectArgs(c, 2, 2, "expect-text PATH \"text\"");
        const std::string path = c.args[0], expected = c.args[1];
        return [=] {
            std::string why;
            engine::ui::Text* t = ShownText(path, &why);
            if (!t) return StepResult::Fail(why);
            // The match is exact, including case and spaces, and is tried once, so text that
            // arrives later needs a wait-until before this command.
            if (t->GetText() != expected)
                return StepResult::Fail(path + " shows \"" + t->GetText() + "\", not \"" + expected + "\"");
            return StepResult::Done();
        };
    });
}

CommandStep TapPixel(Vec2 pixel) {
    return TapAt(pixel);
}

CommandStep PinchPixels(Vec2 centre, double factor, double seconds) {
    const Vec2 size = OutputSize();
    // The fingers start a tenth of the shorter side apart and end at that distance times the
    // factor. On a 1080x1920 screen with factor 2 they go from 108 to 216 pixels.
    const float d0 = 0.1f * std::min(size.x, size.y);
    const float d1 = d0 * static_cast<float>(factor);
    auto start = std::make_shared<double>(0.0);
    // Phase 0 puts both fingers down, 1 moves them, 2 lifts them and 3 reports done, with at least
    // one frame for each.
    auto phase = std::make_shared<int>(0);
    return [=] {
        const double now = engine::Time::Seconds();
        auto place = [&](float d) {
            PushFinger(SDL_FINGERMOTION, 1, centre - Vec2{d * 0.5f, 0});
            PushFinger(SDL_FINGERMOTION, 2, centre + Vec2{d * 0.5f, 0});
        };
        switch (*phase) {
            case 0:
                *start = now;
                PushFinger(SDL_FINGERDOWN, 1, centre - Vec2{d0 * 0.5f, 0});
                PushFinger(SDL_FINGERDOWN, 2, centre + Vec2{d0 * 0.5f, 0});
                *phase = 1;
                return StepResult::Running();
            case 1: {
                // Zero seconds goes straight to the end and avoids dividing by zero. Halfway
                // through the time t is 0.5, so a pinch from 108 to 216 pixels stands at 162.
                const double t = seconds > 0 ? std::min(1.0, (now - *start) / seconds) : 1.0;
                place(engine::Lerp(d0, d1, static_cast<float>(t)));
                // The full distance has been sent by now; lifting waits for the next call, so the
                // game handles the final spread while both fingers are still down.
                if (t >= 1.0) *phase = 2;
                return StepResult::Running();
            }
            case 2:
                PushFinger(SDL_FINGERUP, 1, centre - Vec2{d1 * 0.5f, 0});
                PushFinger(SDL_FINGERUP, 2, centre + Vec2{d1 * 0.5f, 0});
                *phase = 3;
                return StepResult::Running();
            default:
                return StepResult::Done();
        }
    };
}

CommandStep DragPixels(Vec2 from, Vec2 to, double seconds) {
    // The starting value is not read: phase 0 stores the time before phase 1 uses it.
    auto start = std::make_shared<double>(-1.0);
    auto phase = std::make_shared<int>(0);
    return [=] {
        const double now = engine::Time::Seconds();
        if (*phase == 0) {
            *start = now;
            PushMouse(SDL_MOUSEMOTION, from);
            PushMouse(SDL_MOUSEBUTTONDOWN, from);
            *phase = 1;
            return StepResult::Running();
        }
        if (*phase == 1) {
            // Progress follows the clock and not the number of frames, so the pointer covers the
            // same path at different frame rates. With zero seconds the first move lands on the
            // end point.
            const double t = seconds > 0 ? std::min(1.0, (now - *start) / seconds) : 1.0;
            PushMouse(SDL_MOUSEMOTION, Vec2::Lerp(from, to, static_cast<float>(t)));
            if (t >= 1.0) *phase = 2;
            return StepResult::Running();
        }
        if (*phase == 2) {
            // Released a call after the last move, at the same pixel, so the drop point is exactly
            // the requested end.
            PushMouse(SDL_MOUSEBUTTONUP, to);
            *phase = 3;
            return StepResult::Running();
        }
        return StepResult::Done();
    };
}

bool ScreenPixelOf(engine::GameObject& object, Vec2* pixel, std::string* why) {
    // The caller already holds the object, so its path serves only to word the reason when there
    // is no usable pixel.
    return ObjectCentre(&object, object.Path(), pixel, why);
}

}  // namespace app
