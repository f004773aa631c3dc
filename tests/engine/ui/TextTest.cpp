#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/TextRasterizer.h"
#include "FakeTextureStore.h"

namespace {

using engine::Font;
using engine::FontLibrary;
using engine::Script;
using engine::TextLine;
using engine::TextStyle;

struct Sample {
    const char* code;
    const char* text;
};

// One line per language the game ships, with the letters that are hard to get right:
// accents, Vietnamese stacked marks, Thai marks above and below, Devanagari conjuncts.
const Sample kSamples[] = {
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

std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        char32_t cp = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

class TextTest : public ::testing::Test {
protected:
    FontLibrary fonts;
    engine::TextRasterizer rasterizer{fonts};

    int Width(Script script, const char* text, int size = 48) {
        int w = 0, h = 0;
        TextStyle style;
        style.font = Font{script, false};
        style.pixelSize = size;
        EXPECT_TRUE(rasterizer.Measure(text, style, w, h));
        return w;
    }
};

TEST_F(TextTest, EveryLanguageMapsToAFontThatHasAllItsLetters) {
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.code);
        const Script script = FontLibrary::ScriptForLanguage(sample.code);
        TTF_Font* font = fonts.Get(Font{script, false}, 32);
        ASSERT_NE(font, nullptr) << "font for " << sample.code << " missing";
        for (char32_t cp : CodePoints(sample.text)) {
            if (cp == ' ') continue;
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << "no glyph U+" << std::hex << static_cast<unsigned>(cp);
        }
        TTF_Font* bold = fonts.Get(Font{script, true}, 32);
        ASSERT_NE(bold, nullptr);
    }
}

TEST_F(TextTest, LanguageCodesPickTheirScript) {
    const std::pair<const char*, Script> cases[] = {
        {"en", Script::Latin},         {"ru", Script::Latin},
        {"vi", Script::Latin},         {"ko", Script::Korean},
        {"ja", Script::Japanese},      {"zh-CN", Script::SimplifiedChinese},
        {"zh-TW", Script::TraditionalChinese}, {"th", Script::Thai},
        {"hi", Script::Devanagari},    {"xx", Script::Latin},
    };
    for (const auto& [code, script] : cases) EXPECT_EQ(FontLibrary::ScriptForLanguage(code), script) << code;
}

TEST_F(TextTest, CjkRegionsUseTheirOwnFaceOfTheCollection) {
    // The same ideograph is drawn differently per region: 直 differs between the
    // Japanese and the Simplified Chinese face.
    TextStyle style;
    style.pixelSize = 64;
    engine::TextImage ja, zh;
    style.font = Font{Script::Japanese, false};
    ASSERT_TRUE(rasterizer.Render("直", style, ja));
    style.font = Font{Script::SimplifiedChinese, false};
    ASSERT_TRUE(rasterizer.Render("直", style, zh));
    ASSERT_EQ(ja.width, zh.width);
    ASSERT_EQ(ja.height, zh.height);
    EXPECT_NE(ja.coverage, zh.coverage);
}

TEST_F(TextTest, ComplexScriptsAreShaped) {
    // A Devanagari conjunct is narrower than its letters written apart with a visible virama,
    // and Thai marks above or below a consonant take no width of their own.
    EXPECT_LT(Width(Script::Devanagari, "क्ष"), Width(Script::Devanagari, "क") + Width(Script::Devanagari, "्") +
                                                  Width(Script::Devanagari, "ष"));
    EXPECT_LT(Width(Script::Devanagari, "क्ष"), Width(Script::Devanagari, "क") + Width(Script::Devanagari, "ष"));
    EXPECT_NEAR(Width(Script::Thai, "กี้"), Width(Script::Thai, "ก"), 2);
    EXPECT_NEAR(Width(Script::Thai, "ลู"), Width(Script::Thai, "ล"), 2);
}

