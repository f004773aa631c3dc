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
        std::vector<std::uint8_t> rgba;
    };

    engine::TextureId Create(int width, int height, const std::uint8_t* rgba) override {
        const std::uint32_t id = next++;
        textures[id] = Texture{width, height, std::vector<std::uint8_t>(rgba, rgba + width * height * 4)};
        ++created;
        return engine::TextureId{id};
    }
    void Update(engine::TextureId id, int width, int height, const std::uint8_t* rgba) override {
        textures[id.value] = Texture{width, height, std::vector<std::uint8_t>(rgba, rgba + width * height * 4)};
    }
    void UpdateRegion(engine::TextureId id, int x, int y, int width, int height, const std::uint8_t* rgba) override {
        Texture& t = textures.at(id.value);
        if (x < 0 || y < 0 || x + width > t.width || y + height > t.height) return;
        for (int row = 0; row < height; ++row)
            std::copy(rgba + row * width * 4, rgba + (row + 1) * width * 4, &t.rgba[((y + row) * t.width + x) * 4]);
        ++regionUpdates;
    }
    void Release(engine::TextureId id) override {
        textures.erase(id.value);
        ++released;
    }

    std::map<std::uint32_t, Texture> textures;
    std::uint32_t next = 1;
    int created = 0;
    int released = 0;
    int regionUpdates = 0;
};
