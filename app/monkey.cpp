#include "app/monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/game_boot.h"
#include "app/interface_commands.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/event_system.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace app {
namespace {

using engine::Vec2;

// The smallest pinch factor; the largest is its inverse.
constexpr double kPinchLeast = 0.4;

bool IsWithin(const engine::GameObject* o, const engine::GameObject& ancestor) {
    for (; o; o = o->Parent())
        if (o == &ancestor) return true;
    return false;
}

bool TakesPointer(const engine::GameObject& o) {
    using namespace engine;
    return events::CanHandle<IPointerClickHandler>(&o) || events::CanHandle<IPointerDownHandler>(&o) ||
           events::CanHandle<IBeginDragHandler>(&o);
}

// The object that a press at its centre reaches: it is the front object there, or the
// front object's presses go up to it.
bool ReachableAt(engine::GameObject& o, Vec2 pixel) {
    const Vec2 screen{pixel.x, engine::ScreenSize().y - pixel.y};
    const auto hits = engine::EventSystem::Current().RaycastAll(screen);
    return !hits.empty() && IsWithin(hits.front().Object(), o);
}

}  // namespace

Monkey::Monkey(std::int64_t events, std::uint32_t seed) : events_(events), random_(seed) {}

double Monkey::Uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
}

Vec2 Monkey::RandomPixel() {
    const Vec2 size = engine::ScreenSize();
    return {static_cast<float>(Uniform(0, std::max(1.f, size.x - 1))),
            static_cast<float>(Uniform(0, std::max(1.f, size.y - 1)))};
}

engine::GameObject* Monkey::PickTarget() {
    engine::ui::Canvas::ForceUpdateCanvases();
    std::vector<engine::GameObject*> candidates;
    for (auto& root : engine::Runtime::Current().GetScene().Roots()) {
        root->Visit(
            [&](engine::GameObject& o) {
                if (TakesPointer(o) && engine::ui::IsVisibleInHierarchy(o)) candidates.push_back(&o);
                return true;
            },
            false);
    }
    // Tried in a random order until one shows and takes presses at its centre.
    std::shuffle(candidates.begin(), candidates.end(), random_);
    for (engine::GameObject* o : candidates) {
        Vec2 pixel;
        std::string why;
        if (ScreenPixelOf(*o, &pixel, &why) && ReachableAt(*o, pixel)) return o;
    }
    return nullptr;
}

void Monkey::StartGesture() {
    Vec2 at = RandomPixel();
    bool aimed = false;
    if (Uniform(0, 1) < kAimedShare) {
        if (engine::GameObject* target = PickTarget()) {
            std::string why;
            aimed = ScreenPixelOf(*target, &at, &why);
        }
    }
    const double kind = Uniform(0, 1);
    const Vec2 size = engine::ScreenSize();
    if (kind < 0.7) {
        gesture_ = TapPixel(at);
        ++kinds_[aimed ? "tap on an object" : "tap at a pixel"];
    } else if (kind < 0.88) {
        Vec2 to = at + Vec2{static_cast<float>(Uniform(-0.3, 0.3) * size.x),
                            static_cast<float>(Uniform(-0.3, 0.3) * size.y)};
        to = {std::clamp(to.x, 0.f, size.x - 1), std::clamp(to.y, 0.f, size.y - 1)};
        gesture_ = DragPixels(at, to, Uniform(0.05, 0.3));
        ++kinds_[aimed ? "drag from an object" : "drag from a pixel"];
    } else {
        // As likely to zoom out as in by each factor: a factor drawn evenly from 0.4-2.5
        // zooms in seven times in ten, and the camera ends up at its closest, where most
        // of a level's clue points are off screen.
        const double factor = std::exp(Uniform(std::log(kPinchLeast), std::log(1 / kPinchLeast)));
        gesture_ = PinchPixels(at, factor, Uniform(0.05, 0.3));
        ++kinds_["pinch"];
    }
}

void Monkey::NoteScreen() {
    const nlohmann::json state = GameStateSection();
    if (state["currentScene"].is_object())
        seen_.insert("scene " + state["currentScene"]["name"].get<std::string>());
    for (const auto& panel : state["openPanels"]) seen_.insert("panel " + panel.get<std::string>());
}

void Monkey::FinishGesture() {
    gesture_ = nullptr;
    ++done_;
    // A long run says how far it has come now and then.
    if (done_ % kProgressEvery == 0 && done_ < events_)
        std::fprintf(stderr, "sleuth: monkey: %lld of %lld gestures\n", static_cast<long long>(done_),
                     static_cast<long long>(events_));
    NoteScreen();
}

bool Monkey::Tick() {
    const double now = engine::Time::Seconds();
    if (now <= lastActedAt_) return done_ < events_;  // the clock waits for the loader
    lastActedAt_ = now;
    ++framesActed_;
    if (gesture_) {
        if (gesture_().kind == StepResult::Kind::Running) return true;
        FinishGesture();
    }
    if (done_ >= events_) return false;
    StartGesture();
    // Its first touch goes out in this frame; a gesture that is done at once (none is
    // today) is counted here rather than left for a frame of its own.
    if (gesture_().kind != StepResult::Kind::Running) FinishGesture();
    return true;
}

nlohmann::json Monkey::StateJson() const {
    return {{"events", done_},
            {"asked", events_},
            {"frames", framesActed_},
            {"gestures", kinds_},
            {"seen", seen_}};
}

std::string Monkey::Summary() const {
    std::string screens;
    for (const auto& s : seen_) screens += (screens.empty() ? "" : ", ") + s;
    return std::to_string(done_) + " gesture(s); seen: " + screens;
}

}  // namespace app
