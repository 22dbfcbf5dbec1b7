#include "game/props/Translate.h"

#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vq {

namespace {
enum class Side { Positive, Negative, Zero };

Side SideOf(float initial, float end) {
    if (initial < end) return Side::Positive;
    if (initial > end) return Side::Negative;
    return Side::Zero;
}

// Below this share of a step along the world axis (a cosine), the platform's own axis lies
// square to it: stepping along it would never bring the world coordinate to the marker's.
constexpr float kSquareAxis = 1e-3f;
} // namespace

void Translate::Start() {
    Transform& self = *transform();
    initialPos = self.position();
    Invoke("StartMovement", static_cast<double>(initialDelay));
    direction = Axis();
    axis = direction == "X" ? 0 : direction == "Y" ? 1 : direction == "Z" ? 2 : -1;
    if (axis < 0) return;
    if (const Transform* marker = end.Get()) {
        // A marker carried by the platform itself would run ahead of it for ever: its end is
        // where it stood at start.
        for (const Transform* p = marker; p; p = p->parent())
            if (p == &self) markerRides = true;
        if (markerRides) endAtStart = marker->position()[axis];
    } else {
        Debug::LogWarning("Translate of " + gameObject()->name + " has no end marker; it only spins");
    }
    // The travel axis is the platform's own axis as it stood at start, kept in world terms. The
    // ends are tested on a world coordinate, so a step must keep moving that coordinate the same
    // way all its life: an axis that turned with the spin would carry the platform round in
    // circles and never reach the end.
    glm::vec3 unit(0.0f);
    unit[axis] = 1;
    glm::vec3 own = glm::normalize(self.rotation() * unit);
    if (std::abs(own[axis]) < kSquareAxis) {
        Debug::LogWarning(
            "Translate of " + gameObject()->name + ": its own " + direction +
            " axis lies square to the world's, so it could never reach its end; it travels along the world's " +
            direction + " axis instead");
        own = unit;
    }
    // A forward step raises the world coordinate, whichever way the platform was turned: the axis
    // pointing the other way would send it away from the marker for ever.
    travelDir = own[axis] < 0 ? -own : own;
}

void Translate::Update() {
    const double dt = world().time.deltaTime;
    if (start && axis >= 0) Travel(dt);
    if (rotationSpeed != 0 && dt > 0) {
        Transform& self = *transform();
        const float angle = glm::radians(rotationSpeed * static_cast<float>(dt));
        // Normalised so that a spin that runs for hours keeps a pure rotation.
        self.localRotation = glm::normalize(self.localRotation * glm::angleAxis(angle, glm::vec3(0, 1, 0)));
    }
}

void Translate::Travel(double dt) {
    const Transform* marker = end.Get();
    if (!marker) return;
    Transform& self = *transform();
    const float to = markerRides ? endAtStart : marker->position()[axis];
    const float from = initialPos[axis];
    const Side side = SideOf(from, to);
    if (side == Side::Zero) {
        Debug::LogDebug("The number is zero");
        return;
    }
    // Speeds are magnitudes: the ends give the way, and a negative speed would send the platform off
    // the other way for good.
    const float stepLength = std::abs(speed) * static_cast<float>(dt);
    const auto step = [&](float sense) { self.SetPosition(self.position() + travelDir * (sense * stepLength)); };
    const float out = side == Side::Positive ? 1.0f : -1.0f; // the sense of a step towards the marker
    if (fromStart) {
        const float at = self.position()[axis];
        if (side == Side::Positive ? at < to : at > to) step(out);
        else if (!atEnd) EndMove();
    }
    if (fromEnd) {
        const float at = self.position()[axis];
        if (side == Side::Positive ? at > from : at < from) step(-out);
        else if (!atStart) StartMove();
    }
}

void Translate::StartMove() {
    atStart = true;
    Invoke("StartStart", static_cast<double>(stayTime));
    atEnd = false;
    Debug::LogDebug("At Start");
}

void Translate::EndMove() {
    atStart = false;
    Invoke("StarEnd", static_cast<double>(stayTime));
    atEnd = true;
    Debug::LogDebug("At End");
}

void Translate::StartStart() {
    fromEnd = false;
    fromStart = true;
    Debug::LogDebug("Start from Start");
}

void Translate::StarEnd() {
    fromEnd = true;
    fromStart = false;
    Debug::LogDebug("Start from End");
}

void Translate::StartMovement() {
    start = true;
    fromEnd = false;
    fromStart = true;
}

std::string_view Translate::Axis() {
    if (alongX) return "X";
    if (alongY) return "Y";
    if (alongZ) return "Z";
    return "Nothing";
}

std::string_view Translate::Sign(float initial, float end) {
    switch (SideOf(initial, end)) {
    case Side::Positive: return "Positive";
    case Side::Negative: return "Negative";
    case Side::Zero: break;
    }
    return "Zero";
}

void Translate::Bind(Binder<Translate>& b) {
    b.Field("end", &Translate::end);
    b.Field("speed", &Translate::speed).AtLeast(0);
    b.Field("initialDelay", &Translate::initialDelay).AtLeast(0);
    b.Field("stayTime", &Translate::stayTime).AtLeast(0);
    b.Field("alongX", &Translate::alongX);
    b.Field("alongY", &Translate::alongY);
    b.Field("alongZ", &Translate::alongZ);
    b.Field("rotationSpeed", &Translate::rotationSpeed);
    b.Field("atStart", &Translate::atStart);
    b.Field("atEnd", &Translate::atEnd);
    b.Field("fromEnd", &Translate::fromEnd);
    b.Field("fromStart", &Translate::fromStart);
    b.Field("initialPos", &Translate::initialPos);
    b.Field("start", &Translate::start);
    b.Field("direction", &Translate::direction);
    b.Op("StartMove", &Translate::StartMove);
    b.Op("EndMove", &Translate::EndMove);
    b.Op("StartStart", &Translate::StartStart);
    b.Op("StarEnd", &Translate::StarEnd);
    b.Op("StartMovement", &Translate::StartMovement);
    b.Op("Axis", &Translate::Axis);
    b.Op("Sign", &Translate::Sign);
}

} // namespace vq
