/*
 * Draws a string as one textured quad whose texture comes from the shared TextCache. Each Populate
 * works out the style in window pixels from the rectangle and canvas scale, swaps the held cache
 * entry if the string, style or owning UiSystem changed, then places the quad by alignment. Best
 * fit adds a search for the largest font size that fits, remembered until one of its inputs
 * changes. The measuring methods use the same style, so they agree with what is drawn.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/UiMeshBuilder.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Colour is not compared because it is applied to the quad, so tinting text needs no new texture.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.font == b.font && a.pixelSize == b.pixelSize && a.wrapWidth == b.wrapWidth && a.align == b.align &&
           a.lineSpacing == b.lineSpacing;
}

// Anchors count row by row, three to a row: value 5 is column 2, right, and row 1, the middle one.
HorizontalAlign AlignOf(TextAnchor anchor) {
    switch (static_cast<int>(anchor) % 3) {
        case 1: return HorizontalAlign::Center;
        case 2: return HorizontalAlign::Right;
        default: return HorizontalAlign::Left;
    }
}

}  // namespace

// The held cache entry is left out: it was acquired once, by the other object, and must be
// released once.
Text::Text(const Text& other)
    : Graphic(other),
      font(other.font),
      fontSize(other.fontSize),
      alignment(other.alignment),
      wrap(other.wrap),
      lineSpacing(other.lineSpacing),
      bestFit(other.bestFit),
      minFontSize(other.minFontSize),
      text_(other.text_) {}

Text::~Text() { ReleaseEntry(); }

void Text::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text.data(), text.size());
    textChanged_ = true;
    // The fit key compares this number instead of the whole string.
    ++textVersion_;
}

void Text::ReleaseEntry() {
    // The owner is compared with the current system before it is used, since the text can outlive
    // the UiSystem it acquired from. Clearing both fields afterwards makes a second call harmless,
    // as when destruction follows OnDisable.
    if (owner_ && owner_ == UiSystem::Current() && entry_ != TextCache::kNone) owner_->textCache().Release(entry_);
    owner_ = nullptr;
    entry_ = TextCache::kNone;
}

void Text::OnDisable() {
    ReleaseEntry();
    Graphic::OnDisable();
}

TextStyle Text::CurrentStyle(const UiSystem& ui) const {
    TextStyle style;
    style.font = font;
    // A fontSize of 20 at a canvas scale of 1.5 becomes 30 pixels.
    style.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * ui.canvasScale())));
    style.align = AlignOf(alignment);
    style.lineSpacing = lineSpacing;
    const float width = const_cast<Text*>(this)->rectTransform().size().x;
    // A hair of slack so a string measured to fit exactly is not wrapped by rounding.
    style.wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(width * ui.canvasScale() + 0.5f))) : 0;
    if (bestFit && !text_.empty()) {
        const float height = const_cast<Text*>(this)->rectTransform().size().y;
        const int boxHeight = static_cast<int>(std::floor(height * ui.canvasScale() + 0.5f));
        style.pixelSize = FittedPixelSize(const_cast<UiSystem&>(ui), style.pixelSize, style.wrapWidth, boxHeight);
    }
    return style;
}

int Text::FittedPixelSize(UiSystem& ui, int maxPixels, int wrapWidth, int boxHeight) const {
    const float width = const_cast<Text*>(this)->rectTransform().size().x;
    const int boxWidth = static_cast<int>(std::floor(width * ui.canvasScale() + 0.5f));
    const FitKey key{textVersion_, font, fontSize, minFontSize, lineSpacing, {boxWidth, boxHeight}, wrap};
    if (key == fitKey_ && fitPixels_ > 0) return fitPixels_;
    fitKey_ = key;
    TextStyle style;
    style.font = font;
    style.align = AlignOf(alignment);
    style.lineSpacing = lineSpacing;
    style.wrapWidth = wrapWidth;
    auto fits = [&](int pixels) {
        style.pixelSize = pixels;
        return ui.rasterizer().Fits(text_, style, std::max(boxWidth, 1), std::max(boxHeight, 1));
    };
    // A minimum above the normal size is pulled down to it, which also keeps the search range
    // valid.
    const int minPixels = std::clamp(static_cast<int>(std::lround(minFontSize * ui.canvasScale())), 1, maxPixels);
    if (fits(maxPixels)) return fitPixels_ = maxPixels;
    // The largest size that fits: fitting only gets easier as the size goes down.
    int lo = minPixels, hi = maxPixels - 1, best = minPixels;
    // With sizes 10 to 20 where 15 is the largest that fits, 20 fails first, then 14 fits, 17
    // fails, 15 fits and 16 fails, leaving 15. If nothing fits, best stays at the minimum and the
    // text overflows.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return fitPixels_ = best;
}

bool Text::FitsRect(UiSystem& ui) const {
    if (text_.empty()) return true;
    // With bestFit on, this style is already shrunk, so false then means the text overflows even
    // at its minimum size.
    const TextStyle style = CurrentStyle(ui);
    const glm::vec2 size = const_cast<Text*>(this)->rectTransform().size();
    const int boxWidth = static_cast<int>(std::floor(size.x * ui.canvasScale() + 0.5f));
    const int boxHeight = static_cast<int>(std::floor(size.y * ui.canvasScale() + 0.5f));
    return ui.rasterizer().Fits(text_, style, std::max(boxWidth, 1), std::max(boxHeight, 1));
}

float Text::preferredWidth() {
    UiSystem* ui = UiSystem::Current();
    if (!ui) return 0.0f;
    TextStyle style = CurrentStyle(*ui);
    // Clearing the wrap width measures the text unwrapped, whatever the rectangle's present width.
    style.wrapWidth = 0;
    int w = 0, h = 0;
    ui->rasterizer().Measure(text_, style, w, h);
    return static_cast<float>(w) / ui->canvasScale();
}

float Text::preferredHeight() {
    UiSystem* ui = UiSystem::Current();
    if (!ui) return 0.0f;
    // The wrap width stays in force here, so with wrap on the height depends on the rectangle's
    // current width and that must be set first.
    const TextStyle style = CurrentStyle(*ui);
    int w = 0, h = 0;
    ui->rasterizer().Measure(text_, style, w, h);
    return static_cast<float>(h) / ui->canvasScale();
}

void Text::Populate(UiMeshBuilder& mesh, UiSystem& ui) {
    const TextStyle style = CurrentStyle(ui);
    if (owner_ != &ui || textChanged_ || !SameStyle(style, heldStyle_)) {
        // Take the new string before letting go of the old one, so flipping between two
        // values reuses both textures.
        const std::uint32_t next = ui.textCache().Acquire(text_, style);
        // This resets owner_ and entry_, so the new values have to be stored after it.
        ReleaseEntry();
        owner_ = &ui;
        entry_ = next;
        heldStyle_ = style;
        textChanged_ = false;
    }
    if (entry_ == TextCache::kNone) return;
    const TextCache::Entry& e = ui.textCache().Get(entry_);
    if (e.width <= 0 || e.height <= 0) return;

    const glm::vec4 r = rectTransform().rect();
    const float w = static_cast<float>(e.width) / ui.canvasScale();
    const float h = static_cast<float>(e.height) / ui.canvasScale();
    float x = r.x;
    // For a rectangle at x 10, 100 wide, and text 40 wide, the left edge lands at 10, 40 or 70 for
    // columns 0, 1 and 2.
    const int column = static_cast<int>(alignment) % 3;
    if (column == 1) x = r.x + (r.z - w) * 0.5f;
    if (column == 2) x = r.x + r.z - w;
    float y = r.y + r.w - h;  // upper
    const int row = static_cast<int>(alignment) / 3;
    if (row == 1) y = r.y + (r.w - h) * 0.5f;
    if (row == 2) y = r.y;
    // Land the text's corner on a whole window pixel so glyphs are not smeared by filtering.
    const glm::vec2 corner = mesh.ToWindow({x, y + h});
    const glm::vec2 snapped{std::round(corner.x), std::round(corner.y)};
    const float scale = ui.canvasScale();
    x += (snapped.x - corner.x) / scale;
    // Window y runs down while canvas y runs up, hence the minus. At scale 2 a corner at (10.4,
    // 20.3) snaps to (10, 20), moving x by -0.2 and y by +0.15 units.
    y -= (snapped.y - corner.y) / scale;
    mesh.Quad(e.texture, {x, y}, {x + w, y + h}, e.uv, color);
}

}  // namespace engine
