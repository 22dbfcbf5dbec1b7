/*
 * Enters the level-play component types in the class database, each under a text name, then passes
 * the same database on to the camera types. One call covers both groups, and the database is
 * borrowed by reference for the length of that call.
 */
#include "game/levelplay/RegisterTypes.h"

#include "game/cameras/RegisterTypes.h"
#include "game/levelplay/BotDriver.h"
#include "game/levelplay/CommonMethods.h"
#include "game/levelplay/CountdownHandler.h"
#include "game/levelplay/GameplayController.h"
#include "game/levelplay/HUDListner.h"
#include "game/levelplay/LevelHandler.h"
#include "game/levelplay/LevelsManager.h"
#include "game/levelplay/NitroBoostEffect.h"
#include "game/levelplay/StartAnim.h"
#include "game/levelplay/StartAnimationHandler.h"
#include "game/levelplay/TrackPath.h"
#include "game/levelplay/TutorialListner.h"
#include "game/levelplay/VehicleTriggerHandler.h"
#include "game/props/Explode.h"
#include "game/props/RespawnTime.h"

namespace vq {

void RegisterLevelplayTypes(ClassDB& db) {
    // The text is a separate key from the C++ type, so renaming a class does not change the name
    // it is registered under. The odd spellings, such as HUDListner, are part of those keys.
    db.RegisterComponent<GameplayController>("GameplayController");
    db.RegisterComponent<HUDListner>("HUDListner");
    db.RegisterComponent<StartAnimationHandler>("StartAnimationHandler");
    db.RegisterComponent<LevelsManager>("LevelsManager");
    db.RegisterComponent<LevelHandler>("LevelHandler");
    db.RegisterComponent<CountdownHandler>("CountdownHandler");
    db.RegisterComponent<NitroBoostEffect>("NitroBoostEffect");
    db.RegisterComponent<StartAnim>("StartAnim");
    db.RegisterComponent<CommonMethods>("CommonMethods");
    db.RegisterComponent<VehicleTriggerHandler>("VehicleTriggerHandler");
    db.RegisterComponent<TrackPath>("TrackPath");
    db.RegisterComponent<BotDriver>("BotDriver");
    // RespawnTime and Explode are declared under game/props but are registered here with the
    // level-play types.
    db.RegisterComponent<RespawnTime>("RespawnTime");
    db.RegisterComponent<Explode>("Explode");
    db.RegisterComponent<TutorialListner>("TutorialListner");
    RegisterCamerasTypes(db);
}

} // namespace vq
