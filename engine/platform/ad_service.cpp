/*
 * Looks up the advertising slot among the current runtime's services.
 */
#include "engine/platform/ad_service.h"

#include "engine/core/runtime.h"

namespace engine::ads {

AdServiceSlot& AdServiceSlot::Current() {
    return Runtime::Current().Service<AdServiceSlot>();
}

}  // namespace engine::ads
