#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// Writes RGBA pixels (rows top to bottom, width * height * 4 bytes) as a PNG file.
class ImageWriter {
public:
    // Returns an empty string on success, else what went wrong.
    static std::string SavePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba);
};

}  // namespace engine
