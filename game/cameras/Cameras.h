#pragma once
// The game's own cameras beside the chase camera: the camera-zone switchboard and its holders,
// the fly-out camera, the glide camera, the animated camera rig, the look-at camera, the lens
// that gives the chase camera's field of view to its render camera, and two scene markers.

#include "engine/anim/Animation.h"
#include "engine/assets/Prefab.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <string>
#include <vector>

namespace vq {

class Camera;

class CameraControler final : public Component {
public:
    std::vector<Handle<GameObject>> cameras; // content: holder 0 serves zone 1, holder 1 zone 2
    void Camera_ON(int i);
    void Camera_OFF();
    static void Bind(Binder<CameraControler>& b);
};

class RandomCamera final : public Component {
public:
    Handle<GameObject> cam; // content: the cinematic camera object this holder switches
    void On_Camera();
    void Off_Camera();
    static void Bind(Binder<RandomCamera>& b);
};

class OnCamera final : public Component {
public:
    Handle<Transform> target;
    std::vector<Handle<Transform>> endPos; // content
    float movementTime = 10;
    float lerpValue = 0;
    float revLerp = 0;
    float fov = 0;
    float fov_lerpValue = 0;
    float cameraTime = 5;
    int i = 0;
    bool s = false;
    bool fovLerping = false;
    bool rev_fov = false;
    float rev_fov_lerpValue = 0;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void Return();
    void Off();
    static void Bind(Binder<OnCamera>& b);

private:
    Camera* Lens() const;
};

class InCamera final : public Component {
public:
    float movementTime = 20;
    float lerpValue = 0;
    Handle<Transform> endPos; // content
    void OnEnable() override;
    void Update() override;
    static void Bind(Binder<InCamera>& b);
};

class CameraParent final : public Component {
public:
    Handle<Animation> anim;
    std::string clip;
    int r = 0;
    void OnEnable() override;
    void RunBackAnim();
    static void Bind(Binder<CameraParent>& b);

private:
    Task CR_RunBack();
};

class CameraLookAtPlayer final : public Component {
public:
    Handle<Transform> target;
    bool enabledAtStart = false; // content: it waits, disabled, until the level fails
    void Awake() override;
    void Start() override;
    void Update() override;
    static void Bind(Binder<CameraLookAtPlayer>& b);
};

/// Gives the chase camera's field of view to the render camera on the same object each frame.
class ChaseCameraLens final : public Component {
public:
    void LateUpdate() override;
    static void Bind(Binder<ChaseCameraLens>&) {}
};

class CarsOnStart final : public Component {
public:
    Handle<Transform> pos1, pos2;  // content
    std::vector<AssetRef> cars;    // content: vehicle templates
    void OnEnable() override;
    static void Bind(Binder<CarsOnStart>& b);
};

/// Marks the spot of the end-of-level show.
class PointToSpawn final : public Component {
public:
    static void Bind(Binder<PointToSpawn>&) {}
};

class ClassDB;
void RegisterCamerasTypes(ClassDB& db);

} // namespace vq
