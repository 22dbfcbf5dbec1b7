#pragma once
// The cross-promotion list: store links of promoted games and their icons, as parallel lists.
// The promotional icon reads it; it does nothing by itself.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace vq {

class AdIconHandler final : public Component {
public:
    std::vector<std::string> GameLinks; // content: store links
    std::vector<std::string> GameIcon;  // content: icon pictures, one per link

    static void Bind(Binder<AdIconHandler>& b);
};

} // namespace vq
