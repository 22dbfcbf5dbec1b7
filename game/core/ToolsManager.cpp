#include "game/core/ToolsManager.h"

#include "engine/scene/World.h"
#include "game/core/DataBase.h"
#include "game/core/GameManager.h"
#include "game/services/AdIconHandler.h"

namespace vq {

Handle<GameManager> ToolsManager::gameManager;
Handle<DataBase> ToolsManager::db;
Handle<AdIconHandler> ToolsManager::adIconHandler;

GameManager* ToolsManager::GameManager() { return gameManager.Get(); }

DataBase* ToolsManager::DB() { return db.Get(); }

void ToolsManager::Awake() {
    gameManager = gameObject()->GetComponent<vq::GameManager>();
    db = gameObject()->GetComponent<DataBase>();
    adIconHandler = gameObject()->GetComponent<AdIconHandler>();
    world().DontDestroyOnLoad(gameObject());
}

void ToolsManager::Bind(Binder<ToolsManager>&) {}

} // namespace vq
