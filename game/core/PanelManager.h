#pragma once
// A registry of panels by text id: each ShowPanel makes a copy of the panel's template under the
// registry's object and remembers it, oldest first.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <deque>
#include <string>
#include <vector>

namespace vq {

struct PanelModel {
    std::string panelId;
    AssetRef panelTemplate;
    static void Bind(Binder<PanelModel>& b);
};

struct PanelInstanceModel {
    std::string panelId;
    Handle<GameObject> panelInstance;
};

class PanelManager final : public Component {
public:
    std::vector<PanelModel> panels; // content
    std::deque<PanelInstanceModel> _queue;

    /// Creates a copy of the panel with this id (exact, case-sensitive); warns when none has it.
    void ShowPanel(const std::string& _panelId);

    static void Bind(Binder<PanelManager>& b);
};

} // namespace vq
