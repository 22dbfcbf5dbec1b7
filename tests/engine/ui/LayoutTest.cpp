/*
 * Checks the arithmetic that turns anchors, canvas scale, layout groups and text into rectangles.
 * ResolveRect, Canvas::ScaleFor and the text functions are given numbers directly; the group tests
 * build a small tree in a World, run UiSystem::Layout and read the result with RectOf. Coordinates
 * grow upwards and a rectangle's x and y are its bottom-left corner, so its top edge is y +
 * height. After a change to the tree the tests lay it out again before reading.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

::testing::AssertionResult RectNear(const Rect& a, const Rect& b, float eps = 0.01f) {
    // The four numbers are compared one by one. Returning an AssertionResult lets a failed
    // EXPECT_TRUE print both rectangles instead of a bare false.
    if (std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.width - b.width) <= eps &&
        std::abs(a.height - b.height) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.width << ", " << a.height
                                         << ") is not (" << b.x << ", " << b.y << ", " << b.width << ", " << b.height
                                         << ")";
}

// The scaled size is added to the span between the anchors, and the pivot is the point of the box
// placed at the anchor plus the scaled position. With the margin, 800 - 40 and 400 - 20 give 760 x
// 380, centred on {500, 250} and so starting at {120, 60}.
TEST(RectLayout, AnchorsPivotPositionAndSizeResolveToScreenRectangles) {
    // The corner is not at zero, so a result that leaves out the parent's position fails.
    const Rect parent{100, 50, 800, 400};
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        float scale;
        Rect expected;
    };
    // In the scaled case offset 10 becomes 20 and width 100 becomes 200, so x is 500 + 20 - 100 =
    // 420. With pivot {0, 1} the box hangs down from the centre, at y 250 - 60 = 190.
    const std::vector<Case> cases = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, 1, {400, 200, 200, 100}},
        {"moved from the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {30, -20},
         {200, 100},
         1,
         {430, 180, 200, 100}},
        {"bottom-left corner, pivot at its corner", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 40}, 1, {110, 60, 50, 40}},
        {"top-right corner, pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 40}, 1, {840, 400, 50, 40}},
        {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, 1, {100, 50, 800, 400}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, 1, {120, 60, 760, 380}},
        {"top bar, full width", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, 1, {100, 370, 800, 80}},
        {"left column, full height, offset", {0, 0}, {0, 1}, {0, 0.5f}, {20, 0}, {120, 0}, 1, {120, 50, 120, 400}},
        {"canvas scale doubles size and offset",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 0},
         {100, 50},
         2,
         {420, 200, 200, 100}},
        {"pivot off-centre on a centred anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {0, 0},
         {100, 60},
         1,
         {500, 190, 100, 60}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(
            RectNear(ResolveRect(parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size, c.scale), c.expected))
            << c.what;
}

// By default the height decides, 720 / 1080; at 0 the width does, 960 against 1920. At 0.5 the
// ratios 0.5 and 2 must blend to 1, their geometric mean, where a plain average would give 1.25.
TEST(RectLayout, CanvasScalesItsReferenceResolutionToTheScreen) {
    Canvas byHeight;
    EXPECT_FLOAT_EQ(byHeight.ScaleFor({1280, 720}), 720.0f / 1080.0f);
    Canvas byWidth;
    byWidth.matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(byWidth.ScaleFor({960, 1080}), 0.5f);
    Canvas half;
    half.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(half.ScaleFor({960, 2160}), 1.0f, 1e-5); // half the width, twice the height
}

// The canvas reference equals the size passed to Layout, so the scale is 1 and expected numbers
// are plain pixels.
class UiTree : public ::testing::Test {
protected:
    // Both anchors are one point, so `size` is the full size and `pos` the offset from that point.
    GameObject* Node(const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec2 size,
                     glm::vec2 anchor = {0.5f, 0.5f}) {
        GameObject* go = world.CreateGameObject(name, parent ? parent->transform() : nullptr);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return go;
    }
    // The vertical group test finds its rows by paths that begin with this name.
    GameObject* Root() {
        GameObject* root = world.CreateGameObject("Canvas");
        root->AddComponent<Canvas>()->referenceResolution = {1000, 500};
        return root;
    }
    World world;
    UiSystem ui;
};

// The fitter replaces the list's height of 10 with that of its content. The list hangs by its top
// pivot from the canvas centre at y 250, so it grows downwards. Rows keep their width of 200,
// centred in 300: x is 350 + 50 = 400.
TEST_F(UiTree, VerticalGroupStacksChildrenAndTheFitterSizesTheList) {
    GameObject* root = Root();
    GameObject* list = Node("List", root, {0, 0}, {300, 10});
    list->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    group->padding = {5, 5, 20, 20};
    auto* fitter = list->AddComponent<ContentSizeFitter>();
    for (int i = 0; i < 3; ++i) Node("Row" + std::to_string(i), list, {0, 0}, {200, 50});

    ui.Layout(world, {1000, 500});
    const Rect l = ui.RectOf(list);
    EXPECT_FLOAT_EQ(l.height, 20 + 3 * 50 + 2 * 10 + 20); // 210
    EXPECT_FLOAT_EQ(l.y + l.height, 250);                 // pivot at the top, anchored at the centre
    const Rect r0 = ui.RectOf(world.Find("Canvas/List/Row0"));
    const Rect r2 = ui.RectOf(world.Find("Canvas/List/Row2"));
    EXPECT_TRUE(RectNear(r0, {400, 250 - 20 - 50, 200, 50}));
    EXPECT_TRUE(RectNear(r2, {400, 250 - 20 - 150 - 20, 200, 50}));

    // Switched off, the fitter leaves the size where it was.
    fitter->SetEnabled(false);
    Node("Row3", list, {0, 0}, {200, 50});
    ui.Layout(world, {1000, 500});
    EXPECT_FLOAT_EQ(ui.RectOf(list).height, 210);
    // The fourth row adds 50 and one more gap of 10, hence 270.
    fitter->SetEnabled(true);
    ui.Layout(world, {1000, 500});
    EXPECT_FLOAT_EQ(ui.RectOf(list).height, 270);
}

// Three cells of 100 and two gaps of 10 take 320 of the 330 available, so a row holds three. With
// cell 1 inactive, cells 0, 2 and 3 fill the first row and cell 4 opens the second, its bottom
// edge 80 + 5 + 80 = 165 below the top.
TEST_F(UiTree, GridFillsRowsLeftToRightThenDownAndInactiveChildrenTakeNoCell) {
    GameObject* root = Root();
    GameObject* grid = Node("Grid", root, {0, 0}, {330, 400});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 80};
    g->cellSpacing = {10, 5};
    std::vector<GameObject*> cells;
    // The children's own size of 1 x 1 gives way to the cell size.
    for (int i = 0; i < 5; ++i) cells.push_back(Node("Cell" + std::to_string(i), grid, {0, 0}, {1, 1}));
    cells[1]->SetActive(false);
    ui.Layout(world, {1000, 500});
    const Rect top = ui.RectOf(grid);
    EXPECT_TRUE(RectNear(ui.RectOf(cells[0]), {top.x, top.y + top.height - 80, 100, 80}));
    EXPECT_TRUE(RectNear(ui.RectOf(cells[2]), {top.x + 110, top.y + top.height - 80, 100, 80}));
    EXPECT_TRUE(RectNear(ui.RectOf(cells[4]), {top.x, top.y + top.height - 165, 100, 80}));
}

TEST(TextLayout, WrapsAtTheBoxWidthAndAlignsEachLine) {
    FontAtlas* font = FontAtlas::Default();
    // Ends the test here without a font, since the calls below dereference the pointer.
    ASSERT_NE(font, nullptr) << "the interface font is missing";
    const Rect box{0, 0, 300, 200};
    const TextLayout wrapped =
        LayoutText(*font, "one two three four five six seven eight", 32, box, TextAnchor::UpperLeft, true);
    ASSERT_GT(wrapped.lines.size(), 1u);
    for (const PlacedGlyph& g : wrapped.glyphs) EXPECT_LE(g.rect.x + g.rect.width, box.width + 1);
    // Searching from position 0 with rfind matches at the very start alone, so this is a test for
    // a prefix.
    EXPECT_EQ(wrapped.lines.front().rfind("one", 0), 0u);

    const TextLayout single =
        LayoutText(*font, "one two three four five six seven eight", 32, box, TextAnchor::UpperLeft, false);
    EXPECT_EQ(single.lines.size(), 1u);
    EXPECT_GT(single.size.x, box.width);

    // A word longer than the box breaks inside itself rather than spilling out.
    const TextLayout longWord =
        LayoutText(*font, "Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 32, box, TextAnchor::UpperLeft, true);
    EXPECT_GT(longWord.lines.size(), 1u);

    const glm::vec2 size = MeasureText(*font, "GO", 40);
    const TextLayout left = LayoutText(*font, "GO", 40, box, TextAnchor::MiddleLeft, false);
    const TextLayout right = LayoutText(*font, "GO", 40, box, TextAnchor::LowerRight, false);
    ASSERT_FALSE(left.glyphs.empty());
    // The tolerance of 4 leaves room for the gap between a glyph's drawn edge and the edge of the
    // line.
    EXPECT_NEAR(left.glyphs.front().rect.x, 0, 4);
    EXPECT_NEAR(right.glyphs.back().rect.x + right.glyphs.back().rect.width, box.width, 4);
    EXPECT_LT(right.glyphs.front().rect.y, 20); // sits at the bottom
    // One line's height: the metrics belong to bakedHeight and are scaled by 40 / bakedHeight.
    // Descent is subtracted, so it counts as negative below the baseline.
    EXPECT_NEAR(size.y, 40 * (font->ascent - font->descent + font->lineGap) / font->bakedHeight, 0.01);

    // Latin-1 letters come through; others become '?'.
    EXPECT_EQ(DecodeLatin1("é€"), (std::vector<uint32_t>{0xE9, '?'}));
}

} // namespace
} // namespace vq
