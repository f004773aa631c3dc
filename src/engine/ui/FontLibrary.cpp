#include "engine/ui/FontLibrary.h"

#include <algorithm>
#include <string>
#include <system_error>

#include <SDL_ttf.h>

#include "engine/io/Log.h"
#include "engine/runtime/CpuClock.h"
#include "engine/ui/AssetFile.h"

namespace engine {
namespace {

struct FaceSpec {
    const char* regular;
    const char* bold;  // nullptr: synthetic bold
    int index;         // face in a collection (.ttc)
    const char* scriptTag;  // HarfBuzz script, nullptr to let SDL_ttf's default stand
};

// The Noto CJK collection holds one face per region, in this order: Japanese, Korean,
// Simplified Chinese, Traditional Chinese. Each region draws shared ideographs its own way.
FaceSpec SpecOf(Script script) {
    switch (script) {
        case Script::Latin: return {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", 0, nullptr};
        case Script::Japanese: return {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 0, nullptr};
        case Script::Korean: return {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 1, nullptr};
        case Script::SimplifiedChinese: return {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 2, nullptr};
        case Script::TraditionalChinese: return {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 3, nullptr};
        // SDL_ttf does not detect the script of a string: without the tag HarfBuzz shapes
        // Thai and Devanagari as Latin and marks and conjuncts come out wrong.
        case Script::Thai: return {"NotoSansThaiUI-Regular.ttf", "NotoSansThaiUI-Bold.ttf", 0, "Thai"};
        case Script::Devanagari:
            return {"NotoSansDevanagariUI-Regular.ttf", "NotoSansDevanagariUI-Bold.ttf", 0, "Deva"};
        case Script::Count: break;
    }
    return {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", 0, nullptr};
}

std::filesystem::path FindFontFile(const char* name) {
    if (!name) return {};
    if (auto bundled = FindAssetFile(std::string("fonts/") + name); !bundled.empty()) return bundled;
    // Where fonts-noto-core, fonts-noto-ui-core and fonts-noto-cjk put them.
    static const char* const kSystemDirs[] = {
        "/usr/share/fonts/truetype/noto",
        "/usr/share/fonts/opentype/noto",
        "/usr/local/share/fonts",
    };
    for (const char* dir : kSystemDirs) {
        std::error_code ec;
        const auto candidate = std::filesystem::path(dir) / name;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

}  // namespace

FontLibrary::FontLibrary() {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) LogError("text: SDL_ttf failed to start: ", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    open_.clear();
    for (auto& weights : probes_)
        for (Probe& probe : weights)
            if (probe.font) TTF_CloseFont(probe.font);
    if (ttfReady_) TTF_Quit();
}

Script FontLibrary::ScriptForLanguage(std::string_view code) {
    auto starts = [&](std::string_view prefix) { return code.substr(0, prefix.size()) == prefix; };
    if (starts("ko")) return Script::Korean;
    if (starts("ja")) return Script::Japanese;
    if (code == "zh-TW" || code == "zh-HK" || code == "zh-Hant" || code == "zh_TW") return Script::TraditionalChinese;
    if (starts("zh")) return Script::SimplifiedChinese;
    if (starts("th")) return Script::Thai;
    if (starts("hi")) return Script::Devanagari;
    return Script::Latin;
}

FontLibrary::Face& FontLibrary::FaceOf(Font font) {
    Face& face = faces_[static_cast<int>(font.script)][font.bold ? 1 : 0];
    if (face.looked) return face;
    face.looked = true;
    const FaceSpec spec = SpecOf(font.script);
    face.index = spec.index;
    if (font.bold) face.file = FindFontFile(spec.bold);
    if (face.file.empty()) {
        face.file = FindFontFile(spec.regular);
        face.syntheticBold = font.bold;
    }
    if (face.file.empty())
        LogError("text: font ", spec.regular, " not found; install fonts-noto-core, fonts-noto-ui-core and fonts-noto-cjk");
    return face;
}

bool FontLibrary::Has(Script script) { return !FaceOf(Font{script, false}).file.empty(); }

std::filesystem::path FontLibrary::FileOf(Font font) { return FaceOf(font).file; }

TTF_Font* FontLibrary::Get(Font font, int pixelSize) {
    if (!ttfReady_) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 512);
    const auto key = std::make_tuple(static_cast<int>(font.script), font.bold, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second;

    const double started = ThreadCpuMilliseconds();
    // A label is usually drawn at the size it was last measured at: the measuring font, already
    // at that size, becomes that size's font (a CJK face with its tables is megabytes).
    Probe& probe = probes_[static_cast<int>(font.script)][font.bold ? 1 : 0];
    TTF_Font* result = nullptr;
    if (probe.font && probe.pixelSize == pixelSize) {
        result = probe.font;
        probe = Probe{};
    } else {
        result = Open(font, pixelSize);
    }
    open_.emplace(key, result);
    openMilliseconds_ += ThreadCpuMilliseconds() - started;
    return result;
}

TTF_Font* FontLibrary::Measuring(Font font, int pixelSize) {
    if (!ttfReady_) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 512);
    if (auto it = open_.find(std::make_tuple(static_cast<int>(font.script), font.bold, pixelSize)); it != open_.end())
        return it->second;
    Probe& probe = probes_[static_cast<int>(font.script)][font.bold ? 1 : 0];
    if (probe.font && probe.pixelSize == pixelSize) return probe.font;
    const double started = ThreadCpuMilliseconds();
    // Moving a font to another size gives the metrics and shaping of one opened at that size.
    if (probe.font && TTF_SetFontSize(probe.font, pixelSize) != 0) {
        TTF_CloseFont(probe.font);
        probe.font = nullptr;
    }
    if (!probe.font) probe.font = Open(font, pixelSize);
    probe.pixelSize = probe.font ? pixelSize : 0;
    openMilliseconds_ += ThreadCpuMilliseconds() - started;
    return probe.font;
}

TTF_Font* FontLibrary::Open(Font font, int pixelSize) {
    TTF_Font* result = nullptr;
    Face& face = FaceOf(font);
    if (!face.file.empty()) {
        result = TTF_OpenFontIndex(face.file.string().c_str(), pixelSize, face.index);
        if (!result) {
            LogError("text: cannot open ", face.file.string(), ": ", TTF_GetError());
            face.file.clear();  // don't retry at every size
        } else {
            const FaceSpec spec = SpecOf(font.script);
            if (spec.scriptTag && TTF_SetFontScriptName(result, spec.scriptTag) != 0)
                LogWarning("text: shaping script ", spec.scriptTag, " not available: ", TTF_GetError());
            TTF_SetFontDirection(result, TTF_DIRECTION_LTR);
            TTF_SetFontHinting(result, TTF_HINTING_LIGHT);
            if (face.syntheticBold) TTF_SetFontStyle(result, TTF_STYLE_BOLD);
        }
    }
    return result;
}

}  // namespace engine
