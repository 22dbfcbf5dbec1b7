/*
 * Enters the component types of the panels, overlays, dialogs and widget animations into the class
 * database, each under a text name spelled exactly like its C++ class. The calls share nothing but
 * `db`, and none uses the result of another. The includes supply the full class definitions that
 * the template calls name.
 */
#include "game/ui/PanelTypes.h"

#include "engine/reflect/ClassDB.h"
#include "game/levelplay/LevelCompleteListner.h"
#include "game/levelplay/LevelFailListner.h"
#include "game/levelplay/OutOfTimeListner.h"
#include "game/levelplay/PauseListner.h"
#include "game/levelplay/ReviveListner.h"
#include "game/ui/AdIconListner.h"
#include "game/ui/AudiLoading.h"
#include "game/ui/DummyLoadingListener.h"
#include "game/ui/FadeUI.h"
#include "game/ui/FlashFade.h"
#include "game/ui/KeyHint.h"
#include "game/ui/LevelEndCalls.h"
#include "game/ui/LoadingListner.h"
#include "game/ui/MessageListner.h"
#include "game/ui/PromotionCard.h"
#include "game/ui/PromotionPanel.h"
#include "game/ui/RateUsListner.h"
#include "game/ui/RawLoading.h"
#include "game/ui/SafeUI.h"
#include "game/ui/ScoreCount.h"
#include "game/ui/SizeAnimation.h"
#include "game/ui/Spinner.h"
#include "game/ui/StartMyWay.h"
#include "game/ui/ThankYou.h"
#include "game/ui/UIAnimation.h"
#include "game/ui/UnlockMsgListner.h"
#include "game/ui/loadingscreen.h"

namespace vq {

// A new component needs its header above and a line here. Class and string are separate arguments,
// so a rename has to change both.
void RegisterPanelTypes(ClassDB& db) {
    db.RegisterComponent<LevelCompleteListner>("LevelCompleteListner");
    db.RegisterComponent<LevelFailListner>("LevelFailListner");
    db.RegisterComponent<ReviveListner>("ReviveListner");
    db.RegisterComponent<OutOfTimeListner>("OutOfTimeListner");
    db.RegisterComponent<PauseListner>("PauseListner");
    db.RegisterComponent<ScoreCount>("ScoreCount");
    db.RegisterComponent<LoadingListner>("LoadingListner");
    // Spelled "Listener" where its neighbours have "Listner": evening out the string would change
    // the registered name.
    db.RegisterComponent<DummyLoadingListener>("DummyLoadingListener");
    db.RegisterComponent<RawLoading>("RawLoading");
    db.RegisterComponent<AudiLoading>("AudiLoading");
    db.RegisterComponent<LevelEndCalls>("LevelEndCalls");
    db.RegisterComponent<FlashFade>("FlashFade");
    db.RegisterComponent<KeyHint>("KeyHint");
    db.RegisterComponent<MessageListner>("MessageListner");
    db.RegisterComponent<RateUsListner>("RateUsListner");
    // Reaches the prompt through its `rateUsParent` handle, not through the RateUsListner type.
    db.RegisterComponent<ThankYou>("ThankYou");
    db.RegisterComponent<UnlockMsgListner>("UnlockMsgListner");
    db.RegisterComponent<UIAnimation>("UIAnimation");
    // Spinner looks up the UIAnimation components in the world by type when its focus changes.
    db.RegisterComponent<Spinner>("Spinner");
    db.RegisterComponent<SizeAnimation>("SizeAnimation");
    db.RegisterComponent<FadeUI>("FadeUI");
    db.RegisterComponent<SafeUI>("SafeUI");
    db.RegisterComponent<StartMyWay>("StartMyWay");
    db.RegisterComponent<loadingscreen>("loadingscreen");
    db.RegisterComponent<AdIconListner>("AdIconListner");
    db.RegisterComponent<PromotionPanel>("PromotionPanel");
    // A card fills itself when enabled, without going through the panel.
    db.RegisterComponent<PromotionCard>("PromotionCard");
}

} // namespace vq
