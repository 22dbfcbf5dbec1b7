#include "game/props/PistonMovement.h"

#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

namespace vq {

namespace {
// Closer than about 0.00001 units (the squared distance below the float nearest 1e-10).
bool SamePlace(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < 9.99999944e-11f;
}
} // namespace

void PistonMovement::Start() {
    initialPos = transform()->position();
    lerpTime = speed > 0 ? 1.0f / speed : std::numeric_limits<float>::infinity();
    if (!endPos)
        Debug::LogWarning("PistonMovement of " + gameObject()->name + " has no end marker; it stays where it is");
}

void PistonMovement::Update() {
    Transform& self = *transform();
    const Transform* end = endPos.Get();
    // A travel that has run its full time has landed, even where rounding keeps the two positions a
    // hair apart (far from the origin, or under a turned or scaled parent, where a position written
    // does not read back exactly): without this the piston would never turn back.
    if (end && (SamePlace(self.position(), end->position()) || (fromStart && lerpValue >= 1))) {
        if (!atEnd) EndMove();
        Debug::LogDebug(atEnd ? "End pos get True" : "End pos get False");
    }
    if (fromEnd) {
        if (lerpValue < 1) Travel(initialPos);
        else Debug::LogDebug("Issue in lerping");
    }
    if (SamePlace(self.position(), initialPos) || (fromEnd && lerpValue >= 1)) {
        if (!atStart) StartMove();
        Debug::LogDebug("Initial pos get");
    }
    if (fromStart && lerpValue < 1 && end) Travel(end->position());
}

void PistonMovement::StartMove() {
    atStart = true;
    Invoke("StartStart", static_cast<double>(stayTime));
    atEnd = false;
    Debug::LogDebug("At Start");
}

void PistonMovement::EndMove() {
    atStart = false;
    Invoke("StarEnd", static_cast<double>(stayTime));
    atEnd = true;
    Debug::LogDebug("At End");
}

void PistonMovement::StartStart() {
    fromEnd = false;
    fromStart = true;
    lerpValue = 0;
    Debug::LogDebug("Start from Start");
}

void PistonMovement::StarEnd() {
    fromEnd = true;
    fromStart = false;
    lerpValue = 0;
    Debug::LogDebug("Start from End");
}

void PistonMovement::Travel(const glm::vec3& target) {
    const double dt = world().time.deltaTime;
    // Paused: each frame covers a fraction of the distance left, so even a frame without time
    // would creep on; nothing moves until time runs again.
    if (dt <= 0) return;
    lerpValue += static_cast<float>(dt / static_cast<double>(lerpTime));
    const float t = std::clamp(lerpValue, 0.0f, 1.0f);
    Transform& self = *transform();
    if (t >= 1) {
        // Lands exactly: here + 1 * (target - here) need not round back to the target.
        self.SetPosition(target);
        return;
    }
    const glm::vec3 here = self.position();
    self.SetPosition(here + t * (target - here));
}

void PistonMovement::Bind(Binder<PistonMovement>& b) {
    b.Field("endPos", &PistonMovement::endPos);
    b.Field("initialPos", &PistonMovement::initialPos);
    b.Field("speed", &PistonMovement::speed).AtLeast(0);
    b.Field("stayTime", &PistonMovement::stayTime).AtLeast(0);
    b.Field("lerpValue", &PistonMovement::lerpValue);
    b.Field("lerpTime", &PistonMovement::lerpTime);
    b.Field("atStart", &PistonMovement::atStart);
    b.Field("atEnd", &PistonMovement::atEnd);
    b.Field("fromEnd", &PistonMovement::fromEnd);
    b.Field("fromStart", &PistonMovement::fromStart);
    b.Op("StartMove", &PistonMovement::StartMove);
    b.Op("EndMove", &PistonMovement::EndMove);
    b.Op("StartStart", &PistonMovement::StartStart);
    b.Op("StarEnd", &PistonMovement::StarEnd);
}

} // namespace vq
