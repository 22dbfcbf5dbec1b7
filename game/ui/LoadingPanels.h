#pragma once
// Overlays that cover waits: the loading panel shown while a scene loads, a panel that only
// pretends to load, the ad-break overlay of the game scene and the endlessly filling ring.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "packages/tween/Tween.h"

namespace vq {

class Image;

/// The loading panel the shell keeps up while a scene loads; the game is silent meanwhile.
class LoadingListner final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnPress_CP1();
    void OnPress_CP2();
    static void Bind(Binder<LoadingListner>& b);
};

/// Pretends to load for `dummyTime` seconds of game time, then hides itself.
class DummyLoadingListener final : public Component {
public:
    bool showAd = false; // stored; nothing reads it
    bool showNextUI = false;
    float dummyTime = 2;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnPress_CP1();
    void OnPress_CP2();
    void QuitLoading();
    static void Bind(Binder<DummyLoadingListener>& b);
};

/// The ad-break overlay: banner for `beforeAd` real seconds, then the transition bound in
/// `eventOnLoading`, then an interstitial when the ads are on.
class RawLoading final : public Component {
public:
    enum class LoadingFor : int { PAUSE = 0, COMPLETE = 1, FAIL = 2, MENU = 3 };

    LoadingFor loadingFor = LoadingFor::PAUSE;
    Event eventOnLoading;
    float beforeAd = 1;
    float timeToDestroy = 0; // stored; nothing reads it

    void OnEnable() override;
    void OnDisable() override;
    static void Bind(Binder<RawLoading>& b);

private:
    Task CR_AdBreak();
};

/// A ring whose fill runs to full again and again.
class AudiLoading final : public Component {
public:
    Handle<Image> circleImages;
    float delayTimes = 0;
    tween::LoopType loopType = tween::LoopType::Restart;
    tween::Ease ease = tween::Ease::Linear;
    float duration = 1;
    tween::Tween cirl;

    void Start() override;
    void OnDisable() override;
    static void Bind(Binder<AudiLoading>& b);
};

/// What the level-end overlays run when their wait is over: the level's controller, found in the
/// registry, so that an overlay made from its own asset needs no reference into the scene.
class LevelEndCalls final : public Component {
public:
    void HUD_Status(bool on);
    void LevelCompleteHandling();
    void LevelFailHandling();
    static void Bind(Binder<LevelEndCalls>& b);
};

} // namespace vq
