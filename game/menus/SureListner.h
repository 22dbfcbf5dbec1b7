#pragma once
// "Are you sure?" before the privacy consent is asked again: Yes opens the privacy question,
// No (or the back key) closes the dialog.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace vq {

class SureListner final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPress_Yes();
    void OnPress_No();

    static void Bind(Binder<SureListner>& b);

private:
    uint64_t shownFrame = 0;
    bool closed = false;
};

} // namespace vq
