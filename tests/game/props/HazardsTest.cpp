// The hazards of the level scenery on small fixtures: a ball template in a test folder, a few
// tagged boxes, a stand-in car body, stepped at the physics rate.

#include "engine/assets/AssetCatalogue.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/props/Ball.h"
#include "game/props/BallPool.h"
#include "game/props/DropSphere.h"
#include "game/props/Fan.h"
#include "game/props/HazardContact.h"
#include "game/props/PropRandom.h"
#include "game/props/RayCast.h"
#include "game/props/Stud.h"
#include "packages/camerashake/CameraShaker.h"
#include "tests/support/GameClasses.h"
#include "tests/support/TempDir.h"

#include "tests/support/TaggedBox.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace vq {
namespace {

// A ball under its holder, as the level content has it. `mass` and the component order vary.
std::string BallTemplate(float mass, bool bodyFirst = true) {
    // std::to_string writes six decimals, so 2000 becomes 2000.000000, which is still a valid JSON
    // number.
    const std::string body = R"({"type": "Rigidbody", "fields": {"mass": )" + std::to_string(mass) + "}}";
    const std::string ball = R"({"type": "Ball", "fields": {"startScale": 2, "duration": 0.5}})";
    return R"({"kind": "prefab", "root": {"name": "BallHolder", "children": [{"name": "Ball", "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.5}}, )" +
           (bodyFirst ? body + ", " + ball : ball + ", " + body) + "]}]}}";
}

// Members are built in the order they are declared: the folder first, then the catalogue on its
// path, then the world on the catalogue. The constructor body runs after all of them, so the
// templates land in the folder when the catalogue already exists. Destruction goes the other way,
// so the world is gone before the catalogue and the folder.
class Hazards : public ::testing::Test {
protected:
    Hazards() {
        folder.WriteAsset("Props/Ball", BallTemplate(2000));
        folder.WriteAsset("Props/LightBall", BallTemplate(100));
        folder.WriteAsset("Props/BodyLastBall", BallTemplate(2000, false));
        // Each test starts from the same random state; a test that compares sequences seeds again
        // itself.
        PropRandom::Seed(7);
    }

    void Steps(int n) {
        // A frame is 0.02 s, so 50 steps are one second. The step counts in the tests rest on
        // this.
        for (int i = 0; i < n; ++i) world.Frame(0.02);
    }
    GameObject* Box(const char* name, const char* tag, glm::vec3 at, glm::vec3 size, bool trigger) {
        return test::TaggedBox(world, name, tag, at, size, trigger);
    }
    /// A stand-in for the car: one box on its body, tagged as the vehicle's root is.
    Rigidbody* Car(glm::vec3 at, bool kinematic = false) {
        GameObject* car = Box("Car", "Player", at, {1.8f, 0.6f, 4.2f}, false);
        auto* body = car->AddComponent<Rigidbody>();
        // The shove tests divide impulses by this mass to get their speed limits, so they must
        // change together.
        body->mass = 1300;
        // There is no ground under the car in most tests, so with gravity it would fall out of the
        // trigger or away from the ball.
        body->useGravity = false;
        body->canSleep = false;
        body->SetKinematic(kinematic);
        return body;
    }
    // The marker's x tells its index: -20, 0 and 20 for 0, 1 and 2. Each marker is also turned by
    // 30 degrees more than the one before (0, 30, 60), so a ball's rotation can be checked against
    // the marker its x points to. MarkerOf and the rotation check depend on these numbers.
    BallPool* Pool(int32_t balls, float delay) {
        GameObject* zone = Box("Pool", "Untagged", {0, 0, 0}, {10, 4, 10}, true);
        auto* pool = zone->AddComponent<BallPool>();
        pool->ball.path = "Props/Ball";
        pool->numberOfBalls = balls;
        pool->timeDelay = delay;
        const std::array<Handle<Transform>*, 3> slots{&pool->pos1, &pool->pos2, &pool->pos3};
        for (int i = 0; i < 3; ++i) {
            GameObject* marker = world.CreateGameObject("Marker" + std::to_string(i + 1));
            marker->transform()->localPosition = {-20.0f + 20.0f * static_cast<float>(i), 30, 0};
            marker->transform()->localRotation = glm::angleAxis(glm::radians(30.0f * i), glm::vec3(0, 1, 0));
            *slots[i] = marker->transform();
        }
        return pool;
    }
    std::vector<Ball*> Balls() const { return world.FindObjectsOfType<Ball>(); }
    /// Which marker (0..2) each ball fell from, by its x.
    static int MarkerOf(const Ball* b) {
        // This undoes the placing in Pool: x = 20 gives (20 + 20) / 20 = 2. Rounding absorbs small
        // drift, but a ball knocked more than 10 m sideways would count for another marker.
        return static_cast<int>(std::lround((b->transform()->position().x + 20.0f) / 20.0f));
    }

