// The message popup drawn through the real GL renderer in every language (under Xvfb when
// DISPLAY is set, else SDL's offscreen EGL driver): title, message and both button labels
// must hold drawn glyphs in the look their background leaves for text. Each frame is kept
// as build/<preset>/screenshots/popup_<code>.png for a human look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/LocalizationParsingManager.h"
#include "core/LocalizationTextSetting.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/ImageWriter.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "../support/GlTestSurface.h"
#include "engine/runtime/MainLoop.h"
#include "engine/runtime/NullBackend.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "shell/PopupUIController.h"
#include "shell/UiTheme.h"

namespace qs {
namespace {

using Manager = LocalizationParsingManager;

// The shipped language files, nothing stored.
class FileHost : public LocalizationHost {
public:
    int GetStoredInt(std::string_view, int fallback) override { return fallback; }
    void SetStoredInt(std::string_view, int) override {}
    void FlushStored() override {}
    std::optional<std::string> LoadTextResource(std::string_view name) override {
        engine::TextResource r = engine::Resources::LoadText(name);
        // A missing resource becomes nullopt, so the manager can tell it from a file that is
        // present but empty.
        if (!r.ok) return std::nullopt;
        return r.text;
    }
    std::string DeviceLocaleText() override { return "en_US"; }
    std::string NetworkCountryCode() override { return ""; }
};

struct Shot {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    // Four bytes per pixel, rows from the top: in a shot 1280 wide, (2, 1) starts at byte (1280 +
    // 2) * 4 = 5128. There is no range check, so callers must stay inside the picture.
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// Window-pixel box (x0, y0, x1, y1), rows from the top, of a label's laid-out rectangle.
glm::ivec4 PixelBox(engine::Text& text, float scale, int height) {
    // The bounds are x, y, width and height with y growing upwards, so the top edge comes from y +
    // height. At scale 0.5 in a window 720 high, a label from y 300 to 360 covers rows 540 to 570.
    const glm::vec4 b = text.rectTransform().CanvasBounds();
    return {static_cast<int>(b.x * scale), static_cast<int>(height - (b.y + b.w) * scale),
            static_cast<int>((b.x + b.z) * scale), static_cast<int>(height - b.y * scale)};
}

// Pixels in the box close to the label's colour (glyph cores; the backgrounds are far from it).
int GlyphPixels(const Shot& shot, glm::ivec4 box, glm::vec4 color) {
    int n = 0;
    // Clamped to the picture because a label may reach past its edge, and Shot::At does not check.
    // A box wholly outside gives an empty loop and a count of 0.
    for (int y = std::max(box.y, 0); y < std::min(box.w, shot.height); ++y) {
        for (int x = std::max(box.x, 0); x < std::min(box.z, shot.width); ++x) {
            const std::uint8_t* p = shot.At(x, y);
            // Sums the differences of red, green and blue. Being 19 off in each channel gives 57
            // and counts; 20 off in each gives 60 and does not, which leaves out most of the
            // blended edges of the glyphs.
            const int d = std::abs(p[0] - static_cast<int>(color.r * 255)) +
                          std::abs(p[1] - static_cast<int>(color.g * 255)) +
                          std::abs(p[2] - static_cast<int>(color.b * 255));
            n += d < 60 ? 1 : 0;
        }
    }
    return n;
}

// One popup is reused for all languages: the language is switched, the popup opened, drawn and
// read back, its four labels are measured, and it is closed again before the next round.
TEST(PopupScreenshotTest, MessagePopupShowsItsTextsInEveryLanguage) {
    engine::Log::SetStderrEnabled(false);
    test::GlTestSurface surface = test::GlTestSurface::Open(1280, 720);
    // Without a window the machine has no GL and the test is skipped; a window without a renderer
    // is a real failure and stops the test.
    if (!surface.window) GTEST_SKIP() << "no GL: " << surface.error;
    ASSERT_NE(surface.renderer, nullptr) << surface.error;
    auto& window = surface.window;
    auto& renderer = surface.renderer;
    const std::filesystem::path out = test::GlTestSurface::ScreenshotDir();

    FileHost host;
    Manager language(host, Manager::LanguageType::English);
    {
        engine::World world;
        engine::NullBackend backend{1.0 / 60.0};
        engine::UiSystem ui(*renderer);
        // The size in real pixels, so that canvasScale matches the picture read back later.
        ui.SetScreenSize(window->DrawableSize());
        PopupUIController* popup = PopupUIController::Build(world);
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                engine::RunFrame(world, backend);
                ui.Render();
            }
        };
        frames(2);
        auto label = [](engine::Button* b) { return b->gameObject().GetComponentInChildren<engine::Text>(true); };
        auto text = [](LocalizationTextSetting* s) { return s->gameObject().GetComponent<engine::Text>(); };

