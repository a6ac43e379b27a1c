#pragma once
// The monkey: a stream of random gestures over whatever is on screen, to shake out
// crashes and stuck states. Most gestures are aimed at the interactive objects that
// show (buttons, clue points, anything that takes a press or a drag and is the front
// object at its centre), the rest at random pixels; they are taps, drags and two-finger
// pinches pushed into SDL's event queue like every other simulated input. It keeps the
// names of the screens and panels it has seen, for the state report.
//
// Randomness comes from a seed, and time from the game's clock, so a headless run with
// the same seed is the same run. The monkey acts only in frames that moved the game's
// clock: a headless run stops the clock while something loads, and frames spent waiting
// for the loader differ from run to run.
//
// A gesture takes the frames it needs and no more: a tap presses in one frame and
// releases in the next; in the frame after that the release has been handled by the
// input pass, so the next gesture is chosen on what the screen shows then and its first
// touch goes out in that same frame.

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/script_runner.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace app {

class Monkey {
  public:
    // Share of gestures aimed at an interactive object (the rest go to random pixels).
    static constexpr double kAimedShare = 0.85;
    // Gestures between two progress lines on the error stream.
    static constexpr std::int64_t kProgressEvery = 1000;

    Monkey(std::int64_t events, std::uint32_t seed);

    // One look at the screen; false once every event has been made.
    bool Tick();
    std::int64_t EventsDone() const { return done_; }
    const std::set<std::string>& ScreensSeen() const { return seen_; }
    nlohmann::json StateJson() const;
    std::string Summary() const;

  private:
    void NoteScreen();
    void FinishGesture();
    void StartGesture();
    engine::GameObject* PickTarget();
    engine::Vec2 RandomPixel();
    double Uniform(double low, double high);

    std::int64_t events_;
    std::int64_t done_ = 0;
    std::mt19937 random_;
    CommandStep gesture_;
    double lastActedAt_ = -1;                    // game time of the last frame the monkey acted in
    std::int64_t framesActed_ = 0;               // frames it acted in, for frames per gesture
    std::map<std::string, std::int64_t> kinds_;  // gestures made, by kind
    std::set<std::string> seen_;
};

}  // namespace app
