// The count-up label, the loading and ad-break overlays and the small dialogs, in game time
// through their real assets.

#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/AudiLoading.h"
#include "game/ui/DummyLoadingListener.h"
#include "game/ui/MessageListner.h"
#include "game/ui/RawLoading.h"
#include "game/ui/ScoreCount.h"
#include "game/ui/UnlockMsgListner.h"
#include "tests/support/LevelPanels.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::LevelPanels;

// Each deadline is taken from one captured start of unscaled time, so the checks do not add up
// rounding from earlier runs. The label holds a dash first, which tells an untouched label from
// one that was set to zero during the delay.
TEST(ScoreCount, CountsUpAfterItsDelayAndStopsExactlyOnTheTarget) {
    LevelPanels level;
    GameObject* go = level.game.world.CreateGameObject("Total");
    Text* label = go->AddComponent<Text>();
    label->text = "-";
    auto* count = go->AddComponent<ScoreCount>();
    count->field = label;
    count->countingSpeed = 100;
    count->delay = 0.5f;
    count->targetScore = 250;
    const double start = level.game.world.time.unscaledTime;
    level.game.RunUntil(start + 0.45);
    EXPECT_EQ(label->text, "-");
    level.game.RunUntil(start + 1.55);
    // std::stoi throws on the dash, so a count that never began fails here instead of passing for
    // a number. The accepted range is 96 to 104, about one second of counting at 100 per second
    // once the half-second delay is over.
    const int midway = std::stoi(label->text);
    EXPECT_NEAR(midway, 100, 4);
    // Counting 250 at 100 per second takes 2.5 s, which with the delay ends about 3 s after the
    // start. The further second would reveal a count that runs past its target.
    level.game.RunUntil(start + 4);
    EXPECT_EQ(label->text, "250");
    EXPECT_FALSE(count->counting());
    // A count that has ended does not start again.
    count->targetScore = 400;
    level.game.RunFrames(30);
    EXPECT_EQ(label->text, "250");
}

TEST(ScoreCount, TargetOfZeroLeavesTheLabelAlone) {
    LevelPanels level;
    GameObject* go = level.game.world.CreateGameObject("Total");
    Text* label = go->AddComponent<Text>();
    label->text = "keep";
    // Only the label is wired, so the zero of this case is the component's default targetScore.
    // Giving that field another default would change what is tested.
    go->AddComponent<ScoreCount>()->field = label;
    level.game.RunFrames(30);
    EXPECT_EQ(label->text, "keep");
}

TEST(MessageBox, ShowsTheTextsAsPassedAndItsButtonsClose) {
    LevelPanels level;
    level.shell()->Instantiate_Message("SORRY", "Ads not available yet", true);
    level.shell()->Instantiate_SufficientMessage("Not enough coins.", "Message");
    level.shell()->Instantiate_ModeLockedMessage("Opens in 48 hours.", "STUNT");
    level.game.RunFrames(1);
    // The first argument goes to the card's body and the second to its heading, so here SORRY is
    // the message and the longer sentence the heading. Callers have to keep that order even where
    // it reads the wrong way round.
    EXPECT_EQ(level.TextOf("Message/Card/Message"), "SORRY");
    EXPECT_EQ(level.TextOf("Message/Card/Heading"), "Ads not available yet");
    EXPECT_TRUE(level.game.world.Find("Message")->GetComponent<MessageListner>()->timer);
    EXPECT_EQ(level.TextOf("SufficeintMessage/Card/Message"), "Not enough coins.");
    EXPECT_EQ(level.TextOf("ModeLockedMessage/Card/Heading"), "STUNT");
    // The three boxes have different root names and stand side by side: opening one does not
    // replace another.
    EXPECT_EQ(level.OpenPanels(), 3u);

    level.Press("Message/Card/Okay");
    level.Press("ModeLockedMessage/Card/Okay");
    level.Press("SufficeintMessage/Card/BuyCoins");
    // The lookups come a frame after the presses, so a panel whose removal takes effect within
    // that frame counts as closed.
    level.game.RunFrames(1);
    EXPECT_EQ(level.game.world.Find("Message"), nullptr);
    EXPECT_EQ(level.game.world.Find("SufficeintMessage"), nullptr);
    // Buy coins opened the store in its place: the only panel still open.
    ASSERT_NE(level.game.world.Find("Store"), nullptr);
    // ModeLockedMessage has no lookup of its own above. With the store found, a count of one is
    // what proves that this box closed too.
    EXPECT_EQ(level.OpenPanels(), 1u);
}

