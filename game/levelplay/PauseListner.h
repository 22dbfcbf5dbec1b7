#pragma once
// The pause panel: the game and its sound stop while it is up; home, restart or resume. Its keys:
// Escape, P and the gamepad's Start resume, R restarts.

#include "engine/audio/AudioSource.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace vq {

class PauseListner final : public Component {
public:
    std::vector<Handle<AudioSource>> soundsSources; // collected when shown
    bool restartPressed = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPress_Home();
    void OnPress_Restart();
    void OnPress_Resume();

    static void Bind(Binder<PauseListner>& b);

private:
    bool left = false;
    uint64_t shownFrame = 0; // the key that opened the panel must not close it in the same frame
};

} // namespace vq
