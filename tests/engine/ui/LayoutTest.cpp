/*
 * Builds small object trees in a UiScene, runs frames and compares the resulting rectangles,
 * vertices and component values with numbers worked out by hand. Canvas bounds are measured from
 * the bottom-left corner with y up, while the safe area and the draw list's clip rectangles are in
 * window pixels with y down. Layout and drawing follow from Frame(), so a test that changes a
 * component runs a frame before it reads bounds or the draw list again.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "engine/runtime/TweenRunner.h"

namespace {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;

// Both vectors hold the lower-left corner in x and y and the size in z and w. The tolerance of a
// hundredth of a unit absorbs float rounding from anchors and scales.
void ExpectBounds(const RectTransform& rt, glm::vec4 expected) {
    const glm::vec4 b = rt.CanvasBounds();
    EXPECT_NEAR(b.x, expected.x, 0.01f);
    EXPECT_NEAR(b.y, expected.y, 0.01f);
    EXPECT_NEAR(b.z, expected.z, 0.01f);
    EXPECT_NEAR(b.w, expected.w, 0.01f);
}

struct PlacementCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    glm::vec4 bounds;  // expected x, y, w, h in canvas units
};

// The size is the anchor span times the parent's size plus sizeDelta, and the pivot point of the
// rectangle lands on the anchor plus the position. For the bottom-right case the anchor is (1920,
// 0), so the pivot lies at (1910, 10); with pivot x of 1 the whole width of 100 extends to the
// left, giving x = 1810. For the stretched case the size is 1920 - 40 by 1080 - 20, centred on
// (960, 540).
TEST(LayoutTest, AnchorsPivotPositionAndSizePlaceTheRectangle) {
    const PlacementCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {300, 80}, {20, 970, 300, 80}},
        {"bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {1810, 10, 100, 50}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1880, 1060}},
        {"stretched horizontally at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 120}, {0, 955, 1920, 120}},
        {"offset pivot moves the rect", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 0}, {50, 50}, {1060, 540, 50, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene s;
        GameObject* o = s.world.CreateObject("o", &s.canvasObject->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.sizeDelta;
        s.Frame();
        ExpectBounds(*rt, c.bounds);
    }
}

TEST(LayoutTest, CanvasKeepsTheWholeReferenceInViewAtAnyAspect) {
    // 1280x720 shows the 1920x1080 canvas at 2/3; a wider window widens the canvas, a taller
    // one (a phone held upright, a square window) makes it taller, never narrower than 1920.
    struct ScreenCase {
        glm::ivec2 screen;
        float scale;
        glm::vec2 canvas;
    };
    // The scale is the smaller of width / 1920 and height / 1080, and the canvas is the window
    // divided by it. For 1080x2340 that is min(0.5625, 2.17), so the canvas is 1080 / 0.5625 =
    // 1920 wide and 2340 / 0.5625 = 4160 tall.
    const ScreenCase cases[] = {{{1280, 720}, 2.0f / 3.0f, {1920.0f, 1080.0f}},
                                {{2400, 1080}, 1.0f, {2400.0f, 1080.0f}},
                                {{2340, 1080}, 1.0f, {2340.0f, 1080.0f}},
                                {{1080, 1080}, 0.5625f, {1920.0f, 1920.0f}},
                                {{1080, 2340}, 0.5625f, {1920.0f, 4160.0f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        UiScene s(c.screen);
        EXPECT_NEAR(s.ui.canvasScale(), c.scale, 1e-5f);
        EXPECT_NEAR(s.ui.canvasSize().x, c.canvas.x, 0.01f);
        EXPECT_NEAR(s.ui.canvasSize().y, c.canvas.y, 0.01f);
        GameObject* right = s.Child(s.canvasObject, "right", {1, 0.5f}, {-100, 0}, {100, 100});
        GameObject* top = s.Child(s.canvasObject, "top", {0.5f, 1}, {0, -100}, {100, 100});
        right->AddComponent<Image>();
        top->AddComponent<Image>();
        s.Frame();
        // Anchored edges keep their distance from the window's edges whatever the shape.
        ExpectBounds(*right->GetComponent<RectTransform>(), {c.canvas.x - 150, c.canvas.y * 0.5f - 50, 100, 100});
        ExpectBounds(*top->GetComponent<RectTransform>(), {c.canvas.x * 0.5f - 50, c.canvas.y - 150, 100, 100});
        const auto& v = s.ui.drawList().vertices;
        // Four vertices for each of the two images.
        ASSERT_EQ(v.size(), 8u);
        float maxX = 0;
        for (const auto& vert : v) maxX = std::max(maxX, vert.position.x);
        // Vertices are in window pixels, so the canvas edge has to be scaled. The right image is
        // centred 100 units in from the edge and is 100 wide, so it ends 50 units short: at
        // 1280x720 that is (1920 - 50) * 2/3, about 1246.67.
        EXPECT_NEAR(maxX, (c.canvas.x - 50) * c.scale, 0.01f);
        EXPECT_LE(maxX, static_cast<float>(c.screen.x));
    }
}

TEST(LayoutTest, ChildrenFollowParentScaleAndSizeChangesAreReported) {
    UiScene s;
    GameObject* panel = s.Child(s.canvasObject, "panel", {0.5f, 0.5f}, {0, 0}, {400, 200});
    GameObject* corner = s.Child(panel, "corner", {1, 1}, {0, 0}, {20, 20});
    auto* stretched = s.world.CreateObject("fill", &panel->transform())->AddComponent<RectTransform>();
    stretched->Stretch({10, 10, 10, 10});
    int changes = 0;
    glm::vec2 reported{0.0f};
    // The listener is attached before the first frame, so the count also shows that the first
    // layout is not reported as a change.
    stretched->onSizeChanged.AddListener([&](RectTransform& rt) {
        ++changes;
        reported = rt.size();
    });
    s.Frame();
    // The panel covers x 760 to 1160 and y 440 to 640, and the corner object is centred on its
    // top-right point (1160, 640).
    ExpectBounds(*corner->GetComponent<RectTransform>(), {1150, 630, 20, 20});
    EXPECT_EQ(stretched->size(), glm::vec2(380, 180));
    EXPECT_EQ(changes, 0);

    // Scaling the panel (a panel's open animation) scales its children about its pivot.
    panel->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    s.Frame();
    // Half of the panel's extent from its centre (960, 540) puts the corner point at (1060, 590),
    // and the child's own size halves to 10.
    ExpectBounds(*corner->GetComponent<RectTransform>(), {1055, 585, 10, 10});
    EXPECT_EQ(changes, 0);  // scale is not a size change

    panel->GetComponent<RectTransform>()->sizeDelta = {600, 200};
    s.Frame();
    EXPECT_EQ(changes, 1);
    // The anchors span the panel, so the new width is 600 less the two insets of 10.
    EXPECT_EQ(reported, glm::vec2(580, 180));
    // A frame in which nothing changed must not raise the event again.
    s.Frame();
    EXPECT_EQ(changes, 1);
}

TEST(LayoutTest, DrawOrderGroupsAlphaMasksAndInactiveObjects) {
    UiScene s;
    GameObject* back = s.Child(s.canvasObject, "back", {0.5f, 0.5f}, {0, 0}, {400, 400});
    back->AddComponent<Image>()->color = {1, 0, 0, 1};
    GameObject* group = s.Child(back, "group", {0.5f, 0.5f}, {0, 0}, {100, 100});
    group->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    group->AddComponent<engine::RectMask>();
    // The mask covers x 910 to 1010 and this image x 1010 to 1110, so it lies wholly outside. It
    // still adds its vertices below, because cutting is left to the command's clip rectangle.
    auto* front = s.Child(group, "front", {0.5f, 0.5f}, {100, 0}, {100, 100})->AddComponent<Image>();
    front->color = {0, 1, 0, 0.8f};
    GameObject* hidden = s.Child(s.canvasObject, "hidden", {0.5f, 0.5f}, {0, 0}, {10, 10});
    hidden->AddComponent<Image>();
    hidden->SetActive(false);
    s.Frame();

    const auto& list = s.ui.drawList();
    ASSERT_EQ(list.vertices.size(), 8u);  // the inactive image draws nothing
    EXPECT_EQ(list.vertices[0].color, glm::vec4(1, 0, 0, 1));
    // A parent is drawn before its children, so vertices 0 to 3 belong to back and 4 to 7 to
    // front.
    EXPECT_NEAR(list.vertices[4].color.a, 0.4f, 1e-6f);  // 0.8 * group alpha 0.5
    ASSERT_EQ(list.commands.size(), 2u);  // same texture, but the mask starts a clipped run
    // A clip without a positive width marks a command that is not clipped.
    EXPECT_LE(list.commands[0].clip.z, 0.0f);
    EXPECT_EQ(list.commands[1].clip, glm::vec4(910, 490, 100, 100));  // window pixels, y down

    // Two unclipped images in a row share one command.
    hidden->SetActive(true);
    // As the first sibling it is drawn before back, so the two unclipped images are neighbours and
    // make 2 * 6 = 12 indices. Left as the last sibling it would come after the clipped run and
    // could not join back's command.
    hidden->transform().SetAsFirstSibling();
    s.Frame();
    EXPECT_EQ(s.ui.drawList().commands.size(), 2u);
    EXPECT_EQ(s.ui.drawList().commands[0].indexCount, 12u);

    // A disabled canvas draws nothing.
    s.canvas->SetEnabled(false);
    s.Frame();
    EXPECT_TRUE(s.ui.drawList().vertices.empty());
}

TEST(LayoutTest, SafeAreaKeepsContentClearOfTheNotch) {
    UiScene s({2400, 1080});
    GameObject* safe = s.world.CreateObject("Safe", &s.canvasObject->transform());
    safe->AddComponent<engine::SafeArea>();
    GameObject* corner = s.Child(safe, "corner", {0, 1}, {50, -50}, {100, 100});
    s.Frame();
    ExpectBounds(*safe->GetComponent<RectTransform>(), {0, 0, 2400, 1080});
    // A notch of 120 pixels on the left and a 40-pixel bar at the bottom.
    s.ui.SetSafeArea({120, 0, 2280, 1040});
    s.Frame(2);
    ExpectBounds(*safe->GetComponent<RectTransform>(), {120, 40, 2280, 1040});
    // The safe area's top-left point is (120, 1080); the offset (50, -50) puts the child's centre
    // at (170, 1030).
    ExpectBounds(*corner->GetComponent<RectTransform>(), {120, 980, 100, 100});
}

// Insets that every screen size keeps (--safe-area): a canvas's content is laid out inside
// them, once, also under a SafeArea part; the insets follow the canvas scale.
TEST(LayoutTest, SafeAreaInsetsKeepEveryCanvasContentInside) {
    UiScene s({2400, 1080});
    GameObject* corner = s.Child(s.canvasObject, "corner", {0, 1}, {50, -50}, {100, 100});
    GameObject* safe = s.world.CreateObject("Safe", &s.canvasObject->transform());
    safe->AddComponent<engine::SafeArea>();
    // The order is left, top, right, bottom, in reference units.
    s.ui.SetSafeAreaInsets({88, 20, 88, 0});
    s.Frame(2);
    const glm::vec4 area = s.ui.safeArea();
    EXPECT_EQ(area, glm::vec4(88, 20, 2400 - 176, 1060));
    ExpectBounds(*corner->GetComponent<RectTransform>(), {88, 960, 100, 100});
    // The part keeps the same left edge and width as the inset area; applying the insets a second
    // time would start it at 176.
    ExpectBounds(*safe->GetComponent<RectTransform>(), {88, 0, 2224, 1060});
    // A window of half the size: the same reference insets, half the pixels.
    s.ui.SetScreenSize({1200, 540});
    // Read without a frame in between, so the new screen size has to count at once. The canvas
    // scale is now 0.5: 88 becomes 44, 20 becomes 10, and the width is 1200 - 2 * 44 = 1112.
    EXPECT_EQ(s.ui.safeArea(), glm::vec4(44, 10, 1112, 530));
}

TEST(LayoutTest, PanelAnimationsTweenUiValuesAndEndWithTheirObject) {
    UiScene s;
    GameObject* panel = s.Child(s.canvasObject, "panel", {0.5f, 0.5f}, {0, -600}, {400, 200});
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    auto* image = panel->AddComponent<Image>();
    image->type = Image::Type::Filled;
    image->fillAmount = 0;
    auto* rt = panel->GetComponent<RectTransform>();
    // Slide in, fade in and fill over half a second, in real time so a paused game still animates.
    engine::UiTweens::AnchorPos(*rt, {0, 0}, 0.5f).SetRealtime();
    engine::UiTweens::Alpha(*group, 1, 0.5f).SetRealtime();
    engine::UiTweens::Fill(*image, 1, 0.5f).SetRealtime();
    // With game time stopped, a tween that is not set to real time would stay at its start value
    // and the checks below would fail.
    s.world.time().timeScale = 0;
    // The two frame counts matter: 15 frames must end inside the half second, and 45 in total must
    // pass its end.
    s.Frame(15);
    EXPECT_GT(rt->anchoredPosition.y, -600.0f);
    EXPECT_LT(rt->anchoredPosition.y, 0.0f);
    EXPECT_GT(group->alpha, 0.0f);
    s.Frame(30);
    // Exact comparison is intended, since a finished tween has to land on its target and not just
    // near it.
    EXPECT_EQ(rt->anchoredPosition, glm::vec2(0, 0));
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(image->fillAmount, 1.0f);
    ExpectBounds(*rt, {760, 440, 400, 200});

    // A tween running when its object is destroyed stops touching it.
    engine::UiTweens::SizeDelta(*rt, {800, 400}, 1.0f).SetRealtime();
    s.Frame(2);
    // From here on rt, group and image must not be used, because they belong to the destroyed
    // panel. Only the tween runner is asked afterwards.
    s.world.Destroy(panel);
    s.Frame(60);
    EXPECT_EQ(s.world.tweens().ActiveCount(), 0u);
}

TEST(LayoutTest, CanvasesDrawInSortingOrder) {
    UiScene s;
    GameObject* second = s.world.CreateObject("Overlay");
    auto* overlay = second->AddComponent<engine::Canvas>();
    s.Child(second, "top", {0.5f, 0.5f}, {0, 0}, {10, 10})->AddComponent<Image>()->color = {0, 0, 1, 1};
    s.Child(s.canvasObject, "bottom", {0.5f, 0.5f}, {0, 0}, {10, 10})->AddComponent<Image>()->color = {1, 0, 0, 1};
    // The overlay's image must come first in the vertex list, beneath the other canvas. Raising
    // the order to 5 reverses that, though neither object is created again.
    overlay->sortingOrder = -1;
    s.Frame();
    ASSERT_EQ(s.ui.drawList().vertices.size(), 8u);
    EXPECT_EQ(s.ui.drawList().vertices[0].color, glm::vec4(0, 0, 1, 1));
    overlay->sortingOrder = 5;
    s.Frame();
    EXPECT_EQ(s.ui.drawList().vertices[0].color, glm::vec4(1, 0, 0, 1));
}

}  // namespace

// Each case first shows that the text overflows at 48, then lets bestFit pick a size and proves
// that it is the largest that fits by trying one pixel more. The three boxes fail for different
// reasons: word width, total height, and the width of a line that may not wrap.
TEST(LayoutTest, BestFitSetsALongTextSmallerInsteadOfCuttingAWord) {
    struct FitCase {
        const char* name;
        const char* text;
        glm::vec2 box;
        bool wrap;
    };
    const FitCase cases[] = {
        {"a word wider than the box", "Bewegungsgeschwindigkeit", {300, 120}, true},
        {"too many lines for the box", "The tank holds the line against the cubes of the quarry", {300, 60}, true},
        {"one unwrapped line too wide", "Gold x3 for the next hour", {200, 60}, false},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene s;
        GameObject* o = s.Child(s.canvasObject, "label", {0.5f, 0.5f}, {0, 0}, c.box);
        auto* text = o->AddComponent<engine::Text>();
        text->fontSize = 48.0f;
        text->wrap = c.wrap;
        text->SetText(c.text);
        s.Frame();
        EXPECT_FALSE(text->FitsRect(s.ui));  // as authored it does not fit
        text->bestFit = true;
        text->minFontSize = 10.0f;
        s.Frame();
        EXPECT_TRUE(text->FitsRect(s.ui));
        const int fitted = text->CurrentStyle(s.ui).pixelSize;
        EXPECT_LT(fitted, 48);
        EXPECT_GE(fitted, 10);
        // The largest size that fits: one pixel more would not.
        text->fontSize = static_cast<float>(fitted + 1);
        text->bestFit = false;
        EXPECT_FALSE(text->FitsRect(s.ui));
    }
    // A text that fits keeps its size; one that cannot fit even at the minimum stays there.
    UiScene s;
    GameObject* o = s.Child(s.canvasObject, "label", {0.5f, 0.5f}, {0, 0}, {400, 80});
    auto* text = o->AddComponent<engine::Text>();
    text->fontSize = 40.0f;
    text->bestFit = true;
    text->minFontSize = 30.0f;
    text->SetText("Stage 3");
    s.Frame();
    EXPECT_EQ(text->CurrentStyle(s.ui).pixelSize, 40);
    text->SetText("Bewegungsgeschwindigkeitsbegrenzung");
    // No frame runs after SetText, so the fitted size has to follow the new string directly. The
    // result stops at minFontSize even though the word is still too wide.
    EXPECT_EQ(text->CurrentStyle(s.ui).pixelSize, 30);
}