    test::TempDir folder;
    AssetCatalogue assets{folder.path(), test::GameClasses()};
    World world{&assets};
    ConsoleCapture console;
};

TEST_F(Hazards, BallPoolDropsItsBallsOneByOneFromTheMarkers) {
    struct Row {
        int32_t balls;
        int cars;                  // "Player" colliders driving in at once
        std::vector<int> expected; // balls there 0.25, 0.75, 1.25, 1.75 and 3 s after the entry
    };
    // With 0.5 s between balls the drops come at 0, 0.5 and 1 s after the entry, so three balls
    // show as 1, 2, 3 and then stay at 3. Zero and negative counts drop nothing.
    const Row rows[] = {
        {3, 1, {1, 2, 3, 3, 3}},
        {0, 1, {0, 0, 0, 0, 0}},
        {-2, 1, {0, 0, 0, 0, 0}},
        {2, 2, {2, 4, 4, 4, 4}}, // one sequence per entry
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.balls);
        Pool(row.balls, 0.5f);
        // An untagged body inside the zone from the start. If it set off a sequence too, the first
        // row would show 2 balls at 0.25 s instead of 1.
        Box("Rock", "Untagged", {0, 0, 0}, {1, 1, 1}, false)->AddComponent<Rigidbody>()->isKinematic = true;
        // The second car stands 1 m beside the first, so the 1.8 m wide boxes overlap. Being
        // kinematic, they do not push each other out of the zone.
        for (int i = 0; i < row.cars; ++i) Car({static_cast<float>(i), 0, 0}, true);
        Steps(1); // the entry
        const double entry = world.time.time;
        std::vector<int> seen;
        // The first samples lie midway between two drops, 0.25 s from either, so being a frame
        // early or late cannot change a count.
        for (const double at : {0.25, 0.75, 1.25, 1.75, 3.0}) {
            while (world.time.time < entry + at) Steps(1);
            seen.push_back(static_cast<int>(Balls().size()));
        }
        EXPECT_EQ(seen, row.expected);
        for (const Ball* b : Balls()) {
            const int m = MarkerOf(b);
            ASSERT_TRUE(m >= 0 && m <= 2);
            EXPECT_NEAR(b->transform()->position().z, 0, 1e-3f); // straight down from its marker
            EXPECT_LT(b->transform()->position().y, 30);
            // The dot product of two unit quaternions is 1 when they are the same rotation, so the
            // ball must have taken over its marker's turn, for example 60 degrees for marker 2.
            EXPECT_NEAR(
                glm::dot(b->transform()->rotation(), glm::angleAxis(glm::radians(30.0f * m), glm::vec3(0, 1, 0))), 1,
                1e-4f);
        }
        // Balls() searches the whole world, so anything left from this row would be counted in the
        // next.
        for (GameObject* go : world.RootObjects()) world.Destroy(go);
        Steps(1);
    }
}

TEST_F(Hazards, BallPoolPicksMarkersAtRandomAndRepeatsWithTheSameSeed) {
    // The delay equals one frame, so the balls come one per step and 40 steps leave room for all
    // 24. Seeding inside the lambda gives each run the same random state, and clearing the world
    // at its end gives the next run the same empty scene.
    auto drops = [&] {
        PropRandom::Seed(42);
        Pool(24, 0.02f);
        Car({0, 0, 0}, true);
        std::vector<int> order;
        for (int i = 0; i < 40; ++i) {
            const size_t before = Balls().size();
            Steps(1);
            const std::vector<Ball*> now = Balls();
            // Takes the last ball in the list as the newest, and records one ball per step at
            // most. Two drops in one step would leave the order short of 24 and fail the size
            // check below.
            if (now.size() > before) order.push_back(MarkerOf(now.back()));
        }
        for (GameObject* go : world.RootObjects()) world.Destroy(go);
        Steps(1);
        return order;
    };
    const std::vector<int> first = drops();
    ASSERT_EQ(first.size(), 24u);
    // An even spread would be 8 balls per marker; 3 is a loose floor that catches a marker hardly
    // ever chosen.
    for (int m = 0; m < 3; ++m) EXPECT_GE(std::count(first.begin(), first.end(), m), 3) << m;
    EXPECT_EQ(drops(), first);
}

