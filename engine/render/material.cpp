/*
 * Holds a drawer's look together with its named float parameters, hands out one common instance
 * per look from a table kept by the runtime, and counts real parameter changes in version_ so that
 * cached drawings can notice them.
 */
#include "engine/render/material.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace engine {
namespace {

const char* LookName(MaterialLook look) {
    switch (look) {
        case MaterialLook::Normal:
            return "Default";
        case MaterialLook::Grey:
            return "Grey";
        case MaterialLook::Ring:
            return "Ring";
    }
    return "Default";
}

struct SharedMaterials {
    std::map<MaterialLook, std::shared_ptr<Material>> byLook;
};

}  // namespace

Material::Material(MaterialLook look, std::string name)
    : look_(look), name_(name.empty() ? LookName(look) : name) {
    // Written straight into the map, so a new ring shows whole while its version stays 0 and no
    // redraw is asked for.
    if (look == MaterialLook::Ring) floats_["_Progress"] = 1.f;
}

std::shared_ptr<Material> Material::Shared(MaterialLook look) {
    auto& table = Runtime::Current().Service<SharedMaterials>().byLook;
    auto& slot = table[look];
    if (!slot) slot = std::make_shared<Material>(look);
    return slot;
}

// The copy's version starts at 0 again, whatever the source has reached.
std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(look_, name_ + " (Instance)");
    m->floats_ = floats_;
    return m;
}

void Material::SetFloat(const std::string& name, float value) {
    auto it = floats_.find(name);
    // An equal value leaves the version alone, so caches built on it stay valid.
    if (it != floats_.end() && it->second == value) return;
    floats_[name] = value;
    ++version_;
    if (Runtime::HasCurrent()) Runtime::Current().RequestRedraw();
}

float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

float RingProgress(const Material* m) {
    if (!m || m->Look() != MaterialLook::Ring) return 1.f;
    return std::clamp(m->GetFloat("_Progress", 1.f), 0.f, 1.f);
}

}  // namespace engine
