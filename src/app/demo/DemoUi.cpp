/*
 * Builds a demo panel of widgets on its own canvas and then animates it frame by frame. Build
 * creates the canvas, the panel and a DemoUi behaviour on it, adds the children through small
 * helpers that place them by their top-left corner, and keeps pointers to the parts that change
 * later. Update drives the gauges and the clock from unscaled time, while OnClick runs from a
 * button listener and rewrites the counter. Those pointers start out null, so Update, OnClick and
 * ClickButtonWindowCentre rely on Build having run.
 */
#include "app/demo/DemoUi.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace qs::app {

using engine::Font;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;

// One line per language, with the letters that are hard to draw: accents, Vietnamese
// stacked marks, Thai marks above and below, Devanagari conjuncts.
const DemoUi::Sample DemoUi::kSamples[kLanguageCount] = {
    {"en", "The tank holds the line against the cubes."},
    {"ko", "탱크가 큐브의 공격을 막아냅니다."},
    {"ja", "戦車がキューブの攻撃を食い止める。"},
    {"zh-CN", "坦克挡住了方块的进攻。"},
    {"zh-TW", "坦克擋住了方塊的進攻。"},
    {"de", "Der Panzer hält die Würfel auf – Größe zählt."},
    {"it", "Il carro armato ferma i cubi: è già ora!"},
    {"es", "¡El tanque detiene los cubos, señor!"},
    {"fr", "Le char arrête les cubes : déjà prêt à tirer."},
    {"id", "Tank menahan serangan kubus."},
    {"pt", "O tanque segura os cubos — ação!"},
    {"vi", "Xe tăng chặn đứng những khối vuông."},
    {"tr", "Tank küpleri durduruyor, ağır şekilde."},
    {"th", "รถถังหยุดลูกบาศก์ไว้ได้"},
    {"ru", "Танк сдерживает натиск кубов."},
    {"hi", "टैंक ने क्षेत्र की रक्षा की।"},
};