TEST_F(Hazards, BallIsThrownDownHardButNeverFasterThanTheRoadHolds) {
    struct Row {
        const char* path;
        float speed; // m/s down, right after the throw
    };
    // At 500 m/s a ball would cover 10 m in one step and jump the 0.6 m road. At 35 m/s it covers
    // 0.7 m, less than its own 1 m diameter.
    const Row rows[] = {
        {"Props/Ball", 25},         // 50000 N s on 2000 kg
        {"Props/LightBall", 35},    // 500 m/s would pass through the road: held to the cap
        {"Props/BodyLastBall", 25}, // its body came after it: thrown at the first physics step
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        Box("Road", "Ramp", {0, -0.3f, 0}, {10, 0.6f, 10}, false);
        GameObject* holder = assets.Instantiate(row.path, world);
        ASSERT_NE(holder, nullptr);
        holder->transform()->SetPosition({0, 12, 0});
        Rigidbody* body = holder->GetComponentInChildren<Rigidbody>();
        Steps(1);
        // Read after one step, while the ball is still high above the road. The tolerance leaves
        // room for one step of gravity, about 0.2 m/s.
        EXPECT_NEAR(body->velocity().y, -row.speed, 0.5f);
        EXPECT_NEAR(body->velocity().x, 0, 1e-3f);
        Steps(100);
        // The road's top is at -0.3 + 0.3 = 0, so a ball of radius 0.5 at scale 1 rests with its
        // centre at 0.5.
        EXPECT_NEAR(body->transform()->position().y, 0.5f, 0.05f); // resting on the road, not through it
        world.Destroy(holder);
        world.Destroy(world.Find("Road"));
        Steps(1);
    }
}

TEST_F(Hazards, BallPulsesUntilDisabled) {
    GameObject* holder = assets.Instantiate("Props/Ball", world);
    Ball* ball = holder->GetComponentInChildren<Ball>();
    holder->GetComponentInChildren<Rigidbody>()->useGravity = false;
    Steps(13); // a quarter of a second into the pulse toward 2
    const float mid = ball->transform()->localScale.x;
    EXPECT_GT(mid, 1.2f);
    EXPECT_LT(mid, 1.8f);
    // Disabling must leave the scale where it stands, not finish the pulse or put it back. The
    // exact comparison after ten more frames fails on any further write.
    ball->SetEnabled(false);
    EXPECT_FALSE(ball->t.active());
    Steps(10);
    EXPECT_EQ(ball->transform()->localScale.x, mid);
}

TEST_F(Hazards, BallShovesTheCarAndStaysButGoesWithItsHolderIntoAFailZone) {
    Rigidbody* car = Car({0, 0, 0});
    Box("FailZone", "LevelFail", {30, -20, 0}, {10, 10, 10}, true);
    GameObject* onCar = assets.Instantiate("Props/Ball", world);
    onCar->transform()->SetPosition({0, 5, 0});
    GameObject* intoZone = assets.Instantiate("Props/Ball", world);
    intoZone->transform()->SetPosition({30, 0, 0});
    // Stops in the step where the shove first shows, so the speed is read before later contacts
    // can add to it. The ball comes from straight above, so the sideways speed is the sign of the
    // shove.
    for (int i = 0; i < 40 && std::abs(car->velocity().x) < 1; ++i) Steps(1);
    const glm::vec3 v = car->velocity();
    // The shove is sideways: 10000..11999 N s on each horizontal axis of a 1300 kg body.
    EXPECT_GE(std::abs(v.x), 10000 / 1300.0f - 0.01f);
    // The limits are 10000 / 1300 = 7.69 and 11999 / 1300 = 9.23 m/s. Two shoves the same way
    // would give at least 15.4 and fail here.
    EXPECT_LE(std::abs(v.x), 11999 / 1300.0f + 0.01f);
    EXPECT_GE(std::abs(v.z), 10000 / 1300.0f - 0.01f);
    EXPECT_LE(std::abs(v.z), 11999 / 1300.0f + 0.01f);
    // Gives the other ball time to arrive: the zone's top is at -15, at most 15 m below it, about
    // 0.6 s at 25 m/s.
    Steps(40);
    EXPECT_TRUE(onCar->activeSelf());
    EXPECT_NE(onCar->transform()->Find("Ball"), nullptr);
    const auto left = world.RootObjects();
    // Compares pointers without following them, since the holder may already be destroyed. Looking
    // among the roots shows that the holder went too, not just the ball under it.
    EXPECT_EQ(std::count_if(left.begin(), left.end(), [&](GameObject* go) { return go == intoZone; }), 0);
    EXPECT_EQ(Balls().size(), 1u);
}

