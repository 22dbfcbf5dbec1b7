#pragma once
// The controller of the running level: the spawned vehicle, the revive point, the end-of-level
// flags and the scene's cameras and overlays. The only place where a level ends, as complete
// (end-of-level show, then the level-complete panel) or as failed (the level-fail panel).

#include "engine/assets/Prefab.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/ClassDB.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Level.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/CinematicCamera.h"

#include <memory>

namespace vq {

class CameraLookAtPlayer;

class GameplayController final : public Component {
public:
    Handle<ChaseCamera> cameraController;              // scene
    Handle<CinematicCamera> camCine;                   // scene
    Handle<Camera> cameraMotionBlur;                   // scene; nothing uses it
    Handle<CameraLookAtPlayer> cameraLookAtController; // scene
    Handle<GameObject> countdownTimer;                 // scene
    Handle<GameObject> WrongWayTrigger;                // scene
    Handle<AudioSource> level3DAudioSource;            // set by the level start
    Handle<GameObject> tutorialCamera;                 // set by the level start
    Handle<GameObject> levelShowCinematic;             // stays empty
    Handle<GameObject> startCinematicCamera;           // set by the level start
    Handle<Transform> checkpoint;
    Handle<Transform> vehicleSpawnPoint;
    const Level* selectedLevelData = nullptr;
    std::shared_ptr<const Prefab> selectedVehiclePrefab;
    Handle<GameObject> spawnedVehicle;
    Handle<GameObject> originalVehicle;
    Handle<GameObject> levelEndCamera;
    bool levelComplete = false;
    bool levelFail = false;
    bool isRevived = false;
    Handle<GameObject> loadingForAd_Comp;                                          // scene: the level-complete overlay
    Handle<GameObject> loadingForAd_Fail;                                          // scene: the level-fail overlay
    Handle<GameObject> loadingForAd_Home, loadingForAd_Restart, loadingForAd_Next; // scene; unused
    Handle<GameObject> blackScreen;                                                // scene
    Handle<Transform> pointToSpawn;

    // Properties.
    std::shared_ptr<const Prefab> SelectedVehiclePrefab() const { return selectedVehiclePrefab; }
    void SelectedVehiclePrefab(std::shared_ptr<const Prefab> v) { selectedVehiclePrefab = std::move(v); }
    const Level* SelecetdLevelData() const { return selectedLevelData; }
    void SelecetdLevelData(const Level* v) { selectedLevelData = v; }
    Transform* VehicleSpawnPoint() const { return vehicleSpawnPoint.Get(); }
    void VehicleSpawnPoint(Transform* v) { vehicleSpawnPoint = v; }
    GameObject* LevelEndCamera() const { return levelEndCamera.Get(); }
    void LevelEndCamera(GameObject* v) { levelEndCamera = v; }
    bool LevelComplete() const { return levelComplete; }
    void LevelComplete(bool v) { levelComplete = v; }
    bool LevelFail() const { return levelFail; }
    void LevelFail(bool v) { levelFail = v; }
    GameObject* SpawnedVehicle() const { return spawnedVehicle.Get(); }
    void SpawnedVehicle(GameObject* v) { spawnedVehicle = v; }
    Transform* Checkpoint() const { return checkpoint.Get(); }
    void Checkpoint(Transform* v) { checkpoint = v; }
    GameObject* LevelShowCinematic() const { return levelShowCinematic.Get(); }
    void LevelShowCinematic(GameObject* v) { levelShowCinematic = v; }
    GameObject* StartCinematicCamera() const { return startCinematicCamera.Get(); }
    void StartCinematicCamera(GameObject* v) { startCinematicCamera = v; }
    bool IsRevived() const { return isRevived; }
    void IsRevived(bool v) { isRevived = v; }
    AudioSource* Level3DAudioSource() const { return level3DAudioSource.Get(); }
    void Level3DAudioSource(AudioSource* v) { level3DAudioSource = v; }
    GameObject* TutorialCamera() const { return tutorialCamera.Get(); }
    void TutorialCamera(GameObject* v) { tutorialCamera = v; }

    void Awake() override;
    void Start() override;

    void HUD_Status(bool on);
    void CameraController_Status(bool on);
    void Skip_LevelShowCinematic();
    void SpawnVehicle();
    void LevelStartWithTimer_Handling();
    void LoadComplete();
    void LevelCompleteHandling();
    void LoadFail();
    void LevelFailHandling();
    void RevivePlayer();
    Task CR_ReviveAfterDelay();
    /// Starts CR_ReviveAfterDelay (for content events).
    void ReviveAfterDelay();
    void stuntResetPos();
    void BannerShow() {}

    static void Bind(Binder<GameplayController>& b);
};

} // namespace vq
