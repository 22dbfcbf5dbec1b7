#pragma once
// Value tweening: a tween drives one property of one object (position, rotation, scale, fill,
// alpha, an anchored position) from its value when the tween starts to a goal, over a duration,
// with an easing curve, a start delay and optional loops. Tweens can be grouped in sequences.
//
// A tween starts by itself on the next frame (unless paused or put in a sequence) and advances
// once per frame in game time, so a time scale of 0 freezes it. When it completes it is dropped
// unless auto-kill is switched off. A killed tween never writes again; a tween whose object is
// destroyed stops. Everything runs on the main thread.

#include "packages/tween/Ease.h"

#include "engine/scene/Object.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace vq {
class Component;
class Image;
class Text;
class Transform;
class World;
} // namespace vq

namespace vq::tween {

/// How a looping tween repeats: from the start, back and forth, or each run on from the last.
enum class LoopType : int { Restart = 0, Yoyo = 1, Incremental = 2 };
/// Straight segments between path points, or a smooth curve through them.
enum class PathType : int { Linear = 0, CatmullRom = 1 };
/// How an object on a path faces: not at all, along the path, turning about Y only, about Z only.
enum class PathMode : int { Ignore = 0, Full3D = 1, TopDown2D = 2, Sidescroller2D = 3 };
/// How a rotation goes; rotations here always take the shortest way whatever the mode says.
enum class RotateMode : int { Fast = 0, FastBeyond360 = 1, WorldAxisAdd = 2, LocalAxisAdd = 3 };

struct Node;

/// A handle to a tween or a sequence. Copies name the same tween; an empty handle is inactive.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<Node> n) : node(std::move(n)) {}

    /// Still refers to a live tween (not killed, not dropped after completing).
    bool active() const;
    bool isPlaying() const;
    bool isComplete() const;
    /// Seconds of one run (a sequence: up to the end of its last step).
    float duration() const;

    Tween& SetEase(Ease ease);
    /// Seconds of game time before the tween starts.
    Tween& SetDelay(float seconds);
    /// Number of runs (-1: endless) and how they repeat.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Keep (false) a finished tween so that it can be played again.
    Tween& SetAutoKill(bool autoKill);
    /// Take the goal as an offset from the value when the tween starts.
    Tween& SetRelative(bool relative = true);
    Tween& OnComplete(std::function<void()> fn);

    void Pause();
    void Play();
    /// Runs a paused or stopped sequence on toward its end.
    void PlayForward();
    /// Stops at once; with `complete` the goal is written first. It never writes again.
    void Kill(bool complete = false);

    // Sequences.
    /// Adds `t` after everything in the sequence.
    Tween& Append(const Tween& t);
    /// Adds `t` to start together with the step added last (at 0 in an empty sequence).
    Tween& Join(const Tween& t);
    /// Adds `t` at `seconds` from the start of the sequence.
    Tween& Insert(float seconds, const Tween& t);
    Tween& AppendInterval(float seconds);

    std::shared_ptr<Node> node;
};

/// World position to `to`.
Tween Move(Transform& t, const glm::vec3& to, float duration);
/// Position in the parent's frame to `to`.
Tween LocalMove(Transform& t, const glm::vec3& to, float duration);
/// World rotation to Euler angles `degrees`, the shortest way.
Tween Rotate(Transform& t, const glm::vec3& degrees, float duration);
/// Rotation in the parent's frame to Euler angles `degrees`, the shortest way.
Tween LocalRotate(Transform& t, const glm::vec3& degrees, float duration);
/// Uniform local scale to `to`.
Tween Scale(Transform& t, float to, float duration);
Tween Scale(Transform& t, const glm::vec3& to, float duration);
/// Through world points `points` (starting from where the object is), at constant speed;
/// `resolution` is the number of samples per segment of a smooth path.
Tween Path(Transform& t, std::vector<glm::vec3> points, float duration, PathType type = PathType::Linear,
           PathMode mode = PathMode::Ignore, int resolution = 10);
/// An image's fill amount to `to` (0..1).
Tween Fill(Image& image, float to, float duration);
/// The alpha of an image or a text to `to`.
Tween Fade(Image& image, float to, float duration);
Tween Fade(Text& text, float to, float duration);
/// A widget's anchored position, or its size, held in `field` of `widget`, to `to`.
Tween AnchoredMove(Component& widget, glm::vec2& field, const glm::vec2& to, float duration);
Tween Size(Component& widget, glm::vec2& field, const glm::vec2& to, float duration);
/// Any float that `owner` holds, read and written through `get` and `set`.
Tween To(Component& owner, std::function<float()> get, std::function<void(float)> set, float to, float duration);
/// An empty sequence in `world`.
Tween Sequence(World& world);

/// Tweens and sequences `world` is running or holding.
int Count(World& world);
/// Kills every tween of `world`.
void KillAll(World& world);

} // namespace vq::tween
