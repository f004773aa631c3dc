#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCache.h"

namespace {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::ScrollRect;
using engine::Text;

// Area of the draw list's triangles in window pixels.
float DrawnArea(const engine::UiDrawList& list) {
    float area = 0;
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const glm::vec2 a = list.vertices[list.indices[i]].position;
        const glm::vec2 b = list.vertices[list.indices[i + 1]].position;
        const glm::vec2 c = list.vertices[list.indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    float amount;
    glm::vec2 inkedPoint;   // canvas point the fill must cover
    glm::vec2 emptyPoint;   // canvas point it must leave out
};

bool Covers(const engine::UiDrawList& list, glm::vec2 windowPoint) {
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const glm::vec2 a = list.vertices[list.indices[i]].position;
        const glm::vec2 b = list.vertices[list.indices[i + 1]].position;
        const glm::vec2 c = list.vertices[list.indices[i + 2]].position;
        auto side = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) { return (q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y); };
        const float d1 = side(a, b, windowPoint), d2 = side(b, c, windowPoint), d3 = side(c, a, windowPoint);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}

TEST(ImageTest, FillAmountCutsTheImage) {
    // A 200x200 image centred on (960, 540): its corners are 100 units out.
    const FillCase cases[] = {
        {"horizontal from left", Image::FillMethod::Horizontal, 0, 0.25f, {870, 540}, {1000, 540}},
        {"horizontal from right", Image::FillMethod::Horizontal, 1, 0.25f, {1050, 540}, {900, 540}},
        {"vertical from bottom", Image::FillMethod::Vertical, 0, 0.5f, {960, 460}, {960, 620}},
        {"vertical from top", Image::FillMethod::Vertical, 1, 0.3f, {960, 620}, {960, 500}},
        // Radial from the top, clockwise: a quarter covers the top-right quadrant.
        {"radial quarter from top", Image::FillMethod::Radial360, 2, 0.25f, {1010, 590}, {910, 590}},
        {"radial three quarters from bottom", Image::FillMethod::Radial360, 0, 0.75f, {910, 500}, {1010, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene s;
        auto* image = s.Child(s.canvasObject, "fill", {0.5f, 0.5f}, {0, 0}, {200, 200})->AddComponent<Image>();
        image->type = Image::Type::Filled;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        s.Frame();
        const auto& list = s.ui.drawList();
        EXPECT_NEAR(DrawnArea(list), 200.0f * 200.0f * c.amount, 1.0f);
        EXPECT_TRUE(Covers(list, s.ToWindow(c.inkedPoint)));
        EXPECT_FALSE(Covers(list, s.ToWindow(c.emptyPoint)));
        // Texture coordinates follow the cut: the uv of each vertex matches its place.
        for (const auto& v : list.vertices) {
            const glm::vec2 local = (v.position - s.ToWindow({860, 640})) / 200.0f;  // 0..1 from the top-left corner
            EXPECT_NEAR(v.uv.x, local.x, 1e-3f);
            EXPECT_NEAR(v.uv.y, local.y, 1e-3f);
        }
    }
}

TEST(ImageTest, NativeSizeSlicesAndPreservedAspect) {
    UiScene s;
    const engine::Sprite* coin = s.ui.sprites().Load("icons/coin");
    ASSERT_NE(coin, nullptr);
    GameObject* o = s.Child(s.canvasObject, "coin", {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* image = o->AddComponent<Image>();
    image->sprite = coin;
    image->SetNativeSize();
    s.Frame();
    EXPECT_EQ(o->GetComponent<RectTransform>()->size(), glm::vec2(48, 48));
    EXPECT_EQ(s.ui.drawList().commands.at(0).texture, coin->texture);

    image->preserveAspect = true;
    o->GetComponent<RectTransform>()->sizeDelta = {200, 100};
    s.Frame();
    EXPECT_NEAR(DrawnArea(s.ui.drawList()), 100.0f * 100.0f, 0.5f);

    // Sliced: nine pieces, corners keep their size.
    image->preserveAspect = false;
    image->type = Image::Type::Sliced;
    image->sliceBorder = {12, 12, 12, 12};
    s.Frame();
    const auto& list = s.ui.drawList();
    ASSERT_EQ(list.vertices.size(), 36u);
    EXPECT_NEAR(list.vertices[1].position.x - list.vertices[0].position.x, 12.0f, 1e-3f);
    EXPECT_NEAR(list.vertices[1].uv.x - list.vertices[0].uv.x, 12.0f / 48.0f, 1e-4f);
    EXPECT_NEAR(DrawnArea(list), 200.0f * 100.0f, 0.5f);
}

TEST(TextLabelTest, LabelsMeasureWrapAlignAndReuseTheirRasterisation) {
    UiScene s;
    GameObject* o = s.Child(s.canvasObject, "label", {0.5f, 0.5f}, {0, 0}, {400, 300});
    auto* text = o->AddComponent<Text>();
    text->fontSize = 40;
    text->SetText("Gold");
    const float shortWidth = text->preferredWidth();
    text->SetText("Gold 1.25 k and more gold after that");
    EXPECT_GT(text->preferredWidth(), shortWidth * 3);
    EXPECT_GT(text->preferredWidth(), 400.0f);
    // Wrapped to 400 units it takes several lines; unwrapped one.
    const float wrappedHeight = text->preferredHeight();
    text->wrap = false;
    const float lineHeight = text->preferredHeight();
    EXPECT_GE(wrappedHeight, lineHeight * 2 - 1);
    EXPECT_GT(lineHeight, 40.0f);
    EXPECT_LT(lineHeight, 80.0f);

    // Alignment places the text inside the rectangle (1920x1080: window pixels = canvas units).
    struct AlignCase {
        engine::TextAnchor anchor;
        bool left, right, top, bottom;  // which rectangle edges the text touches
    };
    const AlignCase aligns[] = {{engine::TextAnchor::UpperLeft, true, false, true, false},
                                {engine::TextAnchor::LowerRight, false, true, false, true},
                                {engine::TextAnchor::MiddleCenter, false, false, false, false}};
    text->SetText("Wave 10");
    for (const auto& a : aligns) {
        text->alignment = a.anchor;
        s.Frame();
        const auto& v = s.ui.drawList().vertices;
        ASSERT_EQ(v.size(), 4u);
        const float minX = std::min(v[0].position.x, v[2].position.x), maxX = std::max(v[0].position.x, v[2].position.x);
        const float minY = std::min(v[0].position.y, v[2].position.y), maxY = std::max(v[0].position.y, v[2].position.y);
        EXPECT_EQ(std::fabs(minX - 760) < 1.0f, a.left);
        EXPECT_EQ(std::fabs(maxX - 1160) < 1.0f, a.right);
        EXPECT_EQ(std::fabs(minY - 390) < 1.0f, a.top);
        EXPECT_EQ(std::fabs(maxY - 690) < 1.0f, a.bottom);
        // Whole pixels, so glyphs stay crisp.
        EXPECT_FLOAT_EQ(minX, std::round(minX));
        EXPECT_FLOAT_EQ(minY, std::round(minY));
    }

    // A panel of labels where one counts up: only the counter is rasterised again, and a
    // colour change rasterises nothing.
    for (int i = 0; i < 5; ++i)
        s.Child(s.canvasObject, "static" + std::to_string(i), {0.5f, 0.5f}, {0, 50.0f * i}, {300, 50})
            ->AddComponent<Text>()
            ->SetText("Label " + std::to_string(i));
    s.Frame();
    const auto before = s.ui.textCache().rasterizations();
    for (int value = 0; value < 10; ++value) {
        text->SetText("Gold " + std::to_string(value));
        text->color = {1, 1, 0, 1};
        s.Frame();
    }
    EXPECT_EQ(s.ui.textCache().rasterizations(), before + 10);
    s.Frame(3);
    EXPECT_EQ(s.ui.textCache().rasterizations(), before + 10);

    // A window of another size rasterises at the new pixel size.
    s.ui.SetScreenSize({1280, 720});
    s.Frame();
    EXPECT_EQ(text->CurrentStyle(s.ui).pixelSize, 27);
}

struct ScrollScene : UiScene {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    engine::Button* item = nullptr;
    int clicks = 0;
    // A 400x300 view at the centre over a 1000-unit-tall list of 10 rows.
    ScrollScene() {
        GameObject* view = Child(canvasObject, "View", {0.5f, 0.5f}, {0, 0}, {400, 300});
        view->AddComponent<Image>();
        view->AddComponent<engine::RectMask>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* list = world.CreateObject("Content", &view->transform());
        content = list->AddComponent<RectTransform>();
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1000};
        for (int i = 0; i < 10; ++i) {
            GameObject* row = Child(list, "Row" + std::to_string(i), {0.5f, 1}, {0, -50.0f - 100.0f * i}, {380, 90});
            row->AddComponent<Image>();
            auto* b = row->AddComponent<engine::Button>();
            if (i == 0) {
                item = b;
                b->onClick.AddListener([this] { ++clicks; });
            }
        }
        scroll->content = content;
        Frame();
    }
};

TEST(ScrollRectTest, DragScrollsWithinTheEndsAndTakesOverFromButtons) {
    ScrollScene s;
    EXPECT_NEAR(s.scroll->normalizedPosition().y, 1.0f, 1e-4f);

    // A tap on the first row clicks it.
    s.Down({960, 640});
    s.Up({960, 640});
    EXPECT_EQ(s.clicks, 1);

    // Dragging up scrolls the list and the row's press ends without a click.
    s.Down({960, 640});
    s.Move({960, 660});
    s.Move({960, 840});
    EXPECT_NEAR(s.content->anchoredPosition.y, 200.0f, 0.01f);
    EXPECT_EQ(s.item->state(), engine::Button::State::Normal);
    s.Up({960, 840});
    EXPECT_EQ(s.clicks, 1);

    // It never scrolls past the end (1000 - 300 = 700 units of travel).
    s.Frame();
    s.scroll->StopMovement();
    s.Down({960, 500});
    s.Move({960, 2000});
    s.Move({960, 2100});
    EXPECT_NEAR(s.content->anchoredPosition.y, 700.0f, 0.01f);
    EXPECT_NEAR(s.scroll->normalizedPosition().y, 0.0f, 1e-4f);
    s.Up({960, 2100});

    // Code moves it too, also with scrolling switched off, which stops dragging.
    s.Frame();
    s.scroll->scrollingEnabled = false;
    s.scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(s.content->anchoredPosition.y, 350.0f, 0.01f);
    s.Frame();
    s.Down({960, 500});
    s.Move({960, 600});
    s.Up({960, 600});
    EXPECT_NEAR(s.content->anchoredPosition.y, 350.0f, 0.01f);
}

TEST(ScrollRectTest, ContentOutsideTheViewIsClippedAndCannotBeHit) {
    ScrollScene s;
    const auto& list = s.ui.drawList();
    // Rows below the view are still in the list but clipped to the view's window rectangle.
    ASSERT_GE(list.commands.size(), 2u);
    EXPECT_EQ(list.commands.back().clip, glm::vec4(760, 390, 400, 300));
    // Row 3 sits below the view (its centre at canvas y 690 - 350): a press there hits nothing.
    s.Down({960, 340});
    s.Up({960, 340});
    EXPECT_EQ(s.clicks, 0);
    EXPECT_EQ(s.ui.Raycast(s.ToWindow({960, 340})), nullptr);
}

TEST(ScrollRectTest, MouseWheelOverTheListScrollsIt) {
    ScrollScene s;
    s.Move({960, 540});
    s.ui.HandleWheel({0, -2});  // towards the user: further down the list
    EXPECT_NEAR(s.content->anchoredPosition.y, 120.0f, 0.01f);
    s.ui.HandleWheel({0, 5});
    EXPECT_NEAR(s.content->anchoredPosition.y, 0.0f, 0.01f);  // stops at the top
    s.Move({100, 100});  // away from the list: nothing scrolls
    s.ui.HandleWheel({0, -2});
    EXPECT_NEAR(s.content->anchoredPosition.y, 0.0f, 0.01f);
}

TEST(ScrollRectTest, ACopiedListIsASeparateWorkingList) {
    ScrollScene s;
    GameObject* view = &s.scroll->gameObject();
    view->GetComponent<RectTransform>()->anchoredPosition = {-500, 0};
    GameObject* copy = s.world.Instantiate(*view, &s.canvasObject->transform());
    copy->GetComponent<RectTransform>()->anchoredPosition = {500, 0};
    auto* copyScroll = copy->GetComponent<ScrollRect>();
    ASSERT_NE(copyScroll, nullptr);
    ASSERT_NE(copyScroll->content, nullptr);
    EXPECT_NE(copyScroll->content, s.content);
    EXPECT_EQ(&copyScroll->content->gameObject().transform().parent()->gameObject(), copy);
    auto* copyButton = copyScroll->content->transform().GetChild(0)->gameObject().GetComponent<engine::Button>();
    int copyClicks = 0;
    copyButton->onClick.AddListener([&] { ++copyClicks; });
    s.Frame();

    // Dragging the copy scrolls the copy only; its rows click on their own.
    s.Down({1460, 500});
    s.Move({1460, 520});
    s.Move({1460, 600});
    s.Up({1460, 600});
    EXPECT_NEAR(copyScroll->content->anchoredPosition.y, 100.0f, 0.01f);
    EXPECT_NEAR(s.content->anchoredPosition.y, 0.0f, 0.01f);
    s.Frame();
    copyScroll->SetNormalizedPosition({0, 1});
    s.Frame();
    s.Down({1460, 640});
    s.Up({1460, 640});
    EXPECT_EQ(copyClicks, 1);
    EXPECT_EQ(s.clicks, 0);
    // The copy's graphics draw: twice the rows of one list are in the draw list.
    EXPECT_EQ(s.ui.drawList().vertices.size(), 2u * 4u * 11u);
}

TEST(ScrollRectTest, HorizontalListsScrollSidewaysOnly) {
    UiScene s;
    GameObject* view = s.Child(s.canvasObject, "View", {0.5f, 0.5f}, {0, 0}, {400, 100});
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    auto* content = s.world.CreateObject("Content", &view->transform())->AddComponent<RectTransform>();
    content->anchorMin = {0, 0};
    content->anchorMax = {0, 1};
    content->pivot = {0, 0.5f};
    content->sizeDelta = {1000, 0};
    scroll->content = content;
    s.Frame();
    EXPECT_NEAR(scroll->normalizedPosition().x, 0.0f, 1e-4f);

    struct DragCase {
        float dx, dy;           // pointer travel in canvas units
        float expectedX;        // content position after it
    };
    const DragCase drags[] = {
        {100, 0, 0},       // towards the start: already there
        {-250, 80, -250},  // sideways; the vertical part is ignored
        {-1000, 0, -600},  // past the end: stops at the end
        {300, 0, -300},
    };
    for (const auto& d : drags) {
        s.Frame();
        scroll->StopMovement();
        s.Down({960, 540});
        s.Move({960 + d.dx * 0.1f, 540 + d.dy * 0.1f});
        s.Move({960 + d.dx, 540 + d.dy});
        s.Up({960 + d.dx, 540 + d.dy});
        EXPECT_NEAR(content->anchoredPosition.x, d.expectedX, 0.01f) << d.dx;
        EXPECT_EQ(content->anchoredPosition.y, 0.0f);
    }
    EXPECT_NEAR(scroll->normalizedPosition().x, 0.5f, 1e-4f);
    scroll->SetNormalizedPosition({1, 0});
    EXPECT_NEAR(content->anchoredPosition.x, -600.0f, 0.01f);
}

TEST(ScrollRectTest, ReleasedDragGlidesAndSlowsDown) {
    ScrollScene s;
    s.Down({960, 500});
    for (int i = 1; i <= 5; ++i) {
        s.Move({960, 500.0f + 20.0f * i});
        s.Frame();
    }
    s.Up({960, 600});
    const float released = s.content->anchoredPosition.y;
    EXPECT_GT(s.scroll->velocity().y, 100.0f);
    s.Frame(10);
    const float later = s.content->anchoredPosition.y;
    EXPECT_GT(later, released);
    s.Frame(300);
    EXPECT_EQ(s.scroll->velocity(), glm::vec2(0.0f));
    EXPECT_LE(s.content->anchoredPosition.y, 700.0f + 0.01f);
}

}  // namespace
