#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/FontLibrary.h"

namespace engine {

enum class HorizontalAlign : std::uint8_t { Left, Center, Right };

// How a string is set: font, pixel size, wrapping width and line alignment.
struct TextStyle {
    Font font;
    int pixelSize = 32;
    int wrapWidth = 0;  // pixels; 0 or less: lines break only at explicit breaks
    HorizontalAlign align = HorizontalAlign::Left;
    float lineSpacing = 1.0f;  // multiple of the font's line height
};

// One laid-out line: a byte range of the source string and its shaped width.
struct TextLine {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    int width = 0;
};

// A rasterised string: the glyphs' coverage, one byte a pixel. The UI draws it white tinted
// by the vertex colour, so a colour change costs no rasterising.
struct TextImage {
    int width = 0;
    int height = 0;
    int lineCount = 0;
    std::vector<std::uint8_t> coverage;  // width * height, rows top to bottom
};

// Sets UTF-8 text with SDL_ttf (HarfBuzz-shaped): explicit breaks ("\n" or "<br>"), word
// wrapping at spaces, between CJK characters and between Thai letters (never before a
// combining mark), then one shaped run per line. Main thread only.
class TextRasterizer {
public:
    explicit TextRasterizer(FontLibrary& fonts) : fonts_(fonts) {}

    // Breaks `text` into lines; returns false when the font is missing.
    bool Layout(std::string_view text, const TextStyle& style, std::vector<TextLine>& lines);
    // Width (widest line) and height of the laid-out text in pixels.
    bool Measure(std::string_view text, const TextStyle& style, int& width, int& height);
    // Lays out and rasterises. An empty string gives a 0x0 image and true. Images are cut
    // at kMaxImageSide pixels a side (lines beyond are dropped), which every GPU takes.
    static constexpr int kMaxImageSide = 4096;
    bool Render(std::string_view text, const TextStyle& style, TextImage& out);

    // Height in pixels of `lineCount` lines in this style.
    int BlockHeight(const TextStyle& style, int lineCount);
    // Whether `text` set in `style` fits a box of maxWidth x maxHeight pixels with every line
    // broken between words (a word cut because it is wider than the line does not fit).
    bool Fits(std::string_view text, const TextStyle& style, int maxWidth, int maxHeight);
    // The last Layout had to cut a word (or a run of letters with no break between them).
    bool lastLayoutCutAWord() const { return cutAWord_; }

private:
    int Width(TTF_Font* font, std::string_view text);
    // Calls f(runFont, run) for each stretch of `text` that one font draws: the script's
    // font where it has the glyph, the Latin font where it does not (the Thai font has
    // no ASCII digits, so a number put into a Thai text would otherwise show as boxes).
    template <typename F>
    void ForEachRun(TTF_Font* font, std::string_view text, F&& f);
    // The Latin font of the current style's size and weight when the style's script is
    // another one; nullptr for Latin text. Set by Layout.
    TTF_Font* fallback_ = nullptr;
    void WrapParagraph(TTF_Font* font, std::string_view text, std::uint32_t begin, std::uint32_t end, int wrapWidth,
                       std::vector<TextLine>& lines);

    // The font of a size: for drawing (Render) one kept open at that size, for measuring
    // (Measure, Fits) FontLibrary's measuring font, so trying sizes opens no font for each.
    TTF_Font* FontAt(Font font, int pixelSize) {
        return measuring_ ? fonts_.Measuring(font, pixelSize) : fonts_.Get(font, pixelSize);
    }

    FontLibrary& fonts_;
    bool measuring_ = false;
    std::string scratch_;
    std::vector<std::uint32_t> breaks_;
    std::vector<TextLine> lines_;
    bool cutAWord_ = false;
};

}  // namespace engine
