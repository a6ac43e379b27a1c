#include "game/panels/panel_stack.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {
namespace {

// The shade laid over a covered window: the window's last child, over the whole panel.
engine::GameObject& CoverOf(engine::GameObject& window) {
    if (auto* found = window.Find(PanelStack::kCoverName); found && found->Parent() == &window) return *found;
    engine::GameObject& cover = window.AddChild(PanelStack::kCoverName);
    auto& rt = cover.AddComponent<engine::ui::RectTransform>();
    rt.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rt.SetOffsetMin({0.f, 0.f});
    rt.SetOffsetMax({0.f, 0.f});
    auto& shade = cover.AddComponent<engine::ui::Image>();
    shade.SetColor(engine::Color{0.043f, 0.075f, 0.125f, PanelStack::kCoverAlpha});
    // It catches the taps meant for the covered window.
    shade.SetRaycastTarget(true);
    return cover;
}

}  // namespace

PanelStack& PanelStack::Current() {
    return engine::Runtime::Current().Service<PanelStack>();
}

void PanelStack::Opened(engine::GameObject& window, bool aboveThePanels) {
    Prune();
    std::erase_if(open_, [&](const Entry& e) { return e.window.Get() == &window; });
    open_.push_back({engine::Ref<engine::GameObject>(&window), aboveThePanels});
    // What is drawn above the panels stays in front of a panel opened after it (a notice
    // shown just before the panel that caused it comes up).
    std::stable_partition(open_.begin(), open_.end(), [](const Entry& e) { return !e.aboveThePanels; });
    Refresh();
}

void PanelStack::Closed(engine::GameObject& window) {
    const auto before = open_.size();
    std::erase_if(open_, [&](const Entry& e) { return e.window.Get() == &window; });
    // A window that leaves uncovered: it may come back as the top one.
    if (window.Find(kCoverName)) Cover(window, false);
    if (open_.size() != before) Refresh();
}

std::vector<engine::GameObject*> PanelStack::Windows() const {
    std::vector<engine::GameObject*> out;
    for (const auto& e : open_)
        if (auto* o = e.window.Get()) out.push_back(o);
    return out;
}

bool PanelStack::IsCovered(const engine::GameObject& window) const {
    const auto windows = Windows();
    return std::find(windows.begin(), windows.end(), &window) != windows.end() && windows.back() != &window;
}

void PanelStack::Prune() {
    std::erase_if(open_, [](const Entry& e) { return !e.window.Get(); });
}

void PanelStack::Refresh() {
    Prune();
    for (std::size_t i = 0; i < open_.size(); ++i) Cover(*open_[i].window.Get(), i + 1 < open_.size());
    engine::Runtime::Current().RequestRedraw();
}

void PanelStack::Cover(engine::GameObject& window, bool covered) {
    if (covered) {
        engine::GameObject& cover = CoverOf(window);
        cover.SetAsLastSibling();
        cover.SetActive(true);
    } else if (auto* cover = window.Find(kCoverName); cover && cover->Parent() == &window) {
        cover->SetActive(false);
    }
    if (auto* group = window.GetComponent<engine::ui::CanvasGroup>()) group->SetInteractable(!covered);
}

}  // namespace game