TEST_F(Hazards, ShoveIsHorizontalInRangeAndEvenlySignedAndRepeatsWithASeed) {
    PropRandom::Seed(2024);
    std::array<int, 4> pairs{};
    std::vector<glm::vec3> drawn;
    for (int i = 0; i < 800; ++i) {
        const glm::vec3 s = DrawShove();
        drawn.push_back(s);
        EXPECT_EQ(s.y, 0);
        for (const float part : {s.x, s.z}) {
            EXPECT_GE(std::abs(part), 10000);
            EXPECT_LE(std::abs(part), 11999);
            EXPECT_EQ(part, std::round(part));
        }
        // Numbers the four sign pairs 0 to 3: x adds 1 and z adds 2, so x > 0 with z < 0 is 1.
        ++pairs[(s.x > 0 ? 1 : 0) + (s.z > 0 ? 2 : 0)];
    }
    // 800 draws over four pairs average 200, with a standard deviation of about 12, so 45 allows
    // chance but not a lopsided sign. The fixed seed makes the result the same on each run.
    for (const int n : pairs) EXPECT_NEAR(n, 200, 45);
    PropRandom::Seed(2024);
    for (const glm::vec3& s : drawn) ASSERT_EQ(DrawShove(), s);
}

TEST_F(Hazards, StudShovesTheCarThatRunsIntoItAndPulses) {
    GameObject* stud = Box("Stud", "Untagged", {0, 0, 5}, {2, 1, 2}, false);
    stud->SetActive(false); // set up as content is, before it is enabled
    auto* s = stud->AddComponent<Stud>();
    s->startScale = 1.5f;
    s->duration = 1;
    stud->SetActive(true);
    Rigidbody* car = Car({0, 0, 0});
    car->SetVelocity({0, 0, 2}); // rolls into the stud
    // The car's front is at z = 2.1 and the stud's near face at 4, so at 2 m/s they meet within
    // 0.95 s, or 48 steps, and sooner if the pulse has widened the stud.
    for (int i = 0; i < 60 && std::abs(car->velocity().x) < 1; ++i) Steps(1);
    const glm::vec3 v = car->velocity();
    // Only x is held to the shove's range, because z also carries the car's own roll and its
    // contact with the stud.
    EXPECT_GE(std::abs(v.x), 10000 / 1300.0f - 0.01f);
    EXPECT_LE(std::abs(v.x), 11999 / 1300.0f + 0.01f);
    EXPECT_NEAR(v.y, 0, 0.05f);
    EXPECT_GT(stud->transform()->localScale.x, 1.0f);
    // Enabled again, it pulses on from where it is, one pulse only.
    const int tweens = tween::Count(world);
    // An old pulse left running beside a new one would raise the count.
    s->SetEnabled(false);
    s->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(tween::Count(world), tweens);
}

TEST_F(Hazards, DropSphereRevealsItsBallOnceWhenTheCarDrivesIn) {
    GameObject* hidden = world.CreateGameObject("HiddenBall");
    hidden->SetActive(false);
    GameObject* trigger = Box("Drop", "Untagged", {0, 0, 0}, {6, 4, 6}, true);
    trigger->AddComponent<DropSphere>()->ball = hidden;
    GameObject* other = Box("Crate", "Untagged", {0, 0, 0}, {1, 1, 1}, false);
    // Without gravity the crate stays inside the trigger, so it really tests that an untagged body
    // is ignored.
    other->AddComponent<Rigidbody>()->useGravity = false;
    Steps(2);
    EXPECT_FALSE(hidden->activeSelf()); // only the car sets it off
    Rigidbody* car = Car({0, 0, 0}, true);
    Steps(1);
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_EQ(world.Find("Drop"), nullptr);
    // Hides the ball again and takes the car out and back, which would be a fresh entry if the
    // trigger were still there.
    hidden->SetActive(false);
    car->transform()->SetPosition({0, 20, 0});
    Steps(2);
    car->transform()->SetPosition({0, 0, 0});
    Steps(2);
    EXPECT_FALSE(hidden->activeSelf());
}

