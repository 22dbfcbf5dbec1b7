/*
 * Polls the input state on enabling and every frame, and touches the label only when its enabled
 * state differs.
 */
#include "game/ui/KeyHint.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace vq {

void KeyHint::OnEnable() { Refresh(); }
void KeyHint::Update() { Refresh(); }

void KeyHint::Refresh() {
    const bool shown = Input::KeyHintsShown();
    if (Text* text = gameObject()->GetComponent<Text>(); text && text->enabled() != shown) text->SetEnabled(shown);
}

} // namespace vq
