/*
 * Pins down the order in which a component receives its callbacks as objects are created,
 * activated, moved and destroyed. Probe components write each callback into a shared journal, a
 * case acts on a fixture's scene and steps frames, and the whole journal is compared with the
 * expected one. Cases often clear the journal after setup, so only the later part counts. Two
 * separate tests cover references to destroyed objects and immediate destruction in the middle of
 * an update.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Records every callback it receives; optional actions run inside chosen callbacks.
class Probe : public Component {
  public:
    // Keeps a reference to the journal, which must therefore outlive the probe, including its last
    // OnDestroy.
    Probe(Journal& j, std::string tag) : journal_(j), tag_(std::move(tag)) {}
    // Each action runs after the probe has noted its own callback, so whatever the action causes
    // comes later in the journal: "a:Start" stands before "n:Awake".
    std::function<void()> onUpdate, onStart;

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart();
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    // Opts in to LateUpdate, whose entries the expected journals contain.
    bool WantsLateUpdate() const override { return true; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* step) { journal_.push_back(tag_ + ":" + step); }
    Journal& journal_;
    std::string tag_;
};

struct Fixture {
    Journal journal;  // outlives the runtime: quitting destroys the scene, which still reports
    Runtime runtime{std::make_unique<FixedStepClock>()};
    Scene& scene() { return runtime.GetScene(); }
    Probe& Attach(GameObject& o, const std::string& tag) { return o.AddComponent<Probe>(journal, tag); }
    void Frame() {
        // The cast holds because the runtime above was built with this clock type. Time moves
        // first, so the step already sees the new time.
        static_cast<FixedStepClock&>(runtime.Clock()).Advance();
        runtime.Step();
    }
};

// One row of the table: act does the setup and the steps, and expected is the full journal left at
// the end, markers included.
struct LifecycleCase {
    const char* name;
    std::function<void(Fixture&)> act;
    Journal expected;
};

const LifecycleCase kCases[] = {
    {"component added to an active object awakes and enables at once, starts before its first update",
     [](Fixture& f) {
         auto& o = f.scene().CreateRoot("a");
         f.Attach(o, "a");
         // Entries starting with "--" are written by the case itself. They separate what happened
         // at once from what needed a frame.
         f.journal.push_back("--frame");
         f.Frame();
     },
     {"a:Awake", "a:OnEnable", "--frame", "a:Start", "a:Update", "a:LateUpdate"}},

    {"component on an inactive object waits until activation",
     [](Fixture& f) {
         auto& o = f.scene().CreateRoot("a");
         o.SetActive(false);
         f.Attach(o, "a");
         // A whole frame passes without an entry, since the object is inactive. No frame follows
         // the activation, so Start is not expected either.
         f.Frame();
         f.journal.push_back("--activate");
         o.SetActive(true);
     },
     {"--activate", "a:Awake", "a:OnEnable"}},

    {"deactivating a parent disables the subtree in tree order",
     [](Fixture& f) {
         auto& p = f.scene().CreateRoot("p");
         auto& c = p.AddChild("c");
         auto& g = c.AddChild("g");
         f.Attach(p, "p");
         f.Attach(c, "c");
         f.Attach(g, "g");
         f.journal.clear();
         p.SetActive(false);
     },
     {"p:OnDisable", "c:OnDisable", "g:OnDisable"}},

    {"activating a parent awakes never-awoken children and skips inactive ones",
     [](Fixture& f) {
         auto& p = f.scene().CreateRoot("p");
         p.SetActive(false);
         auto& c = p.AddChild("c");
         auto& off = p.AddChild("off");
         off.SetActive(false);
         f.Attach(p, "p");
         f.Attach(c, "c");
         f.Attach(off, "off");
         p.SetActive(true);
     },
     {"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}},

    {"destroy during update is deferred: the rest of the phase still runs, then disable and destroy",
     [](Fixture& f) {
         auto& a = f.scene().CreateRoot("a");
         auto& b = f.scene().CreateRoot("b");
         auto& pa = f.Attach(a, "a");
         f.Attach(b, "b");
         // The action runs again in the second frame, when b is gone. The reference then reads as
         // null, where a raw pointer would dangle, and the journal expects nothing from that
         // second Destroy.
         Ref<GameObject> target(&b);
         pa.onUpdate = [target] { Destroy(target.Get()); };
         f.journal.clear();
         // The destruction falls between the phases: b still gets its Update, but its OnDisable
         // and OnDestroy come before a's LateUpdate.
         f.Frame();
         f.journal.push_back("--second");
         f.Frame();
     },
     {"a:Start", "b:Start", "a:Update", "b:Update", "b:OnDisable", "b:OnDestroy", "a:LateUpdate", "--second",
      "a:Update", "a:LateUpdate"}},

    {"object created during Start awakes at once and starts next frame",
     [](Fixture& f) {
         auto& a = f.scene().CreateRoot("a");
         auto& pa = f.Attach(a, "a");
         Fixture* fx = &f;
         // The new object awakes inside a's Start, yet it gets neither Start nor Update in this
         // frame; both come in the next one.
         pa.onStart = [fx] { fx->Attach(fx->scene().CreateRoot("n"), "n"); };
         f.journal.clear();
         f.Frame();
         f.journal.push_back("--second");
         f.Frame();
     },
     {"a:Start", "n:Awake", "n:OnEnable", "a:Update", "a:LateUpdate", "--second", "n:Start", "a:Update",
      "n:Update", "a:LateUpdate", "n:LateUpdate"}},

    {"reparenting under an inactive object while iterating disables it and skips its update",
     [](Fixture& f) {
         auto& a = f.scene().CreateRoot("a");
         auto& b = f.scene().CreateRoot("b");
         auto& hidden = f.scene().CreateRoot("hidden");
         hidden.SetActive(false);
         auto& pa = f.Attach(a, "a");
         f.Attach(b, "b");
         // Uses up both Start calls, so the journal of the next frame shows only the effect of the
         // move.
         f.Frame();
         GameObject* moving = &b;
         GameObject* into = &hidden;
         // The update of a comes before that of b, so b is moved while its own turn is still
         // ahead, and that turn must be skipped.
         pa.onUpdate = [moving, into] { moving->SetParent(into); };
         f.journal.clear();
         f.Frame();
     },
     {"a:Update", "b:OnDisable", "a:LateUpdate"}},

    {"components of a scene-less object get nothing until the scene adopts it",
     [](Fixture& f) {
         auto templ = GameObject::New("template");
         templ->AddChild("child");
         f.Attach(*templ, "t");
         f.Attach(*templ->Child(0), "tc");
         f.Frame();
         f.journal.push_back("--adopt");
         f.scene().AddRoot(templ);
     },
     {"--adopt", "t:Awake", "t:OnEnable", "tc:Awake", "tc:OnEnable"}},

    {"a disabled component skips updates; enabling again does not start it twice",
     [](Fixture& f) {
         auto& a = f.scene().CreateRoot("a");
         auto& pa = f.Attach(a, "a");
         f.Frame();
         f.journal.clear();
         pa.SetEnabled(false);
         f.Frame();
         pa.SetEnabled(true);
         f.Frame();
     },
     {"a:OnDisable", "a:OnEnable", "a:Update", "a:LateUpdate"}},

    {"destroying a parent destroys children in tree order; only awoken components get OnDestroy",
     [](Fixture& f) {
         auto& p = f.scene().CreateRoot("p");
         auto& c = p.AddChild("c");
         auto& sleeping = p.AddChild("sleeping");
         sleeping.SetActive(false);
         f.Attach(p, "p");
         f.Attach(c, "c");
         f.Attach(sleeping, "s");
         f.journal.clear();
         // Called between frames, so nothing happens until the next one. The pending destruction
         // is then carried out before any Start, and the whole subtree is disabled before the
         // first OnDestroy.
         Destroy(&p);
         f.journal.push_back("--still-there");
         f.Frame();
     },
     {"--still-there", "p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
// bytes, so it must stay in the namespace of LifecycleCase.
void PrintTo(const LifecycleCase& c, std::ostream* os) {
    *os << c.name;
}

class LifecycleTable : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleTable, CallbacksInOrder) {
    const auto& c = GetParam();
    Fixture f;
    c.act(f);
    EXPECT_EQ(f.journal, c.expected) << c.name;
}

// GoogleTest allows only letters, digits and underscores in these names, so the index is used
// instead of the descriptive text. Inserting a row renumbers the tests after it.
INSTANTIATE_TEST_SUITE_P(Cases, LifecycleTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Lifecycle, DestroyedObjectsReadAsNullThroughRefs) {
    Fixture f;
    auto& a = f.scene().CreateRoot("a");
    Ref<GameObject> ref(&a);
    Destroy(&a);
    EXPECT_TRUE(ref) << "destroy waits for the end of the phase";
    f.Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(f.scene().RootCount(), 0);
}

TEST(Lifecycle, DestroyImmediateInsideUpdateDoesNotBreakTheIteration) {
    Fixture f;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 5; ++i) objects.push_back(&f.scene().CreateRoot("o" + std::to_string(i)));
    auto& first = f.Attach(*objects[0], "0");
    for (int i = 1; i < 5; ++i) f.Attach(*objects[i], std::to_string(i));
    // Gets the Start calls out of the way before the destructive action is set.
    f.Frame();
    auto victims = std::vector<GameObject*>(objects.begin() + 1, objects.end());
    // The captured raw pointers are dead once this has run, so only one frame may follow while the
    // action is set.
    first.onUpdate = [victims] {
        for (auto* v : victims) DestroyImmediate(v);
    };
    f.journal.clear();
    f.Frame();
    // Object 3 stands for the victims not yet reached by the loop: it must get no Update after its
    // destruction, and exactly one OnDestroy. Of the five roots only the first remains.
    EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "3:Update"), 0);
    EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "3:OnDestroy"), 1);
    EXPECT_EQ(f.scene().RootCount(), 1);
}

}  // namespace
