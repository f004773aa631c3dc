#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextRasterizer.h"

namespace engine {

enum class TextAnchor : std::uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// A text label. fontSize is in canvas units; the string is rasterised at the window's
// pixel size (so it stays sharp at any window size) when the text, font, size, alignment
// or wrapping width changes, and the texture is shared with every other label showing
// the same string the same way. "\n" and "<br>" break lines; with wrap on, lines also
// wrap at the rectangle's width. Colour changes cost no rasterising.
class Text : public Graphic {
public:
    Font font;
    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // off: lines run past the rectangle's sides
    float lineSpacing = 1.0f;
    // Best fit: when the text at fontSize would not fit the rectangle (too tall, too wide
    // unwrapped, or a word cut because it is wider than the line), it is set at the largest
    // size down to minFontSize that fits; below that it stays at minFontSize.
    bool bestFit = false;
    float minFontSize = 14.0f;

    Text() = default;
    Text(const Text& other);
    ~Text() override;

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);

    // The size the text wants, in canvas units: the widest line without wrapping, and
    // the height when wrapped to the current width (unwrapped when wrap is off).
    float preferredWidth();
    float preferredHeight();

    void Populate(UiMeshBuilder& mesh, UiSystem& ui) override;
    void OnDisable() override;

    // The style the label would be rasterised with now (for tests and tools).
    TextStyle CurrentStyle(const UiSystem& ui) const;
    // Whether the text in its current style fits the rectangle, lines broken only between
    // words (for tests and tools; true without a font to measure with).
    bool FitsRect(UiSystem& ui) const;

private:
    void ReleaseEntry();

    std::string text_;
    // The cached rasterisation this label holds, and what it was made from.
    UiSystem* owner_ = nullptr;
    std::uint32_t entry_ = 0xFFFFFFFFu;
    TextStyle heldStyle_;
    bool textChanged_ = true;
    // The best-fit size found for these inputs, so a steady label measures nothing.
    struct FitKey {
        std::uint64_t textVersion = ~0ull;
        Font font;
        float fontSize = 0.0f;
        float minFontSize = 0.0f;
        float lineSpacing = 0.0f;
        glm::ivec2 boxPixels{0};
        bool wrap = false;
        bool operator==(const FitKey&) const = default;
    };
    int FittedPixelSize(UiSystem& ui, int maxPixels, int wrapWidth, int boxHeight) const;
    mutable FitKey fitKey_;
    mutable int fitPixels_ = 0;
    std::uint64_t textVersion_ = 0;
};

}  // namespace engine
