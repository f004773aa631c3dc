/*
 * Records in memory what UI code creates, updates and releases, so a test can read back pixels and
 * counts. Create and CreateCoverage share Add, which copies the caller's pixels under a fresh id;
 * Update replaces a texture whole, and UpdateRegion writes into the stored copy.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/render/UiDrawList.h"

// Keeps every texture's pixels in memory, so UI tests can look at what would be uploaded.
class FakeTextureStore : public engine::TextureStore {
public:
    struct Texture {
        int width = 0;
        int height = 0;
        int channels = 4;  // 1 for a coverage texture
        std::vector<std::uint8_t> pixels;
    };

    engine::TextureId Create(int width, int height, const std::uint8_t* rgba) override { return Add(width, height, 4, rgba); }
    engine::TextureId CreateCoverage(int width, int height, const std::uint8_t* coverage) override {
        return Add(width, height, 1, coverage);
    }
    void Update(engine::TextureId id, int width, int height, const std::uint8_t* pixels) override {
        // The channel count is fixed at creation. Asking at() for it also makes an unknown id
        // throw instead of inserting a texture.
        const int channels = textures.at(id.value).channels;
        textures[id.value] = Texture{width, height, channels, std::vector<std::uint8_t>(pixels, pixels + width * height * channels)};
    }
    void UpdateRegion(engine::TextureId id, int x, int y, int width, int height, const std::uint8_t* pixels) override {
        Texture& t = textures.at(id.value);
        // A region reaching outside the texture is dropped whole and not counted.
        if (x < 0 || y < 0 || x + width > t.width || y + height > t.height) return;
        const int n = t.channels;
        // Source rows are tightly packed, while the target steps by the full texture width.
        for (int row = 0; row < height; ++row)
            std::copy(pixels + row * width * n, pixels + (row + 1) * width * n, &t.pixels[((y + row) * t.width + x) * n]);
        ++regionUpdates;
    }
    void Release(engine::TextureId id) override {
        textures.erase(id.value);
        ++released;
    }

    engine::TextureId Add(int width, int height, int channels, const std::uint8_t* pixels) {
        const std::uint32_t id = next++;
        textures[id] = Texture{width, height, channels, std::vector<std::uint8_t>(pixels, pixels + width * height * channels)};
        ++created;
        return engine::TextureId{id};
    }

    std::map<std::uint32_t, Texture> textures;
    // Starts at 1, so no texture gets id 0, the value of an entry without one.
    std::uint32_t next = 1;
    int created = 0;
    int released = 0;
    int regionUpdates = 0;
};
