#include "game/ui/PromotionPanel.h"

#include "engine/anim/Animation.h"
#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace vq {

void PromotionPanel::OnEnable() {
    if (playUnscaleAnimation) Play(animation.Get(), animationClipName, false);
}

void PromotionPanel::Play(Animation* player, const std::string& clipName, bool useTimeScale) {
    if (!player) {
        Debug::LogWarning("promotion panel \"" + gameObject()->name + "\" has no animation to play");
        return;
    }
    if (useTimeScale) {
        player->Play(clipName);
        return;
    }
    StopCoroutine(unscaled);
    unscaled = StartCoroutine(CR_PlayUnscaled(player, clipName));
}

Task PromotionPanel::CR_PlayUnscaled(Handle<Animation> player, std::string clipName) {
    Animation* a = player.Get();
    if (!a || !a->Play(clipName)) co_return;
    const std::string playing(a->currentClip());
    const float length = a->Length(playing);
    const bool loops = a->Loops(playing);
    if (length <= 0) co_return;
    // The player's own step moves the play head by game time, which stands still while the
    // game is paused; this sequence sets it from real time at the end of every frame instead.
    double progress = 0;
    double last = world().time.unscaledTime;
    for (;;) {
        const double now = world().time.unscaledTime;
        progress += now - last;
        last = now;
        a = player.Get();
        if (!a || !a->IsPlaying(playing)) co_return; // stopped, or another clip took over
        a->SetNormalizedTime(static_cast<float>(std::min(progress / length, 1.0)));
        if (progress >= length) {
            if (!loops) co_return;
            progress = 0;
        }
        co_await EndOfFrame();
    }
}

void PromotionPanel::Bind(Binder<PromotionPanel>& b) {
    b.Field("timeToNextCard", &PromotionPanel::timeToNextCard);
    b.Field("cards", &PromotionPanel::cards);
    b.Field("animation", &PromotionPanel::animation);
    b.Field("animationClipName", &PromotionPanel::animationClipName);
    b.Field("playUnscaleAnimation", &PromotionPanel::playUnscaleAnimation);
}

} // namespace vq
