#pragma once
// What balls and studs share: their size pulse, and what they do to what touches them. The car
// ("Player") is shoved sideways; a fail zone ("LevelFail") takes the hazard away with its parent.

#include "packages/tween/Tween.h"

#include <glm/vec3.hpp>

namespace vq {

class Collider;
class Component;
class Transform;

/// The impulse of one shove (N s, world axes): 10000..11999 on X and on Z, with one of the four
/// sign pairs, and nothing upward.
glm::vec3 DrawShove();

/// A solid collider touched `hazard`: the body of a "Player" collider is shoved, and a "LevelFail"
/// one removes the hazard's parent (with the hazard).
void HazardTouched(Component& hazard, const Collider& other);
/// `hazard` entered the trigger `zone`: a "LevelFail" zone removes its parent (with the hazard).
void HazardEnteredZone(Component& hazard, const Collider& zone);

/// The endless size pulse of a ball or a stud: to `startScale` over `duration` s, after `delay` s.
tween::Tween StartPulse(Transform& t, float startScale, float duration, float delay, tween::Ease ease,
                        tween::LoopType loopType);

} // namespace vq
