#pragma once
// The garage's place in the menu: the chosen vehicle's name and lines from its garage record,
// Back to the level selection and Play, which starts the level. Play is hidden while the garage
// is browsed as a shop.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace vq {

class GarageSlot final : public Component {
public:
    Handle<Text> vehicleName;      // content
    Handle<Text> vehicleInfo;      // content: description and power, when the record has them
    Handle<GameObject> playButton; // content

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPress_Back();
    void OnPress_Play();
    /// Fills the labels from the selected vehicle's record.
    void Refresh();

    static void Bind(Binder<GarageSlot>& b);

private:
    uint64_t shownFrame = 0;
};

} // namespace vq
