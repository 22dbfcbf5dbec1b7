#pragma once

namespace vq {
class ClassDB;
/// The level-end panels, the loading overlays, the dialogs and the count-up label.
void RegisterPanelTypes(ClassDB& db);
} // namespace vq
