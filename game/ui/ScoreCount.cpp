#include "game/ui/ScoreCount.h"

#include "engine/scene/World.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vq {

void ScoreCount::Start() { StartCoroutine(CR_Count()); }

Task ScoreCount::CR_Count() {
    co_await WaitSeconds(delay);
    waiting = false;
}

void ScoreCount::Update() {
    if (waiting || ended) return;
    if (currentDisplayScore >= static_cast<float>(targetScore)) {
        ended = true;
        return;
    }
    const float step = static_cast<float>(world().time.deltaTime) * countingSpeed;
    currentDisplayScore = std::clamp(currentDisplayScore + step, 0.0f, static_cast<float>(targetScore));
    // A float holds large counts only roughly: the label never shows more than the target
    // (which would not read back as an int near the top of the range).
    if (Text* t = field.Get())
        t->text = std::to_string(std::min<long long>(std::llround(currentDisplayScore), targetScore));
    if (currentDisplayScore >= static_cast<float>(targetScore)) ended = true;
}

void ScoreCount::Bind(Binder<ScoreCount>& b) {
    b.Field("field", &ScoreCount::field);
    b.Field("countingSpeed", &ScoreCount::countingSpeed);
    b.Field("targetScore", &ScoreCount::targetScore);
    b.Field("currentDisplayScore", &ScoreCount::currentDisplayScore);
    b.Field("delay", &ScoreCount::delay);
}

} // namespace vq
