#pragma once
// "Quit the game?": Yes ends the game the way closing its window does (the save is written on
// the way out), No (or the back key) closes the dialog. The house banner goes when it closes.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace vq {

class QuitListner final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPress_Yes();
    void OnPress_No();

    static void Bind(Binder<QuitListner>& b);

private:
    uint64_t shownFrame = 0;
    bool answered = false;
};

} // namespace vq
