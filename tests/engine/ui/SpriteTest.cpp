/*
 * Checks how SpriteCache turns named SVG and PNG files into textures: pixel size, native size,
 * caching, and what is left when nothing is rasterised. Load uploads into a FakeTextureStore,
 * whose pixels and creation count the tests then read. The store is declared before the cache that
 * uses it, so it is destroyed after it. SvgDeclaredSize and Decode are static and are tried
 * without a cache.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/ui/AssetFile.h"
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
    const auto at = [&](int x, int y) { return &texture.pixels[(y * texture.width + x) * 4]; };
    EXPECT_EQ(at(0, 0)[3], 0);
    EXPECT_GT(at(48, 30)[3], 200);
    EXPECT_GT(at(48, 30)[0], 200);  // red channel of gold
    EXPECT_LT(at(48, 30)[2], 160);  // little blue

    // Cached per name and size; the default size is twice the native size.
    EXPECT_EQ(sprites.Load("icons/coin", 96), coin);
    const engine::Sprite* big = sprites.Load("icons/coin");
    ASSERT_NE(big, nullptr);
    // Both sprites are 96 pixels tall, yet they are separate entries: the key is the height asked
    // for, not the height that results. That is why two textures are created.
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
    // 0 asks for the default height, and 37 is a height that does not divide evenly into the
    // native 48.
    for (int height : {96, 0, 37}) {
        SCOPED_TRACE(height);
        const engine::Sprite* a = drawn.Load("icons/coin", height);
        const engine::Sprite* b = sprites.Load("icons/coin", height);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->pixelSize, a->pixelSize);
        EXPECT_EQ(b->nativeSize, a->nativeSize);
        // A texture of the full size is still created, with every byte zero, so code that reads
        // its size needs no special case.
        const auto& t = textures.textures.at(b->texture.value);
        EXPECT_EQ(glm::ivec2(t.width, t.height), b->pixelSize);
        EXPECT_TRUE(std::all_of(t.pixels.begin(), t.pixels.end(), [](std::uint8_t v) { return v == 0; }));
    }
    EXPECT_EQ(sprites.Load("icons/no-such-icon"), nullptr);
}

// The natural size read from the root element's attributes must be the decoder's for every
// picture the game ships; forms it does not read are left to the decoder.
TEST(SpriteCacheTest, DeclaredSvgSizeIsTheDecodersForEveryShippedPicture) {
    // Going up twice from icons/coin.svg gives the folder that holds icons, so the walk also
    // covers the folders beside it.
    const std::filesystem::path folder = engine::FindAssetFile("icons/coin.svg").parent_path().parent_path();
    ASSERT_FALSE(folder.empty());
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".svg") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        glm::vec2 declared{0.0f};
        ASSERT_TRUE(engine::SpriteCache::SvgDeclaredSize(text, declared));
        // SDL reads straight from text without copying it, so the string must stay alive until the
        // stream is closed. The loader leaves closing to the caller.
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
        SDL_Surface* natural = IMG_LoadSVG_RW(rw);
        SDL_RWclose(rw);
        ASSERT_NE(natural, nullptr);
        EXPECT_EQ(declared, glm::vec2(natural->w, natural->h));
        SDL_FreeSurface(natural);
        ++checked;
    }
    // Without this the test would pass when the walk found no SVG at all.
    EXPECT_GT(checked, 0);

    struct Case {
        const char* text;
        bool read;
        glm::vec2 size;
    };
    // Only whole positive numbers, bare or in px, are read. The refused forms include near misses:
    // stroke-width must not be taken for width, svgx must not be taken for svg, and a value whose
    // quote never closes does not count.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="48"><rect/></svg>)", true, {96, 48}},
        {R"(<?xml version="1.0"?><svg width="20px" height="10px" viewBox="0 0 2 1"/>)", true, {20, 10}},
        {R"(<svg viewBox="0 0 64 64"/>)", false, {}},
        {R"(<svg width="100%" height="100%"/>)", false, {}},
        {R"(<svg width="12.5" height="4"/>)", false, {}},
        {R"(<svg width="2em" height="4"/>)", false, {}},
        {R"(<svg stroke-width="3" height="4"/>)", false, {}},
        {R"(<svg width="0" height="4"/>)", false, {}},
        {R"(<svgx width="8" height="4"/>)", false, {}},
        {R"(<svg width="8" height="4)", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The start value of -1 shows that a refused text leaves the caller's size untouched.
        glm::vec2 size{-1.0f};
        EXPECT_EQ(engine::SpriteCache::SvgDeclaredSize(c.text, size), c.read);
        EXPECT_EQ(size, c.read ? c.size : glm::vec2(-1.0f));
    }
}

TEST(SpriteCacheTest, TheDefaultHeightFollowsTheScreenScale) {
    // Two texels per window pixel of the icon's own canvas size, between its size and twice it.
    struct Case {
        float canvasScale;
        int height;  // icons/coin is 48 canvas units tall
    } const cases[] = {{1.0f, 96}, {2.5f, 96}, {0.75f, 72}, {2.0f / 3.0f, 64}, {0.5f, 48}, {0.25f, 48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.canvasScale);
        // Both modes must agree, or layouts would differ between runs with and without pictures.
        for (bool rasterises : {true, false}) {
            FakeTextureStore textures;
            engine::SpriteCache sprites(textures);
            sprites.SetRasterises(rasterises);
            sprites.SetScreenScale(c.canvasScale);
            const engine::Sprite* coin = sprites.Load("icons/coin");
            ASSERT_NE(coin, nullptr);
            EXPECT_EQ(coin->pixelSize, glm::ivec2(c.height, c.height));
            EXPECT_EQ(coin->nativeSize, glm::vec2(48.0f, 48.0f));
            EXPECT_EQ(sprites.Load("icons/coin", 30)->pixelSize, glm::ivec2(30, 30));  // an asked height stays
        }
    }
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
    // Pixel i lies in row i / 3 and column i % 3. Rows are stepped by pitch, because SDL may pad
    // them beyond the 12 bytes that three pixels take.
    for (int i = 0; i < 3 * 2; ++i) {
        px[(i / 3) * s->pitch + (i % 3) * 4 + 0] = static_cast<std::uint8_t>(40 * i);
        px[(i / 3) * s->pitch + (i % 3) * 4 + 1] = 7;
        px[(i / 3) * s->pitch + (i % 3) * 4 + 2] = 9;
        px[(i / 3) * s->pitch + (i % 3) * 4 + 3] = static_cast<std::uint8_t>(255 - i);
    }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    glm::vec2 native;
    // The caller owns the returned surface and frees it.
    SDL_Surface* decoded = engine::SpriteCache::Decode(path, 0, native);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(native, glm::vec2(3.0f, 2.0f));
    EXPECT_EQ(decoded->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    const auto* out = static_cast<const std::uint8_t*>(decoded->pixels);
    // Column 2 of row 1 is pixel i = 5, so red is 40 * 5 = 200 and alpha is 255 - 5 = 250.
    EXPECT_EQ(out[1 * decoded->pitch + 2 * 4 + 0], 200);
    EXPECT_EQ(out[1 * decoded->pitch + 2 * 4 + 3], 250);
    SDL_FreeSurface(decoded);
}

}  // namespace
