/*
 * Enters the camera components, and the scene markers beside them, in the class database it is
 * handed, one call per type. It keeps no state of its own.
 */
#include "game/cameras/RegisterTypes.h"

#include "engine/reflect/ClassDB.h"
#include "game/cameras/CameraControler.h"
#include "game/cameras/CameraLookAtPlayer.h"
#include "game/cameras/CameraParent.h"
#include "game/cameras/CarsOnStart.h"
#include "game/cameras/CemaraInGarage.h"
#include "game/cameras/ChaseCameraLens.h"
#include "game/cameras/GarageCameraDrag.h"
#include "game/cameras/InCamera.h"
#include "game/cameras/OnCamera.h"
#include "game/cameras/PointToSpawn.h"
#include "game/cameras/RandomCamera.h"
#include "game/cameras/VehicleSelCameraHandler.h"

namespace vq {

void RegisterCamerasTypes(ClassDB& db) {
    // Each string repeats the class name letter for letter, unusual spellings included. The
    // compiler checks the type but not the string, so a slip in the string still builds and
    // registers the class under a different name.
    db.RegisterComponent<CameraControler>("CameraControler");
    db.RegisterComponent<RandomCamera>("RandomCamera");
    db.RegisterComponent<OnCamera>("OnCamera");
    db.RegisterComponent<InCamera>("InCamera");
    db.RegisterComponent<CameraParent>("CameraParent");
    db.RegisterComponent<CameraLookAtPlayer>("CameraLookAtPlayer");
    db.RegisterComponent<ChaseCameraLens>("ChaseCameraLens");
    db.RegisterComponent<CarsOnStart>("CarsOnStart");
    db.RegisterComponent<PointToSpawn>("PointToSpawn");
    db.RegisterComponent<VehicleSelCameraHandler>("VehicleSelCameraHandler");
    db.RegisterComponent<CemaraInGarage>("CemaraInGarage");
    db.RegisterComponent<GarageCameraDrag>("GarageCameraDrag");
}

} // namespace vq
