#pragma once
// LoadingPanelScript: the full-screen loading screen shown while a scene is entered.
// It exists once (the scene root makes it) and is only shown and hidden afterwards,
// through messages: a LoadingMessage that is not a progress report shows it with a
// chapter look, progress reports feed its bar, and the scene-instantiated event fills
// the bar, hides the panel half a second later and announces that loading has
// finished (LoadFinishMessage, then "FinishLoading", then "FinishLoading1" once the
// second tutorial flag is set). Its first frame starts the game.
//
// Each display waits for one scene-instantiated event, and that wait ends when it
// fires: showing the panel again does not add a second answer to the next event.
//
// Content (the loading panel's template, on its root):
//   { "type": "LoadingPanelScript", "normalLoad": "Normal", "kestRoot": "Kest",
//     "kestTarnLoad": {"root": "Kest/KestTarn"}, "kestEkLoad": {"root": "Kest/KestEk"},
//     "kestUbLoad": {"root": "Kest/KestUb"}, "fillImage": "Bar/Fill",
//     "loadingProgress": "Bar/Percent" }

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/rx/disposable.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/startup/event_message.h"
#include "game/startup/loading_panel_type.h"

namespace game {

struct LoadKestTarn {
    engine::Ref<engine::GameObject> root;
};
struct LoadKestEk {
    engine::Ref<engine::GameObject> root;
};
struct LoadKestUb {
    engine::Ref<engine::GameObject> root;
};

class LoadingPanelScript : public engine::Component {
  public:
    using LoadingPanelType = game::LoadingPanelType;

    LoadingPanelType currentLoadingType = LoadingPanelType::Normal;
    engine::Ref<engine::GameObject> normalLoad;
    engine::Ref<engine::GameObject> kestRoot;
    LoadKestTarn kestTarnLoad;
    LoadKestEk kestEkLoad;
    LoadKestUb kestUbLoad;
    // The bar's filled image and the percentage under it (both optional).
    engine::Ref<engine::ui::Image> fillImage;
    engine::Ref<engine::ui::Text> loadingProgress;

    float percent_receive = 0.f;
    float percent_local = 0.f;
    std::string loadingName = "KestTarn";
    bool isShowLoading = false;

    static LoadingPanelScript* instance() { return instance_.Get(); }

    // What the panel's first frame runs: the game's start-up (the scene root hands it
    // GameManager::OnGameStart when it makes the panel).
    std::function<void()> onFirstFrame;

    void ShowLoadingPanel(const std::string& panelType);

    bool IsVisible() const;
    // The bar's fill amount (0 to 1) and the percentage text shown under it.
    float FillAmount() const { return fillAmount_; }
    const std::string& ProgressText() const { return progressText_; }
    // How many scene-instantiated waits are open (one while a display runs, else none).
    int PendingWaits() const { return pendingWaits_; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnLoadingMessage(const LoadingMessage& message);
    void OnSceneInstantiated();
    void Hide();
    void SetFill(float amount);

    static inline engine::Ref<LoadingPanelScript> instance_;
    float fillAmount_ = 0.f;
    std::string progressText_ = "0%";
    int pendingWaits_ = 0;
    engine::rx::Disposable loadingSubscription_;
    engine::rx::Disposable waitSubscription_;
    engine::rx::Disposable hideTimer_;
};

}  // namespace game
