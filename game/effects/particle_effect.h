#pragma once
// Named particle bursts and trails, each request an EffectData record: the kind keeps
// its particle templates by the template's object name and the running effects by their
// record, so one record shows one effect at a time.
//
//     { "type": "ParticleEffect", "rootType": "UI", "particleEffects": ["ShiningTailEffect", "StarEffect"] }

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/resources/asset_ref.h"
#include "engine/resources/template_asset.h"
#include "game/effects/effect_data.h"
#include "game/effects/effecter_base.h"
#include "game/effects/particle_effect_sub_cell.h"

namespace game {

class ParticleEffect : public EffecterBase {
  public:
    // Authored: the particle templates.
    std::vector<engine::resources::AssetRef<engine::resources::TemplateAsset>> particleEffects;

    static std::shared_ptr<EffectData> GenerateEffect(std::string effectName, engine::Vec3 worldPosi);

    // Starts the named effect for this record (nothing when it already runs, or when no
    // template has that name); returns the record.
    const std::shared_ptr<EffectData>& Show(const std::shared_ptr<EffectData>& data);
    // Stops the emission of the record's effect; its cell still ends at its time.
    const std::shared_ptr<EffectData>& Stop(const std::shared_ptr<EffectData>& data);

    bool IsRunning(const EffectData& data) const;
    size_t RunningCount() const { return effectingDic_.size(); }
    bool HasTemplate(const std::string& name) const { return particleEffectsDic_.count(name) != 0; }

    static void Read(ParticleEffect& kind, engine::resources::FieldReader& reader);

  protected:
    void Awake() override;

  private:
    struct Running {
        std::shared_ptr<EffectData> data;
        engine::Ref<ParticleEffectSubCell> cell;
    };
    void ForgetIfGone(const EffectData* key);

    std::map<std::string, std::shared_ptr<engine::resources::TemplateAsset>, std::less<>> particleEffectsDic_;
    std::map<const EffectData*, Running> effectingDic_;
};

}  // namespace game
