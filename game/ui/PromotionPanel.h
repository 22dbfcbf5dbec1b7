#pragma once
// A panel of promoted games whose intro clip plays in real time, so that it runs also on the
// pause panel while the game stands still (time scale 0).

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace vq {

class Animation;
class Transform;

class PromotionPanel final : public Component {
public:
    float timeToNextCard = 0;             // stored; nothing reads it
    std::vector<Handle<Transform>> cards; // stored; nothing reads it
    Handle<Animation> animation;          // content: the panel's animation player
    std::string animationClipName;        // content: its intro clip
    bool playUnscaleAnimation = false;    // content: play the intro in real time when shown

    void OnEnable() override;

    /// Plays `clipName` on `player`: in game time when `useTimeScale` is true, otherwise driven
    /// by real time until a clip that plays once has ended (a looping one goes on until the panel
    /// is hidden).
    void Play(Animation* player, const std::string& clipName, bool useTimeScale);

    static void Bind(Binder<PromotionPanel>& b);

private:
    TaskRef unscaled;
    Task CR_PlayUnscaled(Handle<Animation> player, std::string clipName);
};

} // namespace vq
