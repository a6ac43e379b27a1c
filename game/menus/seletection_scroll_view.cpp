#include "game/menus/seletection_scroll_view.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/rx/message_broker.h"
#include "engine/storage/preferences.h"
#include "game/levels/level_scene_info.h"
#include "game/levels/level_scene_manager.h"
#include "game/localization/menu_texts.h"
#include "game/menus/level_cell_script.h"
#include "game/startup/message_faces.h"

namespace game {

// The list builds its pool of cards on its first frame, which may come before this
// component's: the card factory is given at creation.
void SeletectionScrollView::Awake() {
    MakeCells();
}

void SeletectionScrollView::Start() {
    started_ = true;
    refreshScrollView();
    const int remembered = RememberedIndex();
    if (scroller) scroller->JumpTo(remembered);
    // The card the strip opens at is current even before anything moves.
    AnnounceCurrent(remembered);
}

void SeletectionScrollView::AnnounceCurrent(int index) const {
    auto info = Info(index);
    if (!info) return;
    engine::rx::MessageBroker::Default().Publish(SelectionScroll::Make(info));
}

void SeletectionScrollView::MakeCells() {
    if (!scroller) {
        engine::Log::Error("SeletectionScrollView on '" + gameObject().Path() +
                           "' has no list; no cards are shown");
        return;
    }
    auto templ = cell.Get();
    if (!templ) {
        engine::Log::Error("SeletectionScrollView on '" + gameObject().Path() + "' has no card template");
        return;
    }
    scroller->SetCellFactory([templ](engine::GameObject& parent) -> engine::GameObject& {
        engine::GameObject* made = templ->Instantiate(&parent, false);
        if (made) return *made;
        // A template that cannot be made leaves an empty card rather than a hole in the pool.
        auto& empty = parent.AddChild("EmptyCard");
        empty.AddComponent<engine::ui::RectTransform>();
        return empty;
    });
}

void SeletectionScrollView::UpdateData(const std::vector<std::shared_ptr<LevelSceneInfo>>& levels) {
    items_.clear();
    items_.reserve(levels.size() + 1);
    for (const auto& level : levels) {
        if (!level) continue;
        auto info = std::make_shared<LevelSelectionInfo>();
        info->sceneInfo = level;
        items_.push_back(std::move(info));
    }
    auto end = std::make_shared<LevelSelectionInfo>();
    end->centerImage = endImage;
    end->titleString = endTitle ? UiText(endTitle) : std::string();
    items_.push_back(std::move(end));
    if (!scroller) return;
    const int before = scroller->ItemCount();
    scroller->SetItemCount(Count());
    // The same number of cards: the list keeps its cards, so the ones in view are told
    // their (possibly changed) data here.
    if (before == Count())
        for (engine::ui::ListCell* c : scroller->Cells())
            if (c->gameObject().ActiveSelf() && c->DataIndex() >= 0) {
                c->UpdateContent(c->DataIndex());
                c->UpdatePosition(c->Place());
            }
}

void SeletectionScrollView::refreshScrollView() {
    LevelSceneManager* catalogue = LevelSceneManager::Instance();
    if (!catalogue) {
        UpdateData({});
        return;
    }
    const auto* levels = catalogue->sceneInfos();
    std::vector<std::shared_ptr<LevelSceneInfo>> enabled;
    // A disabled level is no level to a player: it gets no card.
    if (levels)
        for (const auto& level : *levels)
            if (level && level->enable) enabled.push_back(level);
    UpdateData(enabled);
}

std::shared_ptr<LevelSelectionInfo> SeletectionScrollView::Info(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return items_[static_cast<size_t>(index)];
}

int SeletectionScrollView::IndexOf(const LevelSceneInfo& level) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<size_t>(i)]->sceneInfo.get() == &level) return i;
    return -1;
}

int SeletectionScrollView::RememberedIndex() const {
    if (items_.empty() || !items_.front()->sceneInfo) return 0;
    const std::string key = LevelSceneInfo::ScrollKey(items_.front()->sceneInfo->kestType);
    // A remembered index beyond the strip (a shorter chapter now) falls on its last level.
    const int last = std::max(0, Count() - 2);
    return std::clamp(engine::Preferences::Current().GetInt(key, 0), 0, last);
}

}  // namespace game
