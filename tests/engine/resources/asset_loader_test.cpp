/*
 * Loads small made-up asset kinds from a temporary content folder and checks what the loader hands
 * back, counts, reports and frees. Kinds holds the registries that tell a loader how to read each
 * type, and a Gate that can stop a decode half way; TempPack writes the files, mostly from kPack.
 * A test opens the folder, asks for an address, then drives the load by stepping a Runtime,
 * calling Update or calling Wait, and reads the result through the handle. A loader keeps pointers
 * into Kinds, so Kinds is declared first and outlives it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/resources/asset_loader.h"
#include "engine/resources/asset_ref.h"
#include "engine/resources/template_asset.h"
#include "tests/support/temp_pack.h"

using namespace engine;
using namespace engine::resources;
using test_support::TempPack;

namespace {

// The leaf of most reference tests. A file may leave out index, which then stays 0; a missing
// title fails the load.
struct LevelInfo : Asset {
    std::string title;
    int index = 0;
};
// Its references count as holders of the levels, which is what the sharing and release test
// measures.
struct Catalogue : Asset {
    std::string chapter;
    std::vector<AssetRef<LevelInfo>> levels;
};
// Can refer to its own kind, so two files, or one, can form a circle. Because next is optional, a
// file with only a type is a valid end of the chain.
struct Chain : Asset {
    AssetRef<Chain> next;
};
// A decoded file; remembers the threads its two steps ran on.
struct Cover : Asset {
    std::string text;
    // A default id equals no running thread, so the comparison of finishedOn with the main thread
    // fails if the finishing step never ran.
    std::thread::id decodedOn, finishedOn;
};
// Points to a file by its path in the pack, such as art/book.cover, where AssetRef uses an address
// such as Level1.
struct Illustrated : Asset {
    FileRef<Cover> cover;
};

// Covers the three things a template must carry over: plain data, a link to an object in the same
// tree and a reference to a shared asset. The awoke flag tells a live instance from the kept tree.
class Badge : public Component {
  public:
    std::string text;
    Ref<GameObject> target;
    AssetRef<LevelInfo> level;
    bool awoke = false;

  protected:
    void Awake() override { awoke = true; }
};

// Decoding waits at this gate until the test opens it, so the test can look at a load
// that is really in progress.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    // Starts open, so decoding runs straight through in tests that never touch the gate.
    bool open = true;
    void Pass() {
        std::unique_lock lock(m);
        // The predicate is tested before sleeping and after each wake-up, so an open gate costs no
        // wait and a stray wake-up lets nobody through. The result is ignored: after 10 seconds
        // the decode carries on even with the gate shut, so a failed test cannot leave a worker
        // stuck here for good.
        cv.wait_for(lock, std::chrono::seconds(10), [&] { return open; });
    }
    void Set(bool o) {
        {
            // Changing the flag under the mutex means a waiter cannot test the old value, miss the
            // notification and then go to sleep. The lock ends before notify_all, so woken threads
            // do not run straight into it.
            std::lock_guard lock(m);
            open = o;
        }
        cv.notify_all();
    }
};

struct Kinds {
    ComponentRegistry components;
    DataAssetRegistry dataAssets;
    FileDecoderRegistry decoders;
    Gate gate;

    // The cover decoder below captures this, so a Kinds must stay where it was built; its mutex
    // already rules out copying and moving.
    Kinds() {
        dataAssets.Register<LevelInfo>("LevelInfo", [](LevelInfo& l, FieldReader& r) {
            // Required makes a missing field an error that names its path, while Optional leaves
            // the member at its default.
            r.Required("title", l.title).Optional("index", l.index);
        });
        dataAssets.Register<Catalogue>("Catalogue", [](Catalogue& c, FieldReader& r) {
            r.Required("chapter", c.chapter).Required("levels", c.levels);
        });
        dataAssets.Register<Chain>("Chain", [](Chain& c, FieldReader& r) { r.Optional("next", c.next); });
        dataAssets.Register<Illustrated>(
            "Illustrated", [](Illustrated& i, FieldReader& r) { r.Required("cover", i.cover); });
        components.Register<Badge>("Badge", [](Badge& b, FieldReader& r) {
            r.Optional("text", b.text).Optional("target", b.target).Optional("level", b.level);
        });
        // A file kind has two steps: the first turns bytes into an object on a worker, the second
        // finishes that object on the main thread. Cover records the thread in each so that a test
        // can compare them.
        decoders.Register(
            {"cover",
             {".cover"},
             [this](const std::vector<std::byte>& bytes, const std::string&, std::string* error) {
                 // Waits before anything is produced, so a closed gate keeps the cover pending
                 // while files without a cover can still load.
                 gate.Pass();
                 auto c = std::make_shared<Cover>();
                 c->text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
                 c->decodedOn = std::this_thread::get_id();
                 // The text "broken" stands for an undecodable file: a null result plus a message,
                 // which the loader wraps as "cannot be decoded as cover: not a cover".
                 if (c->text == "broken") {
                     *error = "not a cover";
                     return std::shared_ptr<Asset>();
                 }
                 // The cast gives both returns the type shared_ptr<Asset>, which a lambda without
                 // a declared return type needs.
                 return std::static_pointer_cast<Asset>(c);
             },
             [](std::shared_ptr<Asset> decoded, const std::string&, std::string*) {
                 // Marks the decoded object in place and passes the same one on, so decodedOn
                 // survives.
                 std::static_pointer_cast<Cover>(decoded)->finishedOn = std::this_thread::get_id();
                 return decoded;
             }});
    }
    // Hands out pointers to the members, not copies, so a kind registered later on this object, as
    // Counter is, reaches loaders made from it.
    LoaderOptions Options() const { return {&components, &dataAssets, &decoders, 2}; }
};

// An address is the file name without folder or extension: assets/levels/Level1.json is Level1 and
// templates/ui/Panel.json is Panel. Level2 is listed by both chapters, which gives the sharing
// test an asset with several holders.
const std::map<std::string, std::string> kPack = {
    {"assets/levels/Level1.json", R"({"type": "LevelInfo", "title": "古堡", "index": 1})"},
    {"assets/levels/Level2.json", R"({"type": "LevelInfo", "title": "港口", "index": 2})"},
    {"assets/ChapterE.json", R"({"type": "Catalogue", "chapter": "E", "levels": ["Level1", "Level2"]})"},
    {"assets/ChapterF.json", R"({"type": "Catalogue", "chapter": "F", "levels": ["Level2"]})"},
    {"assets/Book.json", R"({"type": "Illustrated", "cover": "art/book.cover"})"},
    {"art/book.cover", "a red book"},
    {"templates/ui/Button.json",
     R"({"name": "Button", "components": [{"type": "Badge", "text": "OK", "target": "."}]})"},
    {"templates/ui/Panel.json", R"({
        "name": "Panel",
        "components": [{"type": "Badge", "text": "面板", "target": "Body/Confirm", "level": "Level1"}],
        "children": [{"name": "Body", "children": [{"instance": "Button", "name": "Confirm"}]}]
    })"},
};

// Steps frames until `done` holds (worker threads need real time), at most 10 s.
template <class F>
bool StepUntil(Runtime& rt, F done) {
    // The condition is asked before each step and once more for the return value, so it must stay
    // true once met and may have side effects only if repeats do no harm.
    for (int i = 0; i < 10000 && !done(); ++i) {
        rt.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

TEST(AssetLoader, LoadsInTheBackgroundWithProgressAndFinishesOnTheMainThread) {
    Runtime rt(std::make_unique<FixedStepClock>());
    TempPack pack(kPack);
    Kinds kinds;
    AssetLoader loader(kinds.Options());
    // This loader is not the runtime's own, so the hook is what moves it on with each Step. It
    // captures the loader by reference, so rt must not step after the loader is gone.
    rt.AddHook(Phase::Update, 110, [&] { loader.Update(); });
    ASSERT_TRUE(loader.Open(pack.Root()).Errors().empty());

    // Shut before Load, otherwise the cover could be decoded before the checks on a load in
    // progress.
    kinds.gate.Set(false);
    AssetHandle h = loader.Load("Book");
    EXPECT_FALSE(h.IsDone()) << "nothing is read on the calling thread";
    std::vector<float> seen{h.Progress()};
    int doneCalls = 0;
    h.OnDone([&](const AssetHandle& done) {
        ++doneCalls;
        EXPECT_TRUE(rt.IsMainThread());
        EXPECT_EQ(done.As<Illustrated>()->cover->text, "a red book");
    });
    // The data asset is read; its cover waits at the gate.
    ASSERT_TRUE(StepUntil(rt, [&] { return (seen.push_back(h.Progress()), loader.PendingCount() == 2); }));
    // The book's own file is read and only its cover is outstanding, so progress is at least half
    // but not yet 1.
    EXPECT_GE(h.Progress(), 0.5f);
    // Further frames must neither finish the load nor block while the worker waits at the gate.
    for (int i = 0; i < 5; ++i) rt.Step();
    EXPECT_FALSE(h.IsDone());
    EXPECT_LT(h.Progress(), 1.f);
    EXPECT_EQ(loader.PendingCount(), 2u) << "the book and its cover";

    kinds.gate.Set(true);
    ASSERT_TRUE(StepUntil(rt, [&] { return (seen.push_back(h.Progress()), h.IsDone()); }));
    EXPECT_FLOAT_EQ(h.Progress(), 1.f);
    // Equal neighbours count as sorted, so frames without progress are fine; only a drop fails.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "progress never goes back";
    EXPECT_TRUE(h.Error().empty());
    auto book = h.As<Illustrated>();
    ASSERT_NE(book, nullptr);
    EXPECT_NE(book->cover->decodedOn, std::this_thread::get_id()) << "decoded on a worker";
    EXPECT_EQ(book->cover->finishedOn, std::this_thread::get_id()) << "finished on the main thread";
    EXPECT_EQ(doneCalls, 1);
    EXPECT_EQ(book->Name(), "Book");
    loader.Release(h);
}

TEST(AssetLoader, TheRuntimesLoaderFinishesLoadsInTheUpdatePhase) {
    Runtime rt(std::make_unique<FixedStepClock>());
    TempPack pack(kPack);
    // Default() is not given a Kinds here, so the type goes into the global registry, where it
    // stays after this test.
    DataAssetRegistry::Global().Register<LevelInfo>("LevelInfo", [](LevelInfo& l, FieldReader& r) {
        r.Required("title", l.title).Optional("index", l.index);
    });
    AssetLoader& loader = AssetLoader::Default();
    loader.Open(pack.Root());
    AssetHandle h = loader.Load("Level2");
    // No hook and no Update call here: stepping the runtime alone has to finish the load.
    ASSERT_TRUE(StepUntil(rt, [&] { return h.IsDone(); }));
    EXPECT_EQ(h.As<LevelInfo>()->title, "港口");
    loader.Release(h);
}

TEST(AssetLoader, OneSharedInstancePerAddressFreedWhenTheLastHolderLetsGo) {
    TempPack pack(kPack);
    Kinds kinds;
    AssetLoader loader(kinds.Options());
    loader.Open(pack.Root());

    AssetHandle e = loader.Load("ChapterE");
    AssetHandle f = loader.Load("ChapterF");
    AssetHandle direct = loader.Load("Level2");
    ASSERT_TRUE(loader.Wait(e)) << e.Error();
    ASSERT_TRUE(loader.Wait(f) && loader.Wait(direct));
    auto chapterE = e.As<Catalogue>();
    ASSERT_EQ(chapterE->levels.size(), 2u);
    EXPECT_EQ(chapterE->levels[0]->title, "古堡");
    // A raw pointer, so that comparing identities adds no owner.
    const LevelInfo* level2 = direct.As<LevelInfo>().get();
    EXPECT_EQ(chapterE->levels[1].Get(), level2) << "every reference to an address is the same instance";
    EXPECT_EQ(f.As<Catalogue>()->levels[0].Get(), level2);
    EXPECT_EQ(loader.ReferenceCount("Level2"), 3) << "two catalogues and one handle";
    // Three handles but four assets: the two chapters and the two levels they pull in.
    EXPECT_EQ(loader.LoadedCount(), 4u);

    // Watches the object without holding it, so it can show that the memory is freed and not
    // merely that the loader forgot the address.
    std::weak_ptr<LevelInfo> watch = direct.As<LevelInfo>();
    loader.Release(direct);
    loader.Release(e);
    EXPECT_TRUE(loader.IsLoaded("Level2")) << "ChapterF still holds it";
    EXPECT_FALSE(loader.IsLoaded("Level1")) << "only ChapterE held it";
    // This local pointer keeps the ChapterE object and its level references alive beyond the
    // released handle, so it has to go before the check that Level2's memory is freed.
    chapterE.reset();
    loader.Release(f);
    EXPECT_FALSE(loader.IsLoaded("Level2"));
    EXPECT_TRUE(watch.expired()) << "its memory is gone";
    EXPECT_EQ(loader.LoadedCount(), 0u);

    // The next load reads the file again.
    pack.Write("assets/levels/Level2.json", R"({"type": "LevelInfo", "title": "新港口"})");
    AssetHandle again = loader.Load("Level2");
    ASSERT_TRUE(loader.Wait(again));
    EXPECT_EQ(again.As<LevelInfo>()->title, "新港口");

    LogCapture log;
    // The second release is reported and otherwise harmless: the handle is already invalid and
    // yields no result.
    loader.Release(again);
    loader.Release(again);
    EXPECT_TRUE(log.Contains("released twice"));
    EXPECT_FALSE(again.IsValid());
    EXPECT_EQ(again.Result(), nullptr);
}

TEST(AssetLoader, AHandleReleasedWhileLoadingLeavesNothingBehind) {
    TempPack pack(kPack);
    Kinds kinds;
    AssetLoader loader(kinds.Options());
    loader.Open(pack.Root());
    kinds.gate.Set(false);
    AssetHandle h = loader.Load("Book");
    bool called = false;
    h.OnDone([&](const AssetHandle&) { called = true; });
    AssetHandle probe = loader.Load("ChapterE");
    // ChapterE needs no cover, so it can finish although the gate is shut.
    ASSERT_TRUE(loader.Wait(probe));  // by now the book's own file has been read
    // Released while the cover is still held at the gate, so its decode ends after nobody wants it
    // any more.
    loader.Release(h);
    kinds.gate.Set(true);
    // Gives the worker time to deliver the unwanted cover and the loader several chances to drop
    // it without calling OnDone.
    for (int i = 0; i < 20; ++i) {
        loader.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(called);
    EXPECT_FALSE(loader.IsLoaded("Book"));
    EXPECT_EQ(loader.PendingCount(), 0u);
    loader.Release(probe);
    EXPECT_EQ(loader.LoadedCount(), 0u);
    // An abandoned load must not block the address: the same book loads normally afterwards.
    AssetHandle again = loader.Load("Book");
    EXPECT_TRUE(loader.Wait(again)) << again.Error();
}

// One pack, the address to ask for and a piece of the message expected. An empty file map makes an
// empty pack.
struct FailureCase {
    const char* name;
    std::map<std::string, std::string> files;
    const char* address;
    const char* expected;  // part of the error
};

TEST(AssetLoader, FailedLoadsNameFileAndPathAndKeepNothing) {
    // Messages read as file, path inside the JSON, then reason; /levels/0 is the first entry of
    // levels. When a dependency fails, its own message follows indented on the next line, so the
    // error leads from the asset asked for to the real cause.
    const FailureCase cases[] = {
        {"no such address", {}, "Nowhere", "no template or data asset at address 'Nowhere'"},
        {"broken JSON",
         {{"assets/A.json", R"({"type": "LevelInfo", "title": )"}},
         "A",
         "assets/A.json: /: broken JSON"},
        {"unknown type",
         {{"assets/A.json", R"({"type": "LevelInf"})"}},
         "A",
         "assets/A.json: /type: unknown data asset type 'LevelInf'"},
        {"mistyped field",
         {{"assets/A.json", R"({"type": "LevelInfo", "title": "t", "index": "one"})"}},
         "A",
         "assets/A.json: /index: expected a whole number, found string"},
        {"missing reference",
         {{"assets/A.json", R"({"type": "Catalogue", "chapter": "E", "levels": ["Level9"]})"}},
         "A",
         "assets/A.json: /levels/0: no template or data asset at address 'Level9'"},
        {"reference of the wrong kind",
         {{"assets/A.json", R"({"type": "Catalogue", "chapter": "E", "levels": ["B"]})"},
          {"assets/B.json", R"({"type": "Chain"})"}},
         "A",
         "assets/A.json: /levels/0: 'B' is a Chain, expected LevelInfo"},
        {"failed dependency",
         {{"assets/A.json", R"({"type": "Catalogue", "chapter": "E", "levels": ["B"]})"},
          {"assets/B.json", R"({"type": "LevelInfo"})"}},
         "A",
         "assets/A.json: /levels/0: 'B' cannot be loaded:\n  assets/B.json: /title: missing field"},
        {"cycle",
         {{"assets/A.json", R"({"type": "Chain", "next": "B"})"},
          {"assets/B.json", R"({"type": "Chain", "next": "A"})"}},
         "A",
         "the references go round in a circle: "},
        {"self reference",
         {{"assets/A.json", R"({"type": "Chain", "next": "A"})"}},
         "A",
         "assets/A.json: /next: the references go round in a circle: A -> A"},
        {"duplicate address",
         {{"assets/A.json", R"({"type": "Chain"})"}, {"assets/more/A.json", R"({"type": "Chain"})"}},
         "A",
         "assets/more/A.json: /: the address 'A' is also used by assets/A.json"},
        {"missing file",
         {{"assets/A.json", R"({"type": "Illustrated", "cover": "art/none.cover"})"}},
         "A",
         "assets/A.json: /cover: 'art/none.cover' cannot be loaded:\n  art/none.cover: /: cannot be read"},
        {"file outside the pack",
         {{"assets/A.json", R"({"type": "Illustrated", "cover": "../secret.cover"})"}},
         "A",
         "'../secret.cover' must be a path inside the content folder"},
        {"undecodable file",
         {{"assets/A.json", R"({"type": "Illustrated", "cover": "b.cover"})"}, {"b.cover", "broken"}},
         "A",
         "b.cover: /: cannot be decoded as cover: not a cover"},
        {"broken template",
         {{"templates/T.json", R"({"name": "T", "components": [{"type": "Badg"}]})"}},
         "T",
         "templates/T.json: /components/0/type: unknown component 'Badg'"},
        {"template copying a broken one",
         {{"templates/T.json", R"({"name": "T", "children": [{"instance": "U"}]})"},
          {"templates/U.json", R"({"name": )"}},
         "T",
         "templates/T.json: /children/0/instance: 'U' cannot be loaded:\n  templates/U.json: /: broken JSON"},
    };
    Kinds kinds;
    for (const auto& c : cases) {
        TempPack pack(c.files);
        AssetLoader loader(kinds.Options());
        LogCapture quiet;
        // Problems found while opening are not checked here, because each load has to report the
        // error itself.
        loader.Open(pack.Root());
        // The second attempt shows that a failure leaves nothing that changes the message or the
        // counts next time.
        for (int attempt = 0; attempt < 2; ++attempt) {
            AssetHandle h = loader.Load(c.address);
            EXPECT_FALSE(loader.Wait(h)) << c.name;
            EXPECT_TRUE(h.IsDone() && h.Failed()) << c.name;
            EXPECT_NE(h.Error().find(c.expected), std::string::npos) << c.name << ":\n" << h.Error();
            EXPECT_EQ(h.Result(), nullptr) << c.name;
            // Progress of 1 means finished, not successful, so callers have to ask Failed as well.
            EXPECT_FLOAT_EQ(h.Progress(), 1.f) << c.name;
            loader.Release(h);
            EXPECT_EQ(loader.LoadedCount(), 0u) << c.name << ": nothing stays registered";
            EXPECT_EQ(loader.PendingCount(), 0u) << c.name;
        }
    }
}

// Has no default constructor, so its registration supplies a function that makes one.
struct Counter : Asset {
    explicit Counter(int start) : value(start) {}
    int value;
};

TEST(AssetLoader, ADataAssetKindMayBringItsOwnFactory) {
    TempPack pack(test_support::Files{{"assets/C.json", R"({"type": "Counter", "add": 2})"}});
    Kinds kinds;
    kinds.dataAssets.Register<Counter>(
        "Counter",
        [](Counter& c, FieldReader& r) {
            // The field is added to what the factory set, 40 + 2 = 42, so the result proves both
            // that the factory made the object and that the reader ran on it.
            int add = 0;
            r.Required("add", add);
            c.value += add;
        },
        [] { return std::make_shared<Counter>(40); });
    AssetLoader loader(kinds.Options());
    loader.Open(pack.Root());
    AssetHandle h = loader.Load("C");
    ASSERT_TRUE(loader.Wait(h)) << h.Error();
    EXPECT_EQ(h.As<Counter>()->value, 42);
    loader.Release(h);
}

TEST(AssetLoader, ATemplateKeepsOneTreeOutsideTheSceneAndMakesLiveInstances) {
    Runtime rt(std::make_unique<FixedStepClock>());
    TempPack pack(kPack);
    Kinds kinds;
    AssetLoader loader(kinds.Options());
    loader.Open(pack.Root());
    AssetHandle h = loader.Load("Panel");
    // Loaded on its own as well, to compare with the instance that the template's reference is
    // bound to.
    AssetHandle level = loader.Load("Level1");
    ASSERT_TRUE(loader.Wait(h)) << h.Error();
    ASSERT_TRUE(loader.Wait(level));
    auto panel = h.As<TemplateAsset>();
    ASSERT_NE(panel, nullptr);

    // The kept tree: data to read, not alive.
    Badge* kept = panel->RootComponent<Badge>();
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->awoke);
    EXPECT_EQ(kept->text, "面板");
    EXPECT_EQ(panel->Root().GetScene(), nullptr);
    EXPECT_EQ(kept->level.Get(), level.Result().get()) << "its references are bound to the shared asset";
    EXPECT_EQ(TemplateAsset::Of(panel->Root()), panel.get());
    // Button.json calls its root Button, but Panel places it as Confirm, and the path follows the
    // placed name.
    GameObject* keptConfirm = panel->Root().Find("Body/Confirm");
    ASSERT_NE(keptConfirm, nullptr) << "the copy of Button takes the name given where it is placed";
    EXPECT_EQ(keptConfirm->GetComponent<Badge>()->text, "OK");

    // Instances: fresh trees that come alive where they are put.
    GameObject& ui = rt.GetScene().CreateRoot("UiRoot");
    GameObject* a = panel->Instantiate(&ui);
    // A null parent puts the instance at the top of the scene, and false keeps the plain name
    // instead of adding "(Clone)".
    GameObject* b = panel->Instantiate(nullptr, false);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Name(), "Panel(Clone)");
    EXPECT_EQ(a->Parent(), &ui);
    EXPECT_EQ(b->Name(), "Panel");
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_EQ(b->GetScene(), &rt.GetScene());
    Badge* live = a->GetComponent<Badge>();
    EXPECT_TRUE(live->awoke);
    EXPECT_EQ(live->target.Get(), a->Find("Body/Confirm")) << "links point into the instance";
    EXPECT_NE(live->target.Get(), keptConfirm);
    // Links to objects are redirected into the copy, but assets are not copied: instance and kept
    // tree share one Level1.
    EXPECT_EQ(live->level.Get(), kept->level.Get());
    // The target "." means the object that owns the component, here the instance's own Confirm.
    EXPECT_EQ(a->Find("Body/Confirm")->GetComponent<Badge>()->target.Get(), a->Find("Body/Confirm"));

    // Releasing the template frees the kept tree; instances live on in the scene.
    std::weak_ptr<GameObject> keptTree = panel->Root().SharedSelf();
    // Both the local pointer and the handle hold the template, so both must go before the tree can
    // expire. From then on kept and keptConfirm dangle and must not be used.
    panel.reset();
    loader.Release(h);
    EXPECT_TRUE(keptTree.expired());
    EXPECT_TRUE(loader.IsLoaded("Level1")) << "the handle still holds it";
    loader.Release(level);
    // The instances in the scene still refer to Level1, yet the count is 0: their references do
    // not keep an asset registered with the loader.
    EXPECT_EQ(loader.LoadedCount(), 0u);
    EXPECT_EQ(a->GetComponent<Badge>()->text, "面板");
}

}  // namespace
