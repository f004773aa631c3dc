// A steady UI frame allocates nothing: a panel with images, labels, buttons and a scroll
// list is laid out and drawn through warm-up frames, then heap allocations are counted
// over further frames, with a pointer hovering and a label's colour changing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {
// Atomic because operator new may be called from other threads too.
std::atomic<long> allocations{0};
}

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Replaces the global operator new for the whole test program, so allocations inside the engine
// and the standard library count as well. Plain new[] ends up here by default, while direct malloc
// calls go uncounted.
void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would be taken for running out of memory, so a zero size
    // asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

TEST(UiAllocation, ASteadyFrameAllocatesNothing) {
    UiScene s;
    engine::GameObject* panel = s.Child(s.canvasObject, "Panel", {0.5f, 0.5f}, {0, 0}, {800, 700});
    panel->AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.2f, 0.9f};
    engine::Text* label = nullptr;
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* b = s.Child(panel, "Button" + std::to_string(i), {0.5f, 1}, {0, -60.0f - 70.0f * i}, {300, 60});
        b->AddComponent<engine::Image>();
        b->AddComponent<engine::Button>();
        auto* t = s.Child(b, "Label", {0.5f, 0.5f}, {0, 0}, {300, 60})->AddComponent<engine::Text>();
        t->SetText("Button " + std::to_string(i));
        t->alignment = engine::TextAnchor::MiddleCenter;
        // After the loop this is the last button's label, the one recoloured each frame.
        label = t;
    }
    auto* fill = s.Child(panel, "Gauge", {0.5f, 0}, {0, 60}, {300, 300})->AddComponent<engine::Image>();
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    engine::GameObject* view = s.Child(panel, "View", {1, 0.5f}, {-150, 0}, {250, 400});
    view->AddComponent<engine::RectMask>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    auto* content = s.world.CreateObject("Content", &view->transform())->AddComponent<engine::RectTransform>();
    // Both anchors lie on the view's top edge, so the width follows the view and the height is
    // 1200: twelve rows at a step of 100, the last centred at -1150.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 1200};
    scroll->content = content;
    for (int i = 0; i < 12; ++i)
        s.Child(&content->gameObject(),
                "Row" + std::to_string(i), {0.5f, 1}, {0, -50.0f - 100.0f * i}, {230, 90})
            ->AddComponent<engine::Text>()
            ->SetText("Row " + std::to_string(i));

    auto frame = [&](int i) {
        // Runs from 0 to 0.99 and wraps. Frames 30 to 129 take each value once, including those
        // above 0.29 that the warm-up never drew.
        fill->fillAmount = static_cast<float>(i % 100) / 100.0f;
        label->color = {1, 1, static_cast<float>(i % 2), 1};
        s.Move({960.0f + static_cast<float>(i % 50), 540}, engine::Input::kMouseId);
        s.Frame();
    };
    for (int i = 0; i < 30; ++i) frame(i);
    // Taken after the warm-up, so setup and first-use allocations drop out of the difference.
    const long before = allocations.load();
    for (int i = 30; i < 130; ++i) frame(i);
    EXPECT_EQ(allocations.load() - before, 0);
    // Guards against an empty pass: frames that drew nothing could also allocate nothing.
    EXPECT_GT(s.ui.drawList().vertices.size(), 100u);
}
