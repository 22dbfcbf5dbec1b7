#pragma once
// The revive panel: back to the last checkpoint before its ring runs out, once per run.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

class Button;
class Image;
class Text;

class ReviveListner final : public Component {
public:
    Handle<Image> timeRing; // fill = time / 100
    Handle<Button> videoBtn;
    Handle<Text> coinsTxt;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void OnPress_Revive();
    void OnPress_UseCoins();
    void OnPress_Close();

    float ringTime() const { return time; }

    static void Bind(Binder<ReviveListner>& b);

private:
    float ringEndSpeed = 0.1f; // taken off every frame
    float time = 100;          // hundredths of the ring left
    bool closed = false;
};

} // namespace vq
