#pragma once
// The registry of effect kinds of the scene that shows effects (a level): one live copy
// of each kind, made from its template on first request under the root the template
// names, and kept while the manager lives. Callers reach kinds by class only:
//
//     if (auto* wrong = EffecterManager::GetEffect<WrongEffect>()) wrong->Show(...);
//
// The manager made last is the Instance; a manager that is destroyed stops being it.
//
//     { "type": "EffecterManager", "data": "EffecterData", "effectRoots": ["UiEffects", "SpriteEffects"] }

#include <map>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/resources/asset_ref.h"
#include "game/effects/effect_root.h"
#include "game/effects/effecter_base.h"
#include "game/effects/effecter_data.h"

namespace engine::resources {
class FieldReader;
}

namespace game {

class EffecterManager : public engine::Component {
  public:
    static constexpr const char* kCanvasLayer = "UI";

    // Authored on the object.
    engine::resources::AssetRef<EffecterData> data;
    std::vector<engine::Ref<engine::GameObject>> effectRoots;  // indexed by EffectRoot

    static EffecterManager* Instance();

    // The one live instance of kind T of the current manager, made on first call; null
    // (and an error) when there is no manager or no template for T.
    template <class T>
    static T* GetEffect() {
        static_assert(std::is_base_of_v<EffecterBase, T>, "effect kinds derive from EffecterBase");
        EffecterManager* m = Instance();
        return m ? dynamic_cast<T*>(m->GetOrCreate(typeid(T))) : nullptr;
    }

    EffecterBase* GetOrCreate(const std::type_info& kind);
    engine::GameObject* EffectRootObject(EffectRoot root) const;
    size_t LiveKindCount() const { return effecters_.size(); }

    static void Read(EffecterManager& m, engine::resources::FieldReader& reader);

  protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    std::map<std::type_index, engine::Ref<EffecterBase>> effecters_;
};

}  // namespace game
