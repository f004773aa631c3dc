#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class Image;
class World;
struct Sprite;
}  // namespace engine

namespace qs {

class LocalizationTextSetting;

// The shared look of every panel: frame, title bar, the four button kinds, currency icons,
// badges and dots, with their colours and sizes, so screens built by different hands match.
// Builders create objects under `parent` (an object with a RectTransform); positions and
// sizes are canvas units of the 1920x1080 reference canvas. Sprites come from assets/icons
// through the running UiSystem; without one the shapes fall back to plain colours.
class UiTheme {
public:
    enum class ButtonKind { Primary, Secondary, Video, Gem };
    enum class Currency { Gold, Gem, Gear };

    // Colours (straight RGBA).
    static constexpr glm::vec4 kScrim{0.02f, 0.03f, 0.06f, 0.62f};
    static constexpr glm::vec4 kFrameFallback{0.18f, 0.23f, 0.31f, 1.0f};
    static constexpr glm::vec4 kTitleText{0.22f, 0.12f, 0.02f, 1.0f};
    static constexpr glm::vec4 kBodyText{0.93f, 0.95f, 0.98f, 1.0f};
    static constexpr glm::vec4 kButtonText{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 kBadgeText{1.0f, 1.0f, 1.0f, 1.0f};

    // Sizes.
    static constexpr float kTitleFontSize = 46.0f;
    static constexpr float kBodyFontSize = 38.0f;
    static constexpr float kButtonFontSize = 40.0f;
    static constexpr float kTitleBarHeight = 92.0f;
    // Labels shrink to fit their box (best fit) down to this size.
    static constexpr float kMinFontSize = 18.0f;
    static constexpr glm::vec2 kButtonSize{300.0f, 110.0f};
    static constexpr glm::vec2 kCloseButtonSize{84.0f, 84.0f};

    // A plain UI object (RectTransform placed at `anchor` of the parent).
    static engine::GameObject* Node(engine::World& world, engine::GameObject* parent, std::string name,
                                    glm::vec2 position, glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f});
    // A 9-sliced sprite image over the object's rectangle; nullptr name draws `fallback`.
    static engine::Image* SlicedImage(engine::GameObject* object, std::string_view sprite, float border,
                                      glm::vec4 fallback);
    static engine::Image* IconImage(engine::GameObject* object, std::string_view sprite);

    // An inactive panel root with its own canvas at `sortingOrder` and a CanvasGroup for the
    // open / close fades. The caller adds its parts and its PanelController, then activates it,
    // so the controller's Awake sees the finished panel.
    static engine::GameObject* PanelRoot(engine::World& world, std::string name, int sortingOrder);
    // A full-screen image under `root` that dims what lies beneath and takes its touches.
    static engine::Image* Scrim(engine::World& world, engine::GameObject* root, std::string name = "Scrim",
                                glm::vec4 color = kScrim);

    // The skeleton every modal panel shares: PanelRoot, Scrim, a centred anchor of the body's
    // size (the panel's popupAnchor, which the open animation scales) holding the framed body
    // with its title bar.
    struct ModalParts {
        engine::GameObject* root = nullptr;
        engine::GameObject* anchor = nullptr;
        engine::GameObject* body = nullptr;
        engine::Text* title = nullptr;  // with a LocalizationTextSetting
    };
    static ModalParts ModalPanel(engine::World& world, std::string name, int sortingOrder, glm::vec2 bodySize,
                                 std::string_view titleKey, std::string anchorName = "PopupAnchor");

    // The panel's body: the framed rectangle.
    static engine::GameObject* PanelFrame(engine::World& world, engine::GameObject* parent, std::string name,
                                          glm::vec2 position, glm::vec2 size);
    // A title bar across the top of a frame, with a localized label (empty key: none yet).
    static engine::Text* TitleBar(engine::World& world, engine::GameObject* frame, std::string_view key);
    // A localized text label; `key` may be empty for text set by code. Best fit is on: a
    // text that does not fit the box at fontSize is set smaller (down to kMinFontSize).
    static engine::Text* Label(engine::World& world, engine::GameObject* parent, std::string name, std::string_view key,
                               glm::vec2 position, glm::vec2 size, float fontSize, engine::TextAnchor alignment,
                               glm::vec4 color, bool bold = false);

    struct ThemedButton {
        engine::GameObject* object = nullptr;
        engine::Button* button = nullptr;
        engine::Text* label = nullptr;  // child named "Text", null for icon-only buttons
        LocalizationTextSetting* labelSetting = nullptr;
    };
    // A button of the given kind with a localized label child "Text" (key may be empty) and
    // the press animation. Video and gem buttons carry their icon left of the label.
    static ThemedButton Button(engine::World& world, engine::GameObject* parent, std::string name, ButtonKind kind,
                               std::string_view key, glm::vec2 position, glm::vec2 size = kButtonSize);
    // The round close control for a frame's top-right corner.
    static ThemedButton CloseButton(engine::World& world, engine::GameObject* frame);

    static engine::Image* CurrencyIcon(engine::World& world, engine::GameObject* parent, Currency currency,
                                       glm::vec2 position, float size = 64.0f);
    // A red count badge (hidden by callers when there is nothing to count).
    static engine::Text* Badge(engine::World& world, engine::GameObject* parent, glm::vec2 position,
                               std::string_view text);
    // The small red "something new" dot.
    static engine::Image* Dot(engine::World& world, engine::GameObject* parent, glm::vec2 position);

    // The icon of an ability (assets/icons/ability_<value>.svg), common and unique alike.
    static std::string AbilitySprite(int ability);
    static std::string_view ButtonSprite(ButtonKind kind);
    static std::string_view CurrencySprite(Currency currency);
    // A sprite of assets/icons by name (nullptr without a UiSystem, for an empty name, or when missing).
    static const engine::Sprite* Sprite(std::string_view name);
};

}  // namespace qs
