#pragma once
// The kinds of the worked example in docs/content.md (content/examples/): a case file
// that lists its suspects and names the board template that shows them. The tests load
// the example with these kinds; `content_check --examples` checks it.

#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/resources/asset_ref.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/data_asset_registry.h"
#include "engine/resources/field_reader.h"
#include "engine/resources/template_asset.h"

namespace engine::tools {

class ContentChecker;

// A data asset: one suspect.
struct ExampleSuspect : Asset {
    std::string name;
    ContentFile portrait;
    int suspicion = 0;                               // 0 to 10
    resources::AssetRef<ExampleSuspect> accomplice;  // may be none
};

// A data asset: the case, referring to other data assets and to a template.
struct ExampleCase : Asset {
    std::string title;
    std::vector<resources::AssetRef<ExampleSuspect>> suspects;
    resources::AssetRef<resources::TemplateAsset> board;
};

// A component: a note pinned to an object of its template, about a suspect.
class ExampleNote : public Component {
  public:
    std::string text;
    Ref<GameObject> pinnedTo;
    resources::AssetRef<ExampleSuspect> about;

  protected:
    bool WantsUpdate() const override { return false; }
};

void RegisterExampleKinds(resources::ComponentRegistry& components, resources::DataAssetRegistry& dataAssets);
// A check of the example's own: every suspicion lies between 0 and 10.
void AddExampleChecks(ContentChecker& checker);

}  // namespace engine::tools