namespace {

// Panel layout in canvas units (1080 high), measured from the panel's top-left corner.
constexpr glm::vec2 kPanelSize{720, 1040};
constexpr float kMargin = 24;
constexpr float kLineTop = 76;
constexpr float kLineHeight = 36;
// Starts below the last language line: 76 + 36 * 16 + 14 = 666. Another language pushes the
// buttons and gauges down, so the panel height has to grow with it.
constexpr float kButtonsTop = kLineTop + kLineHeight * DemoUi::kLanguageCount + 14;
constexpr float kButtonHeight = 76;
// 666 + 76 + 70 = 812, so the 200-unit ring ends at 1012, inside the 1040-unit panel. The 70-unit
// gap holds the counter and the bar.
constexpr float kGaugesTop = kButtonsTop + kButtonHeight + 70;
constexpr glm::vec4 kPanelColour{0.07f, 0.09f, 0.14f, 0.86f};
constexpr glm::vec4 kAccent{0.98f, 0.72f, 0.16f, 1.0f};
constexpr glm::vec4 kButtonColour{0.20f, 0.46f, 0.86f, 1.0f};

// A child placed by its top-left corner, `top` and `left` measured down and right.
RectTransform* Place(engine::World& world, GameObject* parent, const char* name, float left, float top, glm::vec2 size) {
    GameObject* o = world.CreateObject(name, &parent->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    // Canvas y grows upwards, so a distance down becomes negative: top 76 gives y = -76 from the
    // parent's top edge.
    rt->anchoredPosition = {left, -top};
    rt->sizeDelta = size;
    return rt;
}

Text* Label(engine::World& world, GameObject* parent, const char* name, float left, float top, glm::vec2 size,
            const std::string& text, float fontSize, Font font = {}, TextAnchor align = TextAnchor::MiddleLeft) {
    auto* t = Place(world, parent, name, left, top, size)->gameObject().AddComponent<Text>();
    t->font = font;
    t->fontSize = fontSize;
    t->alignment = align;
    t->wrap = false;
    // Labels stay out of pointer hits, so they do not get in the way of a control beneath them.
    t->raycastTarget = false;
    t->SetText(text);
    return t;
}

Image* Panel(GameObject* o, const engine::Sprite* sprite, glm::vec4 colour) {
    auto* image = o->AddComponent<Image>();
    image->sprite = sprite;
    image->type = Image::Type::Sliced;
    // The 16-unit borders keep the corners in shape while the middle stretches, so one sprite
    // serves the panel, the buttons and the list.
    image->sliceBorder = {16, 16, 16, 16};
    image->color = colour;
    return image;
}

// The buttons share one row and a width of 212, so callers vary only `left`: 24, 254 and 484 leave
// gaps of 18, and the last button ends at 696, one margin short of the panel's 720.
engine::Button* MakeButton(engine::World& world, GameObject* parent, const engine::Sprite* sprite, const char* name,
                           float left, const char* caption) {
    RectTransform* rt = Place(world, parent, name, left, kButtonsTop, {212, kButtonHeight});
    Panel(&rt->gameObject(), sprite, kButtonColour);
    auto* button = rt->gameObject().AddComponent<engine::Button>();
    auto* label = rt->gameObject().world().CreateObject("Label", &rt->transform())->AddComponent<Text>();
    label->rectTransform().Stretch();
    label->font.bold = true;
    label->fontSize = 30;
    label->alignment = TextAnchor::MiddleCenter;
    // The caption covers the whole button, so it must not catch the pointer in the button's place.
    label->raycastTarget = false;
    label->SetText(caption);
    return button;
}

}  // namespace

DemoUi* DemoUi::Build(engine::World& world, engine::UiSystem& ui) {
    GameObject* canvasObject = world.CreateObject("DemoCanvas");
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 10;

    GameObject* panel = world.CreateObject("DemoPanel", &canvasObject->transform());
    auto* panelRect = panel->AddComponent<RectTransform>();
    // Anchor and pivot are both the middle of the right edge, so the panel stays 20 units off that
    // edge at any window width. In 1080 units of height, 1040 leaves 20 above and below.
    panelRect->Place({1, 0.5f}, {-20, 0}, kPanelSize, {1, 0.5f});
    const engine::Sprite* rounded = ui.sprites().Load("icons/rounded_panel");
    Panel(panel, rounded, kPanelColour);
    // Added before the children, because the listeners below capture it and its fields are filled
    // as the children are made.
    DemoUi* demo = panel->AddComponent<DemoUi>();

    Label(world, panel, "Title", kMargin, 14, {460, 52}, "Interface", 38, Font{engine::Script::Latin, true});
    demo->clock_ = Label(world, panel, "Clock", 480, 14, {216, 52}, "", 28, {}, TextAnchor::MiddleRight);
    demo->clock_->color = {0.7f, 0.75f, 0.85f, 1.0f};

    for (int i = 0; i < kLanguageCount; ++i) {
        const float top = kLineTop + kLineHeight * static_cast<float>(i);
        Text* code = Label(world, panel, "Code", kMargin, top, {90, kLineHeight}, kSamples[i].code, 22);
        code->color = kAccent;
        // The script follows the language code, so that each sample is drawn with a font for its
        // own writing system.
        const Font font{engine::FontLibrary::ScriptForLanguage(kSamples[i].code), false};
        demo->samples_[i] = Label(world, panel, kSamples[i].code, kMargin + 96, top, {580, kLineHeight}, kSamples[i].text, 25, font);
    }

    demo->clickButton_ = MakeButton(world, panel, rounded, "ClickButton", kMargin, "Click");
    demo->clickButton_->onClick.AddListener([demo] { demo->OnClick(); });
    engine::Button* soundButton = MakeButton(world, panel, rounded, "SoundButton", kMargin + 230, "Boom");
    soundButton->onClick.AddListener([demo] {
        demo->sound_.PlayOneShot(engine::AudioClip::Load("audio/explosion"));
    });
    engine::Button* offButton = MakeButton(world, panel, rounded, "DisabledButton", kMargin + 460, "Locked");
    offButton->interactable = false;

    demo->counter_ = Label(world, panel, "Counter", kMargin, kButtonsTop + kButtonHeight + 12, {240, 44}, "Clicks: 0", 28);

    // A bar gauge beside the counter.
    RectTransform* barBack = Place(world, panel, "BarBack", 280, kButtonsTop + kButtonHeight + 20, {416, 28});
    // The bar is only 28 high, and two 16-unit borders would need 32, so the border set by Panel
    // is cut to 8.
    Panel(&barBack->gameObject(), rounded, {0.2f, 0.22f, 0.28f, 1.0f})->sliceBorder = {8, 8, 8, 8};
    auto* bar = world.CreateObject("Bar", &barBack->transform())->AddComponent<Image>();
    bar->rectTransform().Stretch({3, 3, 3, 3});
    bar->color = {0.35f, 0.85f, 0.45f, 1.0f};
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    demo->bar_ = bar;

    // A radial gauge: a dim full ring with a bright filled ring over it.
    const engine::Sprite* ring = ui.sprites().Load("icons/gauge_ring", 256);
    RectTransform* ringBack = Place(world, panel, "RingBack", kMargin, kGaugesTop, {200, 200});
    auto* dim = ringBack->gameObject().AddComponent<Image>();
    dim->sprite = ring;
    dim->color = {1, 1, 1, 0.15f};
    auto* fill = world.CreateObject("Ring", &ringBack->transform())->AddComponent<Image>();
    fill->rectTransform().Stretch();
    fill->sprite = ring;
    fill->color = kAccent;
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    fill->fillOrigin = 2;
    demo->ring_ = fill;
    // 64 + 72 + 64 = 200 centres the coin in the ring.
    auto* coin = Place(world, &ringBack->gameObject(), "Coin", 64, 64, {72, 72})->gameObject().AddComponent<Image>();
    coin->sprite = ui.sprites().Load("icons/coin");

    // A scroll list of rows, clipped to its view.
    RectTransform* view = Place(world, panel, "List", 248, kGaugesTop - 10, {448, 220});
    Panel(&view->gameObject(), rounded, {0.12f, 0.14f, 0.2f, 1.0f});
    view->gameObject().AddComponent<engine::RectMask>();
    demo->list_ = view->gameObject().AddComponent<engine::ScrollRect>();
    auto* content = world.CreateObject("Content", &view->transform())->AddComponent<RectTransform>();
    // Anchored to both top corners with a width delta of 0, the content is as wide as the view,
    // and its top pivot makes it extend downwards.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    constexpr int kRows = 24;
    constexpr float kRowHeight = 48;
    // 24 * 48 + 8 = 1160 units against a view of 220, which leaves 940 to scroll. The 8 is the gap
    // above the first row.
    content->sizeDelta = {0, kRows * kRowHeight + 8};
    demo->list_->content = content;
    for (int i = 0; i < kRows; ++i) {
        RectTransform* row = Place(world, &content->gameObject(), "Row", 8, 8 + kRowHeight * static_cast<float>(i), {432, kRowHeight - 6});
        auto* back = row->gameObject().AddComponent<Image>();
        back->color = i % 2 ? glm::vec4(0.18f, 0.2f, 0.27f, 1.0f) : glm::vec4(0.22f, 0.25f, 0.33f, 1.0f);
        char line[64];
        // The two escaped bytes are a middle dot in UTF-8. The first row says 6 cubes and the
        // last, with i = 23, says 75.
        std::snprintf(line, sizeof line, "Wave %d  \xC2\xB7  %d cubes", i + 1, 6 + i * 3);
        Label(world, &row->gameObject(), "Text", 14, 0, {410, kRowHeight - 6}, line, 24);
    }
    return demo;
}

void DemoUi::OnClick() {
    ++clicks_;
    sound_.PlayOneShot(engine::AudioClip::Load("audio/button_click"));
    char text[32];
    std::snprintf(text, sizeof text, "Clicks: %d", clicks_);
    counter_->SetText(text);
    engine::LogInfo("demo ui: click ", clicks_);
}

// Takes the middle of the button's rect to canvas units, then scales it to pixels. Window y runs
// down while canvas y runs up, hence the flip: with a height of 1080 and a scale of 1, canvas y
// 300 becomes 780. The result means something only once the button has been laid out.
glm::vec2 DemoUi::ClickButtonWindowCentre() const {
    RectTransform& rt = clickButton_->rectTransform();
    const glm::vec4 r = rt.rect();
    const glm::vec2 c = rt.LocalToCanvas({r.x + r.z * 0.5f, r.y + r.w * 0.5f});
    return {c.x * rt.canvasScale_, rt.screenHeight_ - c.y * rt.canvasScale_};
}

void DemoUi::Update() {
    // Unscaled time keeps the panel moving when the game's time scale is changed or zero.
    const double t = world().time().unscaledTime;
    // One turn takes 5 seconds: at t = 6 the product 1.2 wraps to 0.2.
    ring_->fillAmount = static_cast<float>(std::fmod(t * 0.2, 1.0));
    // Shifts the sine from -1..1 into 0..1, the range of a fill amount.
    bar_->fillAmount = static_cast<float>(0.5 + 0.5 * std::sin(t * 1.3));
    const int tenths = static_cast<int>(t * 10.0);
    // The text is set only when the shown tenth changes: t = 12.34 gives 123 and "12.3 s". The
    // starting value of -1 makes the first update write it too.
    if (tenths != shownTenths_) {
        shownTenths_ = tenths;
        char text[32];
        std::snprintf(text, sizeof text, "%.1f s", tenths / 10.0);
        clock_->SetText(text);
    }
    // The button has no usable position before its first layout, so the log line waits for that
    // and is then written once.
    if (!announced_ && clickButton_->rectTransform().laidOutFrame_ >= 0) {
        announced_ = true;
        const glm::vec2 c = ClickButtonWindowCentre();
        engine::LogInfo("demo ui: click button at ", static_cast<int>(c.x), ",", static_cast<int>(c.y));
    }
}

}  // namespace qs::app
