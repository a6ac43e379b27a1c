#pragma once
// LevelTalkEvent: a place on the map where a speech bubble of the opening dialogue is
// drawn (talkStep: the index of the opening line).
//
// Content: { "type": "LevelTalkEvent", "talkStep": 0, "showDuration": 1.5, "isLeft": true,
//            "isDown": false, "IsShow": true }

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/rx/observable.h"

namespace game {

class LevelTalkEvent : public engine::Component {
  public:
    std::int32_t talkStep = 0;
    float showDuration = 1.5f;
    bool isLeft = false;
    bool isDown = false;
    bool IsShow = true;
    std::string talkInfo;

    // Shows the bubble of its opening line at the anchor; completes when it has gone.
    engine::rx::Observable<engine::rx::Unit> TalkStep();

  protected:
    bool WantsUpdate() const override { return false; }
};

}  // namespace game