        for (int i = 0; i < Manager::kLanguageCount; ++i) {
            const std::string code(Manager::languageCode[i]);
            SCOPED_TRACE(code);
            language.ChangeLanguage(static_cast<Manager::LanguageType>(i));
            popup->SetOnUI("Popup_Network_Title", "Popup_Network_Text", "Button_Ok", nullptr)
                .SetNegativeButton("Button_No", nullptr);
            // 40 frames are about 0.67 s. The alpha check after it matters for the pixel count: a
            // popup still fading in would blend its glyphs with the background and miss the label
            // colour.
            frames(40);  // past the opening animation
            ASSERT_FLOAT_EQ(popup->canvasGroup->alpha, 1.0f);

            // The queue holds nothing but a black clear colour, so what the picture shows comes
            // from the UI's draw list.
            engine::RenderQueue queue;
            queue.clearColor = {0, 0, 0, 1};
            renderer->Render(queue, &ui.drawList());
            Shot shot;
            ASSERT_TRUE(renderer->ReadPixels(shot.rgba, shot.width, shot.height));
            // Saved before the labels are checked, so a language that fails still leaves its
            // picture to look at.
            engine::ImageWriter::SavePng(out / ("popup_" + code + ".png"), shot.width, shot.height, shot.rgba.data());

            const float scale = ui.canvasScale();
            struct Part {
                const char* name;
                engine::Text* text;
                int minimum;  // glyph pixels expected at least, at 720 lines
            } parts[] = {
                {"title", text(popup->titleText), 60},
                {"message", text(popup->scriptText), 150},
                {"ok", label(popup->okButton), 25},
                {"cancel", label(popup->cancelButton), 25},
            };
            for (const Part& part : parts) {
                ASSERT_FALSE(part.text->text().empty()) << part.name;
                // The label must have moved to the font of the current language, since glyphs left
                // in the previous font could still pass the pixel count.
                EXPECT_EQ(part.text->font.script, language.GetCurrentFont().script) << part.name;
                // The label fits its box (a font without the script would still draw boxes,
                // which the font coverage test of the language files rules out).
                const glm::vec2 room = part.text->rectTransform().size() + glm::vec2(1.0f);
                // A wrapping label breaks its lines to fit the width, so too much text shows in
                // its height; a label on one line shows it in its width. The extra unit in room
                // allows for rounding.
                if (part.text->wrap) {
                    EXPECT_LE(part.text->preferredHeight(), room.y) << part.name << ": " << part.text->text();
                } else {
                    EXPECT_LE(part.text->preferredWidth(), room.x) << part.name << ": " << part.text->text();
                }
                const int glyphs = GlyphPixels(shot, PixelBox(*part.text, scale, shot.height), part.text->color);
                EXPECT_GE(glyphs, part.minimum) << part.name << " \"" << part.text->text() << "\"";
            }
            // Hides the popup without its animation, and clearing the back handlers keeps them
            // from piling up from one language to the next.
            popup->ClosePanelImmediate();
            if (auto* back = AndroidBackButtonManager::Instance()) back->ClearBackButtonEvent();
            frames(1);
        }
    }
    engine::Log::SetStderrEnabled(true);
}

// Every piece of the shared look on one screen: the SVG sprites load and draw where placed.
TEST(PopupScreenshotTest, ThemePiecesDraw) {
    test::GlTestSurface surface = test::GlTestSurface::Open(1280, 720);
    if (!surface.window) GTEST_SKIP() << "no GL: " << surface.error;
    ASSERT_NE(surface.renderer, nullptr) << surface.error;
    auto& window = surface.window;
    auto& renderer = surface.renderer;
    FileHost host;
    Manager language(host, Manager::LanguageType::English);
    engine::World world;
    engine::NullBackend backend{1.0 / 60.0};
    engine::UiSystem ui(*renderer);
    ui.SetScreenSize(window->DrawableSize());

    engine::GameObject* root = world.CreateObject("Sampler");
    root->AddComponent<engine::Canvas>();
    engine::GameObject* frame = UiTheme::PanelFrame(world, root, "Frame", {0, 0}, {1500, 800});
    UiTheme::TitleBar(world, frame, "Button_shop");
    using Kind = UiTheme::ButtonKind;
    // The order of adding matters, as the probes below pick by index: 0 to 3 are the buttons in
    // the order of kinds, 4 to 6 the currencies, then the dot and the close button.
    std::vector<engine::Image*> images;
    const Kind kinds[] = {Kind::Primary, Kind::Secondary, Kind::Video, Kind::Gem};
    const char* keys[] = {"Button_Ok", "Button_No", "Setting_load", "Setting_save"};
    for (int i = 0; i < 4; ++i) {
        // Spaces the four buttons evenly around the middle, at x = -510, -170, 170 and 510.
        auto b = UiTheme::Button(world, frame, "Button", kinds[i], keys[i], {-510.0f + 340.0f * i, -200.0f});
        images.push_back(b.object->GetComponent<engine::Image>());
    }
    const UiTheme::Currency currencies[] = {UiTheme::Currency::Gold, UiTheme::Currency::Gem, UiTheme::Currency::Gear};
    for (int i = 0; i < 3; ++i)
        images.push_back(UiTheme::CurrencyIcon(world, frame, currencies[i], {-300.0f + 300.0f * i, 60.0f}, 96.0f));
    // Drawn for the picture alone; it is not added to images and so is not checked below.
    UiTheme::Badge(world, frame, {-220, -200}, "3");
    images.push_back(UiTheme::Dot(world, frame, {-120, -40}));
    images.push_back(UiTheme::CloseButton(world, frame).object->GetComponent<engine::Image>());
    for (int i = 0; i < 3; ++i) {
        engine::RunFrame(world, backend);
        ui.Render();
    }
    // Checked before drawing, so a sprite that did not load is reported by its object's name
    // instead of as a wrong colour.
    for (engine::Image* image : images) EXPECT_NE(image->sprite, nullptr) << image->gameObject().name();

    engine::RenderQueue queue;
    queue.clearColor = {0, 0, 0, 1};
    renderer->Render(queue, &ui.drawList());
    Shot shot;
    ASSERT_TRUE(renderer->ReadPixels(shot.rgba, shot.width, shot.height));
    const std::filesystem::path out = std::filesystem::path(QS_BINARY_DIR) / "screenshots";
    // SavePng is given a path inside this folder, which may not exist yet in a new build tree.
    std::filesystem::create_directories(out);
    engine::ImageWriter::SavePng(out / "theme.png", shot.width, shot.height, shot.rgba.data());
    // Each icon's centre shows its own colour family, not the frame behind it.
    const float scale = ui.canvasScale();
    struct Probe {
        engine::Image* image;
        // Both ends count as inside. The ranges are wide because the shapes are shaded, but narrow
        // enough to tell one colour family from another.
        glm::ivec3 min, max;  // colour range at the centre
    } probes[] = {
        {images[0], {200, 100, 0}, {255, 230, 110}},   // primary: orange
        {images[2], {20, 120, 30}, {140, 240, 140}},   // video: green (left of the icon)
        {images[3], {110, 40, 180}, {220, 170, 255}},  // gem: purple
        {images[4], {180, 120, 0}, {255, 245, 200}},   // gold coin
        {images[5], {70, 20, 140}, {230, 190, 255}},   // gem
        {images[6], {40, 50, 60}, {200, 210, 220}},    // gear
    };
    for (const Probe& p : probes) {
        const glm::vec4 b = p.image->rectTransform().CanvasBounds();
        int x = static_cast<int>((b.x + b.z * 0.5f) * scale);
        // The middle of this button is taken by its icon, so the probe moves to 85 percent of the
        // width, where the plain button colour shows.
        if (p.image == images[2]) x = static_cast<int>((b.x + b.z * 0.85f) * scale);
        // Measured from the lower edge: 30 percent of the height up, then flipped because picture
        // rows run from the top. This keeps the probe below the middle line, where a button has
        // its label.
        const int y = static_cast<int>(shot.height - (b.y + b.w * 0.3f) * scale);
        const std::uint8_t* px = shot.At(x, y);
        for (int c = 0; c < 3; ++c) {
            EXPECT_GE(px[c], p.min[c]) << p.image->gameObject().name() << " channel " << c;
            EXPECT_LE(px[c], p.max[c]) << p.image->gameObject().name() << " channel " << c;
        }
    }
}

}  // namespace
}  // namespace qs
