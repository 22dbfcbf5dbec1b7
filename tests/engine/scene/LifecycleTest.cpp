// The lifecycle contract: hook order within and across frames, activation, deferred destruction
// and the objects kept across scene loads.

#include "engine/assets/AssetCatalogue.h"
#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/engine/LifecycleProbe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::NamedProbe;
using test::Probe;
using test::ProbeLog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Lines = std::vector<std::string>;

// Adds a probe to a new object the first time it updates.
class Spawner : public Component {
public:
    // The flag is set before the object is made, and later updates return at once, so exactly one
    // "Late" object appears.
    void Update() override {
        if (done) return;
        done = true;
        world().CreateGameObject("Late")->AddComponent<Probe<'A'>>();
    }
    bool done = false;
};

// Counts fixed steps and updates.
class FixedCounter : public Component {
public:
    // The test sets steps back to zero before each frame but lets updates run on, so that updates
    // can be compared with the world's frame count.
    void FixedUpdate() override { ++steps; }
    void Update() override { ++updates; }
    int steps = 0, updates = 0;
};

// Destroys its own object in its update and checks at once that the object is still whole.
class SelfDestroyer : public Component {
public:
    // Held outside the component, which is gone by the time the test reads the results.
    struct Report {
        bool marked = false, whole = false;
    };
    Report* report = nullptr;
    void Update() override {
        // Destroy only marks the object. The lines after it still use the object, its transform
        // and its handle, which would fail if destruction were immediate.
        world().Destroy(gameObject());
        report->marked = gameObject()->IsDestroyed();
        // Whole means that the name, the one child and the handle lookup all still work; the test
        // must therefore give the object exactly one child.
        report->whole = gameObject()->name == "Doomed" && transform()->childCount() == 1 &&
                        Handle<GameObject>(gameObject()).Get() == gameObject();
    }
};

