/*
 * Builds a small pack of templates and data assets and checks how the manager turns a kind's type
 * into one live object. The first request instantiates the kind's template under the root it names
 * and registers the pool for its cells; later requests get the same object. The pool registry has
 * to be loaded before a kind is made, since the kind puts its pool there. Requests go to the
 * newest manager.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "game/effects/default_effect.h"
#include "game/effects/effecter_manager.h"
#include "game/effects/pool_manager.h"
#include "tests/game/effects/effects_world.h"

using namespace game;
using effects_test::Listen;
using effects_test::World;
using engine::GameObject;
using engine::Vec3;

namespace {

// Adds nothing to its base; it serves as a different type, so a lookup that accepted a derived
// kind in place of the base would be caught.
class SpecialDefaultEffect : public DefaultEffect {};

// In the Effecters list the subclass stands before its base, so a lookup that took the first match
// by inheritance would pick the wrong template. SpecialDefault gives no rootType and gets the UI
// root, while DefaultEffect asks for Sprite, so the parent tells the two apart.
const std::map<std::string, std::string> kPack = {
    {"templates/DefaultEffect.json",
     R"({"name": "DefaultEffect", "components": [{"type": "DefaultEffect", "rootType": "Sprite"}]})"},
    {"templates/SpecialDefault.json",
     R"({"name": "Special", "components": [{"type": "SpecialDefaultEffect"}]})"},
    {"templates/DefaultEffectSubCell.json",
     R"({"name": "DefaultCell", "components": [{"type": "DefaultEffectSubCell"}]})"},
    {"templates/Manager.json", R"({"name": "Effects",
        "components": [{"type": "EffecterManager", "data": "Effecters", "effectRoots": ["Ui", "World"]}],
        "children": [{"name": "Ui"}, {"name": "World"}]})"},
    {"templates/SubclassManager.json", R"({"name": "Effects",
        "components": [{"type": "EffecterManager", "data": "OnlySubclass", "effectRoots": ["Ui", "World"]}],
        "children": [{"name": "Ui"}, {"name": "World"}]})"},
    {"assets/Effecters.json", R"({"type": "EffecterData", "effects": ["SpecialDefault", "DefaultEffect"]})"},
    {"assets/OnlySubclass.json", R"({"type": "EffecterData", "effects": ["SpecialDefault"]})"},
    {"assets/SubCells.json",
     R"({"type": "EffecterSubCellData", "poolData": [{"index": 0, "data": "DefaultEffectSubCell"}]})"},
    {"assets/Pools.json", R"({"type": "PoolManager", "datas": ["SubCells"]})"},
};

class Effecters : public ::testing::Test {
  protected:
    void SetUp() override {
        // The registry has to know this type before a template that names it is instantiated.
        world.components.Register<SpecialDefaultEffect>("SpecialDefaultEffect");
        pools = world.Load<PoolManager>("Pools");
        pools->OnLoadToMemory();
    }
    GameObject* MakeManager(const char* address = "Manager") {
        return world.Load<engine::resources::TemplateAsset>(address)->Instantiate(nullptr);
    }
    std::shared_ptr<PoolManager::SinglePoolInfo> CellPool() const {
        return pools->FindPool(PoolCellType::Of<DefaultEffectSubCell>());
    }

    World world{kPack};
    std::shared_ptr<PoolManager> pools;
};

TEST_F(Effecters, AKindIsMadeOnceUnderItsRootWithItsPools) {
    GameObject* manager = MakeManager();
    // Loading the registry and making the manager register no pool for the cell; the kind does
    // that when it is first requested.
    EXPECT_EQ(CellPool(), nullptr);
    auto* first = EffecterManager::GetEffect<DefaultEffect>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().Parent(), manager->Find("World")) << "its template says Sprite";
    ASSERT_NE(CellPool(), nullptr) << "making the kind registered its sub-cell pool";
    EXPECT_EQ(CellPool()->parent(), &first->gameObject());
    auto pool = CellPool();

    EXPECT_EQ(EffecterManager::GetEffect<DefaultEffect>(), first);
    EXPECT_EQ(CellPool(), pool);
    EXPECT_EQ(manager->Find("World")->ChildCount(), 1);
    EXPECT_EQ(EffecterManager::Instance()->LiveKindCount(), 1u);

    auto* canvas = manager->Find("Ui")->GetComponent<engine::ui::Canvas>();
    // The template's Ui child lists no components, so this canvas was added when the manager was
    // made.
    ASSERT_NE(canvas, nullptr) << "the interface root draws as a canvas";
    EXPECT_EQ(canvas->SortingLayerName(), "UI");
    EXPECT_EQ(canvas->SortingOrder(), 0);
}

TEST_F(Effecters, ATemplateOfASubclassDoesNotStandInForItsBase) {
    MakeManager("SubclassManager");
    engine::LogCapture log;
    EXPECT_EQ(EffecterManager::GetEffect<DefaultEffect>(), nullptr);
    // The failed request is logged and yields null, but the manager stays usable: the subclass can
    // still be fetched by its own type.
    EXPECT_TRUE(log.Contains("no template of DefaultEffect")) << log.All();
    auto* special = EffecterManager::GetEffect<SpecialDefaultEffect>();
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->RootType(), EffectRoot::UI);
}

TEST_F(Effecters, ANewManagerStartsEmptyAndADestroyedOneIsGone) {
    GameObject* oldManager = MakeManager();
    auto* oldKind = EffecterManager::GetEffect<DefaultEffect>();
    // Kinds belong to their manager, so the new one counts 0 and makes its own. The cell pool is
    // found by cell type in one registry that both managers use, so its parent changes to the
    // newest kind.
    GameObject* newManager = MakeManager();
    EXPECT_EQ(&EffecterManager::Instance()->gameObject(), newManager);
    EXPECT_EQ(EffecterManager::Instance()->LiveKindCount(), 0u);
    auto* newKind = EffecterManager::GetEffect<DefaultEffect>();
    EXPECT_NE(newKind, oldKind);
    EXPECT_TRUE(newKind->gameObject().IsChildOf(newManager));
    EXPECT_EQ(CellPool()->parent(), &newKind->gameObject()) << "the pool moved to the newest kind";

    // The older manager is still alive, yet it is not taken up again: once the newest is gone,
    // Instance and the requests yield null.
    engine::Destroy(newManager);
    world.Frame();
    EXPECT_EQ(EffecterManager::Instance(), nullptr) << "never a manager that is gone";
    EXPECT_EQ(EffecterManager::GetEffect<DefaultEffect>(), nullptr);
    EXPECT_FALSE(oldManager->IsDestroyed());
}

TEST_F(Effecters, TheDefaultEffectShowsItsOneCellForThreeSeconds) {
    MakeManager();
    auto* kind = EffecterManager::GetEffect<DefaultEffect>();
    const double start = world.Now();
    auto first = Listen(kind->Show({2, 1, 0}));
    DefaultEffectSubCell* cell = kind->effect();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->gameObject().WorldPosition(), (Vec3{2, 1, 0}));
    world.Run(2.9375);
    EXPECT_TRUE(cell->gameObject().ActiveSelf());
    EXPECT_FALSE(first->done);
    world.Run(0.0625);
    EXPECT_TRUE(first->done);
    EXPECT_DOUBLE_EQ(first->at - start, 3.0);
    EXPECT_EQ(first->values, 1);
    EXPECT_FALSE(cell->gameObject().ActiveSelf());
    EXPECT_EQ(CellPool()->storeCount(), 0) << "switched off, not given back";

    // The kind keeps its cell and just switches it on again, so the position counts on the first
    // Show and (-5, -5, 0) changes nothing.
    kind->Show({-5, -5, 0});
    EXPECT_EQ(kind->effect(), cell) << "the same cell again";
    EXPECT_TRUE(cell->gameObject().ActiveSelf());
    EXPECT_EQ(cell->gameObject().WorldPosition(), (Vec3{2, 1, 0})) << "where it was first made";
}

}  // namespace
