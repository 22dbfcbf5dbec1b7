/*
 * Chooses this run's start animation from a saved counter and starts the car spawn through the
 * level handler. Awake fixes index and moves the saved counter on for the next run; Start then
 * spawns the car. The spawn point and the sound both use that fixed index, so they stay matched
 * after the counter has moved. The static skipped flag selects the other spawn call and silences
 * the sound.
 */
#include "game/levelplay/StartAnimationHandler.h"

#include "game/core/DataBase.h"
#include "game/core/SoundManager.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/LevelHandler.h"

namespace vq {

bool StartAnimationHandler::skipped = false;
Handle<StartAnimationHandler> StartAnimationHandler::instance;

void StartAnimationHandler::Awake() {
    DataBase* db = ToolsManager::DB();
    index = db ? db->allData.lastLevelStartAnimation : 0;
    // A counter advanced in a level with more start animations than this one wraps here.
    if (index < 0 || index >= static_cast<int>(spawnPoint.size())) index = 0;
    // Must follow the choice of index, since the next value is worked out from it.
    IncrementLevelStartAnimation();
}

void StartAnimationHandler::Start() { fivesec(); }

Transform* StartAnimationHandler::GetSpawnPoint() const {
    // Awake leaves index at 0 even when the list is empty, so this test is what turns an empty
    // list into a null result. Callers have to expect null.
    if (index < 0 || index >= static_cast<int>(spawnPoint.size())) return nullptr;
    return spawnPoint[static_cast<size_t>(index)].Get();
}

void StartAnimationHandler::IncrementLevelStartAnimation() {
    DataBase* db = ToolsManager::DB();
    if (!db) return;
    const int next = index + 1;
    // Wraps at the end: with three animations, index 1 stores 2 and index 2 stores 0. The sum
    // starts from index and not from the saved counter, so a second call in the same run stores
    // the same value again.
    db->allData.lastLevelStartAnimation = next < static_cast<int>(animationsObj.size()) ? next : 0;
}

void StartAnimationHandler::fivesec() {
    if (!lh) return;
    if (skipped) lh->spawnCarOnSkip();
    else lh->spawnCar();
}

// Affects only a delayed call; Start calls fivesec directly and is not held back by this.
void StartAnimationHandler::cancelInvoke() { CancelInvoke("fivesec"); }

void StartAnimationHandler::PlayCurrentSoundEffect() {
    if (skipped) return;
    SoundManager* sm = ToolsManager::SoundManager();
    if (!sm || !sm->soundSource) return;
    // The sound list has its own length, so an animation without a matching sound plays nothing.
    if (index >= 0 && index < static_cast<int>(sm->startAnimationSound.size()))
        sm->soundSource->PlayOneShot(sm->startAnimationSound[static_cast<size_t>(index)]);
}

void StartAnimationHandler::Bind(Binder<StartAnimationHandler>& b) {
    b.Field("spawnPoint", &StartAnimationHandler::spawnPoint);
    b.Field("animationsObj", &StartAnimationHandler::animationsObj);
    b.Field("lh", &StartAnimationHandler::lh);
    b.Op("IncrementLevelStartAnimation", &StartAnimationHandler::IncrementLevelStartAnimation);
    b.Op("fivesec", &StartAnimationHandler::fivesec);
    b.Op("cancelInvoke", &StartAnimationHandler::cancelInvoke);
    b.Op("PlayCurrentSoundEffect", &StartAnimationHandler::PlayCurrentSoundEffect);
}

} // namespace vq