TEST_F(TextTest, CharactersAScriptFontLacksComeFromTheLatinFont) {
    // The Thai and Devanagari fonts carry no ASCII digits or Latin punctuation, and numbers
    // are put into their texts at run time ("ด่าน *" becomes "ด่าน 12").
    TextStyle style;
    style.pixelSize = 48;
    for (Script script : {Script::Thai, Script::Devanagari}) {
        style.font = Font{script, false};
        TTF_Font* own = fonts.Get(style.font, 48);
        ASSERT_NE(own, nullptr);
        if (TTF_GlyphIsProvided32(own, '7')) continue;  // a font with digits needs no fallback
        engine::TextImage image;
        ASSERT_TRUE(rasterizer.Render("1234567890%", style, image));
        int covered = 0;
        for (const std::uint8_t c : image.coverage) covered += c > 128;
        EXPECT_GT(covered, 500) << "digits drawn as empty boxes or nothing";
        EXPECT_NEAR(Width(script, "12"), Width(Script::Latin, "12"), 1);
    }
    EXPECT_NEAR(Width(Script::Thai, "ด่าน 12"), Width(Script::Thai, "ด่าน ") + Width(Script::Latin, "12"), 2);
}

struct WrapCase {
    const char* name;
    Script script;
    const char* text;
    int wrapWidth;  // in multiples of the font size
    int minLines;
};

TEST_F(TextTest, WrappedLinesFitAndNeverSplitAClusterOrAWord) {
    const WrapCase cases[] = {
        {"latin words", Script::Latin, "The tank holds the line against the cubes.", 6, 3},
        {"cjk without spaces", Script::Japanese, "戦車がキューブの攻撃を食い止める。", 4, 3},
        {"thai without spaces", Script::Thai, "รถถังหยุดลูกบาศก์ไว้ได้รถถังหยุดลูกบาศก์", 4, 2},
        {"hindi words", Script::Devanagari, "टैंक ने क्षेत्र की रक्षा की।", 3, 2},
        {"one long word", Script::Latin, "Supercalifragilisticexpialidocious", 4, 2},
    };
    const int size = 32;
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextStyle style;
        style.font = Font{c.script, false};
        style.pixelSize = size;
        style.wrapWidth = c.wrapWidth * size;
        std::vector<TextLine> lines;
        ASSERT_TRUE(rasterizer.Layout(c.text, style, lines));
        EXPECT_GE(static_cast<int>(lines.size()), c.minLines);
        const std::string text = c.text;
        std::string joined;
        for (const TextLine& line : lines) {
            EXPECT_LE(line.width, style.wrapWidth);
            EXPECT_GT(line.end, line.begin);
            const std::string piece = text.substr(line.begin, line.end - line.begin);
            const auto cps = CodePoints(piece);
            ASSERT_FALSE(cps.empty());
            // A line never starts with a combining mark (it would sit on nothing).
            const char32_t first = cps.front();
            EXPECT_FALSE(first == 0x0E31 || (first >= 0x0E34 && first <= 0x0E3A) || (first >= 0x0E47 && first <= 0x0E4E) ||
                         (first >= 0x093E && first <= 0x094D) || first == 0x0902)
                << "line starts with mark U+" << std::hex << static_cast<unsigned>(first);
            EXPECT_NE(piece.front(), ' ');
            EXPECT_NE(piece.back(), ' ');
            joined += piece;
        }
        // Only spaces at the breaks are dropped.
        std::string expected;
        for (char ch : text)
            if (ch != ' ') expected += ch;
        std::string got;
        for (char ch : joined)
            if (ch != ' ') got += ch;
        EXPECT_EQ(got, expected);
    }
}

TEST_F(TextTest, ExplicitBreaksAndAlignment) {
    TextStyle style;
    style.pixelSize = 32;
    std::vector<TextLine> lines;
    ASSERT_TRUE(rasterizer.Layout("Gold<br>1.5 k\nwave", style, lines));
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_TRUE(rasterizer.Layout("a\n\nb", style, lines));
    EXPECT_EQ(lines.size(), 3u);

    // Right alignment puts a short line's ink at the right edge; left at the left edge.
    auto inkColumns = [&](engine::HorizontalAlign align, int& minX, int& maxX) {
        style.align = align;
        engine::TextImage image;
        ASSERT_TRUE(rasterizer.Render("WWWWWWWW\nW", style, image));
        const int lineTwoTop = image.height / 2 + 2;
        minX = image.width;
        maxX = -1;
        for (int y = lineTwoTop; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.coverage[y * image.width + x] > 128) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
    };
    int minX, maxX;
    inkColumns(engine::HorizontalAlign::Left, minX, maxX);
    EXPECT_LT(minX, 8);
    int rminX, rmaxX;
    inkColumns(engine::HorizontalAlign::Right, rminX, rmaxX);
    EXPECT_GT(rminX, minX + 100);
}