TEST(BlinkOverlay, FlashFadesOutAndRemovesItself) {
    LevelPanels level;
    level.shell()->InstantiateUI_Blink();
    level.game.RunFrames(1);
    GameObject* blink = level.game.world.Find("Blink");
    ASSERT_NE(blink, nullptr);
    // The opacity after the first frame is the baseline, so the test holds whatever opacity the
    // flash starts with, provided it falls from there.
    const float first = blink->GetComponent<Image>()->color.a;
    level.game.RunFrames(10);
    EXPECT_LT(blink->GetComponent<Image>()->color.a, first);
    level.game.RunFrames(20);
    // Looked up by name again, because the blink pointer must not be followed once the overlay has
    // removed itself.
    EXPECT_EQ(level.game.world.Find("Blink"), nullptr);
}

TEST(UnlockCarMessage, ShowsTheVehicleItWasOpenedFor) {
    LevelPanels level;
    level.shell()->Instantiate_UnlockCarMsg(7);
    level.game.RunFrames(1);
    const auto* box = level.game.world.Find("UnlockCarMsg")->GetComponent<UnlockMsgListner>();
    // The index passed in counts from zero while the prefab names count from one, so vehicle 7
    // shows the model numbered 08.
    EXPECT_EQ(box->img->sprite, "model:Prefabs/Vehicles/08- Hauler");
    level.Press("UnlockCarMsg/Card/Okay");
    level.game.RunFrames(1);
    EXPECT_EQ(level.game.world.Find("UnlockCarMsg"), nullptr);
}

TEST(ThankYouNote, RemovesTheRatePromptWithoutOpeningTheLevelCompletePanel) {
    LevelPanels level;
    level.shell()->InstantiateUI_RateUs();
    level.game.RunFrames(1);
    GameObject* note = level.game.world.Find("RateUs/Card")->transform()->Find("ThankYou")->gameObject();
    // Activating the note is what starts the wait that ends in the prompt's removal.
    note->SetActive(true);
    // The two runs bracket the removal: the prompt is still there 1.4 s after the note appears and
    // gone by about 1.6 s. A change to the note's wait has to move both figures.
    level.game.RunUntil(level.game.world.time.unscaledTime + 1.4);
    EXPECT_NE(level.game.world.Find("RateUs"), nullptr);
    level.game.RunUntil(level.game.world.time.unscaledTime + 0.2);
    EXPECT_EQ(level.game.world.Find("RateUs"), nullptr);
    EXPECT_EQ(level.game.world.Find("LevelComplete"), nullptr);
}

/// An end-of-level overlay from its asset, prepared hidden as the game scene holds it.
GameObject* Overlay(LevelPanels& level, const char* asset) {
    GameObject* overlay = level.game.assets.Instantiate(asset, level.game.world);
    // ASSERT_NE can only be used in a function returning void, so a failed load is recorded here
    // and the null handed back. Callers assert on the result before they use it.
    EXPECT_NE(overlay, nullptr) << asset;
    if (overlay) {
        EXPECT_FALSE(overlay->activeSelf());
    }
    return overlay;
}

