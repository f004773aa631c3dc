#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/SpriteCache.h"
#include "FakeTextureStore.h"

namespace {

TEST(SpriteCacheTest, SvgIsRasterisedAtTheAskedHeightAndKeepsItsNativeSize) {
    FakeTextureStore textures;
    engine::SpriteCache sprites(textures);

    const engine::Sprite* coin = sprites.Load("icons/coin", 96);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->pixelSize, glm::ivec2(96, 96));
    EXPECT_EQ(coin->nativeSize, glm::vec2(48.0f, 48.0f));
    const auto& texture = textures.textures.at(coin->texture.value);
    ASSERT_EQ(texture.width, 96);
    // Centre is the gold fill, the corner is transparent.
    const auto at = [&](int x, int y) { return &texture.rgba[(y * texture.width + x) * 4]; };
    EXPECT_EQ(at(0, 0)[3], 0);
    EXPECT_GT(at(48, 30)[3], 200);
    EXPECT_GT(at(48, 30)[0], 200);  // red channel of gold
    EXPECT_LT(at(48, 30)[2], 160);  // little blue

    // Cached per name and size; the default size is twice the native size.
    EXPECT_EQ(sprites.Load("icons/coin", 96), coin);
    const engine::Sprite* big = sprites.Load("icons/coin");
    ASSERT_NE(big, nullptr);
    EXPECT_NE(big, coin);
    EXPECT_EQ(big->pixelSize, glm::ivec2(96, 96));
    EXPECT_EQ(textures.created, 2);
}

// With nothing drawn, sprites have the sizes they would have drawn, at the asked and the
// default height, but no picture.
TEST(SpriteCacheTest, WithoutRasterisingSpritesKeepTheirSizes) {
    FakeTextureStore drawnTextures, textures;
    engine::SpriteCache drawn(drawnTextures), sprites(textures);
    sprites.SetRasterises(false);
    for (int height : {96, 0, 37}) {
        SCOPED_TRACE(height);
        const engine::Sprite* a = drawn.Load("icons/coin", height);
        const engine::Sprite* b = sprites.Load("icons/coin", height);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->pixelSize, a->pixelSize);
        EXPECT_EQ(b->nativeSize, a->nativeSize);
        const auto& t = textures.textures.at(b->texture.value);
        EXPECT_EQ(glm::ivec2(t.width, t.height), b->pixelSize);
        EXPECT_TRUE(std::all_of(t.rgba.begin(), t.rgba.end(), [](std::uint8_t v) { return v == 0; }));
    }
    EXPECT_EQ(sprites.Load("icons/no-such-icon"), nullptr);
}

TEST(SpriteCacheTest, PngFilesAndMissingNames) {
    FakeTextureStore textures;
    engine::SpriteCache sprites(textures);
    EXPECT_EQ(sprites.Load("icons/no_such_icon"), nullptr);
    EXPECT_EQ(sprites.Load("icons/no_such_icon"), nullptr);  // remembered, logged once

    // A PNG written here decodes to the same pixels.
    const std::string path = std::string(QS_BINARY_DIR) + "/sprite_test.png";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    for (int i = 0; i < 3 * 2; ++i) {
        px[(i / 3) * s->pitch + (i % 3) * 4 + 0] = static_cast<std::uint8_t>(40 * i);
        px[(i / 3) * s->pitch + (i % 3) * 4 + 1] = 7;
        px[(i / 3) * s->pitch + (i % 3) * 4 + 2] = 9;
        px[(i / 3) * s->pitch + (i % 3) * 4 + 3] = static_cast<std::uint8_t>(255 - i);
    }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    glm::vec2 native;
    SDL_Surface* decoded = engine::SpriteCache::Decode(path, 0, native);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(native, glm::vec2(3.0f, 2.0f));
    EXPECT_EQ(decoded->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    const auto* out = static_cast<const std::uint8_t*>(decoded->pixels);
    EXPECT_EQ(out[1 * decoded->pitch + 2 * 4 + 0], 200);
    EXPECT_EQ(out[1 * decoded->pitch + 2 * 4 + 3], 250);
    SDL_FreeSurface(decoded);
}

}  // namespace
