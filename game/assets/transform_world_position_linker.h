#pragma once
// Lets one scene object follow another by name across templates. A source announces
// itself (a linker with isSource, or AddLinkSource); a target names the source object it
// follows (a linker with sourceName, or AddLinkTarget) and waits, pending, until a source
// of that name exists. Once a frame, in the late-update phase (after every regular
// per-frame step), each linked target takes its source's world position; its rotation
// and scale stay its own.
//
// Pending targets are matched again only when something registers (a new source or
// target): a target whose source goes away stops and waits for the next registration.
//
//     { "type": "TransformWorldPositionLinker", "isSource": false, "sourceName": "CluePoint3" }

#include <string>

#include "game/startup/scene_component_init.h"

namespace engine::resources {
class ComponentRegistry;
class DataAssetRegistry;
class FieldReader;
}  // namespace engine::resources

namespace game {

class TransformWorldPositionLinker : public SceneComponent_Init {
  public:
    bool isSource = false;
    std::string sourceName;  // a target's source object name
    bool linked = false;     // a target is in a source's set

    // Starts the per-frame linking (once per runtime; later calls do nothing).
    static void init();
    // Registers an object as a source; it stops being one when it is destroyed.
    static void AddLinkSource(engine::GameObject& tr);
    // Makes `tr` a target of the source named `sourceName`. An object carries one linker:
    // a target already there is re-aimed, a source stays as it is (logged).
    static TransformWorldPositionLinker* AddLinkTarget(engine::GameObject& tr, std::string sourceName);

    void Initialize() override;

    // Inspection.
    static int SourceCount();
    static int PendingCount();

    static void Read(TransformWorldPositionLinker& l, engine::resources::FieldReader& reader);

  protected:
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }
};

// Registers "TransformWorldPositionLinker" for content.
void RegisterPositionLinkingKinds(engine::resources::ComponentRegistry& components,
                                  engine::resources::DataAssetRegistry& dataAssets);

}  // namespace game
