/*
 * Registers a script command that writes the screen's tappable objects and its safe rectangle to a
 * JSON file. The handler checks its argument and returns a step; the step walks the scene from its
 * roots with Collect and finishes in a single call, done or failed. The report counts y down from
 * the top, while the camera counts it up from the bottom, so Collect flips it.
 */
#include "app/safe_area_commands.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/input/event_system.h"
#include "engine/platform/file_layer.h"
#include "engine/render/camera.h"
#include "engine/render/safe_area.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace app {
namespace {

// Built from the object upwards, putting each parent's name in front, so the root comes first.
std::string PathOf(const engine::GameObject& o) {
    std::string path = o.Name();
    for (const engine::GameObject* p = o.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

// Only a handler for the start of a drag counts; Collect uses this to mark the object's children
// as moving along.
bool TakesDrags(const engine::GameObject& o) {
    for (const auto& c : o.Components())
        if (!c->IsDestroyed() && c->Enabled() && dynamic_cast<const engine::IBeginDragHandler*>(c.get()))
            return true;
    return false;
}

bool TakesPointer(const engine::GameObject& o) {
    for (const auto& c : o.Components()) {
        if (c->IsDestroyed() || !c->Enabled()) continue;
        const engine::Component* p = c.get();
        if (dynamic_cast<const engine::IPointerClickHandler*>(p) ||
            dynamic_cast<const engine::IPointerDownHandler*>(p) ||
            dynamic_cast<const engine::IBeginDragHandler*>(p))
            return true;
    }
    return false;
}

// `scrolled`: the object is content of a strip or list that is dragged along, which may
// pass beyond the screen's edges by design.
void Collect(const engine::GameObject& o, const engine::Camera& cam, float screenHeight, bool scrolled,
             nlohmann::json& out) {
    // An inactive object ends the walk for its whole subtree. One that fails the test below is
    // only left out itself; its children are still visited.
    if (!o.ActiveInHierarchy()) return;
    const auto* rt = o.GetComponent<engine::ui::RectTransform>();
    if (rt && TakesPointer(o) && engine::ui::IsVisibleInHierarchy(o) &&
        engine::ui::GroupsAllowInteraction(o)) {
        engine::Vec3 corners[4];
        rt->GetWorldCorners(corners);
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (const auto& w : corners) {
            const engine::Vec3 s = cam.WorldToScreenPoint(w);
            left = std::min(left, s.x);
            right = std::max(right, s.x);
            // On a screen 960 high, a corner at y 900 gives 60. The rectangle is not clipped, so
            // it can reach beyond the screen.
            top = std::min(top, screenHeight - s.y);
            bottom = std::max(bottom, screenHeight - s.y);
        }
        out.push_back({{"path", PathOf(o)},
                       {"left", left},
                       {"top", top},
                       {"right", right},
                       {"bottom", bottom},
                       {"scrolled", scrolled}});
    }
    // Applies to the children only: the strip itself keeps the flag it was given.
    const bool childrenScrolled = scrolled || TakesDrags(o);
    for (const auto& child : o.Children()) Collect(*child, cam, screenHeight, childrenScrolled, out);
}

}  // namespace

void RegisterSafeAreaCommands(ScriptRunner& script) {
    script.Register("dump-tappables", [](const ScriptCommand& c) -> CommandStep {
        if (c.args.size() != 1 || c.args[0].empty()) throw ScriptError("usage: dump-tappables FILE");
        const std::string file = c.args[0];
        // The file name is copied into the step, because the step is called after this handler has
        // returned.
        return [file] {
            engine::Camera* cam = engine::Camera::Main();
            if (!cam) return StepResult::Fail("there is no main camera");
            // Has to come before the walk, so that the corners are read from updated canvases.
            engine::ui::Canvas::ForceUpdateCanvases();
            const engine::Vec2 size = engine::ScreenSize();
            const engine::SafeAreaInsets in = engine::CurrentSafeArea();
            nlohmann::json tappables = nlohmann::json::array();
            for (const auto& root : engine::Runtime::Current().GetScene().Roots())
                Collect(*root, *cam, size.y, false, tappables);
            // Insets are distances from the edges, so right and bottom are subtracted from the
            // size: 34 at the bottom of 960 gives 926.
            const nlohmann::json report{{"screen", {size.x, size.y}},
                                        {"safe",
                                         {{"left", in.left},
                                          {"top", in.top},
                                          {"right", size.x - in.right},
                                          {"bottom", size.y - in.bottom}}},
                                        {"tappables", tappables}};
            std::string why;
            if (!engine::files::WriteWholeAtomically(file, report.dump(1) + "\n", &why,
                                                     /*privateFile=*/false))
                return StepResult::Fail("cannot write " + file + ": " + why);
            return StepResult::Done();
        };
    });
}

}  // namespace app
