#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string_view>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The writing systems the game shows, each drawn with its own font (SDL_ttf has no
// fallback between fonts, so a language's text must use its script's font).
enum class Script : std::uint8_t {
    Latin,  // also Cyrillic and Vietnamese
    Japanese,
    Korean,
    SimplifiedChinese,
    TraditionalChinese,
    Thai,
    Devanagari,
    Count
};

// What a Text asks for: a script and a weight.
struct Font {
    Script script = Script::Latin;
    bool bold = false;
    friend bool operator==(Font a, Font b) { return a.script == b.script && a.bold == b.bold; }
};

// Opens the Noto fonts and hands out TTF_Font objects per script, weight and pixel size,
// each set up for HarfBuzz shaping (script tag for Thai and Devanagari). Fonts are looked
// for in assets/fonts/ first (a phone build ships them there), then where Debian's Noto
// packages install them. Owns every font it opened; main thread only.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The script of a language code as the game writes them ("en", "ko", "ja", "zh-CN",
    // "zh-TW", "th", "hi", "ru", ...). Unknown codes are Latin.
    static Script ScriptForLanguage(std::string_view code);

    // The font at a pixel size (clamped to 4..512), or nullptr when its file is missing
    // (logged once per font). The pointer stays valid for the library's lifetime.
    TTF_Font* Get(Font font, int pixelSize);
    // A font to measure with at a size: the size's own font when it is open, otherwise one
    // font per script and weight moved to that size, valid until the next call for that script
    // and weight (Get at that size then keeps it as the size's font). Fitting a label tries
    // sizes that are never drawn, and every size opened with Get holds its own FreeType face,
    // shaping tables and glyph cache for the run.
    TTF_Font* Measuring(Font font, int pixelSize);
    // Whether the regular font file of a script was found.
    bool Has(Script script);
    // The file a script's font comes from (empty when missing), for diagnostics.
    std::filesystem::path FileOf(Font font);
    // Main-thread CPU time spent finding and opening font files so far (start-up figures).
    double openMilliseconds() const { return openMilliseconds_; }

private:
    struct Face {
        std::filesystem::path file;
        int index = 0;
        bool syntheticBold = false;  // no bold file: embolden the regular one
        bool looked = false;
    };
    Face& FaceOf(Font font);
    // Opens the font at a size set up for shaping; nullptr (logged) when its file is missing.
    TTF_Font* Open(Font font, int pixelSize);
    struct Probe {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
    };

    Face faces_[static_cast<int>(Script::Count)][2];
    std::map<std::tuple<int, bool, int>, TTF_Font*> open_;
    Probe probes_[static_cast<int>(Script::Count)][2];
    bool ttfReady_ = false;
    double openMilliseconds_ = 0.0;
};

}  // namespace engine