TEST(AdBreakOverlay, StaysForItsRealTimeWaitThenHidesAndRestoresGameTime) {
    for (const char* asset : {"UI/Overlays/LevelCompleteLoading", "UI/Overlays/LevelFailLoading"}) {
        SCOPED_TRACE(asset);
        // A new level for each asset, so the second overlay does not start with the clock or time
        // scale that the first one left.
        LevelPanels level;
        GameObject* overlay = Overlay(level, asset);
        ASSERT_NE(overlay, nullptr);
        auto* ad = overlay->GetComponent<RawLoading>();
        // As a pause break: the game stands still while the overlay is up.
        ad->loadingFor = RawLoading::LoadingFor::PAUSE;
        overlay->SetActive(true);
        EXPECT_FLOAT_EQ(level.game.world.time.timeScale, 0);
        // With the time scale at 0, a wait counted in game time would never end. The runs stop
        // 0.05 s before and 0.05 s after beforeAd, which is read from the asset so that the test
        // follows its value.
        level.game.RunUntil(level.game.world.time.unscaledTime + ad->beforeAd - 0.05);
        EXPECT_TRUE(overlay->activeSelf());
        level.game.RunUntil(level.game.world.time.unscaledTime + 0.1);
        EXPECT_FALSE(overlay->activeSelf());
        EXPECT_FLOAT_EQ(level.game.world.time.timeScale, 1);
        // Its transition is the controller's level-end handling.
        const auto& calls = ad->eventOnLoading.calls;
        ASSERT_FALSE(calls.empty());
        // The level-end call is the last in the list. The complete overlay has a HUD call in front
        // of it, so looking at the first entry would find the wrong operation there.
        EXPECT_EQ(calls.back().operation, std::string(asset).find("Complete") != std::string::npos
                                              ? "LevelCompleteHandling"
                                              : "LevelFailHandling");
    }
}

TEST(AdBreakOverlay, CompleteOverlayHidesTheHudBeforeTheLevelEnds) {
    LevelPanels level;
    GameObject* overlay = Overlay(level, "UI/Overlays/LevelCompleteLoading");
    ASSERT_NE(overlay, nullptr);
    // The overlay is never activated: the bindings are read as the asset holds them, and their
    // order in the list is the rule under test.
    const auto& calls = overlay->GetComponent<RawLoading>()->eventOnLoading.calls;
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].operation, "HUD_Status");
    EXPECT_EQ(calls[0].argument.kind, Value::Kind::Bool);
    // False is the argument that hides the HUD, and the next line pins the receiver to the
    // overlay's own object.
    EXPECT_FALSE(calls[0].argument.b);
    EXPECT_EQ(calls[0].target.Get(), overlay);
}

TEST(LoadingPanels, SilenceTheGameWhileShownAndTheFirstToHideRestoresSound) {
    LevelPanels level;
    GameObject* loading = level.shell()->InstantiateUI_Loading();
    GameObject* fake = level.shell()->InstantiateUI_FakeLoading();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(fake, nullptr);
    level.game.RunFrames(1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
    EXPECT_EQ(level.OpenPanels(), 2u);
    const float dummyTime = fake->GetComponent<DummyLoadingListener>()->dummyTime;
    // The wait starts a frame after the panel opened, and the extra 0.05 s carries it clearly past
    // dummyTime.
    level.game.RunUntil(level.game.world.time.unscaledTime + dummyTime + 0.05);
    EXPECT_FALSE(fake->activeSelf());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1) << "one value for all panels";
    // The fake panel is hidden but not destroyed, and a hidden panel no longer counts as open. The
    // other panel is still up although the sound is already back.
    EXPECT_EQ(level.OpenPanels(), 1u);
    level.game.world.Destroy(loading);
    level.game.RunFrames(1);
    EXPECT_EQ(level.OpenPanels(), 0u);
}

TEST(LoadingPanels, RingFillsAgainAndAgainUntilHidden) {
    LevelPanels level;
    GameObject* loading = level.shell()->InstantiateUI_Loading();
    ASSERT_NE(loading, nullptr);
    Transform* fill = loading->transform()->Find("Ring/Fill");
    ASSERT_NE(fill, nullptr);
    const Image* ring = fill->gameObject()->GetComponent<Image>();
    const float duration = fill->gameObject()->GetComponent<AudiLoading>()->duration;
    const double start = level.game.world.time.unscaledTime;
    // Half a duration should fill half the ring, give or take 0.1.
    level.game.RunUntil(start + duration * 0.5);
    EXPECT_NEAR(ring->fillAmount, 0.5f, 0.1f);
    // A quarter into the second round the fill should be near 0.25. A ring that stayed full after
    // one round would read 1 and fail.
    level.game.RunUntil(start + duration * 1.25);
    EXPECT_LT(ring->fillAmount, 0.4f) << "a new round has begun";
    loading->SetActive(false);
    // The ring is hidden partway through a round, so any further progress in the next twenty
    // frames would change this value.
    const float stopped = ring->fillAmount;
    level.game.RunFrames(20);
    EXPECT_FLOAT_EQ(ring->fillAmount, stopped);
}

} // namespace
} // namespace vq
