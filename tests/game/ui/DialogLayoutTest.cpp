// The level-complete and pause panels, the sponsor break, the house banner and the privacy question laid
// out on the screen shapes the game is played on: every text fits its rectangle and stays on the
// screen, no two texts of a panel overlap, the banner keeps clear of the panel it comes with and
// the break lies over everything. With VELQUOR_TEST_FRAMES set, the frames are also written
// there as PNG files to look at.

#include "engine/platform/Preferences.h"
#include "engine/render/GameView.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "packages/ads/LocalAdsProvider.h"
#include "tests/support/LevelPanels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::LevelPanels;

struct Screen {
    int width, height;
};
// Width to height about 1.78, 1.33, 2.37 and 2.17, so the layouts are tried both narrower and
// wider than 16:9.
constexpr Screen screens[] = {{1280, 720}, {1024, 768}, {2560, 1080}, {2340, 1080}};

// Climbs the parents and puts each name in front, giving for example
// "LevelComplete/Card/DoubleReward", so that a failure names the exact widget.
std::string PathOf(GameObject* go) {
    std::string path = go->name;
    for (Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}

// Rectangles that touch, or share no more than half a pixel in either direction, do not count as
// overlapping. Spans 0 to 100 and 99.6 to 200 share 0.4 and pass. An empty rectangle never
// overlaps, so callers must make sure that both are really there.
bool Overlap(const Rect& a, const Rect& b) {
    const Rect i = a.Intersect(b);
    return i.width > 0.5f && i.height > 0.5f;
}

/// Checks the texts of the tree rooted at `rootName` as the last layout placed them.
void CheckTexts(const UiSystem& ui, const std::string& rootName, Screen s) {
    // Reads what the last Layout left in `ui`, so the caller must have laid out for the same size
    // `s` just before; otherwise the screen bounds checked here belong to another shape.
    SCOPED_TRACE(rootName);
    const FontAtlas* font = FontAtlas::Default();
    // A failed ASSERT in a helper returns from the helper only; the calling test goes on with its
    // next check.
    ASSERT_NE(font, nullptr);
    struct Placed {
        std::string path;
        Rect rect;
    };
    std::vector<Placed> texts;
    for (const UiSystem::Element& e : ui.elements()) {
        GameObject* go = e.object.Get();
        // An element whose object is gone is passed over, as are the elements of other panels and
        // banners, which share the same list.
        if (!go || go->transform()->root()->gameObject()->name != rootName) continue;
        const Text* text = go->GetComponent<Text>();
        // An empty text draws nothing, so it is neither measured nor compared with its neighbours.
        if (!text || text->text.empty()) continue;
        const std::string path = PathOf(go);
        // The font size is multiplied by the element's scale because the rectangle is already in
        // screen pixels. Measured unscaled, the text would be judged in different units from the
        // space it has to fit.
        const TextLayout l =
            LayoutText(*font, text->text, text->fontSize * e.scale, e.rect, text->alignment, text->wrap);
        EXPECT_LE(l.size.x, e.rect.width + 0.5f) << path << " \"" << text->text << "\" is wider than its rectangle";
        EXPECT_LE(l.size.y, e.rect.height + 0.5f) << path << " \"" << text->text << "\" is taller than its rectangle";
        // The half pixel of slack given to the text sizes above does not apply here: the rectangle
        // itself must lie within the screen exactly.
        EXPECT_GE(e.rect.x, 0) << path;
        EXPECT_GE(e.rect.y, 0) << path;
        EXPECT_LE(e.rect.x + e.rect.width, static_cast<float>(s.width)) << path;
        EXPECT_LE(e.rect.y + e.rect.height, static_cast<float>(s.height)) << path;
        texts.push_back({path, e.rect});
    }
    // Without this, a misspelt root name or a panel that was not laid out would pass, since the
    // loop above would have checked nothing.
    EXPECT_FALSE(texts.empty());
    // Starting j after i compares each pair once and no text with itself.
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(Overlap(texts[i].rect, texts[j].rect)) << texts[i].path << " overlaps " << texts[j].path;
}

/// Writes the frame when VELQUOR_TEST_FRAMES names a folder.
class Frames {
public:
    void Write(World& world, const std::string& name, Screen s) {
        const char* dir = std::getenv("VELQUOR_TEST_FRAMES");
        if (!dir) return;
        // The view is opened on the first write and kept for the later ones. Its options hold the
        // first screen's size, while Capture is given the size of each frame, so one view serves
        // the different shapes.
        if (!view) {
            view = std::make_unique<GameView>();
            Display::Options o;
            o.width = s.width;
            o.height = s.height;
            o.offscreen = true;
            std::string error;
            ASSERT_TRUE(view->Open(o, &error)) << error;
        }
        const auto pixels = view->Capture(world, s.width, s.height);
        // The size is part of the name, as in "Pause-1280x720.png", so the shapes of one panel do
        // not overwrite each other. The folder itself is not created here.
        WritePng(std::string(dir) + "/" + name + "-" + std::to_string(s.width) + "x" + std::to_string(s.height) +
                     ".png",
                 s.width, s.height, pixels);
    }

private:
    // Stays null while the variable is unset, so an ordinary run opens no view at all.
    std::unique_ptr<GameView> view;
};

TEST(DialogLayout, LevelCompleteBannerAndBreakReadOnEveryScreenShape) {
    LevelPanels level(0, 4);
    level.SetProgress(0, 4, 2, 0);
    Preferences::SetFloat("time", 64.25f);
    // The provider's banner and rewarded break are ready a few seconds after start-up.
    level.game.RunUntil(level.game.world.time.unscaledTime + 3);
    ASSERT_TRUE(level.ads()->CanShowRewarded);
    level.shell()->InstantiateUI_LevelComplete();
    Frames frames;
    UiSystem ui;
    // Lays the same world out for each shape without running a frame in between, so the four
    // shapes are checked at one moment of the panel. `moment` goes into the failure trace and the
    // file names.
    auto checkPanel = [&](const std::string& moment) {
        for (Screen s : screens) {
            SCOPED_TRACE(moment + " at " + std::to_string(s.width) + "x" + std::to_string(s.height));
            ui.Layout(level.game.world, {s.width, s.height});
            CheckTexts(ui, "LevelComplete", s);
            CheckTexts(ui, "HouseBanner", s);
            const Rect card = ui.RectOf(level.game.world.Find("LevelComplete/Card"));
            const Rect strip = ui.RectOf(level.game.world.Find("HouseBanner/Strip"));
            // A strip of no size would pass the overlap check below without being on the screen.
            EXPECT_GT(strip.width, 0);
            EXPECT_FALSE(Overlap(card, strip)) << "the banner lies on the card";
            frames.Write(level.game.world, "LevelComplete-" + moment, s);
        }
    };
    // Checked at two moments because the texts change while the panel counts up, and a text that
    // fits at one may not fit at the other.
    level.game.RunUntil(level.game.world.time.unscaledTime + 2.6);
    ASSERT_TRUE(level.ads()->provider()->rectBannerShown());
    checkPanel("counting");
    level.game.RunUntil(level.game.world.time.unscaledTime + 5);
    checkPanel("counted");

    level.Press("LevelComplete/Card/DoubleReward");
    ASSERT_TRUE(level.ads()->provider()->breakShowing());
    level.game.RunFrames(2);
    for (Screen s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        ui.Layout(level.game.world, {s.width, s.height});
        CheckTexts(ui, "SponsorBreak", s);
        // Over everything: the panel's buttons and the banner are out of the pointer's reach.
        for (const char* below : {"LevelComplete/Card/Buttons3/Next", "HouseBanner/Strip"}) {
            // RectOf still gives the covered widget's place, so its centre is where a player would
            // aim. The hit may be a child of the break, which is why the root's name is compared
            // and not the object.
            const Rect r = ui.RectOf(level.game.world.Find(below));
            GameObject* hit = ui.HitTest(r.center());
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->transform()->root()->gameObject()->name, "SponsorBreak") << below;
        }
        frames.Write(level.game.world, "SponsorBreak", s);
    }
    // Only two frames have run since the press, so the countdown has not moved on yet. Running
    // more frames before this line could change the number.
    EXPECT_EQ(level.TextOf("SponsorBreak/Card/Countdown"), "Back to the game in 5");
}

