#pragma once
// Pointers: the mouse and every finger on a touch screen, from SDL's events. Positions
// are output pixels with the origin at the lower-left and y up, the same space as the
// camera's screen points, whatever the window's size, pixel density or later resizes
// (mouse events come in window coordinates and are scaled by drawable / window size;
// finger events are fractions of the window).
//
// SDL also reports every touch as a mouse event and, on some systems, every mouse press
// as a touch; those duplicates are ignored, so a finger is one pointer, not two.
//
// The queries (TouchCount, GetTouch) describe the current frame; the mouse's left button
// counts as one touch (finger id kMousePointerId) so that one-finger gestures work with a
// mouse. The ordered samples of the frame feed the event system.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

constexpr int kMousePointerId = -1;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // since the last frame
    Vec2 startPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class PointerAction { Down, Move, Up, Cancel };

// One change of one pointer, in the order they happened.
struct PointerSample {
    int pointerId = kMousePointerId;
    PointerAction action = PointerAction::Move;
    Vec2 position;
    bool pressed = false;  // for moves: the pointer is down
};

class Input {
  public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    static Input& Current();

    // Every SDL event of the program passes through here; other events are ignored.
    void HandleEvent(const SDL_Event& event);

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    Touch GetTouch(int index) const;
    const std::vector<Touch>& Touches() const { return touches_; }

    Vec2 MousePosition() const { return mousePosition_; }
    bool GetMouseButton(int button) const;      // 0 left, 1 right, 2 middle
    bool GetMouseButtonDown(int button) const;  // went down this frame
    bool GetMouseButtonUp(int button) const;    // went up this frame
    // Wheel movement this frame, in notches (positive: away from the user).
    float MouseScrollDelta() const { return scroll_; }

    // This frame's pointer changes, in order (the event system consumes them).
    const std::vector<PointerSample>& FrameSamples() const { return frameSamples_; }

    // Window coordinates (SDL mouse events) to output pixels, y up.
    static Vec2 WindowToPixels(float x, float y);
    // Output pixels (y up) to window coordinates, for simulated events.
    static Vec2 PixelsToWindow(Vec2 pixels);

    // Text typed this frame (UTF-8, from the system's text input) and the presses of
    // the erase key, in the order they came; a text field takes them while it is focused.
    const std::string& TypedText() const { return typed_; }
    int ErasesThisFrame() const { return erases_; }
    bool EnterPressedThisFrame() const { return enter_; }

    // Moves this frame's events into the frame state (the input phase does this).
    void BeginFrame();

  private:
    void Push(PointerSample s) { pending_.push_back(s); }
    void CancelAll();
    int FingerSlot(SDL_TouchID device, SDL_FingerID finger, bool create);

    std::vector<PointerSample> pending_;
    std::vector<PointerSample> frameSamples_;
    std::vector<Touch> touches_;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
    Vec2 mousePosition_;
    std::uint32_t buttons_ = 0, pendingButtons_ = 0, downThisFrame_ = 0, upThisFrame_ = 0;
    std::uint32_t pendingDown_ = 0, pendingUp_ = 0;
    float scroll_ = 0.f, pendingScroll_ = 0.f;
    std::string typed_, pendingTyped_;
    int erases_ = 0, pendingErases_ = 0;
    bool enter_ = false, pendingEnter_ = false;
    bool pressInMargin_ = false;  // the mouse press began in the unsafe margin
    int hook_ = 0;
};

}  // namespace engine
