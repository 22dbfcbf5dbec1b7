/*
 * Keeps the panel on the shell's list of active UI while it is enabled, and turns each answer into
 * a stored consent flag followed by Close. Close does its work once, guarded by `closed`. The
 * shell, the save data and the analytics are looked up at every use and passed over when absent.
 */
#include "game/menus/PrivacyPolicyListner.h"

#include "engine/platform/Application.h"
#include "engine/platform/Console.h"
#include "engine/scene/World.h"
#include "game/core/DataBase.h"
#include "game/core/GameManager.h"
#include "game/core/ToolsManager.h"
#include "game/services/TestPaa.h"

namespace vq {

void PrivacyPolicyListner::OnEnable() {
    if (GameManager* shell = ToolsManager::GameManager()) shell->Add_ActiveUI(gameObject());
}

void PrivacyPolicyListner::OnDisable() {
    if (GameManager* shell = ToolsManager::GameManager()) shell->Remove_ActiveUI(gameObject());
}

void PrivacyPolicyListner::OnPress_PrivacyLink() { Application::OpenURL(privacyPolicyLink); }

void PrivacyPolicyListner::OnPress_Yes() {
    // Consent first: the answer itself is the first event the player agrees to.
    if (DataBase* db = ToolsManager::DB()) db->allData.userConsent = true;
    if (TestPaa* analytics = TestPaa::Instance(world())) analytics->LogEvent("PrivacyPolicyListner OnPress_Yes.");
    Close();
}

// The flag is written even if it may already be false: the prompt also opens from the settings,
// where an earlier Yes can be stored.
void PrivacyPolicyListner::OnPress_No() {
    if (DataBase* db = ToolsManager::DB()) db->allData.userConsent = false;
    Close();
}

void PrivacyPolicyListner::Close() {
    // A second press in the same frame must not start a second scene load.
    if (closed) return;
    closed = true;
    GameManager* shell = ToolsManager::GameManager();
    DataBase* db = ToolsManager::DB();
    // The load coroutine is started on the shell, not on this component, because this object is
    // destroyed at the end of the method.
    if (shell) shell->StartCoroutine(shell->CR_LoadScene(1, false, 0));
    if (db) db->allData.firstRun = false;
    if (TestPaa* analytics = TestPaa::Instance(world())) analytics->LogEvent("PrivacyPolicyListner PressClose.");
    Debug::Log(std::string("This is ") + (db && db->allData.firstRun ? "True" : "False"));
    world().Destroy(gameObject());
}

void PrivacyPolicyListner::Bind(Binder<PrivacyPolicyListner>& b) {
    b.Field("privacyPolicyLink", &PrivacyPolicyListner::privacyPolicyLink);
    b.Op("OnPress_PrivacyLink", &PrivacyPolicyListner::OnPress_PrivacyLink);
    b.Op("OnPress_Yes", &PrivacyPolicyListner::OnPress_Yes);
    b.Op("OnPress_No", &PrivacyPolicyListner::OnPress_No);
    b.Op("Close", &PrivacyPolicyListner::Close);
}

} // namespace vq
