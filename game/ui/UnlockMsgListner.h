#pragma once
// The vehicle-received box.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace vq {

class Image;

/// "You have received this car": the picture of vehicle `_val`.
class UnlockMsgListner final : public Component {
public:
    std::vector<std::string> productImg; // one picture per vehicle index
    Handle<Image> img;

    void OnEnable() override;
    void OnDisable() override;
    void EnableProduct(int _val);
    void OnPress_Okay();
    static void Bind(Binder<UnlockMsgListner>& b);
};

} // namespace vq