TEST_F(Hazards, FanSpinsAboutItsOwnXAxisInGameTime) {
    struct Row {
        float timeScale;
        float degrees; // after 0.5 s of frames at 120 degrees per second
    };
    for (const Row row : {Row{1, 60}, Row{0.5f, 30}, Row{0, 0}}) {
        SCOPED_TRACE(row.timeScale);
        GameObject* fan = world.CreateGameObject("Fan");
        // Turned a quarter round, the fan's own X axis no longer lies along the world's X, so the
        // test can tell the two apart.
        const glm::quat start = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
        fan->transform()->localRotation = start;
        fan->AddComponent<Fan>()->speed = 120;
        world.time.timeScale = row.timeScale;
        world.Frame(0.05); // its first frame: started, not yet turned
        const glm::quat before = fan->transform()->localRotation;
        for (int i = 0; i < 10; ++i) world.Frame(0.05);
        // Gives the turn in the fan's own frame. A spin about the world's X would appear here as a
        // turn about local Z and fail the axis check.
        const glm::quat turned = glm::inverse(before) * fan->transform()->localRotation;
        EXPECT_NEAR(glm::degrees(glm::angle(turned)), row.degrees, 0.1f);
        // A turn of zero has no axis to check, so the stopped row is left out.
        if (row.degrees > 0) {
            EXPECT_NEAR(std::abs(glm::axis(turned).x), 1, 1e-4f);
        }
        world.Destroy(fan);
        world.time.timeScale = 1;
        world.Frame(0.05);
    }
}

class RaySensor : public Hazards {
protected:
    RaySensor() {
        Box("Road", "Ramp", {0, -0.3f, 0}, {10, 0.6f, 40}, false);
        shaker = world.CreateGameObject("Camera")->AddComponent<CameraShaker>();
        sensor = world.CreateGameObject("Sensor")->AddComponent<RayCast>();
        // From y = 1 the down ray reaches -1 and meets the road's top at 0; from y = 10 it ends at
        // 8, in the air.
        sensor->raycastLenght = 2;
        // Longer than the whole test runs, so no shake ends on the way and activeShakes counts all
        // that were started.
        sensor->shakePreset.duration = 5;
        At({0, 1, 0});
    }
    void At(glm::vec3 p) { sensor->transform()->localPosition = p; }
    int Shakes() const { return console.Count("On the road again"); }

    // Shakes() counts console lines that are written only at the debug level, so without this it
    // would stay at 0.
    DebugLevelOn debug;
    CameraShaker* shaker = nullptr;
    RayCast* sensor = nullptr;
};

TEST_F(RaySensor, OneShakeWhenItMeetsTheRoadAndAnotherOnlyAfterLeavingIt) {
    Steps(1);
    EXPECT_EQ(Shakes(), 1);
    EXPECT_EQ(shaker->activeShakes(), 1);
    EXPECT_TRUE(sensor->once);
    Steps(30); // on the road: the down ray hits, the diagonal one misses, frame after frame
    EXPECT_EQ(Shakes(), 1);
    EXPECT_EQ(shaker->activeShakes(), 1);
    At({0, 10, 0}); // in the air: both miss
    Steps(1);
    EXPECT_FALSE(sensor->once);
    Steps(5);
    At({0, 1, 0}); // landed
    Steps(3);
    EXPECT_EQ(Shakes(), 2);
    EXPECT_EQ(shaker->activeShakes(), 2);
    // The diagonal ray alone is touch as well: a wall ahead on the left in the air.
    At({0, 10, 0});
    // A frame with no touch comes first. With the wall already there, the touch would pass from
    // road to wall unbroken and give no third shake.
    Steps(1);
    // The wall's near edge is at (-1, 1) in x and z, about 1.41 m from the sensor along a level
    // diagonal and so within its reach of 2.
    Box("Wall", "Untagged", {-1.5f, 10, 1.5f}, {1, 4, 1}, false);
    Steps(3);
    EXPECT_EQ(Shakes(), 3);
}

TEST_F(RaySensor, PositionalShakeFadesWithDistanceAndNoLineWithoutTheDebugLevel) {
    GameObject* source = world.CreateGameObject("Source");
    source->transform()->localPosition = {0, 0, 100};
    sensor->fromPosition = source->transform();
    sensor->fromPositionDistance = 50; // the camera is 100 m away: too far
    Steps(1);
    // The touch is registered even though the source is too far for a shake, so the sensor has to
    // leave the road before it can try again.
    EXPECT_TRUE(sensor->once);
    EXPECT_EQ(shaker->activeShakes(), 0);
    At({0, 10, 0});
    Steps(1);
    sensor->fromPositionDistance = 200; // now within reach, at half strength
    Debug::SetDebugOn(false);
    At({0, 1, 0});
    Steps(1);
    EXPECT_EQ(shaker->activeShakes(), 1);
    // The one line comes from the first touch, which wrote it without starting a shake; the second
    // touch shook without writing.
    EXPECT_EQ(Shakes(), 1); // the second line was not written
}

} // namespace
} // namespace vq