TEST(DialogLayout, PausePanelKeepsClearOfTheBanner) {
    LevelPanels level(0, 4);
    level.game.RunUntil(level.game.world.time.unscaledTime + 3);
    level.shell()->InstantiateUI_Pause();
    level.game.RunFrames(2);
    // The panel can only be shown to keep clear of a banner that is up. The HouseBanner text check
    // below also fails if the banner has no text in the layout.
    ASSERT_TRUE(level.ads()->provider()->rectBannerShown());
    Frames frames;
    UiSystem ui;
    for (Screen s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        ui.Layout(level.game.world, {s.width, s.height});
        CheckTexts(ui, "Pause", s);
        CheckTexts(ui, "HouseBanner", s);
        EXPECT_FALSE(Overlap(ui.RectOf(level.game.world.Find("Pause/Card")),
                             ui.RectOf(level.game.world.Find("HouseBanner/Strip"))));
        frames.Write(level.game.world, "Pause", s);
    }
}

TEST(DialogLayout, PrivacyQuestionCoversTheTitleScreen) {
    LevelPanels level;
    level.shell()->InstantiateUI_PrivacyPolicy();
    level.game.RunFrames(2);
    // The backdrop is the image on the panel's root. Its alpha must be full, because the title
    // screen stays in the world behind the question.
    const Image* backdrop = level.game.world.Find("PrivacyPolicy")->GetComponent<Image>();
    EXPECT_FLOAT_EQ(backdrop->color.a, 1) << "nothing behind shows through";
    Frames frames;
    UiSystem ui;
    for (Screen s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        ui.Layout(level.game.world, {s.width, s.height});
        CheckTexts(ui, "PrivacyPolicy", s);
        frames.Write(level.game.world, "PrivacyPolicy", s);
    }
}