TEST_F(TextTest, BrokenAndHugeTextStillRendersWithinLimits) {
    TextStyle style;
    style.pixelSize = 200;
    engine::TextImage image;
    // Bytes that are not UTF-8, and a sequence cut short at the end.
    EXPECT_TRUE(rasterizer.Render("Gold \xff\xfe 12 \xe0\xb8", style, image));
    EXPECT_GT(image.width, 0);
    std::vector<TextLine> lines;
    style.wrapWidth = 300;
    EXPECT_TRUE(rasterizer.Layout("\xe0\xb8\xe0\xb8\xe0\xb8\xe0\xb8 \xff", style, lines));

    // A wall of text at a big size is cut to a texture every GPU accepts.
    std::string wall;
    for (int i = 0; i < 60; ++i) wall += "line " + std::to_string(i) + "\n";
    wall += std::string(400, 'W');
    style.wrapWidth = 0;
    ASSERT_TRUE(rasterizer.Render(wall, style, image));
    EXPECT_LE(image.width, engine::TextRasterizer::kMaxImageSide);
    EXPECT_LE(image.height, engine::TextRasterizer::kMaxImageSide);
    EXPECT_EQ(image.coverage.size(), static_cast<size_t>(image.width) * image.height);
}

TEST_F(TextTest, MeasuringAtSizesNeverDrawnGivesTheDrawnSize) {
    // Measuring moves one font per script and weight from size to size instead of opening
    // each size; what it reports must be what a font opened at the size draws. Sizes go up
    // and down so the measuring font is moved both ways, with and without wrapping, in every
    // language (with a number, which Thai and Devanagari take from the Latin font).
    FontLibrary measureFonts, drawFonts;
    engine::TextRasterizer measurer(measureFonts), drawer(drawFonts);
    engine::TextImage image;
    for (const Sample& sample : kSamples) {
        for (const bool bold : {false, true}) {
            for (const int wrap : {0, 180}) {
                for (const int size : {23, 14, 41, 30, 17}) {
                    TextStyle style;
                    style.font = Font{FontLibrary::ScriptForLanguage(sample.code), bold};
                    style.pixelSize = size;
                    style.wrapWidth = wrap;
                    const std::string text = std::string(sample.text) + " 1250";
                    int width = 0, height = 0;
                    ASSERT_TRUE(measurer.Measure(text, style, width, height));
                    const bool fits = measurer.Fits(text, style, width, height);
                    ASSERT_TRUE(drawer.Render(text, style, image));
                    EXPECT_EQ(width, image.width) << sample.code << " at " << size << " wrap " << wrap;
                    EXPECT_EQ(height, image.height) << sample.code << " at " << size << " wrap " << wrap;
                    EXPECT_EQ(fits, drawer.Fits(text, style, image.width, image.height)) << sample.code;
                    // Drawing at the size last measured keeps the measuring font as that size's
                    // font: it must draw what a font opened at the size draws.
                    if (size == 30) {
                        engine::TextImage moved;
                        ASSERT_TRUE(measurer.Render(text, style, moved));
                        EXPECT_EQ(moved.coverage, image.coverage) << sample.code << " bold " << bold;
                    }
                }
            }
        }
    }
}

TEST_F(TextTest, SixteenLanguagesRenderToAPicture) {
    // Also leaves build/<preset>/text_samples.png for a person to look at.
    std::vector<engine::TextImage> images;
    int width = 0, height = 0;
    for (const Sample& sample : kSamples) {
        TextStyle style;
        style.font = Font{FontLibrary::ScriptForLanguage(sample.code), false};
        style.pixelSize = 36;
        engine::TextImage image;
        ASSERT_TRUE(rasterizer.Render(sample.text, style, image)) << sample.code;
        ASSERT_GT(image.width, 100) << sample.code;
        int ink = 0;
        for (const std::uint8_t c : image.coverage) ink += c > 128;
        EXPECT_GT(ink, 200) << sample.code;
        width = std::max(width, image.width);
        height += image.height;
        images.push_back(std::move(image));
    }
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width + 20, height + 20, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(sheet, nullptr);
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 255, 255, 255, 255));
    int y = 10;
    for (const auto& image : images) {
        for (int row = 0; row < image.height; ++row)
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t a = image.coverage[row * image.width + x];
                auto* px = static_cast<std::uint8_t*>(sheet->pixels) + (y + row) * sheet->pitch + (10 + x) * 4;
                px[0] = px[1] = px[2] = static_cast<std::uint8_t>(255 - a);
            }
        y += image.height;
    }
    EXPECT_EQ(IMG_SavePNG(sheet, QS_BINARY_DIR "/text_samples.png"), 0);
    SDL_FreeSurface(sheet);
}

