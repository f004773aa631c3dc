/*
 * Turns text into one RGBA label image: the rasteriser's coverage gives the glyphs, a widened copy
 * of it gives the rim, and both are blended into a single grey level and alpha per pixel.
 */
#include "app/UiLabelText.h"

#include <algorithm>

namespace qs::app {

// On false the output arguments are left untouched.
bool UiLabelText::Rasterise(std::string_view text, int pixelHeight, std::vector<std::uint8_t>& rgba, int& width,
                            int& height) {
    engine::TextStyle style;
    style.font.bold = true;
    style.pixelSize = pixelHeight;
    if (!rasterizer_.Render(text, style, image_) || image_.width <= 0 || image_.height <= 0) return false;
    // A dark rim around the white glyphs keeps numbers readable over bright cubes.
    const int w = image_.width + 2 * kRim, h = image_.height + 2 * kRim;
    rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    // Reads outside the glyph image count as empty, which the added border and the rim search rely
    // on.
    auto srcAlpha = [&](int x, int y) -> int {
        if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return 0;
        return image_.coverage[static_cast<std::size_t>(y) * image_.width + x];
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int sx = x - kRim, sy = y - kRim;
            int rim = 0;
            for (int dy = -kRim; dy <= kRim; ++dy)
                for (int dx = -kRim; dx <= kRim; ++dx)
                    if (dx * dx + dy * dy <= kRim * kRim) rim = std::max(rim, srcAlpha(sx + dx, sy + dy));
            const int glyph = srcAlpha(sx, sy);
            // White glyph over a 70 % black rim, composited here so the label is one texture.
            const int rimA = rim * 7 / 10;
            // Alpha is not premultiplied, so the white share is divided by it: glyph 128 with rim
            // 255 gives rimA 178, outA 216 and white 151.
            const int outA = glyph + rimA * (255 - glyph) / 255;
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            const int white = outA > 0 ? glyph * 255 / outA : 0;
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(white);
            p[3] = static_cast<std::uint8_t>(outA);
        }
    }
    width = w;
    height = h;
    return true;
}

}  // namespace qs::app
