#pragma once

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
    void Release(engine::TextureId id) override {
        textures.erase(id.value);
        ++released;
    }

    std::map<std::uint32_t, Texture> textures;
    std::uint32_t next = 1;
    int created = 0;
    int released = 0;
};
