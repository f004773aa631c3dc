#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// Turns one line of text into white-on-transparent RGBA pixels for 3D labels. The UI's
// text module provides the real one; the render module only asks.
class LabelTextSource {
public:
    virtual ~LabelTextSource() = default;
    // rgba: width * height * 4 bytes, rows top to bottom, straight alpha. False when the
    // text cannot be drawn (no font).
    virtual bool Rasterise(std::string_view text, int pixelHeight, std::vector<std::uint8_t>& rgba, int& width,
                           int& height) = 0;
    // Pixels of outline or shadow around the glyphs on each side of the image (glyphs set
    // next to each other overlap by this much).
    virtual int Padding() const { return 0; }
};

}  // namespace engine
