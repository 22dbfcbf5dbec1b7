#pragma once
// The promotional icon: shows the promoted games' icons one after another and opens the store
// page of the one on show when pressed. Content puts it where the player looks (nested as the
// "UI/AdIcon" prefab).

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace vq {

class Image;
class Text;

class AdIconListner final : public Component {
public:
    int32_t curricon = 0;        // the game on show
    float DelayForNext = 5;      // content; seconds, game time, each icon stays
    Handle<Image> currIconImage; // content: the tile; its child "Mark" carries the picture
    Handle<Text> nameTxt;        // content, optional: the name of the game on show

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void On_PressAdIcon();

    static void Bind(Binder<AdIconListner>& b);

private:
    TaskRef cycle;
    float popLeft = 0; // seconds of the small pop a new icon makes
    Task IconCycle();
    void ShowIcon();
};

} // namespace vq
