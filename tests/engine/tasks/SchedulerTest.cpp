// Timed sequences and delayed calls as components use them: when each wait comes due, game time
// against real time, what stops a sequence, and calls by operation name.

#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/engine/LifecycleProbe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vq {
namespace {

using test::NamedProbe;
using test::ProbeLog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plays coroutines and named calls through a World in steps of 1/60 s and checks the frame in
// which each leaves its mark. A sequence or operation notes a line in the probe log, Run files
// what was noted under the current frame number, and FramesOf picks out the frames of one line.
// What is started before the first frame counts from zero, so a delay of 0.1 s is expected in
// frame 6. The timeline is not cleared within a test, so frame numbers run on over several calls
// of Run.
constexpr double frame = 1.0 / 60.0;

enum class Wait { NextFrame, EndOfFrame, GameZero, GameTenth, RealTwentieth, UntilTrue, FinishedInner };

// Ends without waiting, so a sequence that awaits it can go on in the same step.
Task Nothing() { co_return; }

// Notes the name right after one wait, so the frame of the note is the frame in which the wait
// came due. The name is taken by value: a coroutine copies its parameters into its own frame,
// while a reference to the caller's temporary would dangle after the first wait.
Task WaitOnce(NamedProbe* self, Wait kind, std::string name) {
    switch (kind) {
    case Wait::NextFrame: co_await NextFrame(); break;
    case Wait::EndOfFrame: co_await EndOfFrame(); break;
    case Wait::GameZero: co_await WaitSeconds(0); break;
    case Wait::GameTenth: co_await WaitSeconds(0.1); break;
    case Wait::RealTwentieth: co_await WaitRealSeconds(0.05); break;
    case Wait::UntilTrue: {
        auto always = WaitUntil([] { return true; }); // a named awaiter: g++ 12 mishandles a lambda inside co_await
        co_await always;
        break;
    }
    case Wait::FinishedInner: co_await Nothing(); break;
    }
    self->Note(name);
}

// Notes `name` once a frame, for ever.
Task Ticker(NamedProbe* self, std::string name) {
    // Has no end of its own, so something else must stop it. The wait comes first: started before
    // frame 1, it makes its first note in frame 1.
    for (;;) {
        co_await NextFrame();
        self->Note(name);
    }
}

Task WaitFrames(NamedProbe* self, int frames, std::string name) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    self->Note(name);
}

// Members are built in the order declared and torn down in reverse, so `classes` exists before the
// world built on it and outlives that world.
class SchedulerTest : public ::testing::Test {
protected:
    SchedulerTest() {
        test::RegisterProbes(classes);
        probe = world.CreateGameObject("P")->AddComponent<NamedProbe>();
        probe->label = "P";
    }

    // Runs `frames` frames of 1/60 s and records in which frame each probe line appeared.
    void Run(int frames) {
        // The log is emptied after each frame because its lines carry no frame number. Anything
        // left in it from before the call would be filed under the first frame played.
        for (int i = 0; i < frames; ++i) {
            world.Frame(frame);
            for (auto& line : log.Take())
                if (line.find(":Update") == std::string::npos && line.find(":LateUpdate") == std::string::npos &&
                    line.find(":FixedUpdate") == std::string::npos && line.find(":Start") == std::string::npos)
                    timeline.emplace_back(world.time.frameCount, std::move(line));
        }
    }
    // The frames in which `line` appeared.
    std::vector<uint64_t> FramesOf(const std::string& line) const {
        // A line noted twice in one frame yields that frame twice, so a double resume shows as
        // well.
        std::vector<uint64_t> out;
        for (const auto& [f, l] : timeline)
            if (l == line) out.push_back(f);
        return out;
    }

    ProbeLog log;
    ClassDB classes;
    World world{classes};
    NamedProbe* probe = nullptr;
    std::vector<std::pair<uint64_t, std::string>> timeline;
};

// Time waits come out in whole steps: 0.1 s is 6 frames, 0.05 s is 3. A wait of no seconds, or on
// a condition that already holds, still comes due in frame 1 rather than at once.
TEST_F(SchedulerTest, EachWaitResumesInItsFrame) {
    struct Case {
        Wait wait;
        const char* name;
        uint64_t frame; // started before the first frame
    };
    const Case cases[] = {
        {Wait::NextFrame, "next frame", 1},         {Wait::EndOfFrame, "end of frame", 1},
        {Wait::GameZero, "no seconds", 1},          {Wait::GameTenth, "a tenth", 6},
        {Wait::RealTwentieth, "a twentieth", 3},    {Wait::UntilTrue, "until true", 1},
        {Wait::FinishedInner, "finished inner", 0},
    };
    for (const Case& c : cases) probe->Run(WaitOnce(probe, c.wait, c.name));
    EXPECT_THAT(log.Matching("finished inner"), ElementsAre("P:finished inner"))
        << "an inner sequence that ends at once does not wait";
    // Discards what was noted before the first frame; otherwise Run would file the finished inner
    // line under frame 1.
    log.Take();
    Run(8);
    for (const Case& c : cases)
        if (c.frame > 0) {
            EXPECT_THAT(FramesOf(std::string("P:") + c.name), ElementsAre(c.frame)) << c.name;
        }
}

