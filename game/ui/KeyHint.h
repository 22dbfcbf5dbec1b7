#pragma once
// The small print on an on-screen button that names the key doing the same: shown while a
// keyboard is at hand (Input::KeyHintsShown), hidden for a player who plays by touch. It sits on
// the hint's own label and shows or hides that label's text.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

class KeyHint final : public Component {
public:
    void OnEnable() override;
    void Update() override;
    static void Bind(Binder<KeyHint>&) {}

private:
    void Refresh();
};

} // namespace vq
