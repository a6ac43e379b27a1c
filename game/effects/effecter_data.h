#pragma once
// The list of effect-kind templates, normally one per kind:
//     { "type": "EffecterData", "effects": ["FindItemEffect", "WrongEffect", "TalkEffect"] }
// A kind is found by the exact class of the effect component on a template's root: a
// template of a subclass does not stand in for its base.

#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/asset.h"
#include "engine/resources/asset_ref.h"
#include "engine/resources/template_asset.h"
#include "game/effects/effecter_base.h"

namespace engine::resources {
class FieldReader;
}

namespace game {

// A template of the list with its effect component (on the kept tree of the template).
struct EffecterTemplate {
    std::shared_ptr<engine::resources::TemplateAsset> asset;
    EffecterBase* kind = nullptr;
    explicit operator bool() const { return asset && kind; }
};

class EffecterData : public engine::Asset {
  public:
    std::vector<engine::resources::AssetRef<engine::resources::TemplateAsset>> effects;

    // The first template whose effect component is exactly of this class.
    EffecterTemplate Find(const std::type_info& kind) const;
    template <class T>
    T* GetEffect() const {
        return static_cast<T*>(Find(typeid(T)).kind);
    }
};

void ReadEffecterData(EffecterData& asset, engine::resources::FieldReader& reader);

}  // namespace game