// Starts one sequence per wait from inside its first Update.
class StartsInUpdate : public NamedProbe {
public:
    // Acts in frame 1 alone, so each wait begins inside a frame instead of between two. The
    // enumerator's number serves as the label, and the test rebuilds it with the same cast.
    void Update() override {
        if (world().time.frameCount != 1) return;
        for (Wait w : {Wait::NextFrame, Wait::GameZero, Wait::UntilTrue, Wait::EndOfFrame})
            StartCoroutine(WaitOnce(this, w, std::to_string(static_cast<int>(w))));
    }
};

TEST_F(SchedulerTest, AWaitBegunInAFrameIsNeverDueInThatFrameButEndOfFrame) {
    world.CreateGameObject("S")->AddComponent<StartsInUpdate>()->label = "S";
    Run(3);
    EXPECT_THAT(FramesOf("S:" + std::to_string(static_cast<int>(Wait::EndOfFrame))), ElementsAre(1u));
    for (Wait w : {Wait::NextFrame, Wait::GameZero, Wait::UntilTrue})
        EXPECT_THAT(FramesOf("S:" + std::to_string(static_cast<int>(w))), ElementsAre(2u)) << static_cast<int>(w);
}

// At timeScale 0 a frame still adds 1/60 s of real time but no game time. The real wait ends in
// frame 30, while the game wait and the delayed call stay pending through 60 frames. They then
// need their full 30 frames at scale 1 and come due in frame 90.
TEST_F(SchedulerTest, GameTimeStallsWhilePausedAndRealTimeGoesOn) {
    // The lambda takes `self` as a parameter because the closure is a temporary, gone after this
    // statement. A capture would dangle on resuming; a parameter is copied into the coroutine's
    // frame.
    probe->Run([](NamedProbe* self) -> Task {
        co_await WaitSeconds(0.5);
        self->Note("game");
    }(probe));
    probe->Run([](NamedProbe* self) -> Task {
        co_await WaitRealSeconds(0.5);
        self->Note("real");
    }(probe));
    probe->Invoke("Ping", 0.5);
    world.time.timeScale = 0;
    Run(60);
    EXPECT_THAT(FramesOf("P:real"), ElementsAre(30u));
    EXPECT_THAT(FramesOf("P:game"), IsEmpty());
    EXPECT_THAT(FramesOf("P:Ping"), IsEmpty());
    EXPECT_TRUE(probe->IsInvoking("Ping"));
    EXPECT_EQ(world.time.time, 0.0);
    EXPECT_EQ(world.time.fixedTime, 0.0);

    world.time.timeScale = 1;
    Run(30);
    EXPECT_THAT(FramesOf("P:game"), ElementsAre(90u));
    EXPECT_THAT(FramesOf("P:Ping"), ElementsAre(90u));
}

// An awaited sequence counts as one of its own, so two are running while the outer waits on the
// second inner. That one begins in frame 2 and would end five frames later, in frame 7.
TEST_F(SchedulerTest, AnOuterSequenceGoesOnTheFrameItsInnerOneEnds) {
    const TaskRef outer = probe->Run([](NamedProbe* self) -> Task {
        co_await WaitFrames(self, 2, "inner");
        self->Note("outer");
        co_await WaitFrames(self, 5, "second inner");
        self->Note("never");
    }(probe));
    Run(3);
    EXPECT_THAT(FramesOf("P:inner"), ElementsAre(2u));
    EXPECT_THAT(FramesOf("P:outer"), ElementsAre(2u));
    EXPECT_EQ(world.tasks().RunningCount(), 2u);

    probe->StopCoroutine(outer); // takes the inner sequence it waits on along
    EXPECT_FALSE(world.tasks().IsRunning(outer));
    EXPECT_EQ(world.tasks().RunningCount(), 0u);
    // Plays frames 4 to 9, past the end the second inner sequence would have had.
    Run(6);
    EXPECT_THAT(FramesOf("P:second inner"), IsEmpty());
    EXPECT_THAT(FramesOf("P:never"), IsEmpty());
}