TEST_F(TextTest, CacheRasterisesEachStringOnceAndDropsIdleOnes) {
    FakeTextureStore textures;
    engine::TextCache cache(rasterizer, textures, 4);
    TextStyle style;
    style.pixelSize = 24;

    const auto a = cache.Acquire("Gold 100", style);
    const auto b = cache.Acquire("Gold 100", style);
    EXPECT_EQ(a, b);
    EXPECT_EQ(cache.rasterizations(), 1u);
    const auto& entry = cache.Get(a);
    EXPECT_GT(entry.width, 0);
    // A short string sits in a shared page: its rectangle there holds its pixels, with a clear
    // pixel all round so filtering never picks up a neighbour.
    const FakeTextureStore::Texture& page = textures.textures.at(entry.texture.value);
    EXPECT_EQ(page.width, engine::TextCache::kPageSize);
    EXPECT_EQ(page.channels, 1) << "strings are coverage only";
    const int x0 = static_cast<int>(std::lround(entry.uv.x * page.width));
    const int y0 = static_cast<int>(std::lround(entry.uv.y * page.height));
    EXPECT_EQ(static_cast<int>(std::lround(entry.uv.z * page.width)) - x0, entry.width);
    EXPECT_EQ(static_cast<int>(std::lround(entry.uv.w * page.height)) - y0, entry.height);
    auto alpha = [&](int x, int y) { return page.pixels[static_cast<std::size_t>(y) * page.width + x]; };
    int inked = 0, border = 0;
    for (int y = y0; y < y0 + entry.height; ++y)
        for (int x = x0; x < x0 + entry.width; ++x) inked += alpha(x, y) > 0;
    for (int x = x0 - 1; x <= x0 + entry.width; ++x) border += alpha(x, y0 - 1) + alpha(x, y0 + entry.height);
    for (int y = y0; y < y0 + entry.height; ++y) border += alpha(x0 - 1, y) + alpha(x0 + entry.width, y);
    EXPECT_GT(inked, 20);
    EXPECT_EQ(border, 0);

    // Another style of the same string is another entry.
    TextStyle bold = style;
    bold.font.bold = true;
    const auto c = cache.Acquire("Gold 100", bold);
    EXPECT_NE(c, a);
    EXPECT_EQ(cache.rasterizations(), 2u);

    // A counter running through values: each value is rasterised once; released values
    // beyond the idle budget are freed, the held one never is.
    for (int i = 0; i < 20; ++i) {
        const auto h = cache.Acquire("Wave " + std::to_string(i), style);
        cache.Release(h);
    }
    EXPECT_EQ(cache.rasterizations(), 22u);
    EXPECT_LE(static_cast<int>(cache.size()), 2 + 4);
    // The dropped values' atlas slots were given to the next ones: one page, no new textures.
    EXPECT_EQ(cache.PageCount(), 1);
    EXPECT_EQ(textures.created, 1);
    EXPECT_EQ(textures.textures.count(cache.Get(a).texture.value), 1u);
    const auto again = cache.Acquire("Gold 100", style);
    EXPECT_EQ(again, a);
    EXPECT_EQ(cache.rasterizations(), 22u);

    // Strings too big for a slot have textures of their own, freed when they are dropped.
    std::string paragraph;
    for (int i = 0; i < 12; ++i) paragraph += "A long line of text that is wider than any atlas slot. ";
    for (int i = 0; i < 6; ++i) {
        const auto h = cache.Acquire(paragraph + std::to_string(i), style);
        EXPECT_EQ(cache.Get(h).page, -1);
        EXPECT_EQ(cache.Get(h).uv, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
        cache.Release(h);
    }
    EXPECT_GT(textures.released, 0);

    // Empty text has no texture but a valid entry.
    const auto empty = cache.Acquire("", style);
    ASSERT_NE(empty, engine::TextCache::kNone);
    EXPECT_EQ(cache.Get(empty).texture.value, 0u);
}

}  // namespace