TEST(DialogLayout, StoreSettingsAndSmallDialogsReadOnEveryScreenShape) {
    LevelPanels level;
    level.game.RunUntil(level.game.world.time.unscaledTime + 3); // the house banner is ready
    GameManager* shell = level.shell();
    // Each name must be that of the root object its method creates: it is used to find the dialog,
    // to pick out its texts and to name its frames.
    const struct {
        const char* name;
        void (GameManager::*open)();
    } dialogs[] = {
        {"Store", &GameManager::InstantiateUI_Shop},
        {"Settings", &GameManager::InstantiateUI_Settings},
        {"Sure", &GameManager::Instantiate_Sure},
        {"Quit", &GameManager::InstantiateUI_Quit},
        {"LanguagePanel", &GameManager::InstantiateUI_LanguagePanel},
    };
    Frames frames;
    UiSystem ui;
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        (shell->*d.open)();
        level.game.RunFrames(2);
        GameObject* root = level.game.world.Find(d.name);
        ASSERT_NE(root, nullptr);
        // Only Settings comes with the banner. Since Sure follows it in the table, the check below
        // also shows that the banner goes away with the Settings dialog.
        const bool banner = std::string(d.name) == "Settings";
        ASSERT_EQ(level.ads()->provider()->rectBannerShown(), banner);
        for (Screen s : screens) {
            SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
            ui.Layout(level.game.world, {s.width, s.height});
            CheckTexts(ui, d.name, s);
            // In these dialogs the card sits under a Safe child, not directly under the root as in
            // the level panels. Only its left and right edges are checked; the texts are held to
            // all four sides of the screen.
            const Rect card = ui.RectOf(root->transform()->Find("Safe/Card")->gameObject());
            EXPECT_GE(card.x, 0);
            EXPECT_LE(card.x + card.width, static_cast<float>(s.width));
            if (banner) {
                CheckTexts(ui, "HouseBanner", s);
                EXPECT_FALSE(Overlap(card, ui.RectOf(level.game.world.Find("HouseBanner/Strip"))));
            }
            frames.Write(level.game.world, d.name, s);
        }
        // The dialog is removed and a frame run before the next one opens, so that the next layout
        // and banner check do not meet what is left of this one.
        level.game.world.Destroy(root);
        level.game.RunFrames(1);
    }
}

} // namespace
} // namespace vq
