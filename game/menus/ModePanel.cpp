#include "game/menus/ModePanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace vq {

void ModePanel::StopTweens() {
    t.Kill(false);
    s.Kill(false);
}

void ModePanel::TweenTo(float toWidth, float sizeSeconds, float scaleX, float scaleSeconds) {
    // A new motion replaces the one still running, so the two never pull the card both ways.
    StopTweens();
    if (RectTransform* rt = gameObject()->GetComponent<RectTransform>())
        t = tween::Size(*rt, rt->sizeDelta, {toWidth, height}, sizeSeconds);
    s = tween::Scale(*transform(), glm::vec3(scaleX, 1, 1), scaleSeconds);
}

void ModePanel::OnEnable() { TweenTo(width, duration, 1, 0.2f); }

void ModePanel::OnDisable() {
    // A card on its way out with its panel or scene has nothing left to fold.
    if (gameObject()->IsDestroyed()) return;
    TweenTo(1, 0.1f, 0, 0.1f);
}

void ModePanel::OnDestroy() { StopTweens(); }

void ModePanel::Bind(Binder<ModePanel>& b) {
    b.Field("duration", &ModePanel::duration);
    b.Field("width", &ModePanel::width);
}

} // namespace vq
