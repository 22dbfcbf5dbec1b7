#include "game/props/Lerp.h"
#include "game/props/PistonMovement.h"
#include "game/props/RegisterTypes.h"
#include "game/props/Translate.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

namespace vq {
namespace {

// 1/32 s frames: a whole number of them makes every rest and travel below, with no rounding.
constexpr double kFrame = 1.0 / 32;

class MoversTest : public ::testing::Test {
protected:
    MoversTest() { RegisterPropsTypes(classes); }
    ClassDB classes;
    World world{classes};
    ConsoleCapture console;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    Transform* Marker(const glm::vec3& at, Transform* parent = nullptr) {
        Transform* t = world.CreateGameObject("End", parent)->transform();
        t->SetPosition(at);
        return t;
    }
    PistonMovement* Piston(const glm::vec3& at, const glm::vec3& end, Transform* parent = nullptr) {
        GameObject* go = world.CreateGameObject("Piston", parent);
        go->transform()->SetPosition(at);
        auto* p = go->AddComponent<PistonMovement>();
        p->endPos = Marker(end, parent);
        return p;
    }
    Translate* Platform(const glm::vec3& end, float speed = 2, float stay = 0.5f) {
        GameObject* go = world.CreateGameObject("Platform");
        auto* t = go->AddComponent<Translate>();
        t->end = Marker(end);
        t->speed = speed;
        t->stayTime = stay;
        return t;
    }
};

float Distance(const Transform& t, const glm::vec3& at) { return glm::length(t.position() - at); }

// --- PistonMovement ---

TEST_F(MoversTest, PistonRestsAtEachEndAndTravelsInOneOverSpeed) {
    DebugLevelOn on;
    PistonMovement* p = Piston({0, 0, 0}, {0, 4, 0});
    p->speed = 4; // a travel is 8 frames
    p->stayTime = 1;
    Transform& self = *p->transform();
    // Frame 1: at the near end. The rest of 32 frames ends after the update of frame 33.
    Frames(33);
    EXPECT_EQ(console.Count("At Start"), 1);
    EXPECT_TRUE(p->atStart);
    EXPECT_EQ(self.position(), glm::vec3(0));
    Frames(1);
    const float first = self.position().y;
    EXPECT_GT(first, 0.0f);
    EXPECT_LE(first, 4.0f / 8); // eases in: no more than an even pace would cover
    Frames(6);
    EXPECT_LT(self.position().y, 4.0f);
    Frames(1); // frame 41: the eighth frame of travel lands exactly
    EXPECT_EQ(self.position(), glm::vec3(0, 4, 0));
    EXPECT_EQ(console.Count("At End"), 0);
    Frames(1); // the frame after landing
    EXPECT_EQ(console.Count("At End"), 1);
    EXPECT_TRUE(p->atEnd);
    EXPECT_FALSE(p->atStart);
    EXPECT_TRUE(console.Contains("End pos get True"));
    Frames(32); // rests a full second at the far end
    EXPECT_EQ(self.position(), glm::vec3(0, 4, 0));
    EXPECT_EQ(console.Count("Start from End"), 1);
    Frames(8); // and back: lands on the near end, and rests there at once
    EXPECT_EQ(self.position(), glm::vec3(0));
    EXPECT_EQ(console.Count("At Start"), 2);
    Frames(32);
    EXPECT_EQ(self.position(), glm::vec3(0));
    EXPECT_EQ(console.Count("Issue in lerping"), 32); // every frame of the rest after a travel back
    Frames(2);
    EXPECT_GT(self.position().y, 0.0f); // out again
    EXPECT_EQ(console.Count("Start from Start"), 2);
}

// Far from the origin, or under a parent that is turned or scaled, a position written does not
// read back exactly; the piston must still land, rest and turn back, again and again.
TEST_F(MoversTest, PistonKeepsItsCycleWhereRoundingKeepsPositionsApart) {
    struct Case {
        const char* name;
        glm::vec3 parentAt;
        glm::quat parentTurn;
        glm::vec3 parentScale;
        glm::vec3 from, to; // local to the parent (world when there is none)
    };
    const glm::quat none(1, 0, 0, 0);
    const glm::quat turned = glm::angleAxis(0.7f, glm::normalize(glm::vec3(0.3f, 1, 0.2f)));
    const Case cases[] = {
        {"no parent, 1000 m out", {}, none, glm::vec3(1), {1000.3f, 250.7f, -1000.1f}, {1003.9f, 251.7f, -996.2f}},
        {"turned parent 1000 m out",
         {1000.3f, 20.1f, -999.7f},
         turned,
         glm::vec3(1),
         {0.1f, 0.2f, 0.3f},
         {3.7f, 1.1f, 0.3f}},
        {"turned, scaled parent",
         {-13.3f, 4.1f, 870.9f},
         turned,
         {1.7f, 0.6f, 2.3f},
         {0.1f, 0.2f, 0.3f},
         {2.9f, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebugLevelOn on;
        console.Clear();
        Transform* parent = nullptr;
        if (c.name[0] != 'n') {
            parent = world.CreateGameObject("Level")->transform();
            parent->localPosition = c.parentAt;
            parent->localRotation = c.parentTurn;
            parent->localScale = c.parentScale;
        }
        GameObject* go = world.CreateGameObject("Piston", parent);
        go->transform()->localPosition = c.from;
        auto* p = go->AddComponent<PistonMovement>();
        Transform* end = world.CreateGameObject("End", parent)->transform();
        end->localPosition = c.to;
        p->endPos = end;
        p->speed = 3;
        p->stayTime = 0.5f;
        world.Frame(1.0 / 60);
        const glm::vec3 start = go->transform()->position();
        // Two cycles take 2 x (0.5 + 1/3) x 2 s; three more seconds leave room.
        glm::vec3 last = start;
        int still = 0, longestStill = 0; // a rest is 30 frames
        for (int i = 0; i < 5 * 60; ++i) {
            world.Frame(1.0 / 60);
            const glm::vec3 now = go->transform()->position();
            still = now == last ? still + 1 : 0;
            longestStill = std::max(longestStill, still);
            last = now;
        }
        EXPECT_LT(longestStill, 40);
        EXPECT_GE(console.Count("At End"), 2);
        EXPECT_GE(console.Count("At Start"), 3);
        EXPECT_LT(Distance(*go->transform(), start) * Distance(*go->transform(), end->position()), 1e-2f)
            << "rests at an end";
        world.Destroy(go);
        world.Destroy(end->gameObject());
        if (parent) world.Destroy(parent->gameObject());
        world.Frame(1.0 / 60);
    }
}

TEST_F(MoversTest, PistonWithSpeedZeroNeverLeaves) {
    PistonMovement* p = Piston({2, 1, 0}, {2, 5, 0});
    p->speed = 0;
    p->stayTime = 0.25f;
    Frames(10 * 32);
    EXPECT_TRUE(std::isinf(p->lerpTime));
    EXPECT_TRUE(p->fromStart); // released, but it gets nowhere
    EXPECT_EQ(p->lerpValue, 0.0f);
    EXPECT_EQ(p->transform()->position(), glm::vec3(2, 1, 0));
}

TEST_F(MoversTest, PistonWithoutEndMarkerWarnsAndStays) {
    GameObject* go = world.CreateGameObject("Hammer");
    go->transform()->localPosition = {1, 2, 3};
    go->AddComponent<PistonMovement>()->stayTime = 0.1f;
    Frames(64);
    EXPECT_TRUE(console.Contains("PistonMovement of Hammer has no end marker"));
    EXPECT_EQ(go->transform()->position(), glm::vec3(1, 2, 3));
}

// --- Translate ---

struct Track {
    std::vector<float> at; // the coordinate on the travel axis, one per frame
};

Track Follow(World& world, const Transform& t, int axis, int frames) {
    Track track;
    for (int i = 0; i < frames; ++i) {
        world.Frame(kFrame);
        track.at.push_back(t.position()[axis]);
    }
    return track;
}

TEST_F(MoversTest, TranslateWaitsThenRestsAtBothEndsAndOvershootsByAtMostOneStep) {
    struct Case {
        const char* name;
        bool x, y, z;
        int axis;
        float end; // on the travel axis; the start is 0
    };
    const Case cases[] = {
        {"X outwards", true, false, false, 0, 3.03f},
        {"Y downwards", false, true, false, 1, -2.97f},
        {"Z, landing on the end", false, false, true, 2, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebugLevelOn on;
        console.Clear();
        glm::vec3 end(5, 5, 5); // off the axis: only its coordinate on the axis counts
        end[c.axis] = c.end;
        Translate* t = Platform(end);
        t->alongX = c.x;
        t->alongY = c.y;
        t->alongZ = c.z;
        t->initialDelay = 1;
        const float step = 2.0f / 32; // speed x frame time
        const float sense = c.end > 0 ? 1.0f : -1.0f;
        const Track track = Follow(world, *t->transform(), c.axis, 6 * 32);
        // Still through the delay, counted from its start in frame 1: StartMovement comes after
        // frame 33's update.
        for (int i = 0; i < 33; ++i) ASSERT_EQ(track.at[i], 0.0f) << "frame " << i + 1;
        EXPECT_EQ(track.at[33], sense * step);
        // Out: 1.5 s of travel, then 0.5 s of rest at the end.
        float far = 0;
        for (float v : track.at) far = std::max(far, sense * v);
        EXPECT_GE(far, std::abs(c.end));
        EXPECT_LT(far, std::abs(c.end) + step + 1e-5f);
        int restAtEnd = 0;
        for (float v : track.at) restAtEnd += sense * v == far;
        // The frame it finds itself there, 16 frames of rest, and the frame whose delayed call ends it.
        EXPECT_EQ(restAtEnd, 18);
        // Back to the start, where it rests again, overshooting by at most a step.
        float back = far;
        for (size_t i = 33; i < track.at.size(); ++i) back = std::min(back, sense * track.at[i]);
        EXPECT_LE(back, 0.0f);
        EXPECT_GT(back, -step - 1e-5f);
        EXPECT_EQ(console.Count("At End"), 1);
        EXPECT_EQ(console.Count("Start from End"), 1);
        EXPECT_EQ(console.Count("At Start"), 1);
        EXPECT_EQ(console.Count("Start from Start"), 1); // out again
        EXPECT_GT(sense * track.at.back(), sense * back);
        world.Destroy(t->gameObject());
        world.Destroy(t->end->gameObject());
        world.Frame(kFrame);
    }
}

TEST_F(MoversTest, TranslateWithEndLevelWithItsStartLogsZeroAndStays) {
    DebugLevelOn on;
    Translate* t = Platform({0, 4, 0}); // the same X as its start
    t->alongX = true;
    t->initialDelay = 0.5f;
    Frames(16);
    EXPECT_EQ(console.Count("The number is zero"), 0);
    Frames(10);
    EXPECT_EQ(console.Count("The number is zero"), 9); // every frame after StartMovement
    EXPECT_EQ(t->transform()->position(), glm::vec3(0));
}

TEST_F(MoversTest, TranslateAxisFlagsAndSpin) {
    struct Case {
        const char* name;
        bool x, y, z;
        const char* direction;
        glm::vec3 after; // where it stands after 1 s of travel at 2 units per second
    };
    const Case cases[] = {
        {"no axis: spins in place", false, false, false, "Nothing", {0, 0, 0}},
        {"X wins over Y and Z", true, true, true, "X", {2, 0, 0}},
        {"Y wins over Z", false, true, true, "Y", {0, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Translate* t = Platform({10, 10, 10});
        t->alongX = c.x;
        t->alongY = c.y;
        t->alongZ = c.z;
        t->rotationSpeed = 45;
        Frames(2 + 32); // StartMovement comes after the second frame's update; then 1 s of travel
        EXPECT_EQ(t->direction, c.direction);
        EXPECT_NEAR(Distance(*t->transform(), c.after), 0.0f, 1e-4f);
        // 34 frames of spin about its own up axis.
        const glm::quat expected = glm::angleAxis(glm::radians(45.0f * 34 / 32), glm::vec3(0, 1, 0));
        EXPECT_NEAR(std::abs(glm::dot(t->transform()->rotation(), expected)), 1.0f, 1e-5f);
        world.Destroy(t->gameObject());
        world.Destroy(t->end->gameObject());
        world.Frame(kFrame);
    }
}

// The travel axis is the platform's own axis as it stood at start: spinning, or turned the other
// way, it still reaches its end and comes back.
TEST_F(MoversTest, TranslateReachesItsEndWhateverItsTurnOrSpin) {
    struct Case {
        const char* name;
        float yawAtStart;
        float spin;
        bool warned;
    };
    const Case cases[] = {
        {"spinning fast", 0, 200, false},
        {"turned half round", 180, 0, false},
        {"turned a quarter round", 90, 0, true},
        {"turned half round and spinning", 180, -90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebugLevelOn on;
        console.Clear();
        Translate* t = Platform({4, 0, 0});
        t->transform()->localRotation = glm::angleAxis(glm::radians(c.yawAtStart), glm::vec3(0, 1, 0));
        t->alongX = true;
        t->rotationSpeed = c.spin;
        const Track track = Follow(world, *t->transform(), 0, 6 * 32);
        EXPECT_EQ(console.Contains("could never reach its end"), c.warned);
        float far = 0;
        for (float v : track.at) far = std::max(far, v);
        EXPECT_GE(far, 4.0f);
        EXPECT_LT(far, 4.1f);
        EXPECT_GE(console.Count("At Start"), 1); // and back
        const glm::vec3 at = t->transform()->position();
        EXPECT_NEAR(at.y, 0.0f, 1e-4f);
        EXPECT_NEAR(at.z, 0.0f, 1e-4f);
        world.Destroy(t->gameObject());
        world.Destroy(t->end->gameObject());
        world.Frame(kFrame);
    }
}

TEST_F(MoversTest, TranslateWithItsMarkerOnBoardStopsWhereTheMarkerStoodAtStart) {
    Translate* t = Platform({0, 0, 0});
    t->end->SetParent(t->transform());
    t->end->localPosition = {0, 3, 0};
    t->alongY = true;
    const Track track = Follow(world, *t->transform(), 1, 6 * 32);
    float top = 0, after = 3;
    for (float v : track.at) top = std::max(top, v);
    EXPECT_GE(top, 3.0f);
    EXPECT_LT(top, 3.1f); // never off into the sky
    for (size_t i = 100; i < track.at.size(); ++i) after = std::min(after, track.at[i]);
    EXPECT_LE(after, 0.0f); // and back down
}

// --- Lerp ---

// The righting stops as soon as the pitch is within 5 degrees of level.
TEST_F(MoversTest, LerpRightsThePitchAndLeavesYawAndRoll) {
    struct Case {
        const char* name;
        float pitch;
        bool rights;
    };
    const Case cases[] = {
        {"nose down", 30, true},
        {"nose up", -40, true},
        {"within 5 degrees", 4, false},
        {"straight down", 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebugLevelOn on;
        console.Clear();
        GameObject* go = world.CreateGameObject("Crate");
        go->transform()->SetRotation(FromPitchYawRoll({c.pitch, 40, 10}));
        const glm::quat before = go->transform()->rotation();
        auto* l = go->AddComponent<Lerp>();
        l->movementTime = 1;
        Frames(40);
        const glm::vec3 angles = PitchYawRoll(go->transform()->rotation());
        EXPECT_EQ(console.Contains("x is lerping"), c.rights);
        if (c.rights) {
            const float pitch = angles.x > 180 ? angles.x - 360 : angles.x;
            EXPECT_LE(std::abs(pitch), 5.0f);
            EXPECT_GT(pitch * c.pitch, 0.0f); // eased towards level, never past it
            EXPECT_NEAR(angles.y, 40.0f, 1e-3f);
            EXPECT_NEAR(angles.z, 10.0f, 1e-3f);
            EXPECT_LT(l->lerpValue, 1.0f);
        } else {
            EXPECT_EQ(go->transform()->rotation(), before);
        }
        world.Destroy(go);
        world.Frame(kFrame);
    }
}

TEST_F(MoversTest, LerpRightsForItsMovementTimeOnceInItsLife) {
    DebugLevelOn on;
    GameObject* go = world.CreateGameObject("Crate");
    auto* l = go->AddComponent<Lerp>();
    l->movementTime = 0.5f;
    // Knocked over again and again: 0.5 s of tilted frames use the righting up.
    for (int i = 0; i < 16; ++i) {
        go->transform()->SetRotation(FromPitchYawRoll({20, 0, 0}));
        world.Frame(kFrame);
    }
    EXPECT_GE(l->lerpValue, 1.0f);
    EXPECT_NEAR(PitchYawRoll(go->transform()->rotation()).x, 0.0f, 1e-3f); // the last frame lands on level
    go->transform()->SetRotation(FromPitchYawRoll({300, 0, 0}));
    const glm::quat tilted = go->transform()->rotation();
    console.Clear();
    Frames(64);
    EXPECT_EQ(go->transform()->rotation(), tilted);
    EXPECT_EQ(console.Count("Lerp value for x is 1"), 64);
    EXPECT_EQ(console.Count("Upper true for x agian"), 64);
    EXPECT_EQ(console.Count("(300.00, 0.00, 0.00)"), 64);
}

// --- Everything together ---

struct Movers {
    std::vector<Transform*> all;
};

Movers BuildMovers(World& world) {
    Movers m;
    auto add = [&](const char* name, glm::vec3 at) {
        GameObject* go = world.CreateGameObject(name);
        go->transform()->localPosition = at;
        m.all.push_back(go->transform());
        return go;
    };
    auto marker = [&](glm::vec3 at) {
        Transform* t = world.CreateGameObject("End")->transform();
        t->localPosition = at;
        return t;
    };
    auto* travelling = add("Hammer", {0, 0, 0})->AddComponent<PistonMovement>();
    travelling->endPos = marker({0, 5, 0});
    travelling->speed = 0.5f;
    travelling->stayTime = 1;
    auto* resting = add("Piston", {3, 0, 0})->AddComponent<PistonMovement>();
    resting->endPos = marker({3, 0, 4});
    resting->stayTime = 3;
    auto* platform = add("Platform", {-3, 0, 0})->AddComponent<Translate>();
    platform->end = marker({-3, 0, 20});
    platform->alongZ = true;
    platform->speed = 1.5f;
    platform->initialDelay = 0.5f;
    platform->rotationSpeed = 30;
    GameObject* crate = add("Crate", {6, 0, 0});
    crate->transform()->SetRotation(FromPitchYawRoll({50, 0, 0}));
    crate->AddComponent<Lerp>()->movementTime = 4;
    return m;
}

TEST_F(MoversTest, PauseFreezesEveryMoverAndResumingContinuesWhereItWas) {
    World steady(classes);
    const Movers paused = BuildMovers(world);
    const Movers running = BuildMovers(steady);
    auto pose = [](const Movers& m) {
        std::vector<std::pair<glm::vec3, glm::quat>> p;
        for (const Transform* t : m.all) p.emplace_back(t->position(), t->rotation());
        return p;
    };
    for (int i = 0; i < 40; ++i) world.Frame(kFrame), steady.Frame(kFrame);
    // The hammer is mid-travel, the piston resting, the platform sliding and spinning, the crate righting.
    const auto before = pose(paused);
    world.time.timeScale = 0;
    Frames(5 * 32);
    EXPECT_EQ(pose(paused), before);
    world.time.timeScale = 1;
    for (int i = 0; i < 6 * 32; ++i) {
        world.Frame(kFrame);
        steady.Frame(kFrame);
        ASSERT_EQ(pose(paused), pose(running)) << "frame " << i + 1 << " after the pause";
    }
}

TEST_F(MoversTest, WithoutTheDebugLevelMoversWriteNothing) {
    BuildMovers(world);
    Frames(10 * 32);
    EXPECT_TRUE(console.Lines().empty());
}

// --- Content ---

TEST(MoversContent, FieldsComeFromThePrefabAndANegativeSpeedIsRefused) {
    ClassDB classes;
    RegisterPropsTypes(classes);
    test::TempDir dir;
    const char* prefab = R"({"kind": "prefab", "root": {
        "name": "Press",
        "children": [
            {"name": "Head", "components": [{"type": "PistonMovement",
                "fields": {"endPos": {"ref": "End"}, "speed": 1.5, "stayTime": 0.25}}]},
            {"name": "Slider", "components": [{"type": "Translate",
                "fields": {"end": {"ref": "End"}, "speed": SPEED, "alongZ": true, "rotationSpeed": 15}}]},
            {"name": "End", "transform": {"position": [0, 2, 0]}}]}})";
    auto write = [&](const char* path, const char* speed) {
        std::string text = prefab;
        text.replace(text.find("SPEED"), 5, speed);
        dir.Write(path, text);
    };
    write("Props/Press.json", "2");
    write("Props/Backwards.json", "-2");
    AssetCatalogue assets(dir.path(), classes);
    World world(&assets);
    ConsoleCapture console;
    GameObject* root = assets.Instantiate("Props/Press", world);
    ASSERT_NE(root, nullptr);
    auto* piston = root->transform()->Find("Head")->gameObject()->GetComponent<PistonMovement>();
    ASSERT_NE(piston, nullptr);
    EXPECT_EQ(piston->endPos.Get(), root->transform()->Find("End"));
    EXPECT_EQ(piston->speed, 1.5f);
    EXPECT_EQ(piston->stayTime, 0.25f);
    auto* slider = root->transform()->Find("Slider")->gameObject()->GetComponent<Translate>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->speed, 2.0f);
    EXPECT_TRUE(slider->alongZ);
    EXPECT_EQ(slider->rotationSpeed, 15.0f);
    EXPECT_TRUE(console.Lines().empty());
    EXPECT_EQ(assets.Instantiate("Props/Backwards", world), nullptr);
    EXPECT_TRUE(console.Contains("speed"));
    EXPECT_TRUE(console.Contains("0 or more"));
}

} // namespace
} // namespace vq
