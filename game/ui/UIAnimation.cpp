/*
 * Moves and scales one widget between a recorded start and a final state by tweens. Start records
 * the start values first and then begins the trip out; SetStartPositon makes the trip back to
 * those values. Both directions clear the tweens in `running` and pass new ones through Keep, so
 * the next call or a disable can kill them.
 */
#include "game/ui/UIAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace vq {

void UIAnimation::Start() {
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    // Must come before SetFinalPosition: the trip back and the looping move both aim at this
    // value.
    if (toEnd && rt) startPos = rt->anchoredPosition;
    if (toScale) startScale = transform()->localScale.x;
    SetFinalPosition();
}

void UIAnimation::OnDisable() { StopRunning(); }

tween::Tween UIAnimation::Keep(tween::Tween tw) {
    running.push_back(tw);
    t = tw;
    return tw;
}

void UIAnimation::StopRunning() {
    // A widget sent back and forth must not keep the tweens of its last trip, above all the
    // endless ones, which would fight the new ones for the same value.
    for (tween::Tween& tw : running) tw.Kill();
    running.clear();
    t.Kill();
}

void UIAnimation::SetFinalPosition() {
    // Old tweens go first, then the position is read, so a call in mid-trip sets off from where
    // the widget stands now.
    StopRunning();
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    if (toEnd && rt)
        Keep(tween::AnchoredMove(*rt, rt->anchoredPosition, finalPosition, duration).SetEase(ease).SetDelay(delay));
    if (toScale) Keep(tween::Scale(*transform(), finalScale, duration).SetEase(ease).SetDelay(delay));
    // A loop count of -1 never runs out, so only StopRunning ends this tween.
    if (loop && toScale)
        Keep(tween::Scale(*transform(), finalScale, duration).SetEase(ease).SetDelay(delay).SetLoops(-1, loopType));
    if (loop && toEnd && rt)
        Keep(tween::AnchoredMove(*rt, rt->anchoredPosition, startPos, duration)
                 .SetEase(ease)
                 .SetDelay(delay)
                 .SetLoops(-1, loopType));
}

// Starts no looping tween, even with `loop` set: the widget makes one trip back and rests there
// until SetFinalPosition is called.
void UIAnimation::SetStartPositon() {
    StopRunning();
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    if (toEnd && rt)
        Keep(tween::AnchoredMove(*rt, rt->anchoredPosition, startPos, duration).SetEase(ease).SetDelay(delay));
    if (toScale) Keep(tween::Scale(*transform(), startScale, duration).SetEase(ease).SetDelay(delay));
}

void UIAnimation::Bind(Binder<UIAnimation>& b) {
    b.Field("delay", &UIAnimation::delay);
    b.Field("duration", &UIAnimation::duration);
    b.Field("finalPosition", &UIAnimation::finalPosition);
    b.Field("toEnd", &UIAnimation::toEnd);
    b.Field("toScale", &UIAnimation::toScale);
    b.Field("loop", &UIAnimation::loop);
    b.Field("finalScale", &UIAnimation::finalScale);
    b.Field("ease", &UIAnimation::ease);
    b.Field("loopType", &UIAnimation::loopType);
    b.Field("pauseTime", &UIAnimation::pauseTime);
    b.Field("pathType", &UIAnimation::pathType);
    b.Field("pathMode", &UIAnimation::pathMode);
    b.Field("rotateMode", &UIAnimation::rotateMode);
    b.Op("SetStartPositon", &UIAnimation::SetStartPositon);
    b.Op("SetFinalPosition", &UIAnimation::SetFinalPosition);
}

} // namespace vq
