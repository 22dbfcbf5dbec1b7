/*
 * Fills the class database with the types that content may name, each under the text it is looked
 * up by. RegisterGameTypes is the full set: it calls one function per area of the engine, the game
 * and the packages, and RegisterCoreTypes is the part for the shell.
 */
#include "game/core/RegisterTypes.h"

#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/physics/RegisterTypes.h"
#include "engine/render/RegisterTypes.h"
#include "engine/ui/RegisterTypes.h"
#include "game/core/AllData.h"
#include "game/core/DataBase.h"
#include "game/core/GameManager.h"
#include "game/core/Initializer.h"
#include "game/core/Level.h"
#include "game/core/MenuStep.h"
#include "game/core/PanelManager.h"
#include "game/core/SoundManager.h"
#include "game/core/ToolsManager.h"
#include "game/core/UIManager.h"
#include "game/core/VehicleSelection_Vehicle.h"
#include "game/levelplay/RegisterTypes.h"
#include "game/menus/RegisterTypes.h"
#include "game/props/RegisterTypes.h"
#include "game/services/RegisterTypes.h"
#include "game/ui/PanelTypes.h"
#include "packages/camerashake/CameraShaker.h"
#include "packages/vehicle/ChaseCamera.h"

namespace vq {

void RegisterCoreTypes(ClassDB& db) {
    // The strings are the names content uses, so changing one breaks the content that holds it.
    // Plain data such as Level goes in as a record, while classes derived from Component go in as
    // components.
    db.RegisterRecord<AllData>("AllData");
    db.RegisterRecord<Level>("Level");
    db.RegisterRecord<VehicleSelection_Vehicle>("VehicleSelection_Vehicle");
    db.RegisterComponent<ToolsManager>("ToolsManager");
    db.RegisterComponent<GameManager>("GameManager");
    db.RegisterComponent<DataBase>("DataBase");
    db.RegisterComponent<Initializer>("Initializer");
    db.RegisterComponent<SoundManager>("SoundManager");
    db.RegisterRecord<PanelModel>("PanelModel");
    db.RegisterComponent<PanelManager>("PanelManager");
    db.RegisterComponent<UIManager>("UIManager");
    db.RegisterComponent<MenuStep>("MenuStep");
}

// A new area needs its own call here, or its types stay unknown to the database.
void RegisterGameTypes(ClassDB& db) {
    RegisterUiTypes(db);
    RegisterAnimationTypes(db);
    RegisterAudioTypes(db);
    RegisterRenderTypes(db);
    RegisterPhysicsTypes(db);
    RegisterCoreTypes(db);
    RegisterServicesTypes(db);
    RegisterMenusTypes(db);
    RegisterPropsTypes(db);
    RegisterPanelTypes(db);
    RegisterVehicleTypes(db);
    RegisterCameraShakeTypes(db);
    RegisterLevelplayTypes(db);
}

} // namespace vq
