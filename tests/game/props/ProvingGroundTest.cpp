// The proving ground: a course with every prop and every kind of trigger zone, driven by the
// autopilot from the start show to the finish, with what each piece did to the car (and what the
// car did to each piece) watched along the way.

#include "engine/audio/Audio.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/SoundManager.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/BotDriver.h"
#include "game/levelplay/GameplayController.h"
#include "packages/camerashake/CameraShaker.h"
#include "packages/vehicle/ChaseCamera.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace vq {
namespace {

constexpr const char* kCourse = "Prefabs/Courses/Proving_Ground";

/// The range a value went through.
struct Span {
    // The limits start inverted so that the first Add sets both. A span that got no value has a
    // negative width, so the greater-than checks on it fail instead of passing by accident.
    float lo = std::numeric_limits<float>::max();
    float hi = std::numeric_limits<float>::lowest();
    void Add(float v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    float width() const { return hi - lo; }
};

// Loads the course as a level and hands the car to the autopilot. Objects are looked up by path
// under the course root, and a lookup gives null once its object is gone.
class ProvingGround : public ::testing::Test {
protected:
    void SetUp() override {
        game.course = kCourse;
        std::string why;
        ASSERT_TRUE(game.PlayLevel(0, 0, 0, &why)) << why;
        // The car is not there as soon as the level is started, so up to 300 frames are given for
        // it to appear. A failed assertion here keeps the test body from running.
        for (int i = 0; i < 300 && !Car(); ++i) game.RunFrames(1);
        ASSERT_NE(Car(), nullptr);
        ASSERT_NE(Part("Props"), nullptr) << "the course did not load";
        // Added last, when the car and the course are known to exist.
        AddBotDriver(game.world);
    }

    // Looked up afresh on each call, because the controller may not exist yet and the vehicle can
    // disappear during a run.
    GameObject* Car() const {
        GameplayController* gc = ToolsManager::gameplayController.Get();
        return gc ? gc->spawnedVehicle.Get() : nullptr;
    }
    GameObject* Part(const std::string& path) const { return game.world.Find("Proving_Ground/" + path); }
    /// Where the car is along the course (its z), or far behind when it is gone.
    float CarZ() const {
        // The far negative value lies below every stretch tested in the drive loop, so a missing
        // or inactive car triggers none of them.
        GameObject* car = Car();
        return car && car->activeInHierarchy() ? car->transform()->position().z : -1e9f;
    }
    bool Passed(const char* zone) const {
        GameObject* z = game.world.Find(std::string("Proving_Ground/Zones/") + zone);
        return z && CarZ() > z->transform()->position().z + 4;
    }