// Disabling the component leaves its sequences running; deactivating the object or its parent ends
// them for good, including a ticker awaited by another sequence.
TEST_F(SchedulerTest, SequencesStopWithTheirObjectButNotWithTheirComponent) {
    GameObject* parent = world.CreateGameObject("Parent");
    auto* child = world.CreateGameObject("Child", parent->transform())->AddComponent<NamedProbe>();
    const TaskRef childTicks = child->Run(Ticker(child, "tick"));
    const TaskRef ownTicks = probe->Run(Ticker(probe, "tick"));
    const TaskRef nested = probe->Run([](NamedProbe* self) -> Task { co_await Ticker(self, "nested"); }(probe));

    probe->SetEnabled(false); // a disabled component's sequences go on
    Run(2);
    EXPECT_THAT(FramesOf("Child:tick"), ElementsAre(1u, 2u));
    EXPECT_THAT(FramesOf("P:tick"), ElementsAre(1u, 2u));

    parent->SetActive(false); // deactivating a parent stops the sequences below it
    probe->gameObject()->SetActive(false);
    EXPECT_FALSE(world.tasks().IsRunning(childTicks));
    EXPECT_FALSE(world.tasks().IsRunning(ownTicks));
    EXPECT_FALSE(world.tasks().IsRunning(nested));
    EXPECT_EQ(world.tasks().RunningCount(), 0u);
    parent->SetActive(true);
    probe->gameObject()->SetActive(true);
    Run(2);
    EXPECT_THAT(FramesOf("Child:tick"), ElementsAre(1u, 2u)) << "stopped, not paused";
    EXPECT_TRUE(probe->Run(Ticker(probe, "again")));
    EXPECT_TRUE(child->Run(Ticker(child, "again")));

    world.Destroy(parent); // marked now: its sequences run no more, though it goes only at the frame's end
    // Plays frames 5 to 7. Both new tickers began after frame 4, but the one on the destroyed
    // child gets no turn.
    Run(3);
    EXPECT_THAT(FramesOf("Child:again"), IsEmpty());
    EXPECT_THAT(FramesOf("P:again"), ElementsAre(5u, 6u, 7u));
    EXPECT_EQ(world.tasks().RunningCount(), 1u);
    EXPECT_FALSE(probe->gameObject()->IsDestroyed());

    probe->gameObject()->SetActive(false);
    ConsoleCapture console;
    EXPECT_FALSE(probe->Run(Ticker(probe, "inactive"))) << "an inactive object starts no sequence";
    EXPECT_EQ(
        console.Count("StartCoroutine on P (LifecycleProbe): the object is inactive, so the sequence does not start"),
        1);
    EXPECT_EQ(console.Lines().size(), 1u);
}

