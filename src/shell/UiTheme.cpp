/*
 * Builds the objects that panels are put together from, in layers: Node makes a placed object,
 * SlicedImage, IconImage and Label give one a picture or text, and the frame, title bar, button,
 * badge and modal builders combine these. No state is kept between calls, and the builders hand
 * back plain pointers to what they created. Sprites are looked up while building, so an image made
 * without a running UiSystem gets no picture, and the sliced ones then take a fallback colour
 * instead.
 */
#include "shell/UiTheme.h"

#include <algorithm>
#include <string>

#include "core/LocalizationTextSetting.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/UiSystem.h"
#include "shell/ButtonActionController.h"

namespace qs {

engine::GameObject* UiTheme::Node(engine::World& world, engine::GameObject* parent, std::string name,
                                  glm::vec2 position, glm::vec2 size, glm::vec2 anchor) {
    // A null parent gives a top-level object with no parent transform.
    engine::GameObject* o = world.CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
    o->AddComponent<engine::RectTransform>()->Place(anchor, position, size);
    return o;
}

const engine::Sprite* UiTheme::Sprite(std::string_view name) {
    engine::UiSystem* ui = engine::UiSystem::Current();
    // No name is no picture yet (a tile whose icon is chosen when it is shown), not a missing file.
    if (ui == nullptr || name.empty()) return nullptr;
    // Callers pass the bare name: "panel_frame" is asked for as "icons/panel_frame".
    return ui->sprites().Load("icons/" + std::string(name));
}

// The one border width is used for all four sides. The fallback colour is set just when no sprite
// was found, so it does not tint a loaded picture.
engine::Image* UiTheme::SlicedImage(engine::GameObject* object, std::string_view sprite, float border,
                                    glm::vec4 fallback) {
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = Sprite(sprite);
    if (image->sprite != nullptr) {
        image->type = engine::Image::Type::Sliced;
        image->sliceBorder = glm::vec4(border);
    } else {
        image->color = fallback;
    }
    return image;
}

// Icons let touches through to whatever they decorate, so an icon that must be pressed has to
// switch raycastTarget back on, as CloseButton does. There is no fallback colour here: without a
// sprite the image keeps its defaults.
engine::Image* UiTheme::IconImage(engine::GameObject* object, std::string_view sprite) {
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = Sprite(sprite);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

engine::GameObject* UiTheme::PanelRoot(engine::World& world, std::string name, int sortingOrder) {
    engine::GameObject* root = world.CreateObject(std::move(name));
    // Comes before the first AddComponent, so that the canvas and all that the caller adds later
    // wait for the caller's activation.
    root->SetActive(false);
    root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    root->AddComponent<engine::CanvasGroup>();
    return root;
}

engine::Image* UiTheme::Scrim(engine::World& world, engine::GameObject* root, std::string name, glm::vec4 color) {
    engine::GameObject* scrim = Node(world, root, std::move(name), {0, 0}, {0, 0});
    // The zero position and size given to Node are placeholders; this makes the image cover its
    // parent.
    scrim->GetComponent<engine::RectTransform>()->Stretch();
    auto* image = scrim->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

// The returned root is still inactive: the caller adds its controller and controls, then activates
// it.
UiTheme::ModalParts UiTheme::ModalPanel(engine::World& world, std::string name, int sortingOrder, glm::vec2 bodySize,
                                        std::string_view titleKey, std::string anchorName) {
    ModalParts parts;
    parts.root = PanelRoot(world, std::move(name), sortingOrder);
    // The scrim hangs on the root and not on the anchor, so it keeps covering the screen while the
    // open animation scales the anchor.
    Scrim(world, parts.root);
    parts.anchor = Node(world, parts.root, std::move(anchorName), {0, 0}, bodySize);
    parts.body = PanelFrame(world, parts.anchor, "Body", {0, 0}, bodySize);
    parts.title = TitleBar(world, parts.body, titleKey);
    return parts;
}

engine::GameObject* UiTheme::PanelFrame(engine::World& world, engine::GameObject* parent, std::string name,
                                        glm::vec2 position, glm::vec2 size) {
    engine::GameObject* frame = Node(world, parent, std::move(name), position, size);
    SlicedImage(frame, "panel_frame", 30.0f, kFrameFallback);
    return frame;
}

engine::Text* UiTheme::TitleBar(engine::World& world, engine::GameObject* frame, std::string_view key) {
    // The frame needs a RectTransform whose sizeDelta is its real size, as PanelFrame gives it. A
    // frame 1100 wide gets a bar of 1040 and a title box of 980.
    const glm::vec2 frameSize = frame->GetComponent<engine::RectTransform>()->sizeDelta;
    // The bar hangs from the middle of the frame's top edge: -92 * 0.5 - 18 = -64, half its own
    // height plus a gap of 18.
    engine::GameObject* bar = Node(world, frame, "TitleBar", {0.0f, -kTitleBarHeight * 0.5f - 18.0f},
                                   {frameSize.x - 60.0f, kTitleBarHeight}, {0.5f, 1.0f});
    SlicedImage(bar, "title_bar", 18.0f, {0.94f, 0.66f, 0.2f, 1.0f})->raycastTarget = false;
    return Label(world, bar, "Title", key, {0, 0}, {frameSize.x - 120.0f, kTitleBarHeight}, kTitleFontSize,
                 engine::TextAnchor::MiddleCenter, kTitleText, true);
}

engine::Text* UiTheme::Label(engine::World& world, engine::GameObject* parent, std::string name, std::string_view key,
                             glm::vec2 position, glm::vec2 size, float fontSize, engine::TextAnchor alignment,
                             glm::vec4 color, bool bold) {
    engine::GameObject* o = Node(world, parent, std::move(name), position, size);
    auto* text = o->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->alignment = alignment;
    text->color = color;
    text->font.bold = bold;
    text->raycastTarget = false;
    // Every language's text fits its box: a long translation is set smaller, never cut.
    text->bestFit = true;
    // The smaller of the two, so the lower limit does not exceed the requested size: a label of 46
    // may shrink to 18, while one of 12 has 12 as its minimum.
    text->minFontSize = std::min(fontSize, kMinFontSize);
    o->AddComponent<LocalizationTextSetting>(std::string(key));
    return text;
}

std::string UiTheme::AbilitySprite(int ability) { return "ability_" + std::to_string(ability); }

// The switch has no default, so a compiler can warn about a kind that was added without a sprite;
// the return after it covers values outside the enum.
std::string_view UiTheme::ButtonSprite(ButtonKind kind) {
    switch (kind) {
        case ButtonKind::Primary:
            return "button_primary";
        case ButtonKind::Secondary:
            return "button_secondary";
        case ButtonKind::Video:
            return "button_video";
        case ButtonKind::Gem:
            return "button_gem";
    }
    return "button_primary";
}

std::string_view UiTheme::CurrencySprite(Currency currency) {
    switch (currency) {
        case Currency::Gold:
            return "icon_gold";
        case Currency::Gem:
            return "icon_gem";
        case Currency::Gear:
            return "icon_gear";
    }
    return "icon_gold";
}

UiTheme::ThemedButton UiTheme::Button(engine::World& world, engine::GameObject* parent, std::string name,
                                      ButtonKind kind, std::string_view key, glm::vec2 position, glm::vec2 size) {
    // Indexed by the value of ButtonKind, so the order must stay Primary, Secondary, Video, Gem,
    // and a new kind needs its own entry.
    static constexpr glm::vec4 kFallback[] = {
        {0.96f, 0.6f, 0.15f, 1.0f}, {0.42f, 0.51f, 0.62f, 1.0f}, {0.2f, 0.68f, 0.3f, 1.0f}, {0.6f, 0.33f, 0.92f, 1.0f}};
    ThemedButton b;
    b.object = Node(world, parent, std::move(name), position, size);
    SlicedImage(b.object, ButtonSprite(kind), 20.0f, kFallback[static_cast<int>(kind)]);
    b.button = b.object->AddComponent<engine::Button>();
    b.object->AddComponent<ButtonActionController>();
    float labelX = 0.0f;
    if (kind == ButtonKind::Video || kind == ButtonKind::Gem) {
        // The icon scales with the button's height and starts 22 units inside its left edge. At
        // the default 300 by 110 it is 61.6 wide and centred at x = -150 + 30.8 + 22 = -97.2.
        const float icon = size.y * 0.56f;
        engine::GameObject* iconObject =
            Node(world, b.object, "Icon", {-size.x * 0.5f + icon * 0.5f + 22.0f, 0.0f}, {icon, icon});
        IconImage(iconObject, kind == ButtonKind::Video ? "icon_video" : "icon_gem");
        labelX = icon * 0.5f;
    }
    // Moving the centre by labelX and narrowing the box by twice that keeps the right edge 12
    // units inside the button, with or without an icon. At the default size the box is 276 wide
    // without an icon, and 214.4 wide centred at 30.8 with one.
    b.label = Label(world, b.object, "Text", key, {labelX, 2.0f}, {size.x - 24.0f - labelX * 2.0f, size.y - 12.0f},
                    kButtonFontSize, engine::TextAnchor::MiddleCenter, kButtonText, true);
    // Kept on one line, so a long translation is fitted by shrinking and not by breaking it.
    b.label->wrap = false;
    // Label adds this component to the text's own object, which is why it can be fetched from
    // there.
    b.labelSetting = b.label->gameObject().GetComponent<LocalizationTextSetting>();
    return b;
}

UiTheme::ThemedButton UiTheme::CloseButton(engine::World& world, engine::GameObject* frame) {
    ThemedButton b;
    b.object = Node(world, frame, "CloseButton", {-14.0f, -14.0f}, kCloseButtonSize, {1.0f, 1.0f});
    // The icon is the button's one graphic, so it has to take the touches itself. The label and
    // labelSetting of the result stay null.
    IconImage(b.object, "icon_close")->raycastTarget = true;
    b.button = b.object->AddComponent<engine::Button>();
    b.object->AddComponent<ButtonActionController>();
    return b;
}

engine::Image* UiTheme::CurrencyIcon(engine::World& world, engine::GameObject* parent, Currency currency,
                                     glm::vec2 position, float size) {
    engine::GameObject* o = Node(world, parent, "CurrencyIcon", position, {size, size});
    return IconImage(o, CurrencySprite(currency));
}

// The returned text sits on the "Count" child, while the picture is on its parent, so hiding the
// whole badge means hiding the parent. The text is set directly and carries no
// LocalizationTextSetting, unlike one made by Label.
engine::Text* UiTheme::Badge(engine::World& world, engine::GameObject* parent, glm::vec2 position,
                             std::string_view text) {
    engine::GameObject* o = Node(world, parent, "Badge", position, {48.0f, 48.0f}, {1.0f, 1.0f});
    IconImage(o, "badge");
    engine::GameObject* label = Node(world, o, "Count", {0, 1}, {44, 40});
    auto* t = label->AddComponent<engine::Text>();
    t->fontSize = 28.0f;
    t->font.bold = true;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->color = kBadgeText;
    t->wrap = false;
    t->bestFit = true;
    t->minFontSize = 16.0f;
    t->raycastTarget = false;
    t->SetText(text);
    return t;
}

// Anchored to the parent's top-right corner like Badge, so a negative x moves it inwards.
engine::Image* UiTheme::Dot(engine::World& world, engine::GameObject* parent, glm::vec2 position) {
    engine::GameObject* o = Node(world, parent, "Dot", position, {28.0f, 28.0f}, {1.0f, 1.0f});
    return IconImage(o, "dot");
}

}  // namespace qs
