/*
 * Runs small physics scenes and checks contact events, queries, forces, transform syncing and
 * repeatability. The fixture builds objects in a fresh world per test and advances it in frames of
 * 0.02 s, which the expected counts treat as one physics step each. Components that count
 * callbacks sit on the objects under test, so a test can compare what both sides of a contact were
 * told. Positions are mostly set through transforms and read back after a step, because the bodies
 * take them up there. The determinism test builds its own worlds instead.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace vq {
namespace {

/// Counts the physics events its object receives.
struct Events : Component {
    int enter = 0, stay = 0, exit = 0, touches = 0;
    std::vector<std::string> others;
    // Overwritten by each new touch, so it describes the latest one only.
    Collision last;
    void OnTriggerEnter(Collider& o) override {
        ++enter;
        others.push_back(o.gameObject()->name);
    }
    void OnTriggerStay(Collider&) override { ++stay; }
    void OnTriggerExit(Collider&) override { ++exit; }
    void OnCollisionEnter(const Collision& c) override {
        ++touches;
        last = c;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    World world;

    // Adds no Rigidbody, so the result is a fixed shape; tests that want a moving box add the body
    // themselves.
    GameObject* Box(const std::string& name, glm::vec3 at, glm::vec3 size, bool trigger = false) {
        GameObject* go = world.CreateGameObject(name);
        go->transform()->localPosition = at;
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return go;
    }
    // Always has a Rigidbody. Tests that need a straight, predictable path pass false for gravity.
    GameObject* Ball(const std::string& name, glm::vec3 at, float radius = 0.5f, bool gravity = true) {
        GameObject* go = world.CreateGameObject(name);
        go->transform()->localPosition = at;
        go->AddComponent<SphereCollider>()->radius = radius;
        auto* rb = go->AddComponent<Rigidbody>();
        rb->useGravity = gravity;
        return go;
    }
    // Time advances by n * 0.02 s, so 50 steps make one second.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.02);
    }
};

TEST_F(PhysicsTest, BallThroughZoneEntersStaysAndExitsOnBothObjects) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* zoneEvents = zone->AddComponent<Events>();
    GameObject* ball = Ball("Ball", {-5, 0, 0}, 0.5f, false);
    auto* ballEvents = ball->AddComponent<Events>();
    Steps(1);
    ball->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    // The overlap lasts while the ball's centre is between x = -1.5 and 1.5: half the zone, 1,
    // plus the radius, 0.5. Undamped, the ball would end near x = 10, so the check for more than 5
    // leaves room for some slowing.
    Steps(150); // 3 s: 15 m, through the zone and out
    EXPECT_GT(ball->transform()->position().x, 5.0f);
    for (Events* e : {zoneEvents, ballEvents}) {
        EXPECT_EQ(e->enter, 1);
        EXPECT_EQ(e->exit, 1);
        // 3 m of overlap at 5 m/s is 0.6 s, 30 steps, less the entering one.
        EXPECT_GE(e->stay, 26);
        EXPECT_LE(e->stay, 31);
    }
    EXPECT_EQ(zoneEvents->others, std::vector<std::string>{"Ball"});
    EXPECT_EQ(ballEvents->others, std::vector<std::string>{"Zone"});
}

TEST_F(PhysicsTest, BodyAsleepInZoneStaysEveryStepAndKeepsItsOneTouch) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* zone = Box("Zone", {0, 1, 0}, {4, 2, 4}, true);
    auto* zoneEvents = zone->AddComponent<Events>();
    // The crate's underside starts at y = 0.1, just above the ground's top at 0 and already inside
    // the zone, which spans y = 0 to 2. It therefore enters once and has only a short drop to its
    // one touch.
    GameObject* crate = Box("Crate", {0, 0.6f, 0}, {1, 1, 1});
    auto* body = crate->AddComponent<Rigidbody>();
    auto* crateEvents = crate->AddComponent<Events>();
    // The limit of 500 steps, 10 s, turns a body that never falls asleep into a failed assertion
    // instead of an endless loop.
    for (int i = 0; i < 500 && !body->IsSleeping(); ++i) Steps(1);
    ASSERT_TRUE(body->IsSleeping());
    // Taken once the body sleeps, so the 50 further stays can only come from steps in which it did
    // not move.
    const int before = zoneEvents->stay;
    Steps(50);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_EQ(zoneEvents->stay, before + 50);
    EXPECT_EQ(zoneEvents->enter, 1);
    EXPECT_EQ(zoneEvents->exit, 0);
    EXPECT_EQ(crateEvents->touches, 1); // landed once; asleep, the touch goes on
}

TEST_F(PhysicsTest, DisablingOrDestroyingInsideZoneEndsTheOverlap) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    auto* events = zone->AddComponent<Events>();
    GameObject* a = Ball("A", {0, 0, 0}, 0.5f, false);
    GameObject* b = Ball("B", {1, 0, 0}, 0.5f, false);
    Steps(2);
    ASSERT_EQ(events->enter, 2);
    a->GetComponent<SphereCollider>()->SetEnabled(false);
    // Checked with no step in between: disabling a collider has to deliver the exit at once. For
    // the destroyed object the exit is checked after the next step.
    EXPECT_EQ(events->exit, 1);
    world.Destroy(b);
    Steps(1);
    EXPECT_EQ(events->exit, 2);
    // With both balls gone the zone is empty, so neither count may move again.
    const int stays = events->stay;
    Steps(3);
    EXPECT_EQ(events->stay, stays);
    EXPECT_EQ(events->enter, 2);
}

/// A zone that switches its own collider off when entered, the way a checkpoint fires once.
struct OneShotZone : Events {
    // Stays -1 if the handler never runs, which tells that case apart from 0, where it ran and had
    // seen no exit yet.
    int exitsSeenInsideEnter = -1;
    void OnTriggerEnter(Collider& o) override {
        Events::OnTriggerEnter(o);
        gameObject()->GetComponent<BoxCollider>()->SetEnabled(false);
        // Read after the collider is switched off. An exit delivered from inside SetEnabled would
        // already show here as 1.
        exitsSeenInsideEnter = exit;
    }
};

TEST_F(PhysicsTest, ZoneSwitchingItselfOffFiresOnceWithItsExitAfterTheHandler) {
    GameObject* zone = Box("Checkpoint", {0, 0, 0}, {2, 2, 2}, true);
    auto* zoneEvents = zone->AddComponent<OneShotZone>();
    GameObject* ball = Ball("Ball", {-3, 0, 0}, 0.5f, false);
    auto* ballEvents = ball->AddComponent<Events>();
    Steps(1);
    ball->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    // 60 steps at 5 m/s carry the ball 6 m, from x = -3 to about 3, which is clear of the zone on
    // the far side.
    Steps(60);
    EXPECT_EQ(zoneEvents->exitsSeenInsideEnter, 0);
    // The cast gives both list elements the same pointer type, which the braced list needs for its
    // type to be deduced.
    for (Events* e : {static_cast<Events*>(zoneEvents), ballEvents}) {
        EXPECT_EQ(e->enter, 1);
        EXPECT_EQ(e->exit, 1);
        EXPECT_EQ(e->stay, 0);
    }
    ball->GetComponent<Rigidbody>()->SetVelocity({-5, 0, 0}); // back through: nothing
    Steps(60);
    EXPECT_EQ(ballEvents->enter, 1);
}

TEST_F(PhysicsTest, BodyWithTwoCollidersInZoneFiresOnce) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    auto* events = zone->AddComponent<Events>();
    GameObject* car = Ball("Car", {0, 0, 0}, 0.5f, false);
    // The bumper has a collider but no Rigidbody of its own, so it counts as part of the car's
    // body. Both shapes lie in the zone from the start.
    GameObject* part = world.CreateGameObject("Bumper", car->transform());
    part->transform()->localPosition = {1, 0, 0};
    part->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    Steps(3);
    EXPECT_EQ(events->enter, 1);
    // Three steps give one enter and two stays. Counting per collider would give two enters and
    // four stays.
    EXPECT_EQ(events->stay, 2);
}

TEST_F(PhysicsTest, CollisionEnterOncePerTouchOnBothObjects) {
    GameObject* ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto* groundEvents = ground->AddComponent<Events>();
    GameObject* ball = Ball("Ball", {0, 2, 0});
    auto* ballEvents = ball->AddComponent<Events>();
    Steps(100); // falls, settles and rests
    // The ground's top is at y = -0.5 + 0.5 = 0, so a resting ball has its centre one radius above
    // it.
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
    EXPECT_EQ(ballEvents->touches, 1);
    EXPECT_EQ(groundEvents->touches, 1);
    EXPECT_EQ(ballEvents->last.gameObject, ground);
    EXPECT_NEAR(ballEvents->last.point.y, 0.0f, 0.05f);
    EXPECT_GT(ballEvents->last.normal.y, 0.9f); // toward the ball
    // The same contact is reported with opposite normals: each object receives the one that points
    // toward itself.
    EXPECT_LT(groundEvents->last.normal.y, -0.9f);
    // Lifted off and dropped again: a second touch.
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 5, 0});
    Steps(100);
    EXPECT_EQ(ballEvents->touches, 2);
}

TEST_F(PhysicsTest, RaycastsHitOrSkipTriggersAndLayers) {
    GameObject* zone = Box("Zone", {0, 0, 5}, {2, 2, 2}, true);
    GameObject* wall = Box("Wall", {0, 0, 10}, {4, 4, 1});
    wall->layer = 3;
    Steps(1);
    // A null expected object means the ray must miss, and the distance is then not looked at.
    struct Case {
        float length;
        int mask;
        QueryTriggers triggers;
        const GameObject* expected;
        float distance;
    };
    // The zone's near face is at z = 5 - 1 = 4 and the wall's at 10 - 0.5 = 9.5, so lengths 3 and
    // 9 each stop short of their target. The mask without bit 3 removes the wall, and ignoring
    // triggers removes the zone, which leaves nothing to hit.
    const std::vector<Case> cases = {
        {Infinity, AllLayers, QueryTriggers::Collide, zone, 4.0f},
        {Infinity, AllLayers, QueryTriggers::Ignore, wall, 9.5f},
        {3.0f, AllLayers, QueryTriggers::Collide, nullptr, 0},
        {9.0f, AllLayers, QueryTriggers::Ignore, nullptr, 0},
        {Infinity, ~(1 << 3), QueryTriggers::Ignore, nullptr, 0},
        {Infinity, 1 << 3, QueryTriggers::Collide, wall, 9.5f},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        RaycastHit hit;
        // The direction has length 2 on purpose: distances and the length limit must still come
        // out in metres, not in multiples of the vector.
        const bool got = Physics::Raycast(world, {0, 0, 0}, {0, 0, 2}, hit, c.length, c.mask, c.triggers);
        ASSERT_EQ(got, c.expected != nullptr) << "case " << i;
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject(), c.expected) << "case " << i;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << "case " << i;
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f) << "case " << i;
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << "case " << i;
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 0}, hit)); // no direction
}

TEST_F(PhysicsTest, RaysMeetBoxesExactlyWhateverTheirSizeAndTurn) {
    Box("Ground", {0, -0.5f, 0}, {2000, 1, 2000});
    GameObject* turned = Box("Turned", {50, 1, 0}, {2, 2, 2});
    turned->transform()->localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    Box("Shell", {-50, 1, 0}, {4, 4, 4});
    GameObject* ball = world.CreateGameObject("Ball");
    ball->transform()->localPosition = {0, 1, 50};
    ball->AddComponent<SphereCollider>()->radius = 1;
    Steps(1);
    struct Case {
        glm::vec3 from, dir;
        const char* expected;
        glm::vec3 point, normal;
    };
    const float diag = std::sqrt(2.0f); // the turned box's corner, from its centre
    // In the edge case two faces meet at the same distance. Only the normal of the face turned
    // toward -x is accepted, so the choice between them is pinned down too.
    const std::vector<Case> cases = {
        {{317, 0.7f, -401}, {0, -1, 0}, "Ground", {317, 0, -401}, {0, 1, 0}},         // 1 km slab, far off its centre
        {{50, 1, -10}, {0, 0, 1}, "Turned", {50, 1, -diag}, {-0.7071f, 0, -0.7071f}}, // onto an edge
        {{-50, 1, 0}, {0, 0, 1}, nullptr, {}, {}},                                    // starts inside: passes out
        {{0, 1, 40}, {0, 0, 1}, "Ball", {0, 1, 49}, {0, 0, -1}},                      // other shapes as before
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        RaycastHit hit;
        const bool got = Physics::Raycast(world, c.from, c.dir, hit, 30.0f);
        ASSERT_EQ(got, c.expected != nullptr) << "case " << i;
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject()->name, c.expected) << "case " << i;
        EXPECT_NEAR(glm::length(hit.point - c.point), 0.0f, 2e-3f) << "case " << i;
        // A dot product above 0.999 allows the two unit normals to differ by less than 3 degrees.
        EXPECT_GT(glm::dot(hit.normal, c.normal), 0.999f) << "case " << i;
    }
}

TEST_F(PhysicsTest, OverlapSphereListsCollidersInCreationOrder) {
    GameObject* far = Box("Far", {10, 0, 0}, {1, 1, 1});
    GameObject* b = Box("B", {1, 0, 0}, {1, 1, 1});
    GameObject* zone = Box("Zone", {0, 1, 0}, {1, 1, 1}, true);
    GameObject* a = Box("A", {-1, 0, 0}, {1, 1, 1});
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<const GameObject*> out;
        for (Collider* c : cs) out.push_back(c->gameObject());
        return out;
    };
    // The three boxes are equally far from the centre, each with its near face at 0.5, so distance
    // cannot explain the order, and neither can the names. No step has run yet, so the query must
    // also see objects just created.
    EXPECT_EQ(names(Physics::OverlapSphere(world, {0, 0, 0}, 1.0f)), (std::vector<const GameObject*>{b, zone, a}));
    EXPECT_EQ(names(Physics::OverlapSphere(world, {0, 0, 0}, 1.0f, AllLayers, QueryTriggers::Ignore)),
              (std::vector<const GameObject*>{b, a}));
    (void)far;
}

TEST_F(PhysicsTest, FreezingOneRotationAxisLeavesTheOthersFree) {
    GameObject* go = Ball("Spinner", {0, 0, 0}, 0.5f, false);
    auto* rb = go->GetComponent<Rigidbody>();
    Steps(1);
    rb->SetConstraints(RigidbodyConstraints::FreezeRotationY);
    rb->AddTorque({1, 1, 1}, ForceMode::Impulse);
    rb->AddForce({1, 1, 1}, ForceMode::Impulse);
    Steps(5);
    const glm::vec3 w = rb->angularVelocity();
    // Exactly zero, not merely small: the torque had a y part, and none of it may get through.
    EXPECT_EQ(w.y, 0.0f);
    EXPECT_GT(w.x, 0.1f);
    EXPECT_GT(w.z, 0.1f);
    EXPECT_GT(rb->velocity().y, 0.5f); // position is not frozen
    // An assignment replaces the whole set.
    rb->SetConstraints(RigidbodyConstraints::FreezeRotationZ);
    rb->AddTorque({0, 1, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_GT(rb->angularVelocity().y, 0.1f);
    // The first impulse left more than 0.1 of spin about z. Freezing that axis has to remove the
    // spin it already has, not just refuse new torque.
    EXPECT_EQ(rb->angularVelocity().z, 0.0f);
}

TEST_F(PhysicsTest, ExplosionPushesEveryBodyInRangeOnceAndNoneOutside) {
    std::vector<GameObject*> near, far;
    // The near balls stand at (2,0,0), (3,0,1), (4,0,2) and (5,0,3). The last is about 5.8 m out,
    // inside the radius of 8; the far ones begin at 12.
    for (int i = 0; i < 4; ++i) near.push_back(Ball("Near", {2.0f + i, 0, float(i)}, 0.4f, false));
    for (int i = 0; i < 3; ++i) far.push_back(Ball("Far", {12.0f + i, 0, 0}, 0.4f, false));
    // One body with two colliders counts once.
    GameObject* twin = world.CreateGameObject("Twin", near[0]->transform());
    // The twin has no Rigidbody, so its sphere joins the body of the first near ball. The
    // explosion must return 4, not 5.
    twin->transform()->localPosition = {0, 0.5f, 0};
    twin->AddComponent<SphereCollider>()->radius = 0.2f;
    Steps(1);
    EXPECT_EQ(Physics::Explode(world, 10.0f, {0, 0, 0}, 8.0f, 0.0f, ForceMode::Impulse), 4);
    Steps(1);
    for (GameObject* g : near) {
        const glm::vec3 v = g->GetComponent<Rigidbody>()->velocity();
        EXPECT_GT(v.x, 0.0f);
        // The push falls off linearly: at 2 m it is 10 * (1 - 2/8) = 7.5. Positions are read one
        // step later, when that ball is some 0.15 m further out and the formula gives about 7.3,
        // so the tolerance of 0.2 is needed.
        const float expected = 10.0f * (1.0f - glm::length(g->transform()->position() - glm::vec3(0)) / 8.0f);
        EXPECT_NEAR(glm::length(v), expected, 0.2f); // mass 1: one impulse, not two
    }
    for (GameObject* g : far) EXPECT_EQ(g->GetComponent<Rigidbody>()->velocity(), glm::vec3(0));
}

TEST_F(PhysicsTest, ReparentingADynamicBodyKeepsItsWorldPoseAndItMovesWithTheParent) {
    GameObject* platform = world.CreateGameObject("Platform");
    platform->transform()->localPosition = {10, 0, 0};
    platform->transform()->localRotation = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
    GameObject* ball = Ball("Ball", {1, 2, 3}, 0.5f, false);
    Steps(1);
    const glm::vec3 before = ball->transform()->position();
    // True keeps the world pose. The platform is both shifted and turned, so keeping the local
    // values by mistake would put the ball somewhere else.
    ball->transform()->SetParent(platform->transform(), true);
    EXPECT_NEAR(glm::length(ball->transform()->position() - before), 0.0f, 1e-4f);
    Steps(1);
    EXPECT_NEAR(glm::length(ball->GetComponent<Rigidbody>()->position() - before), 0.0f, 1e-4f);
    // Only the parent is written here, yet the child's simulated body has to follow it by the same
    // 5 m.
    platform->transform()->localPosition += glm::vec3(0, 0, 5);
    Steps(1);
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->position().z, before.z + 5, 1e-3f);
    ball->transform()->SetParent(nullptr, true);
    Steps(1);
    EXPECT_NEAR(ball->transform()->position().z, before.z + 5, 1e-3f);
}

TEST_F(PhysicsTest, FixedShapesFollowTheirTransformsHoweverTheyAreMoved) {
    // A ray along +Z from x reports where the fixed shape in its lane now is.
    auto wallAt = [&](float x) {
        RaycastHit hit;
        // A hit cannot have a negative z, because the ray starts at 0 and runs toward +Z, so -1
        // can stand for an empty lane.
        return Physics::Raycast(world, {x, 0, 0}, {0, 0, 1}, hit) ? hit.point.z : -1.0f;
    };
    GameObject* level = world.CreateGameObject("Level");
    GameObject* other = world.CreateGameObject("Other");
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 3; ++i) {
        pieces.push_back(Box("Piece", {5.0f * float(i), 0, 10}, {1, 1, 1}));
        pieces.back()->transform()->SetParent(level->transform(), false);
    }
    GameObject* loose = Box("Loose", {20, 0, 10}, {1, 1, 1});
    Steps(1);
    for (float x : {0.0f, 5.0f, 10.0f, 20.0f}) EXPECT_NEAR(wallAt(x), 9.5f, 1e-3f);

    loose->transform()->localPosition.z = 12; // a field written directly
    level->transform()->localPosition.z += 2; // a parent shared by three shapes
    Steps(1);
    // Both ways of moving lead to a centre at z = 12, and so to a front face at 11.5.
    for (float x : {0.0f, 5.0f, 10.0f, 20.0f}) EXPECT_NEAR(wallAt(x), 11.5f, 1e-3f);

    // Moved to another parent, then the old parent moves: only the ones left behind follow it.
    pieces[0]->transform()->SetParent(other->transform(), true);
    level->transform()->localPosition.z += 2;
    Steps(1);
    // The first piece kept its world pose at z = 12 under the new parent, while the two still
    // under the level went on to 14.
    EXPECT_NEAR(wallAt(0), 11.5f, 1e-3f);
    EXPECT_NEAR(wallAt(5), 13.5f, 1e-3f);
    // A quarter turn about the origin takes the piece from (0, 0, 12) to (12, 0, 0), so the ray at
    // x = 0 finds nothing.
    other->transform()->localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    Steps(1);
    EXPECT_LT(wallAt(0), 0.0f); // turned out of its lane
    EXPECT_NEAR(wallAt(5), 13.5f, 1e-3f);

    other->transform()->localRotation = glm::quat(1, 0, 0, 0);
    Steps(1);
    EXPECT_NEAR(wallAt(0), 11.5f, 1e-3f);

    // The last pieces leave their parent, which is destroyed before any step sees the move.
    pieces[1]->transform()->SetParent(other->transform(), true);
    pieces[2]->transform()->SetParent(nullptr, true);
    world.Destroy(level);
    // With time stopped, a frame passes with the level gone but without a physics step. The next
    // real step then has to cope with pieces whose old parent no longer exists.
    world.time.timeScale = 0;
    Steps(1);
    world.time.timeScale = 1;
    other->transform()->localPosition.z += 1;
    Steps(1);
    // The first two pieces follow their new parent by 1, from 12 to 13 and from 14 to 15. The
    // third has no parent and stays at 14. Front faces are 0.5 nearer.
    EXPECT_NEAR(wallAt(0), 12.5f, 1e-3f);
    EXPECT_NEAR(wallAt(5), 14.5f, 1e-3f);
    EXPECT_NEAR(wallAt(10), 13.5f, 1e-3f);
    pieces[2]->transform()->localPosition.z = 20;
    Steps(1);
    EXPECT_NEAR(wallAt(10), 19.5f, 1e-3f);
}

TEST_F(PhysicsTest, KinematicPlatformCarriesWhatStandsOnIt) {
    GameObject* platform = Box("Platform", {0, 0, 0}, {6, 0.5f, 6});
    platform->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* crate = world.CreateGameObject("Crate");
    // The platform's top is at 0.25 and the default box reaches 0.5 below its centre, so the crate
    // starts exactly in contact.
    crate->transform()->localPosition = {0, 0.75f, 0};
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>()->mass = 10;
    Steps(20);
    for (int i = 0; i < 100; ++i) { // 1 m/s sideways for 2 s
        // The platform is moved through its transform alone, with no velocity set, so the crate
        // can only be carried if the body turns that motion into drag.
        platform->transform()->localPosition.x += 0.02f;
        Steps(1);
    }
    // The tolerance of 0.3 m leaves room for the crate to slip a little behind the platform.
    EXPECT_NEAR(crate->transform()->position().x, 2.0f, 0.3f);
    EXPECT_NEAR(crate->transform()->position().y, 0.75f, 0.05f);
}

TEST_F(PhysicsTest, NoStepWhileTimeIsStopped) {
    GameObject* ball = Ball("Ball", {0, 10, 0});
    Steps(1);
    const glm::vec3 at = ball->transform()->position();
    world.time.timeScale = 0;
    Steps(10);
    // The ball is in free fall, so even a single step would change its position and break the
    // exact comparison.
    EXPECT_EQ(ball->transform()->position(), at);
}

// Builds its own world on each call, so nothing carries over between runs. The result holds seven
// floats for each body, position then rotation, in creation order.
std::vector<float> RunScene() {
    World world;
    auto box = [&](glm::vec3 at, glm::vec3 size) {
        GameObject* go = world.CreateGameObject("Box");
        go->transform()->localPosition = at;
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    };
    box({0, -0.5f, 0}, {40, 1, 40});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        // Three layers of four: box 5, for example, starts at (0.9, 2.1, 0.6). The spacing of 0.9
        // is less than the box width of 1, so neighbours can begin overlapped and the solver has
        // many contacts to resolve.
        GameObject* go = box({float(i % 4) * 0.9f, 1.0f + float(i / 4) * 1.1f, float(i % 3) * 0.3f}, {1, 1, 1});
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass = 1.0f + float(i);
        bodies.push_back(rb);
    }
    for (int f = 0; f < 120; ++f) {
        // Sets the pile moving again after 0.6 s, which leaves 90 frames for small differences to
        // grow.
        if (f == 30) Physics::Explode(world, 50, {1, 0, 0}, 6, 1, ForceMode::Impulse);
        world.Frame(0.02);
    }
    std::vector<float> state;
    for (Rigidbody* rb : bodies) {
        const glm::vec3 p = rb->position();
        const glm::quat q = rb->rotation();
        state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return state;
}

TEST(PhysicsDeterminism, TwoRunsOfTheSameSceneEndBitForBitEqual) {
    const std::vector<float> a = RunScene();
    const std::vector<float> b = RunScene();
    // Has to hold before the comparison below, which reads a's byte count from both buffers.
    ASSERT_EQ(a.size(), b.size());
    // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 count as different here.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

} // namespace
} // namespace vq
