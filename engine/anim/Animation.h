#pragma once
// Plays animation clips on an object and the objects below it.
//
// The clip plays in game time while the component is enabled (disabling it holds the pose and
// the play head; enabling it goes on). A clip that plays once stops on its last pose; a looping
// clip wraps. Events fire when the play head passes their time, in time order, each once per
// pass, by sending the event's function to the components of this object (as SendMessage
// does); an event at the clip's end fires before a once clip stops.

#include "engine/anim/AnimationClip.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

class Animation final : public Component {
public:
    std::vector<AssetRef> clips;   // content
    AssetRef clip;                 // content: the default clip (also playable by name)
    bool playAutomatically = true; // content: play the default clip when enabled

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    /// Plays the clip of that name from its start (the default clip when `name` is empty);
    /// false when there is no such clip.
    bool Play(std::string_view name = {});
    void Stop();
    bool IsPlaying() const { return playing != nullptr; }
    bool IsPlaying(std::string_view name) const { return playing && playing->name == name; }
    /// The playing clip's name, or "" when none is playing.
    std::string_view currentClip() const { return playing ? std::string_view(playing->name) : std::string_view{}; }
    /// Whether the default clip has loaded (the clips load as the component wakes).
    bool HasDefaultClip() const { return defaultClip != nullptr; }
    /// Length in seconds of the clip of that name; 0 when there is none.
    float Length(std::string_view name) const;
    /// Whether the clip of that name loops; false when there is none.
    bool Loops(std::string_view name) const;
    /// Play head of the playing clip over its length (0..1); 0 when none is playing.
    float normalizedTime() const;
    /// Moves the play head of the playing clip (0..1) and applies the pose there; no events fire.
    void SetNormalizedTime(float t);
    /// A clip given in code rather than content; replaces one of the same name.
    void AddClip(std::shared_ptr<const AnimationClip> added);

    static void Bind(Binder<Animation>& b);

private:
    void PlayClip(std::string name) { Play(name); } // content: "Play" with a clip name ("" = default)
    const AnimationClip* Find(std::string_view name) const;
    void Apply(float at);
    void FireEvents(float from, float to, bool includeFrom);

    std::vector<std::shared_ptr<const AnimationClip>> loaded;
    std::shared_ptr<const AnimationClip> defaultClip;
    std::shared_ptr<const AnimationClip> playing;
    float time = 0;
    bool startPending = false; // events at the clip's start fire with the first step
    unsigned serial = 0;       // changes on every Play and Stop
};

void RegisterAnimationTypes(ClassDB& db);

} // namespace vq
