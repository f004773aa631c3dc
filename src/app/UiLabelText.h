#pragma once

#include "engine/render/LabelTextSource.h"
#include "engine/ui/TextRasterizer.h"

namespace qs::app {

// Gives 3D labels their pixels through the UI's shaped-text rasteriser (bold Latin: the
// labels show numbers and short words), white with a dark rim.
class UiLabelText : public engine::LabelTextSource {
public:
    explicit UiLabelText(engine::FontLibrary& fonts) : rasterizer_(fonts) {}
    bool Rasterise(std::string_view text, int pixelHeight, std::vector<std::uint8_t>& rgba, int& width,
                   int& height) override;
    int Padding() const override { return kRim; }
    static constexpr int kRim = 3;  // pixels of dark rim around the glyphs

private:
    engine::TextRasterizer rasterizer_;
    engine::TextImage image_;
};

}  // namespace qs::app
