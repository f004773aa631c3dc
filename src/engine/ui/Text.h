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

private:
    void ReleaseEntry();

    std::string text_;
    // The cached rasterisation this label holds, and what it was made from.
    UiSystem* owner_ = nullptr;
    std::uint32_t entry_ = 0xFFFFFFFFu;
    TextStyle heldStyle_;
    bool textChanged_ = true;
};

}  // namespace engine
