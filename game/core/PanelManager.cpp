/*
 * Creates panels on demand from a list of id and template pairs. ShowPanel takes the first entry
 * whose id matches, so a later duplicate is not reached, and the copy goes under this object's
 * transform.
 */
#include "game/core/PanelManager.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace vq {

void PanelModel::Bind(Binder<PanelModel>& b) {
    b.Field("panelId", &PanelModel::panelId);
    b.Field("panelTemplate", &PanelModel::panelTemplate);
}

void PanelManager::ShowPanel(const std::string& _panelId) {
    for (const PanelModel& model : panels) {
        if (model.panelId != _panelId) continue;
        AssetCatalogue* assets = world().assets();
        GameObject* panel = assets ? assets->Instantiate(model.panelTemplate.path, world(), transform()) : nullptr;
        // A world without a catalogue ends here too, so a null panel does not enter the queue.
        if (!panel) {
            Debug::LogError("panel \"" + _panelId + "\" (" + model.panelTemplate.path + ") could not be created");
            return;
        }
        _queue.push_back({_panelId, panel});
        return;
    }
    Debug::LogWarning("Trying to use panelId = " + _panelId + ", but this is not found in panels");
}

void PanelManager::Bind(Binder<PanelManager>& b) {
    b.Field("panels", &PanelManager::panels);
    b.Op("ShowPanel", &PanelManager::ShowPanel);
}

} // namespace vq
