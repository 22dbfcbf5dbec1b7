#pragma once
// The service registry: where every component finds the services of the persistent object and
// the controllers of the current game scene. Slots are weak: a service that is gone reads empty.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

class GameManager;
class DataBase;
class SoundManager;
class AdIconHandler;
class GameplayController;
class HUDListner;

class ToolsManager final : public Component {
public:
    // Whole run.
    static Handle<vq::GameManager> gameManager;
    static Handle<vq::DataBase> db;
    static Handle<vq::AdIconHandler> adIconHandler;
    static Handle<vq::SoundManager> soundManager;
    // Game scene only: each registers itself when it is created.
    static Handle<vq::GameplayController> gameplayController;
    static Handle<vq::HUDListner> hudListner;

    static vq::GameManager* GameManager();
    static vq::DataBase* DB();
    static vq::SoundManager* SoundManager();

    /// Fills the whole-run slots from this object's components and keeps the object across loads.
    void Awake() override;

    static void Bind(Binder<ToolsManager>& b);
};

} // namespace vq
