/*
 * Runs a coroutine that shows an icon, waits, and moves curricon on, while Update plays a short
 * scale pop on the tile. Both start from the shared promotion list, which is fetched again at each
 * use because it can be missing or differ in length. Disabling stops the cycle but keeps curricon,
 * so enabling resumes at the same game.
 */
#include "game/ui/AdIconListner.h"

#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/PromotionCalls.h"

#include <cmath>
#include <numbers>

namespace vq {

namespace {
constexpr float popSeconds = 0.3f;
constexpr float popGrowth = 0.12f;
} // namespace

void AdIconListner::OnEnable() {
    // Nothing to advertise: no icon at all rather than an empty tile.
    if (promo::Count() == 0) {
        gameObject()->SetActive(false);
        return;
    }
    // Kept so that OnDisable can stop it; otherwise each enabling would add another running cycle.
    cycle = StartCoroutine(IconCycle());
}

void AdIconListner::OnDisable() {
    StopCoroutine(cycle);
    cycle = {};
    popLeft = 0;
    // A pop may be cut off halfway, so the tile returns to its normal size.
    if (Image* tile = currIconImage.Get()) tile->transform()->localScale = glm::vec3(1);
}

void AdIconListner::Update() {
    if (popLeft <= 0) return;
    popLeft = std::max(0.0f, popLeft - static_cast<float>(world().time.deltaTime));
    // u runs from 0 to 1: with 0.15 s left it is 0.5, the sine is 1 and the scale peaks at 1.12.
    const float u = 1 - popLeft / popSeconds;
    if (Image* tile = currIconImage.Get())
        tile->transform()->localScale = glm::vec3(1 + popGrowth * std::sin(std::numbers::pi_v<float> * u));
}

Task AdIconListner::IconCycle() {
    for (;;) {
        ShowIcon();
        co_await WaitSeconds(DelayForNext);
        const int links = promo::List() ? static_cast<int>(promo::List()->GameLinks.size()) : 0;
        // Three links give 0, 1, 2, 0. The count is signed, so an empty list compares with -1 and
        // yields 0.
        curricon = curricon < links - 1 ? curricon + 1 : 0;
        popLeft = popSeconds;
    }
}

void AdIconListner::ShowIcon() {
    const AdIconHandler* list = promo::List();
    if (!list || list->GameIcon.empty()) return;
    // A shorter list than the index (another scene's icon left it further on) starts again.
    if (curricon < 0 || curricon >= static_cast<int>(list->GameIcon.size())) curricon = 0;
    const size_t i = static_cast<size_t>(curricon);
    if (Image* tile = currIconImage.Get()) promo::PaintIcon(tile->gameObject(), list->GameIcon[i]);
    // The names may be fewer than the icons; the label is then blank.
    if (Text* name = nameTxt.Get()) name->text = i < list->games.size() ? list->games[i].name : std::string();
}

void AdIconListner::On_PressAdIcon() {
    const AdIconHandler* list = promo::List();
    if (!list || curricon < 0 || curricon >= static_cast<int>(list->GameLinks.size())) {
        Debug::LogWarning("the ad icon has no game " + std::to_string(curricon) + " to open");
        return;
    }
    promo::OpenLink(list->GameLinks[static_cast<size_t>(curricon)]);
}

void AdIconListner::Bind(Binder<AdIconListner>& b) {
    b.Field("curricon", &AdIconListner::curricon);
    b.Field("DelayForNext", &AdIconListner::DelayForNext);
    b.Field("currIconImage", &AdIconListner::currIconImage);
    b.Field("nameTxt", &AdIconListner::nameTxt);
    b.Op("On_PressAdIcon", &AdIconListner::On_PressAdIcon);
}

} // namespace vq
