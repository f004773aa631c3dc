#include "app/UiLabelText.h"

namespace qs::app {

bool UiLabelText::Rasterise(std::string_view text, int pixelHeight, std::vector<std::uint8_t>& rgba, int& width,
                            int& height) {
    engine::TextStyle style;
    style.font.bold = true;
    style.pixelSize = pixelHeight;
    if (!rasterizer_.Render(text, style, image_) || image_.width <= 0 || image_.height <= 0) return false;
    width = image_.width;
    height = image_.height;
    rgba.swap(image_.rgba);
    return true;
}

}  // namespace qs::app
