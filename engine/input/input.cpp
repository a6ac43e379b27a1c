/*
 * SDL events are turned into pointer state in two stages. HandleEvent converts positions to output
 * pixels and piles the changes up in the pending members; BeginFrame, hooked to the input phase,
 * moves them into the members the queries read, so answers hold still between two frames. The
 * mouse and the fingers share one ordered sample queue, from which BeginFrame updates the touch
 * list. A finger keeps one slot number from landing to lift, and losing the focus or going to the
 * background cancels what is still down.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <utility>

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/safe_area.h"

namespace engine {
namespace {

// The result is a bit position in the button masks. HandleEvent drops an event that gives -1
// before it shifts by that number.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// The window's size in SDL window coordinates and the output's in pixels.
void Sizes(float* ww, float* wh, float* pw, float* ph) {
    // The window size starts out equal to the output size, so with no open renderer, or a window
    // reporting 0, the conversions scale by 1.
    const Vec2 out = ScreenSize();
    *pw = out.x;
    *ph = out.y;
    *ww = out.x;
    *wh = out.y;
    if (Renderer* r = Renderer::Find(); r && r->IsOpen()) {
        int w = 0, h = 0;
        r->WindowSize(&w, &h);
        if (w > 0 && h > 0) {
            *ww = static_cast<float>(w);
            *wh = static_cast<float>(h);
        }
    }
}

}  // namespace

Input::Input() {
    // The callback holds a bare `this`, so the hook must not outlive the object; the destructor
    // removes it.
    hook_ = Runtime::Current().AddHook(Phase::Input, 100, [this] { BeginFrame(); });
}

Input::~Input() {
    // At shutdown the runtime may already be gone, and its hooks with it.
    if (Runtime::HasCurrent()) Runtime::Current().RemoveHook(hook_);
}

Input& Input::Current() {
    return Runtime::Current().Service<Input>();
}

// SDL counts y down from the top, hence the flip. With an 800x600 window and 1600x1200 output,
// (100, 50) becomes (200, 1200 - 100) = (200, 1100).
Vec2 Input::WindowToPixels(float x, float y) {
    float ww, wh, pw, ph;
    Sizes(&ww, &wh, &pw, &ph);
    return {x * pw / ww, ph - y * ph / wh};
}

// The inverse of WindowToPixels: with the same sizes (200, 1100) goes back to (100, 50).
Vec2 Input::PixelsToWindow(Vec2 p) {
    float ww, wh, pw, ph;
    Sizes(&ww, &wh, &pw, &ph);
    return {p.x * ww / pw, (ph - p.y) * wh / ph};
}

int Input::FingerSlot(SDL_TouchID device, SDL_FingerID finger, bool create) {
    const auto key = std::make_pair(device, finger);
    if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
    // -2 and not -1, because -1 is the mouse's pointer id.
    if (!create) return -2;
    int slot = 0;
    // Finds the lowest number no finger holds. With slots 0 and 2 in use, 0 is taken and 1 is
    // free; the break leaves before the increment, so slot stays 1.
    for (bool taken = true; taken; ++slot) {
        taken = false;
        for (auto& [k, v] : fingers_) taken = taken || v == slot;
        if (!taken) break;
    }
    fingers_[key] = slot;
    return slot;
}

void Input::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_TEXTINPUT:
            // Several text events can arrive between two frames, so they are joined, not replaced.
            pendingTyped_ += e.text.text;
            return;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_BACKSPACE) ++pendingErases_;
            if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) pendingEnter_ = true;
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;  // a finger reported again as a mouse
            const int b = ButtonIndex(e.button.button);
            if (b < 0) return;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const Vec2 pos = WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // A press in the phone's unsafe margin (under a notch, on a rounded corner) is not
            // the game's; neither is its release.
            if (b == 0 && down && InUnsafeMargin(pos)) {
                // Remembered until the release, which may happen well outside the margin and would
                // otherwise be queued as an Up without a Down.
                pressInMargin_ = true;
                return;
            }
            if (b == 0 && !down && pressInMargin_) {
                pressInMargin_ = false;
                return;
            }
            if (down) {
                // pendingButtons_ is the held state and carries over from frame to frame;
                // pendingDown_ and pendingUp_ record changes and are cleared by BeginFrame. A
                // click that fits between two frames therefore still shows as both down and up.
                pendingButtons_ |= 1u << b;
                pendingDown_ |= 1u << b;
            } else {
                pendingButtons_ &= ~(1u << b);
                pendingUp_ |= 1u << b;
            }
            // Just the left button presses the pointer. The others live in the masks alone and
            // queue a Move, which keeps the position current.
            if (b == 0)
                Push({kMousePointerId, down ? PointerAction::Down : PointerAction::Up, pos, down});
            else
                Push({kMousePointerId, PointerAction::Move, pos, (pendingButtons_ & 1u) != 0});
            return;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            const Vec2 pos = WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            Push({kMousePointerId, PointerAction::Move, pos, (pendingButtons_ & 1u) != 0});
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            float y = e.wheel.preciseY;
            // Undoes the system's reversed scrolling, so the sign means the same on every setup.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            pendingScroll_ += y;
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // a mouse press reported again as a touch
            float ww, wh, pw, ph;
            Sizes(&ww, &wh, &pw, &ph);
            // Fractions need the output size alone: y 0.25 on a 1200 pixel high output gives 1200
            // - 300 = 900.
            const Vec2 pos{e.tfinger.x * pw, ph - e.tfinger.y * ph};
            // A finger that lands in the unsafe margin gets no slot: its moves and lift are
            // ignored with it.
            if (e.type == SDL_FINGERDOWN && InUnsafeMargin(pos)) return;
            const int slot = FingerSlot(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) return;  // a finger we never saw go down
            if (e.type == SDL_FINGERDOWN) {
                Push({slot, PointerAction::Down, pos, true});
            } else if (e.type == SDL_FINGERMOTION) {
                Push({slot, PointerAction::Move, pos, true});
            } else {
                Push({slot, PointerAction::Up, pos, false});
                // Frees the number for the next finger, which may land before the next frame;
                // BeginFrame copes with a slot used twice.
                fingers_.erase({e.tfinger.touchId, e.tfinger.fingerId});
            }
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelAll();
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            CancelAll();
            return;
        default:
            return;
    }
}

void Input::CancelAll() {
    // A press whose release will never come (the window lost the focus, the application
    // went to the background) ends here, without being taken as a tap.
    if (pendingButtons_ & 1u) Push({kMousePointerId, PointerAction::Cancel, mousePosition_, false});
    // The right and middle buttons are released here too, without a sample, as they are not
    // pointers.
    pendingButtons_ = 0;
    for (auto& [key, slot] : fingers_) {
        Vec2 where;
        for (const Touch& t : touches_)
            if (t.fingerId == slot) where = t.position;
        Push({slot, PointerAction::Cancel, where, false});
    }
    // Later moves and lifts of these fingers find no slot and are ignored; a finger counts again
    // from its next landing.
    fingers_.clear();
}

// A bad index gives a default Touch, whose fingerId 0 is also a real slot, so check TouchCount
// first.
Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) return {};
    return touches_[static_cast<size_t>(index)];
}

// The range test comes before the shift, which would be undefined for a negative count.
bool Input::GetMouseButton(int b) const {
    return b >= 0 && b < 3 && ((buttons_ >> b) & 1u);
}
bool Input::GetMouseButtonDown(int b) const {
    return b >= 0 && b < 3 && ((downThisFrame_ >> b) & 1u);
}
bool Input::GetMouseButtonUp(int b) const {
    return b >= 0 && b < 3 && ((upThisFrame_ >> b) & 1u);
}

void Input::BeginFrame() {
    frameSamples_ = std::move(pending_);
    // A moved-from vector has no guaranteed content; the clear makes sure the next frame starts
    // empty.
    pending_.clear();
    buttons_ = pendingButtons_;
    downThisFrame_ = pendingDown_;
    upThisFrame_ = pendingUp_;
    pendingDown_ = pendingUp_ = 0;
    scroll_ = pendingScroll_;
    pendingScroll_ = 0.f;
    typed_ = std::move(pendingTyped_);
    pendingTyped_.clear();
    erases_ = std::exchange(pendingErases_, 0);
    enter_ = std::exchange(pendingEnter_, false);

    // Finished touches stay visible for the one frame in which they ended and go at the start of
    // the next.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // The remaining touches count as still until one of this frame's samples says otherwise.
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    for (const PointerSample& s : frameSamples_) {
        if (s.pointerId == kMousePointerId) mousePosition_ = s.position;
        // Looked up afresh for each sample, since a Down adds or erases entries and invalidates
        // iterators.
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == s.pointerId; });
        switch (s.action) {
            case PointerAction::Down: {
                // When a finger lifts and another takes its slot within one frame, the new touch
                // replaces the ended one.
                if (it != touches_.end()) touches_.erase(it);
                Touch t;
                t.fingerId = s.pointerId;
                t.position = t.startPosition = s.position;
                t.phase = TouchPhase::Began;
                touches_.push_back(t);
                break;
            }
            case PointerAction::Move:
                // A mouse hovering with no button held has no touch, so it just updates
                // mousePosition_. The Ended test stops a hover right after the release from
                // reviving the touch.
                if (it == touches_.end() || it->phase == TouchPhase::Ended) break;
                // Steps add up over the frame: x going 10, 14, 19 gives a delta of 9.
                it->deltaPosition += s.position - it->position;
                it->position = s.position;
                // A touch that lands and moves in one frame stays Began, so readers don't miss its
                // start; the movement shows in the delta.
                if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                break;
            case PointerAction::Up:
            case PointerAction::Cancel:
                if (it == touches_.end()) break;
                it->deltaPosition += s.position - it->position;
                it->position = s.position;
                it->phase = s.action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                break;
        }
    }
}

}  // namespace engine
