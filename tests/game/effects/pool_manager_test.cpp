/*
 * Checks the pool registry with small cell classes and a JSON pack defined here, without the real
 * effects. InitSinglePool ties a class to the parent its cells rest under, SpawnObject hands out a
 * resting cell or makes a copy of the template, and RePooled puts a cell back. These static calls
 * work on the registry whose OnLoadToMemory ran last, so a test that loads a second registry
 * redirects them. The hook counters in the cells show how often a cell was really handed out or
 * returned.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "game/effects/effecter_sub_cell_data.h"
#include "game/effects/pool_cell_base.h"
#include "game/effects/pool_manager.h"
#include "tests/game/effects/effects_world.h"

using namespace game;
using effects_test::World;
using engine::GameObject;
using engine::Vec3;

namespace {

class CountingCell : public PoolCellBase {
  public:
    int spawns = 0;
    int restores = 0;
    void OnSpawn() override { ++spawns; }
    void OnRestore() override { ++restores; }
};
class OtherCell : public CountingCell {};  // a subclass has a pool of its own
class NeverListedCell : public PoolCellBase {};
class AbstractCell : public PoolCellBase {
  public:
    virtual void Shape() = 0;
};

// Lists refer to templates by file name, while the tests see the object's own name, "Counting" for
// CountingCell. LaterCounting carries the same class as CountingCell, and index 7 lies beyond the
// three entries of its list; both are there for tests below.
const std::map<std::string, std::string> kPack = {
    {"templates/CountingCell.json", R"({"name": "Counting", "components": [{"type": "CountingCell"}]})"},
    {"templates/LaterCounting.json",
     R"({"name": "LaterCounting", "components": [{"type": "CountingCell"}]})"},
    {"templates/OtherCell.json",
     R"({"name": "Other", "rotation": 30, "scale": [0.5, 0.5, 1], "components": [{"type": "OtherCell"}]})"},
    {"templates/Plain.json", R"({"name": "Plain"})"},
    {"assets/SubCells.json", R"({"type": "EffecterSubCellData", "poolData": [
        {"index": 0, "data": "CountingCell"}, {"index": 1, "data": "OtherCell"}, {"index": 7, "data": "Plain"}]})"},
    {"assets/MoreSubCells.json",
     R"({"type": "EffecterSubCellData", "poolData": [{"index": 0, "data": "LaterCounting"}]})"},
    {"assets/Pools.json", R"({"type": "PoolManager", "datas": ["SubCells"]})"},
    {"assets/PoolsTwoLists.json", R"({"type": "PoolManager", "datas": ["SubCells", "MoreSubCells"]})"},
};

class Pools : public ::testing::Test {
  protected:
    // The order matters: the first Load opens the pack, which needs the cell classes registered,
    // and InitSinglePool needs a published registry.
    void SetUp() override {
        world.components.Register<CountingCell>("CountingCell");
        world.components.Register<OtherCell>("OtherCell");
        registry = world.Load<PoolManager>("Pools");
        registry->OnLoadToMemory();
        home = &world.Root("Effects");
        PoolManager::InitSinglePool<CountingCell>(home);
    }
    // Looks in the fixture's own registry, so it is no use once a test has published another one.
    std::shared_ptr<PoolManager::SinglePoolInfo> Pool() const {
        return registry->FindPool(PoolCellType::Of<CountingCell>());
    }

    World world{kPack};
    std::shared_ptr<PoolManager> registry;
    GameObject* home = nullptr;
};

// The fixture has already published a registry with a pool for this class; the newer one replaces
// it and takes over none of its pools.
TEST_F(Pools, InitPublishesTheRegistryWithNoPools) {
    auto fresh = world.Load<PoolManager>("PoolsTwoLists");
    fresh->OnLoadToMemory();
    EXPECT_EQ(PoolManager::Instance(), fresh.get()) << "the registry initialised last";
    EXPECT_EQ(fresh->FindPool(PoolCellType::Of<CountingCell>()), nullptr);
}

TEST_F(Pools, AGivenBackCellIsHandedOutAgainAtTheNewPlace) {
    auto* first = PoolManager::SpawnObject<CountingCell>({1, 2, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject().ActiveSelf());
    EXPECT_EQ(first->gameObject().Parent(), home) << "made under the pool's parent";
    EXPECT_EQ(first->gameObject().WorldPosition(), (Vec3{1, 2, 0}));
    const int spawnsBefore = first->spawns;

    first->RePooled();
    EXPECT_FALSE(first->gameObject().ActiveSelf());
    EXPECT_TRUE(first->Pooled());
    EXPECT_EQ(first->gameObject().WorldPosition(), (Vec3{0, 0, 0})) << "rests at the world origin";
    EXPECT_EQ(first->restores, 1);
    EXPECT_EQ(Pool()->storeCount(), 1);

    auto* second = PoolManager::SpawnObject<CountingCell>({-3, 4, 0});
    EXPECT_EQ(second, first) << "the resting cell, not a new copy";
    EXPECT_TRUE(second->gameObject().ActiveSelf());
    EXPECT_FALSE(second->Pooled());
    EXPECT_EQ(second->gameObject().WorldPosition(), (Vec3{-3, 4, 0}));
    EXPECT_EQ(second->spawns, spawnsBefore + 1);
    EXPECT_EQ(second->restores, 1);
    EXPECT_EQ(Pool()->storeCount(), 0);
}

// First in, first out: returned as b, c, a and handed out as b, c, a. A stack would give a first.
TEST_F(Pools, CellsComeBackOutInTheOrderTheyWentIn) {
    auto* a = PoolManager::SpawnObject<CountingCell>({});
    auto* b = PoolManager::SpawnObject<CountingCell>({});
    auto* c = PoolManager::SpawnObject<CountingCell>({});
    EXPECT_EQ((std::set<CountingCell*>{a, b, c}).size(), 3u) << "an empty pool makes a new copy each time";
    EXPECT_EQ(home->ChildCount(), 3);
    b->RePooled();
    c->RePooled();
    a->RePooled();
    EXPECT_EQ(PoolManager::SpawnObject<CountingCell>({}), b);
    EXPECT_EQ(PoolManager::SpawnObject<CountingCell>({}), c);
    EXPECT_EQ(PoolManager::SpawnObject<CountingCell>({}), a);
    EXPECT_EQ(home->ChildCount(), 3) << "no copy was made for the second round";
}

TEST_F(Pools, ACellComesBackWithItsTemplatesScaleAndRotation) {
    // A user carries the cell under a big, turned object and lets it go keeping its world
    // place (an interface flyer's trail); the next user gets the template's shape back.
    PoolManager::InitSinglePool<OtherCell>(home);
    GameObject& carrier = world.Root("Carrier");
    carrier.SetLocalScale({100.f, 100.f, 1.f});
    carrier.SetLocalRotation(45.f);
    auto* cell = PoolManager::SpawnObject<OtherCell>({});
    ASSERT_NE(cell, nullptr);
    EXPECT_FLOAT_EQ(cell->gameObject().LocalScale().x, 0.5f) << "made with the template's shape";
    // Keeping the local scale under the carrier gives a world scale of 0.5 * 100 = 50. Going home
    // with the world place kept turns that into a local scale of 50, and the rotation into 30 + 45
    // = 75, which the next user must not get.
    cell->gameObject().SetParent(&carrier, false);
    cell->gameObject().SetParent(home, true);
    ASSERT_FLOAT_EQ(cell->gameObject().LocalScale().x, 50.f);
    cell->RePooled();
    auto* again = PoolManager::SpawnObject<OtherCell>({2, 0, 0});
    ASSERT_EQ(again, cell);
    EXPECT_EQ(again->gameObject().LocalScale(), (Vec3{0.5f, 0.5f, 1.f}));
    EXPECT_FLOAT_EQ(again->gameObject().LocalRotation(), 30.f);
    EXPECT_FLOAT_EQ(again->gameObject().LossyScale().x, 0.5f);
}

// Queued twice, the cell would go to both x and y. The second return is logged and changes neither
// the queue nor the restore count.
TEST_F(Pools, GivingACellBackTwiceIsReportedAndQueuesItOnce) {
    auto* a = PoolManager::SpawnObject<CountingCell>({});
    a->RePooled();
    engine::LogCapture log;
    a->RePooled();
    EXPECT_TRUE(log.Contains("given back twice"));
    EXPECT_EQ(Pool()->storeCount(), 1);
    EXPECT_EQ(a->restores, 1);
    auto* x = PoolManager::SpawnObject<CountingCell>({});
    auto* y = PoolManager::SpawnObject<CountingCell>({});
    EXPECT_EQ(x, a);
    EXPECT_NE(y, a) << "one cell never goes to two users";
}

// Resting cells are children of the kind object and die with it, while the registry lives on with
// its queue. Registering again clears out the dead ones, before anything is spawned.
TEST_F(Pools, RestingCellsDestroyedWithTheirParentAreNeverHandedOut) {
    // A level's kind object holds the resting cells; leaving the level destroys it.
    GameObject* levelKind = &world.Root("LevelKind");
    PoolManager::InitSinglePool<CountingCell>(levelKind);
    auto* a = PoolManager::SpawnObject<CountingCell>({});
    auto* b = PoolManager::SpawnObject<CountingCell>({});
    a->RePooled();
    b->RePooled();
    engine::Destroy(levelKind);
    world.Frame();

    // The next level's kind registers again; its first find must get a live cell.
    GameObject* nextKind = &world.Root("NextLevelKind");
    PoolManager::InitSinglePool<CountingCell>(nextKind);
    EXPECT_EQ(Pool()->storeCount(), 0) << "the dead cells left the queue";
    auto* fresh = PoolManager::SpawnObject<CountingCell>({5, 0, 0});
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsDestroyed());
    EXPECT_EQ(fresh->gameObject().Parent(), nextKind);
}

// Here nothing registers again, so the spawn itself has to pass over the dead cell at the head of
// the queue and go on to b.
TEST_F(Pools, ASpawnSkipsARestingCellThatWasDestroyed) {
    auto* a = PoolManager::SpawnObject<CountingCell>({});
    auto* b = PoolManager::SpawnObject<CountingCell>({});
    a->RePooled();
    b->RePooled();
    engine::Ref<CountingCell> bRef(b);
    engine::DestroyImmediate(&a->gameObject());
    EXPECT_EQ(PoolManager::SpawnObject<CountingCell>({}), bRef.Get());
}

// Only the resting place changes. The queue keeps its order across both parents, so a, returned
// first, still comes out first.
TEST_F(Pools, ASecondRegistrationMovesWhereCellsRestFromThenOn) {
    auto* a = PoolManager::SpawnObject<CountingCell>({});
    auto* b = PoolManager::SpawnObject<CountingCell>({});
    a->RePooled();
    GameObject* other = &world.Root("OtherKind");
    PoolManager::InitSinglePool<CountingCell>(other);
    EXPECT_EQ(Pool()->storeCount(), 1) << "the pool and its resting cell are kept";
    EXPECT_EQ(a->gameObject().Parent(), home) << "a resting cell stays until it is next given back";
    b->RePooled();
    EXPECT_EQ(b->gameObject().Parent(), other);
    EXPECT_EQ(PoolManager::SpawnObject<CountingCell>({}), a);
    EXPECT_EQ(PoolManager::SpawnObject<CountingCell>({}), b);
}

TEST_F(Pools, SpawningAClassWithoutAPoolLogsItsNameAndGivesNothing) {
    engine::LogCapture log;
    EXPECT_EQ(PoolManager::SpawnObject<NeverListedCell>({}), nullptr);
    // The expected text says that the dictionary does not have NeverListedCell.
    EXPECT_TRUE(log.Contains("字典里没有NeverListedCell")) << log.All();
}

// An abstract class can be named as a type but never made, so both forms of InitSinglePool pass
// over it and a later spawn gives null.
TEST_F(Pools, AbstractClassesGetNoPool) {
    PoolManager::InitSinglePool<AbstractCell>(home);
    PoolManager::InitSinglePool(PoolCellType::Of<AbstractCell>(), home);
    EXPECT_EQ(registry->FindPool(PoolCellType::Of<AbstractCell>()), nullptr);
    EXPECT_EQ(PoolManager::SpawnObject<AbstractCell>({}), nullptr);
}

// OtherCell is also a CountingCell and comes later in the list. If templates were matched by base
// class, the rule that the last one wins would give "Other(Clone)" for both.
TEST_F(Pools, PoolsAreKeptPerExactClass) {
    PoolManager::InitSinglePool<OtherCell>(home);
    auto* other = PoolManager::SpawnObject<OtherCell>({});
    auto* counting = PoolManager::SpawnObject<CountingCell>({});
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->gameObject().Name(), "Other(Clone)");
    EXPECT_EQ(counting->gameObject().Name(), "Counting(Clone)") << "not the subclass's template";
    other->RePooled();
    EXPECT_EQ(Pool()->storeCount(), 0);
    EXPECT_EQ(registry->FindPool(PoolCellType::Of<OtherCell>())->storeCount(), 1);
}

TEST_F(Pools, TheLastListedTemplateOfAClassIsUsed) {
    auto twoLists = world.Load<PoolManager>("PoolsTwoLists");
    twoLists->OnLoadToMemory();
    PoolManager::InitSinglePool<CountingCell>(home);
    auto* cell = PoolManager::SpawnObject<CountingCell>({});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->gameObject().Name(), "LaterCounting(Clone)");
}

TEST_F(Pools, CellsMadeElsewhereAreAdoptedByTheirState) {
    struct AdoptCase {
        const char* name;
        bool underPoolParent;
        bool active;
        bool joins;
        bool resting;
    } cases[] = {
        {"active under the pool's parent: handed out", true, true, true, false},
        {"inactive under the pool's parent: resting", true, false, true, true},
        {"elsewhere: stays outside any pool", false, true, false, false},
    };
    GameObject* elsewhere = &world.Root("Elsewhere");
    for (const auto& c : cases) {
        GameObject& holder = (c.underPoolParent ? home : elsewhere)->AddChild(c.name);
        holder.SetActive(c.active);
        // Alive at once when active (its creation hook offers it to the pool); an inactive
        // one is offered by hand.
        auto& cell = holder.AddComponent<CountingCell>();
        if (!c.active) PoolManager::AddExistObjToPool(cell);
        EXPECT_EQ(cell.HasPool(), c.joins) << c.name;
        EXPECT_EQ(cell.Pooled(), c.resting) << c.name;
        EXPECT_EQ(Pool()->Holds(cell), c.resting) << c.name;
        // An adopted active cell counts as handed out, so its spawn hook runs once; a resting one
        // waits for its first spawn, and one outside the pools gets no call.
        EXPECT_EQ(cell.spawns, c.joins && !c.resting ? 1 : 0) << c.name;
    }
}

// A root object is not under the pool's parent, so the creation hook leaves the cell without a
// pool. RePooled then only logs and does not switch the object off.
TEST_F(Pools, GivingBackACellOfNoPoolIsRefused) {
    GameObject& loose = world.Root("Loose");
    auto& cell = loose.AddComponent<CountingCell>();
    ASSERT_FALSE(cell.HasPool());
    engine::LogCapture log;
    cell.RePooled();
    EXPECT_TRUE(log.Contains("belongs to no pool"));
    EXPECT_TRUE(loose.ActiveSelf());
}

// An index must be below the number of entries, here three, and also be carried by an entry: 1
// meets both, 2 only the first, 7 only the second.
TEST_F(Pools, ListEntriesByIndexField) {
    auto list = world.Load<EffecterSubCellData>("SubCells");
    struct IndexCase {
        int index;
        const char* object;  // nullptr: nothing
    } cases[] = {
        {-1, nullptr},
        {0, "Counting"},
        {1, "Other"},
        {2, nullptr} /* no entry has index 2 */,
        {3, nullptr} /* past the count */,
        {7, nullptr} /* past the count, though an entry carries it */,
    };
    for (const auto& c : cases) {
        PoolCellTemplate t = list->GetData(c.index);
        if (!c.object) {
            EXPECT_FALSE(t) << c.index;
        } else {
            ASSERT_TRUE(t) << c.index;
            EXPECT_EQ(t.asset->Root().Name(), c.object);
        }
    }
}

// Uses no fixture, as Pools would publish a registry in SetUp. When the whole program runs in one
// process, this also needs Instance to be null again after the registries of earlier tests are
// gone.
TEST(PoolRegistry, WithoutOneTheOperationsSayWhyAndGiveNothing) {
    World world;
    EXPECT_EQ(PoolManager::Instance(), nullptr);
    engine::LogCapture log;
    EXPECT_EQ(PoolManager::SpawnObject<CountingCell>({}), nullptr);
    EXPECT_TRUE(log.Contains("the pool registry is not loaded"));
}

}  // namespace
