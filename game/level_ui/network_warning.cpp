/*
 * The first state comes from the engine's reachability reading, later ones from the SDK's change
 * event. Both end in Show, and hasNetwork_ keeps the state last shown.
 */
#include "game/level_ui/network_warning.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/network_status.h"
#include "engine/tween/tween_animation.h"
#include "game/services/dorv_hu_tui_sdk.h"

namespace game {

using engine::Log;

void NetworkWarning::Start(engine::GameObject& owner) {
    const auto reach = engine::NetworkStatus::Current().Reachability();
    hasNetwork_ = reach != engine::NetworkReachability::NotReachable;
    Show(hasNetwork_);
    auto* sdk = DorvHuTuiSDK::instance();
    // Without an SDK the warning stays as the first reading left it.
    if (!sdk) return;
    sdk->OnNetworkChange.AsObservable()
        .Subscribe([this](bool value) {
            Log::Info(std::string("LevelUiRootScript.Awake.OnNetworkChange ") + (value ? "true" : "false"));
            // A repeated report stops here, so animations already started are not told to play
            // again.
            if (value == hasNetwork_) return;
            hasNetwork_ = value;
            Show(value);
        })
        .AddToDisable(owner);
}

void NetworkWarning::Show(bool hasNetwork) {
    engine::GameObject* warning = warning_.Get();
    // The reference is looked up on every change, so an unset warning only skips that change.
    if (!warning) return;
    warning->SetActive(!hasNetwork);
    for (auto* anim : warning->GetComponents<engine::tween::TweenAnimation>()) {
        if (hasNetwork) {
            anim->Stop();
        } else {
            anim->Play();
        }
    }
    engine::Runtime::Current().RequestRedraw();
}

}  // namespace game
