#pragma once
// At the top of each level's scenery: spawns the player's vehicle on the spawn point of this
// run's start animation (or on the skip position) and hands the level's end camera, audience
// sound and tutorial camera to the gameplay controller.

#include "engine/audio/AudioSource.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace vq {

class LevelHandler final : public Component {
public:
    Handle<Transform> vehicleSpawnPoint;
    Handle<Transform> NewCarPosition;        // content: where the vehicle starts when the start show is skipped
    Handle<GameObject> endCamera;            // content
    Handle<AudioSource> audienceAudioSource; // content, optional
    Handle<GameObject> tutorialCam;          // content, optional
    static Handle<LevelHandler> instance;    // nothing assigns it

    void spawnCar();
    void spawnCarOnSkip();
    void LevelStartHandling();
    void FetchCurrentLevelData();
    void SpawnVehicle();

    static void Bind(Binder<LevelHandler>& b);

private:
    void HandOverExtras();
};

} // namespace vq