// Marks another object for destruction from its own OnDestroy.
class ChainDestroyer : public Probe<'A'> {
public:
    // A handle and not a plain pointer, so an object that has gone in the meantime is not reached
    // through a stale address.
    Handle<GameObject> next;
    void OnDestroy() override {
        // The base hook writes the log line the test waits for. The next object is marked
        // afterwards, while the world is already destroying this one.
        Probe<'A'>::OnDestroy();
        world().Destroy(next.Get());
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() { test::RegisterProbes(classes); }

    // Members are destroyed in reverse order, so the world closes first, while the log and the
    // class table its components may still use exist.
    ProbeLog log;
    ClassDB classes;
    World world{classes};
};

TEST_F(LifecycleTest, HooksRunInContractOrderAcrossComponentsAndFrames) {
    GameObject* p = world.CreateGameObject("P");
    p->AddComponent<Probe<'A'>>();
    p->AddComponent<Probe<'B'>>();
    world.CreateGameObject("Q")->AddComponent<Probe<'A'>>();
    // Awake and enable run at once, component by component.
    EXPECT_THAT(log.Take(),
                ElementsAre("P/A:Awake", "P/A:OnEnable", "P/B:Awake", "P/B:OnEnable", "Q/A:Awake", "Q/A:OnEnable"));

    world.Frame(0.02);                                                         // exactly one fixed step
    // Each phase runs over all components before the next phase begins: P's Update does not come
    // before Q's FixedUpdate.
    EXPECT_THAT(log.Take(), ElementsAre("P/A:Start", "P/B:Start", "Q/A:Start", //
                                        "P/A:FixedUpdate", "P/B:FixedUpdate", "Q/A:FixedUpdate", //
                                        "P/A:Update", "P/B:Update", "Q/A:Update",                //
                                        "P/A:LateUpdate", "P/B:LateUpdate", "Q/A:LateUpdate"));
    world.Frame(0.01); // no fixed step is due; Start never runs twice
    EXPECT_THAT(log.Take(), ElementsAre("P/A:Update", "P/B:Update", "Q/A:Update", "P/A:LateUpdate", "P/B:LateUpdate",
                                        "Q/A:LateUpdate"));
}

TEST_F(LifecycleTest, OneFrameRunsTheWholeFrameInOrder) {
    GameObject* go = world.CreateGameObject("P");
    auto* probe = go->AddComponent<NamedProbe>();
    // The physics and render callbacks write into the same log as the component hooks, so one list
    // shows where the frame calls them.
    world.physicsStep = [](double) { ProbeLog::Note("physics"); };
    world.render = [] { ProbeLog::Note("render"); };
    // A delay of zero does not run Ping at once: it is logged in the next frame, after Update and
    // after the resumed sequence.
    probe->Invoke("Ping", 0);
    // The probe is passed as a parameter because a coroutine keeps its parameters in its own
    // frame. A captured pointer would live in the temporary lambda, which is gone before the
    // sequence resumes.
    probe->Run([](NamedProbe* self) -> Task {
        co_await NextFrame();
        self->Note("sequence");
        co_await EndOfFrame();
        self->Note("end of frame");
        // Marked at the very end of the frame and still destroyed in it: OnDisable and OnDestroy
        // close the list below.
        self->world().Destroy(self->gameObject());
    }(probe));
    // Drops the Awake and OnEnable lines from setting up, so only the frame itself is compared.
    log.Take();

    world.Frame(0.02);
    EXPECT_THAT(log.Take(), ElementsAre("P:Start", "P:FixedUpdate", "physics", "P:Update", "P:sequence", "P:Ping",
                                        "P:LateUpdate", "render", "P:end of frame", "P:OnDisable", "P:OnDestroy"));
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
    // Steps fall on multiples of 0.02 s of game time. The third frame goes from 0.02 to 0.07 and
    // takes the steps at 0.04 and 0.06; the remaining 0.01 s counts towards later frames. The
    // capped frame then covers 0.08 to 0.40, which is 17 steps.
    struct Case {
        double frameSeconds;
        float timeScale;
        int steps;
    };
    // One world through all the frames: each carries on from the game time the last one left.
    const Case cases[] = {
        {0.01, 1, 0},    {0.01, 1, 1}, // 0.02 s is reached on the second frame
        {0.05, 1, 2},                  // a slow frame catches up with several steps
        {0.04, 0, 0},                  // paused: no step, however long the frame
        {0.5, 1, 17},                  // a frame over the cap counts as 1/3 s: 0.07 -> 0.403
        {0.04, 0.5f, 1},               // half speed: 0.02 s of game time
    };
    auto* counter = world.CreateGameObject("P")->AddComponent<FixedCounter>();
    for (const Case& c : cases) {
        world.time.timeScale = c.timeScale;
        const double gameTime = world.time.time;
        counter->steps = 0;
        world.Frame(c.frameSeconds);
        EXPECT_EQ(counter->steps, c.steps) << "frame " << world.time.frameCount;
        // Update runs once in every frame, also while paused and however many fixed steps were
        // taken.
        EXPECT_EQ(counter->updates, static_cast<int>(world.time.frameCount));
        if (c.timeScale == 0) {
            // Exact comparison, because a time scale of zero must add nothing at all.
            EXPECT_EQ(world.time.time, gameTime);
        }
    }
    // Unscaled time adds the frames as they were given, 0.66 s in all: neither the pause, the half
    // speed nor the cap on the long frame shortens it.
    EXPECT_NEAR(world.time.unscaledTime, 0.01 + 0.01 + 0.05 + 0.04 + 0.5 + 0.04, 1e-12);
}

TEST_F(LifecycleTest, ComponentsCreatedDuringAFrameStartAndUpdateInTheNextOne) {
    world.CreateGameObject("Maker")->AddComponent<Spawner>();
    world.Frame(0.01);
    // Awake and OnEnable run inside AddComponent. Start and LateUpdate are absent although the
    // component appeared before the frame's late phase.
    EXPECT_THAT(log.Take(), ElementsAre("Late/A:Awake", "Late/A:OnEnable"));
    // The second frame brings game time to 0.02 s, which is why one FixedUpdate shows up between
    // Start and Update.
    world.Frame(0.01);
    EXPECT_THAT(log.Take(), ElementsAre("Late/A:Start", "Late/A:FixedUpdate", "Late/A:Update", "Late/A:LateUpdate"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsChildrenUntilItComesBack) {
    GameObject* parent = world.CreateGameObject("P");
    parent->AddComponent<Probe<'A'>>();
    GameObject* child = world.CreateGameObject("C", parent->transform());
    child->AddComponent<Probe<'A'>>();
    // One frame gets Start out of the way, so the lists below hold nothing but the effects of
    // switching.
    world.Frame(0.01);
    log.Take();

    parent->SetActive(false);
    // The parent is disabled before its child. The child keeps its own active flag and is only
    // inactive through the hierarchy, as the next two checks show.
    EXPECT_THAT(log.Take(), ElementsAre("P/A:OnDisable", "C/A:OnDisable"));
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    for (int i = 0; i < 3; ++i) world.Frame(0.02);
    EXPECT_THAT(log.lines, IsEmpty());
    // Activating the child alone changes nothing while its parent is inactive.
    child->SetActive(false);
    child->SetActive(true);
    EXPECT_THAT(log.lines, IsEmpty());

    parent->SetActive(true);
    // Coming back runs OnEnable alone; Awake is not repeated.
    EXPECT_THAT(log.Take(), ElementsAre("P/A:OnEnable", "C/A:OnEnable"));
    world.Frame(0.01);
    // The colon in the filter matters: it leaves out the FixedUpdate and LateUpdate lines, which
    // also contain "Update".
    EXPECT_THAT(log.Matching(":Update"), ElementsAre("P/A:Update", "C/A:Update"));
}

TEST_F(LifecycleTest, AReparentingThatWouldMakeACycleIsRefusedAndSaidOnce) {
    GameObject* root = world.CreateGameObject("Root");
    GameObject* child = world.CreateGameObject("Child", root->transform());
    GameObject* grandchild = world.CreateGameObject("Grandchild", child->transform());
    struct Case {
        GameObject* newParent;
        const char* line;
    };
    // One case each for the object itself, its direct child and a deeper descendant, so the check
    // has to walk the whole chain of parents.
    const Case cases[] = {
        {root, "SetParent: Root cannot go under Root, itself; it stays where it is"},
        {child, "SetParent: Root cannot go under Child, which lies below it; it stays where it is"},
        {grandchild, "SetParent: Root cannot go under Grandchild, which lies below it; it stays where it is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newParent->name);
        // A new capture per case, so that each count starts from zero.
        ConsoleCapture console;
        root->transform()->SetParent(c.newParent->transform());
        EXPECT_EQ(root->transform()->parent(), nullptr);
        // The refused parent gains no child: Root and Child keep the one they had and Grandchild
        // still has none.
        EXPECT_EQ(c.newParent->transform()->childCount(), c.newParent == grandchild ? 0 : 1);
        EXPECT_EQ(console.Count(c.line), 1);
        // Together with the count above, this shows that the refusal is the only line written.
        EXPECT_EQ(console.Lines().size(), 1u);
    }

    ConsoleCapture console;
    grandchild->transform()->SetParent(root->transform()); // up the tree is no cycle
    grandchild->transform()->SetParent(root->transform()); // nor is staying put
    EXPECT_EQ(grandchild->transform()->parent(), root->transform());
    // Child and Grandchild, each once: the repeated SetParent must not list the same child twice.
    EXPECT_EQ(root->transform()->childCount(), 2);
    EXPECT_THAT(console.Lines(), IsEmpty());
}

TEST_F(LifecycleTest, AwakeWaitsUntilTheObjectIsFirstActive) {
    GameObject* parent = world.CreateGameObject("P");
    // Done before the child exists, so the child's component is added while its object is inactive
    // through the parent.
    parent->SetActive(false);
    GameObject* child = world.CreateGameObject("C", parent->transform());
    child->AddComponent<Probe<'A'>>();
    for (int i = 0; i < 3; ++i) world.Frame(0.02);
    EXPECT_THAT(log.lines, IsEmpty());

    parent->SetActive(true);
    EXPECT_THAT(log.Take(), ElementsAre("C/A:Awake", "C/A:OnEnable"));
    // Game time went on to 0.06 s during the sleeping frames, so this frame ends at 0.07 s with no
    // fixed step due and the list has no FixedUpdate.
    world.Frame(0.01);
    EXPECT_THAT(log.Take(), ElementsAre("C/A:Start", "C/A:Update", "C/A:LateUpdate"));
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_THAT(log.Take(), ElementsAre("C/A:OnDisable", "C/A:OnEnable")); // Awake only once
}

TEST_F(LifecycleTest, ADisabledComponentGetsNoUpdatesAndStartsOnceEnabled) {
    GameObject* go = world.CreateGameObject("P");
    auto* a = go->AddComponent<Probe<'A'>>();
    // The component was enabled when it was added, so Awake and OnEnable have already run and
    // disabling it adds OnDisable.
    a->SetEnabled(false);
    EXPECT_THAT(log.Take(), ElementsAre("P/A:Awake", "P/A:OnEnable", "P/A:OnDisable"));
    // Long enough for a fixed step, yet nothing is logged: a disabled component misses every
    // phase, and its Start is put off, not lost.
    world.Frame(0.02);
    EXPECT_THAT(log.lines, IsEmpty());
    a->SetEnabled(true);
    EXPECT_THAT(log.Take(), ElementsAre("P/A:OnEnable"));
    world.Frame(0.01);
    EXPECT_THAT(log.Take(), ElementsAre("P/A:Start", "P/A:Update", "P/A:LateUpdate"));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndTakesTheChildren) {
    // Taken before anything is made, so the same count at the end shows that no object or
    // component was left behind.
    const size_t liveBefore = ObjectTable::LiveCount();
    GameObject* parent = world.CreateGameObject("P");
    auto* probe = parent->AddComponent<Probe<'A'>>();
    GameObject* child = world.CreateGameObject("C", parent->transform());
    child->AddComponent<Probe<'A'>>();
    // Handles can be asked after the objects are gone, when the plain pointers may no longer be
    // used.
    Handle<GameObject> parentHandle(parent), childHandle(child);
    Handle<Probe<'A'>> probeHandle(probe);
    world.Frame(0.01);
    log.Take();

    world.Destroy(parent);
    // Marked, and still whole until the frame ends.
    EXPECT_TRUE(parent->IsDestroyed());
    // Marking the parent marks the child at once, without a frame in between.
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_EQ(parentHandle.Get(), parent);
    EXPECT_EQ(probeHandle.Get(), probe);
    EXPECT_EQ(parent->transform()->GetChild(0), child->transform());
    // Searches and listings leave out marked objects straight away, while handles and pointers
    // still reach them until the frame ends.
    EXPECT_EQ(world.Find("P"), nullptr);
    EXPECT_THAT(world.AllObjects(), IsEmpty());

    world.Frame(0.01);
    // The filter ":OnD" takes in OnDisable and OnDestroy. Children go before their parent, the
    // reverse of SetActive, and every OnDisable comes before the first OnDestroy.
    EXPECT_THAT(log.Matching(":OnD"), ElementsAre("C/A:OnDisable", "P/A:OnDisable", "C/A:OnDestroy", "P/A:OnDestroy"));
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(probeHandle);
    EXPECT_EQ(ObjectTable::LiveCount(), liveBefore);
    log.Take();
    // One more frame shows that the hooks do not run a second time.
    world.Frame(0.01);
    EXPECT_THAT(log.lines, IsEmpty());
}

TEST_F(LifecycleTest, EveryObjectMarkedInAFrameIsDestroyedWithItsHooks) {
    // Two separate roots, a child whose parent stays, a lone component and one object marked
    // from another's OnDestroy: all of them go in the same frame, each with its hooks.
    GameObject* a = world.CreateGameObject("A");
    a->AddComponent<Probe<'A'>>();
    GameObject* b = world.CreateGameObject("B");
    b->AddComponent<Probe<'A'>>();
    GameObject* keep = world.CreateGameObject("Keep");
    auto* loose = keep->AddComponent<Probe<'B'>>();
    GameObject* leaf = world.CreateGameObject("Leaf", keep->transform());
    leaf->AddComponent<Probe<'A'>>();
    GameObject* chained = world.CreateGameObject("Chained");
    chained->AddComponent<Probe<'A'>>();
    GameObject* chainer = world.CreateGameObject("Chainer");
    // The test never marks Chained itself; only Chainer's OnDestroy does, at a time when the
    // frame's destruction has already begun.
    chainer->AddComponent<ChainDestroyer>()->next = chained;
    Handle<GameObject> ha(a), hb(b), hLeaf(leaf), hChained(chained);
    Handle<Component> hLoose(loose);
    world.Frame(0.01);
    log.Take();

    world.Destroy(a);
    world.Destroy(b);
    world.Destroy(leaf);
    // Destroying a component removes it alone, so Keep stays, without the probe.
    world.Destroy(loose);
    world.Destroy(chainer);
    world.Frame(0.01);

    Lines destroyed = log.Matching(":OnDestroy");
    // Sorted because this test asks which hooks ran and how often, not in which order among
    // unrelated objects.
    std::sort(destroyed.begin(), destroyed.end());
    EXPECT_THAT(destroyed, ElementsAre("A/A:OnDestroy", "B/A:OnDestroy", "Chained/A:OnDestroy", "Chainer/A:OnDestroy",
                                       "Keep/B:OnDestroy", "Leaf/A:OnDestroy"));
    // Every handle must come up empty; one that still finds its object makes the whole expression
    // true.
    EXPECT_FALSE(ha || hb || hLeaf || hChained || hLoose);
    EXPECT_EQ(keep->transform()->childCount(), 0);
    EXPECT_EQ(keep->GetComponent<Probe<'B'>>(), nullptr);
    EXPECT_THAT(world.AllObjects(), ElementsAre(keep));
}

TEST_F(LifecycleTest, AnObjectDestroyingItselfInUpdateStaysWholeUntilTheFrameEnds) {
    GameObject* go = world.CreateGameObject("Doomed");
    // Lives in the test's own scope, so it can be read after the component that filled it is gone.
    SelfDestroyer::Report report;
    go->AddComponent<SelfDestroyer>()->report = &report;
    // The child also makes up the childCount() of 1 that the report looks for.
    world.CreateGameObject("Child", go->transform())->AddComponent<Probe<'A'>>();
    Handle<GameObject> h(go);
    world.Frame(0.01);
    EXPECT_TRUE(report.marked);
    EXPECT_TRUE(report.whole);
    EXPECT_FALSE(h);
    EXPECT_THAT(log.Matching("OnDestroy"), ElementsAre("Child/A:OnDestroy"));
}

TEST_F(LifecycleTest, ClosingTheWorldEndsEveryAwakeComponent) {
    {
        // The inner scope ends this world without running any frame, so all hooks seen afterwards
        // come from setting up or from closing it.
        World closing;
        GameObject* root = closing.CreateGameObject("Root");
        root->AddComponent<Probe<'A'>>();
        closing.CreateGameObject("Child", root->transform())->AddComponent<Probe<'A'>>();
        // Marked but never given a frame to go in, so closing the world has to finish the
        // destruction, with a single OnDestroy.
        closing.Destroy(closing.CreateGameObject("Marked")->AddComponent<Probe<'A'>>()->gameObject());
        GameObject* asleep = closing.CreateGameObject("Asleep");
        // Inactive before the probe is added, so the probe never wakes. That is why Asleep is
        // absent from the list below: without Awake there is no OnDestroy.
        asleep->SetActive(false);
        asleep->AddComponent<Probe<'A'>>();
        log.Take();
    }
    Lines destroyed = log.Matching(":OnDestroy");
    std::sort(destroyed.begin(), destroyed.end());
    EXPECT_THAT(destroyed, ElementsAre("Child/A:OnDestroy", "Marked/A:OnDestroy", "Root/A:OnDestroy"));
    // Closing runs OnDisable before OnDestroy, once each, as an ordinary destruction does.
    EXPECT_THAT(log.Matching("Child/A"), ElementsAre("Child/A:OnDisable", "Child/A:OnDestroy"));
}

// A subsystem a component reaches through its world in its last hooks.
struct Tally {
    // Points at a list owned by the test, which outlives the world and the tally.
    std::vector<std::string>* heard = nullptr;
};

class TallyUser : public Component {
public:
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
    void Say(const char* hook) {
        // A world without a tally gives null and the hook says nothing. If the world dropped its
        // subsystems before its objects, the expected lines would be missing.
        if (auto tally = world().Subsystem<Tally>()) tally->heard->push_back(gameObject()->name + ":" + hook);
    }
};

TEST_F(LifecycleTest, AWorldKeepsItsSubsystemsUntilItsLastObjectIsGone) {
    std::vector<std::string> heard;
    // Watches the tally without keeping it alive, so it shows when the last owner lets go.
    std::weak_ptr<Tally> kept;
    {
        World closing;
        EXPECT_EQ(closing.Subsystem<Tally>(), nullptr);
        auto tally = std::make_shared<Tally>();
        tally->heard = &heard;
        kept = tally;
        // The pointer is moved in, leaving ownership to the world, and the reference returned is
        // to the same tally, not a copy.
        EXPECT_EQ(&closing.SetSubsystem(std::move(tally)), kept.lock().get());
        closing.CreateGameObject("User")->AddComponent<TallyUser>();
        World other; // a second world has its own subsystems, or none
        EXPECT_EQ(other.Subsystem<Tally>(), nullptr);
        EXPECT_FALSE(kept.expired());
    }
    // Both lines could only be written through the tally, so it was still there during the
    // object's last hooks.
    EXPECT_THAT(heard, ElementsAre("User:OnDisable", "User:OnDestroy"));
    EXPECT_TRUE(kept.expired()) << "the world ends its subsystems with it";
}

TEST_F(LifecycleTest, AnInstantiatedPrefabIsWiredThenAwakeThenStartedAsOneBatch) {
    test::ContentFolder content;
    // Pair's buddy is its child Right, and Right's buddy "." leads back to the root of the copy.
    // The two refer to each other, so neither reference can be set until both objects exist.
    content.WriteAsset("Prefabs/Pair", R"({"kind": "prefab", "root": {"name": "Pair",
        "components": [{"type": "LifecycleProbe", "fields": {"buddy": {"ref": "Right"}}}],
        "children": [{"name": "Right", "components": [{"type": "LifecycleProbe", "fields": {"buddy": {"ref": "."}}}]},
                     {"name": "Off", "active": false, "components": [{"type": "LifecycleProbe"}]}]}})");
    AssetCatalogue assets(content.path(), classes);
    GameObject* first = assets.Instantiate("Prefabs/Pair", world);
    ASSERT_NE(first, nullptr);
    // Every copy refers to its own objects, and sees them in its Awake already.
    EXPECT_THAT(log.Take(),
                ElementsAre("Pair:Awake, buddy Right", "Pair:OnEnable", "Right:Awake, buddy Pair", "Right:OnEnable"));
    GameObject* second = assets.Instantiate("Prefabs/Pair", world);
    // The second copy must point at its own Right. The next check reads the first copy again, to
    // see that making another did not rewire it.
    EXPECT_EQ(second->GetComponent<NamedProbe>()->buddy.Get(), second->transform()->Find("Right")->gameObject());
    EXPECT_EQ(first->transform()->Find("Right")->gameObject()->GetComponent<NamedProbe>()->buddy.Get(), first);
    log.Take();

    world.Frame(0.01);
    // Start waits for the frame and then goes in the order of creation: the first copy's root and
    // child, then the second's.
    EXPECT_THAT(log.Matching(":Start"), ElementsAre("Pair:Start", "Right:Start", "Pair:Start", "Right:Start"));
    EXPECT_THAT(log.Matching("Off:"), IsEmpty()) << "an inactive part of the copy stays asleep";
}

TEST_F(LifecycleTest, ObjectsKeptAcrossLoadsSurviveWhileTheRestGo) {
    test::ContentFolder content;
    // The position in this list is the scene's index: 0 is First and 1 is Second.
    content.WriteAsset("Scenes/Build", R"({"kind": "build", "scenes": ["Scenes/First", "Scenes/Second"]})");
    content.WriteAsset("Scenes/First", R"({"kind": "scene", "objects": [
        {"name": "Keeper", "components": [{"type": "LifecycleProbe", "fields": {"label": "keeper"}}],
         "children": [{"name": "KeeperChild", "components": [{"type": "LifecycleProbe"}]}]},
        {"name": "Transient", "components": [{"type": "LifecycleProbe"}]}]})");
    content.WriteAsset("Scenes/Second", R"({"kind": "scene", "objects": [
        {"name": "Newcomer", "components": [{"type": "LifecycleProbe"}]}]})");
    AssetCatalogue assets(content.path(), classes);
    World scenes(&assets);

    // Loads within the call: the Awake lines below appear without a frame having run.
    ASSERT_TRUE(scenes.LoadSceneNow(0));
    EXPECT_EQ(scenes.activeSceneIndex(), 0);
    EXPECT_THAT(log.Take(), ElementsAre("keeper:Awake", "keeper:OnEnable", "KeeperChild:Awake", "KeeperChild:OnEnable",
                                        "Transient:Awake", "Transient:OnEnable"));
    GameObject* keeperChild = scenes.Find("Keeper/KeeperChild");
    ASSERT_NE(keeperChild, nullptr);
    scenes.DontDestroyOnLoad(keeperChild); // keeps the whole tree from its root
    Handle<GameObject> keeper(scenes.Find("Keeper")), transient(scenes.Find("Transient"));
    // An object made by code while a scene is active goes with that scene, just like those loaded
    // from it.
    Handle<GameObject> made(scenes.CreateGameObject("MadeAtRunTime"));
    made->AddComponent<NamedProbe>();
    scenes.Frame(0.01);
    log.Take();

    auto load = scenes.LoadSceneAsync(1);
    int frames = 0;
    float lastProgress = 0;
    // The bound of ten frames makes a load that never finishes fail the check after the loop
    // instead of hanging the test.
    while (!load->isDone && frames < 10) {
        EXPECT_TRUE(transient) << "the old scene stays until the new one swaps in";
        scenes.Frame(0.01);
        ++frames;
        // Progress may stand still but never goes back, and it stays strictly between 0 and 1
        // until the load is done.
        EXPECT_GE(load->progress, lastProgress);
        lastProgress = load->progress;
        if (!load->isDone) {
            EXPECT_GT(load->progress, 0.0f);
            EXPECT_LT(load->progress, 1.0f);
        }
    }
    ASSERT_TRUE(load->isDone);
    EXPECT_FALSE(load->failed);
    EXPECT_EQ(load->progress, 1.0f);
    // More than one frame, so the load really was spread out and the checks inside the loop saw a
    // frame before the swap.
    EXPECT_GT(frames, 1);
    EXPECT_EQ(scenes.activeSceneIndex(), 1);

    // The swap frame: the old objects go, the new ones wake and start in that same frame.
    const Lines swap = log.Take();
    // A superset, because the log also holds the updates of the frames spent loading.
    EXPECT_THAT(swap, ::testing::IsSupersetOf({"Transient:OnDestroy", "MadeAtRunTime:OnDestroy", "Newcomer:Awake",
                                               "Newcomer:Start", "Newcomer:Update", "keeper:Update"}));
    // A kept object is not switched off and on again during the swap.
    EXPECT_EQ(std::count(swap.begin(), swap.end(), "keeper:OnDisable"), 0);
    EXPECT_TRUE(keeper);
    EXPECT_EQ(keeperChild->transform()->parent(), keeper->transform());
    EXPECT_FALSE(transient);
    EXPECT_FALSE(made);
    std::vector<std::string> names;
    for (GameObject* root : scenes.RootObjects()) names.push_back(root->name);
    // Sorted, so the check does not depend on the order in which the world lists its roots.
    std::sort(names.begin(), names.end());
    EXPECT_THAT(names, ElementsAre("Keeper", "Newcomer"));

    // The kept objects stay through later loads too.
    ASSERT_TRUE(scenes.LoadSceneNow(1));
    EXPECT_TRUE(keeper);
    // Loading the active scene again replaces its Newcomer instead of adding a second one, so with
    // Keeper there are still two roots.
    EXPECT_EQ(scenes.RootObjects().size(), 2u);

    ConsoleCapture console;
    // The build list has only indices 0 and 1. A load that cannot succeed must still reach isDone,
    // so that whoever waits on it gets an answer, with failed telling the two outcomes apart.
    auto missing = scenes.LoadSceneAsync(9);
    for (int i = 0; i < 10 && !missing->isDone; ++i) scenes.Frame(0.01);
    EXPECT_TRUE(missing->isDone);
    EXPECT_TRUE(missing->failed);
    EXPECT_TRUE(console.Contains("scene 9"));
    EXPECT_TRUE(keeper);
    EXPECT_EQ(scenes.RootObjects().size(), 2u) << "a scene that cannot load leaves the current one";
    EXPECT_EQ(scenes.activeSceneIndex(), 1);
}

} // namespace
} // namespace vq