// Each case ends the sequence from within its own step. A coroutine gives up control only where it
// suspends, so the step runs to its next wait and is not resumed after that. The component must
// stay usable until then, even where the act destroys it.
TEST_F(SchedulerTest, ASequenceCanStopItselfOrEndItsOwnObject) {
    struct Case {
        const char* name;
        void (*act)(NamedProbe& self, TaskRef own);
        bool objectGoes;
    };
    const Case cases[] = {
        {"StopCoroutine", [](NamedProbe& self, TaskRef own) { self.StopCoroutine(own); }, false},
        {"StopAllCoroutines", [](NamedProbe& self, TaskRef) { self.StopAllCoroutines(); }, false},
        {"SetActive", [](NamedProbe& self, TaskRef) { self.gameObject()->SetActive(false); }, false},
        {"Destroy object", [](NamedProbe& self, TaskRef) { self.world().Destroy(self.gameObject()); }, true},
        {"Destroy component", [](NamedProbe& self, TaskRef) { self.world().Destroy(&self); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World local;
        auto* self = local.CreateGameObject(c.name)->AddComponent<NamedProbe>();
        Handle<GameObject> object(self->gameObject());
        // Passed by address because the reference exists only once Run has returned. The body
        // waits a frame before reading it, and by then the assignment is done.
        TaskRef own;
        own = self->Run([](NamedProbe* self, TaskRef* own, void (*act)(NamedProbe&, TaskRef)) -> Task {
            co_await NextFrame();
            act(*self, *own);
            self->Note("rest of the step"); // the sequence runs on until it next waits
            co_await NextFrame();
            self->Note("after");
        }(self, &own, c.act));
        log.Take();
        for (int i = 0; i < 3; ++i) local.Frame(frame);
        // This probe was given no label, so its lines begin with its object's name.
        EXPECT_THAT(log.Matching(":rest of the step"), ElementsAre(std::string(c.name) + ":rest of the step"));
        EXPECT_THAT(log.Matching(":after"), IsEmpty());
        EXPECT_EQ(local.tasks().RunningCount(), 0u);
        EXPECT_EQ(static_cast<bool>(object), !c.objectGoes);
    }
}

// The one-off call is due in frame 30. The repeating one starts in frame 6 and then comes every
// 0.25 s, or 15 frames: 21, 36, 51. The next would be 66, within the frames played after
// cancelling.
TEST_F(SchedulerTest, DelayedCallsRunByOperationNameInGameTime) {
    probe->Invoke("Ping", 0.5);
    probe->InvokeRepeating("Pong", 0.1, 0.25);
    EXPECT_TRUE(probe->IsInvoking("Ping"));
    EXPECT_TRUE(probe->IsInvoking("Pong"));
    EXPECT_FALSE(probe->IsInvoking("Other"));
    Run(55);
    EXPECT_THAT(FramesOf("P:Ping"), ElementsAre(30u));
    EXPECT_FALSE(probe->IsInvoking("Ping")) << "a one-off call is over once made";
    EXPECT_THAT(FramesOf("P:Pong"), ElementsAre(6u, 21u, 36u, 51u));
    EXPECT_TRUE(probe->IsInvoking("Pong"));

    probe->CancelInvoke("Pong");
    EXPECT_FALSE(probe->IsInvoking("Pong"));
    Run(30);
    EXPECT_THAT(FramesOf("P:Pong"), ElementsAre(6u, 21u, 36u, 51u));
}

// Both components have a pending call named Ping, so cancelling has to go by component and not by
// name.
TEST_F(SchedulerTest, CancelInvokeWithoutANameCancelsOnlyThisComponentsCalls) {
    auto* other = world.CreateGameObject("Other")->AddComponent<NamedProbe>();
    probe->Invoke("Ping", 0.1);
    probe->InvokeRepeating("Pong", 0.1, 0.1);
    other->Invoke("Ping", 0.1);
    probe->CancelInvoke();
    EXPECT_FALSE(probe->IsInvoking("Ping"));
    EXPECT_FALSE(probe->IsInvoking("Pong"));
    EXPECT_TRUE(other->IsInvoking("Ping"));
    Run(10);
    EXPECT_THAT(FramesOf("P:Ping"), IsEmpty());
    EXPECT_THAT(FramesOf("P:Pong"), IsEmpty());
    EXPECT_THAT(FramesOf("Other:Ping"), ElementsAre(6u));
}

// Unlike sequences, delayed calls survive deactivation of their object. A period of 0.05 s is 3
// frames; the doomed object is destroyed after frame 3 and so misses its call in frame 6.
TEST_F(SchedulerTest, DelayedCallsGoOnWhileDisabledOrInactiveAndEndWithTheirOwner) {
    auto* inactive = world.CreateGameObject("Inactive")->AddComponent<NamedProbe>();
    auto* doomed = world.CreateGameObject("Doomed")->AddComponent<NamedProbe>();
    probe->InvokeRepeating("Ping", 0.05, 0.05);
    inactive->Invoke("Ping", 0.05);
    doomed->InvokeRepeating("Ping", 0.05, 0.05);
    probe->SetEnabled(false);
    inactive->gameObject()->SetActive(false);
    Run(3);
    world.Destroy(doomed->gameObject());
    Run(6);
    EXPECT_THAT(FramesOf("P:Ping"), ElementsAre(3u, 6u, 9u));
    EXPECT_THAT(FramesOf("Inactive:Ping"), ElementsAre(3u));
    EXPECT_THAT(FramesOf("Doomed:Ping"), ElementsAre(3u)) << "dropped once its owner is destroyed";
}

// A delay of 0 comes due in the first frame played. The unknown name is dropped instead of staying
// pending, and the call queued after it still goes through.
TEST_F(SchedulerTest, AnUnknownOperationIsWarnedAboutAndSkipped) {
    ConsoleCapture console;
    probe->Invoke("NoSuchOperation", 0);
    probe->Invoke("Ping", 0);
    Run(2);
    EXPECT_TRUE(console.Contains("NoSuchOperation"));
    EXPECT_THAT(FramesOf("P:Ping"), ElementsAre(1u));
    EXPECT_FALSE(probe->IsInvoking("NoSuchOperation"));
}

} // namespace
} // namespace vq