    test::GameHarness game;
};

// One long drive, sampled after each frame. The loop only records flags, counts and spans, tied to
// stretches of z where a prop or zone stands, and the expectations come after it. Moving a piece
// of the course means moving its stretch here too.
TEST_F(ProvingGround, TheAutopilotDrivesThroughEveryPropAndEveryZoneActsOnTheCar) {
    GameObject* sliderDeck = Part("Props/Slider/Deck");
    GameObject* liftDeck = Part("Props/Lift/Deck");
    GameObject* ram = Part("Props/Hammer/Ram");
    GameObject* hinge = Part("Props/Drawbridge/Hinge");
    GameObject* shutter = game.world.Find("Proving_Ground/Zones/Shutter");
    GameObject* stopBoard = game.world.Find("Proving_Ground/Zones/StopBoard");
    ASSERT_TRUE(sliderDeck && liftDeck && ram && hinge && shutter && stopBoard);
    ChaseCamera* chase = game.world.FindObjectOfType<ChaseCamera>(true);
    ASSERT_NE(chase, nullptr);

    Span rideX;     // the car's sideways travel while the sliding deck carried it
    Span liftRideX; // and while the piston deck did
    Span ramX, lightLevel, beltScroll, fanTurn, pendulumTurn, blockZ, droneX, craneY, signPitch;
    // The flags that start true are cleared by a single bad frame and stay cleared. Those that
    // start false need the event to be seen.
    bool onSlider = false, onLift = false, freeAfterSlider = true, freeAfterLift = true;
    bool rollLocked = false, rollFreed = false, calmChangedNothing = true, cheered = false;
    int ballsSeen = 0, shakes = 0;
    bool dropped = false; // the hanging ball was let go
    bool lensReset = false, bridgeDownInTime = false;
    const SoundManager& sounds = *ToolsManager::SoundManager();
    GameObject* lamp = Part("Props/LampR1/Bulb");
    GameObject* beltObj = Part("Props/Belt");
    GameObject* rotor = Part("Props/Fan/Rotor");
    GameObject* arm = Part("Props/Pendulum/Arm");
    GameObject* block = Part("Props/Block/Block");
    GameObject* drone = Part("Props/Drone/Drone");
    GameObject* hook = Part("Props/Crane/Hanger/Hook");
    GameObject* tilted = Part("Props/Tilted");
    ASSERT_TRUE(lamp && beltObj && rotor && arm && block && drone && hook && tilted);

    // Limits the drive to 150 s of game time, so a stuck car ends the loop and the assertion after
    // it reports where it stopped.
    const double until = game.world.time.time + 150;
    while (!BotDriver::outcome.finished && game.world.time.time < until) {
        // Remembered before the frame, so that the cheer check looks only at sounds added by this
        // frame.
        size_t soundsBefore = Audio::Recorder()->events.size();
        game.RunFrames(1);
        // The car goes at the end show; until then it is the one the level spawned.
        GameObject* car = Car();
        if (!car) continue;
        const Rigidbody* body = car->GetComponent<Rigidbody>();
        const float z = CarZ();
        Transform* parent = car->transform()->parent();
        // A deck carries the car by becoming its parent, so the parent tells which deck the car is
        // on.
        if (parent == sliderDeck->transform()) {
            onSlider = true;
            rideX.Add(sliderDeck->transform()->position().x);
        }
        if (parent == liftDeck->transform()) {
            onLift = true;
            liftRideX.Add(liftDeck->transform()->position().x);
        }
        // Past the slider and before the lift the car must have no parent at all. The stretch
        // stops at 250 because the lift will take the car later; after 300 there is no such limit.
        if (z > 160 && z < 250 && parent) freeAfterSlider = false;
        if (z > 300 && parent) freeAfterLift = false;
        if (z > 115 && z < 120 && body->constraints() != RigidbodyConstraints::None) calmChangedNothing = false;
        // Assigned on each frame of the stretch, not accumulated, so the last frame before z = 362
        // decides. The lock has until then to take hold.
        if (z > 352 && z < 362) rollLocked = body->constraints() == RigidbodyConstraints::FreezeRotationZ;
        if (z > 372) rollFreed = body->constraints() == RigidbodyConstraints::None;
        // The lens is put out of shape just before the zone that resets it.
        if (z > 328 && z < 334) {
            // Values that differ from the expected 2 and 50, so the later check can pass only if
            // something has put them back. The maximum is left alone here and is merely checked to
            // be 60.
            chase->height = 7;
            chase->minimumFOV = 20;
        }
        if (z > 344 && z < 348) lensReset = chase->height == 2.0f && chase->minimumFOV == 50 && chase->maximumFOV == 60;
        // A cheer counts when a new sound event carries the name of one of the manager's clips;
        // empty clip slots are skipped.
        if (z > 85 && z < 99)
            for (size_t i = soundsBefore; i < Audio::Recorder()->events.size(); ++i)
                for (const ClipPtr& cheer : sounds.AppSounds)
                    cheered = cheered || (cheer && Audio::Recorder()->events[i].clip == cheer->name);
        if (z > 376 && z < 380)
            bridgeDownInTime = std::abs(hinge->transform()->localEulerAngles().x) < 2.0f ||
                               std::abs(hinge->transform()->localEulerAngles().x - 360) < 2.0f;
        // The flag is kept once set, because the ball is expected to be gone by the end and its
        // state could no longer be read.
        if (GameObject* hanging = Part("Props/DropSphere/Hanging")) dropped = dropped || hanging->activeSelf();
        int balls = 0;
        // Tests for a name that begins with the prefix, so names with something added after it
        // count too. Each match adds one.
        for (GameObject* go : game.world.RootObjects()) balls += go->name.rfind("FallingBall", 0) == 0;
        // Keeps the largest number present at the same time, not the total over the drive.
        ballsSeen = std::max(ballsSeen, balls);
        if (z > 245 && z < 258)
            for (CameraShaker* s : CameraShaker::All(game.world)) shakes = std::max(shakes, s->activeShakes());
        // These spans are fed on each frame with a car, wherever it is, as the props move whether
        // or not the car is near.
        ramX.Add(ram->transform()->position().x);
        lightLevel.Add(lamp->GetComponent<Light>()->intensity);
        beltScroll.Add(beltObj->GetComponent<MeshRenderer>()->textureOffset.y);
        fanTurn.Add(rotor->transform()->localEulerAngles().x);
        pendulumTurn.Add(arm->transform()->localEulerAngles().z);
        blockZ.Add(block->transform()->position().z);
        droneX.Add(drone->transform()->position().x);
        craneY.Add(hook->transform()->position().y);
        signPitch.Add(tilted->transform()->localEulerAngles().x);
    }
    // Checked first and fatal: if the car never arrived, the findings below would say little about
    // the props.
    ASSERT_TRUE(BotDriver::outcome.finished) << "the car stopped at z = " << CarZ();
    EXPECT_TRUE(BotDriver::outcome.completed);
    EXPECT_EQ(BotDriver::outcome.retries, 0) << "no prop on the line may stop a clean run";

    // The moving decks carried the car and let it go again.
    EXPECT_TRUE(onSlider);
    EXPECT_TRUE(onLift);
    EXPECT_GT(rideX.width(), 0.5f) << "the sliding deck moved with the car on it";
    EXPECT_GT(liftRideX.width(), 0.5f) << "the piston deck moved with the car on it";
    EXPECT_TRUE(freeAfterSlider);
    EXPECT_TRUE(freeAfterLift);
    // Zones whose reaction is a state of the car or of the zone.
    EXPECT_TRUE(calmChangedNothing);
    EXPECT_TRUE(rollLocked);
    EXPECT_TRUE(rollFreed);
    EXPECT_TRUE(lensReset);
    EXPECT_TRUE(cheered);
    // The shutter zone reacts by turning its own collider off and showing its first child, the
    // stop board by hiding itself.
    EXPECT_FALSE(shutter->GetComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(shutter->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(stopBoard->activeSelf());
    EXPECT_TRUE(bridgeDownInTime);
    // Hazards went off around the car.
    EXPECT_GE(ballsSeen, 2);
    // Counted again after the drive, since the largest count above says nothing about balls left
    // over.
    int ballsLeft = 0;
    for (GameObject* go : game.world.RootObjects()) ballsLeft += go->name.rfind("FallingBall", 0) == 0;
    EXPECT_EQ(ballsLeft, 0) << "balls that fell off the course are removed in the fail zone";
    EXPECT_TRUE(dropped);
    EXPECT_EQ(Part("Props/DropSphere/Trigger"), nullptr) << "the drop fires once";
    EXPECT_EQ(Part("Props/DropSphere/Hanging"), nullptr) << "and its ball fell into the fail zone";
    EXPECT_EQ(shakes, 1) << "the gantry's sensor shook the camera once for the car passing under it";
    // And everything that moves by itself moved.
    EXPECT_GT(ramX.width(), 5.0f);
    EXPECT_GT(lightLevel.width(), 0.5f);
    EXPECT_GT(beltScroll.width(), 0.1f);
    EXPECT_GT(fanTurn.width(), 90.0f);
    EXPECT_GT(pendulumTurn.width(), 30.0f);
    EXPECT_GT(blockZ.width(), 20.0f);
    EXPECT_GT(droneX.width(), 15.0f);
    EXPECT_GT(craneY.width(), 2.0f);
    EXPECT_GT(signPitch.width(), 20.0f);
}

} // namespace
} // namespace vq
