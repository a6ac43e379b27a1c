#pragma once
// The level interface's no-network warning: shown (and animated) while the device has
// no network, hidden when it comes back. It follows the advertising SDK's network
// changes for as long as its owner is enabled.

#include "engine/core/game_object.h"

namespace game {

class NetworkWarning {
  public:
    // `warning` is the owner's field, read whenever the warning changes.
    explicit NetworkWarning(const engine::Ref<engine::GameObject>& warning) : warning_(warning) {}

    // Shows the state of now and follows later changes while `owner` is enabled.
    void Start(engine::GameObject& owner);

  private:
    void Show(bool hasNetwork);

    const engine::Ref<engine::GameObject>& warning_;
    bool hasNetwork_ = true;
};

}  // namespace game
