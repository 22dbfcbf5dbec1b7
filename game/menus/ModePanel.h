#pragma once
// A mode card's motion: it opens to its full width when shown and folds to a sliver when
// hidden; destroying the card stops whatever is still running.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "packages/tween/Tween.h"

namespace vq {

class ModePanel final : public Component {
public:
    static constexpr float height = 750;

    float duration = 2; // content: seconds of the opening
    float width = 420;  // content: the opened width
    tween::Tween t;     // the size tween
    tween::Tween s;     // the scale tween

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Bind(Binder<ModePanel>& b);

private:
    /// Stops the running tweens where they are.
    void StopTweens();
    void TweenTo(float toWidth, float sizeSeconds, float scaleX, float scaleSeconds);
};

} // namespace vq
