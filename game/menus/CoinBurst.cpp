/*
 * Poses each coin from `progress` alone: position, size and opacity are recomputed on every call
 * and nothing is carried over between frames. Start and LateUpdate both go through Place, so the
 * coins are already posed before the first update. OnBurstEnd destroys the whole effect object.
 */
#include "game/menus/CoinBurst.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vq {

namespace {

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float EaseOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 1 - (1 - t) * (1 - t);
}

void SetAlpha(GameObject* coin, float alpha) {
    for (Image* image : coin->GetComponentsInChildren<Image>(true)) image->color.a = alpha;
}

} // namespace

void CoinBurst::Start() { Place(); }
void CoinBurst::LateUpdate() { Place(); }

void CoinBurst::Place() {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    const size_t n = coins.size();
    for (size_t i = 0; i < n; ++i) {
        GameObject* coin = coins[i].Get();
        RectTransform* rt = coin ? coin->GetComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        // Runs from 0 for the first coin to 1 for the last; a lone coin gets 0 instead of dividing
        // by zero.
        const float share = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        // Out from the middle in a ring (a little uneven, so it reads as a burst) ...
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n) + 0.4f;
        const float radius = burstRadius * (0.7f + 0.15f * static_cast<float>(i % 3));
        const glm::vec2 burst{std::cos(angle) * radius, std::sin(angle) * radius};
        // The ring is fully open at p = 0.25, before the first coin leaves at 0.3.
        const float out = EaseOut(p / 0.25f);
        // ... then one after the other up to the counter, fading as they arrive.
        const float leave = 0.3f + 0.25f * share;
        // The last coin leaves at 0.3 + 0.25 = 0.55 and flies for 0.45, so it lands exactly at
        // progress 1. A larger delay or longer flight would cut it off.
        const float fly = Smooth((p - leave) / 0.45f);
        const glm::vec2 anchor = glm::mix(glm::vec2(0.5f), targetAnchor, fly);
        rt->anchorMin = rt->anchorMax = anchor;
        // Anchor and offset blend with the same `fly`, so both reach the counter together.
        rt->anchoredPosition = glm::mix(burst * out, target, fly);
        const float size = coinSize * (0.4f + 0.6f * out) * (1 - 0.45f * fly);
        rt->sizeDelta = {size, size};
        SetAlpha(coin, 1 - Smooth((fly - 0.7f) / 0.3f));
    }
}

void CoinBurst::OnBurstEnd() { world().Destroy(gameObject()); }

void CoinBurst::Bind(Binder<CoinBurst>& b) {
    b.Field("coins", &CoinBurst::coins);
    b.Field("progress", &CoinBurst::progress);
    b.Field("targetAnchor", &CoinBurst::targetAnchor);
    b.Field("target", &CoinBurst::target);
    b.Field("burstRadius", &CoinBurst::burstRadius);
    b.Field("coinSize", &CoinBurst::coinSize);
    b.Op("OnBurstEnd", &CoinBurst::OnBurstEnd);
}

} // namespace vq
