/*
 * Holds the static service slots and fills four of them in Awake from components on the same
 * object; the accessors return raw pointers, which callers test for null.
 */
#include "game/core/ToolsManager.h"

#include "engine/scene/World.h"
#include "game/core/DataBase.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/levelplay/GameplayController.h"
#include "game/levelplay/HUDListner.h"
#include "game/services/AdIconHandler.h"

namespace vq {

Handle<GameManager> ToolsManager::gameManager;
Handle<DataBase> ToolsManager::db;
Handle<AdIconHandler> ToolsManager::adIconHandler;
Handle<SoundManager> ToolsManager::soundManager;
Handle<GameplayController> ToolsManager::gameplayController;
Handle<HUDListner> ToolsManager::hudListner;

GameManager* ToolsManager::GameManager() { return gameManager.Get(); }

DataBase* ToolsManager::DB() { return db.Get(); }

SoundManager* ToolsManager::SoundManager() { return soundManager.Get(); }

void ToolsManager::Awake() {
    // The vq:: is needed here: inside this class the plain name GameManager means the static
    // accessor, which hides the type. SoundManager below has the same clash.
    gameManager = gameObject()->GetComponent<vq::GameManager>();
    db = gameObject()->GetComponent<DataBase>();
    adIconHandler = gameObject()->GetComponent<AdIconHandler>();
    soundManager = gameObject()->GetComponent<vq::SoundManager>();
    world().DontDestroyOnLoad(gameObject());
}

void ToolsManager::Bind(Binder<ToolsManager>&) {}

} // namespace vq
