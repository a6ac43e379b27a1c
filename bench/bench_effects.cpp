// Showing an effect's drawn piece: a fresh copy of its template made and destroyed for
// every show (baseline) beside a cell taken from its pool and given back (pooled). The
// template is the size of a real effect cell: a root and three children with a clip
// animation. bench/ratios.sh prints the ratio.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/anim/animation.h"
#include "engine/core/runtime.h"
#include "engine/resources/asset_loader.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/data_asset_registry.h"
#include "engine/resources/template_asset.h"
#include "engine/tween/tween_animation.h"
#include "game/effects/default_effect_sub_cell.h"
#include "game/effects/effects_content.h"
#include "game/effects/pool_manager.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

// Five objects in all: Cell, with Ring and Cross under it, and X1 and X2 under Cross. The curve
// paths refer to Ring by name, so renaming that child means changing both curves too.
const char* kCell = R"({"name": "Cell", "components": [{"type": "DefaultEffectSubCell"},
  {"type": "Animation", "playAutomatically": false, "clips": [{"name": "pop", "length": 0.3, "curves": [
     {"path": "Ring", "property": "localScale.x", "keys": [[0, 0], [0.3, 1]]},
     {"path": "Ring", "property": "localScale.y", "keys": [[0, 0], [0.3, 1]]}]}]}],
  "children": [{"name": "Ring", "position": [0, 0.1]}, {"name": "Cross", "children": [{"name": "X1"}, {"name": "X2"}]}]})";

// A content pack of one cell template, one list and one registry, in a scratch folder.
class Pack {
  public:
    // The process id in the folder name keeps two runs at the same time from sharing files. The
    // files refer to each other by name: Pools lists Cells, and Cells lists Cell at index 0.
    Pack() : root_(fs::temp_directory_path() / ("sleuth-bench-effects-" + std::to_string(::getpid()))) {
        Write("templates/Cell.json", kCell);
        Write("assets/Cells.json",
              R"({"type": "EffecterSubCellData", "poolData": [{"index": 0, "data": "Cell"}]})");
        Write("assets/Pools.json", R"({"type": "PoolManager", "datas": ["Cells"]})");
    }
    ~Pack() { fs::remove_all(root_); }
    std::string Root() const { return root_.string(); }

  private:
    void Write(const std::string& relative, const char* text) {
        // An output stream does not create missing folders, so the parent comes first.
        fs::create_directories((root_ / relative).parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the loader opens the pack.
        std::ofstream(root_ / relative) << text;
    }
    fs::path root_;
};

// Member order matters: destruction runs backwards, so the loader goes before the two registries
// whose addresses it was given, and the runtime goes last.
struct Loaded {
    Runtime runtime{std::make_unique<FixedStepClock>(1.0 / 60.0)};
    Pack pack;
    resources::ComponentRegistry components;
    resources::DataAssetRegistry dataAssets;
    std::unique_ptr<resources::AssetLoader> loader;
    std::shared_ptr<resources::TemplateAsset> cell;
    std::shared_ptr<game::PoolManager> pools;
    GameObject* parent = nullptr;

    Loaded() {
        // The component types named in the templates are registered before anything is loaded.
        anim::RegisterAnimComponents(components);
        tween::RegisterTweenComponents(components);
        game::RegisterEffectsContent(components, dataAssets);
        resources::LoaderOptions o;
        o.components = &components;
        o.dataAssets = &dataAssets;
        loader = std::make_unique<resources::AssetLoader>(o);
        loader->Open(pack.Root());
        // Both loads are requested before either is waited for; the results are read only after
        // both waits.
        auto c = loader->Load("Cell");
        auto p = loader->Load("Pools");
        loader->Wait(c);
        loader->Wait(p);
        cell = c.As<resources::TemplateAsset>();
        pools = p.As<game::PoolManager>();
        // The pool data is brought in before the cell pool is set up under the parent.
        pools->OnLoadToMemory();
        parent = &runtime.GetScene().CreateRoot("EffectKind");
        game::PoolManager::InitSinglePool<game::DefaultEffectSubCell>(parent);
    }
};

void BM_EffectCellShow__baseline(benchmark::State& state) {
    Loaded world;
    float x = 0.f;
    for (auto _ : state) {
        GameObject* copy = world.cell->Instantiate(world.parent);
        copy->SetWorldPosition({x += 0.01f, 0.f, 0.f});
        benchmark::DoNotOptimize(copy);
        // Destroying at once keeps copies from piling up under the parent across iterations.
        DestroyImmediate(copy);
    }
}
BENCHMARK(BM_EffectCellShow__baseline);

void BM_EffectCellShow__pooled(benchmark::State& state) {
    Loaded world;
    float x = 0.f;
    for (auto _ : state) {
        auto* cell = game::PoolManager::SpawnObject<game::DefaultEffectSubCell>({x += 0.01f, 0.f, 0.f});
        benchmark::DoNotOptimize(cell);
        // Giving the cell back before the next spawn is what lets a single cell serve every
        // iteration.
        cell->RePooled();
    }
    // Checked after the timed loop: a second child would mean that some shows paid for making a
    // cell, so the run is reported as an error.
    if (world.parent->ChildCount() != 1) state.SkipWithError("the pool made more than one cell");
}
BENCHMARK(BM_EffectCellShow__pooled);

}  // namespace

BENCHMARK_MAIN();
