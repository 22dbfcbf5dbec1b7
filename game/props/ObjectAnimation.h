#pragma once
// A looping animation of a level object: a move to an end point (optionally pausing half-way),
// a move along a path, a rotation, or a scripted chain of relative moves and turns that plays
// forth and back for ever.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "packages/tween/Tween.h"

#include <glm/vec3.hpp>

#include <vector>

namespace vq {

class ObjectAnimation final : public Component {
public:
    float delay = 0;
    float duration = 1;
    std::vector<Handle<Transform>> transPath;
    std::vector<glm::vec3> path;
    int resolution = 10;
    glm::vec3 finalPosition{0.0f};
    tween::LoopType loopType = tween::LoopType::Yoyo;
    tween::Ease ease = tween::Ease::Linear;
    Handle<Transform> tran;
    bool trans = false;
    bool linearMovement = false;
    bool rotational = false;
    bool global = false;
    bool local = false;
    bool alongPath = false;
    bool toEnd = false;
    bool sequence = false;
    bool pause = false;
    float pauseTime = 0;
    std::vector<glm::vec3> squencePositions;
    std::vector<glm::vec3> squenceRotations;
    tween::PathType pathType = tween::PathType::Linear;
    tween::PathMode pathMode = tween::PathMode::Ignore;
    glm::vec3 angles{0.0f};
    tween::RotateMode rotateMode = tween::RotateMode::Fast;
    tween::Tween t;

    void Start() override;
    void OnDisable() override;

    void PauseAnim();
    void StartAgain();
    Task SequenceMovement();

    static void Bind(Binder<ObjectAnimation>& b);

private:
    tween::Tween movement; // the position tween, which a rotation in `t` leaves running
};

} // namespace vq
