#pragma once
// Textures made from the game's pictures and texts for one SDL renderer. SVGs are rasterised at
// the size the screen needs, in steps of a factor of about 1.41, so a sprite that grows or shrinks
// a little reuses its texture; texts are rasterised once per content, font and size and recoloured
// on the GPU. Textures unused for a while are let go.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/sprite.hpp"

namespace engine {

class AssetPaths;

struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    unsigned long long lastUsed = 0;
};

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The sprite's picture for drawing `screenPixels` wide and high (nullptr when it can't be made;
    // the fault is logged once, naming the asset).
    const CachedTexture* sprite(const Sprite& sprite, Vec2 screenPixels);
    // The raster size chosen for a picture of `picturePixels` drawn at `screenPixels`.
    static Vec2 rasterSize(Vec2 picturePixels, Vec2 screenPixels);

    // A white text texture (tinted when drawn). `key` identifies the widget; the texture is
    // remade only when the text, font, size, wrap width or alignment change.
    const CachedTexture* text(const void* key, const std::string& text, const std::string& fontFile, int pixelSize,
                              int wrapWidth, int align);
    void forgetText(const void* key);
    TTF_Font* font(const std::string& file, int pixelSize);

    // While deferring, a picture not made yet is noted (and read as absent) instead of made at once;
    // makeDeferred() then makes the noted ones side by side and says how many it made.
    void deferMisses(bool on) { deferring_ = on; }
    int makeDeferred();

    void beginFrame(unsigned long long frame) { frame_ = frame; }
    // Lets go of textures not used in the last `frames` frames.
    void trim(unsigned long long frames = 600);

    int rasterisations() const { return rasterisations_; } // pictures and texts made so far
    std::size_t size() const { return sprites_.size() + texts_.size(); }

private:
    struct Miss {
        std::string key, file, assetPath;
        bool svg;
        Vec2 size;
    };
    static SDL_Surface* load(const Miss& miss); // safe on any thread
    const CachedTexture* store(const Miss& miss, SDL_Surface* surface, const std::string& error);
    struct TextEntry {
        std::string signature;
        CachedTexture tex;
    };
    SDL_Renderer* renderer_;
    std::map<std::string, CachedTexture> sprites_;
    std::map<const void*, TextEntry> texts_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> reported_;
    unsigned long long frame_ = 0;
    int rasterisations_ = 0;
    bool deferring_ = false;
    std::vector<Miss> misses_;
    std::set<std::string> missed_;
};

} // namespace engine
