#pragma once
// The rate-the-game prompt of a level end.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

/// Asks for a star rating at a level end, in place of the level-complete panel, which follows
/// when this prompt closes.
class RateUsListner final : public Component {
public:
    int _val = 0; // the stars chosen last, 0 until one is chosen

    void OnEnable() override;
    void OnDisable() override;
    void Rate_Value(int val);
    void OnPress_Rate();
    void OnPress_Close();
    void Close();
    static void Bind(Binder<RateUsListner>& b);

private:
    bool closed = false;
};

} // namespace vq
