#pragma once
// Textures made from the game's pictures and texts for one SDL renderer. SVGs are rasterised at
// the size the screen needs, in steps of a factor of about 1.41, so a sprite that grows or shrinks
// a little reuses its texture; texts are rasterised once per content, font and size and recoloured
// on the GPU. Textures unused for a while are let go.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/sprite.hpp"

namespace engine {

class AssetPaths;
class PicturesAhead;

// A picture a frame needs: the file, and the size it is rasterised at (SVGs) under its cache key.
struct PictureRequest {
    std::string key, file, assetPath;
    bool svg;
    Vec2 size;
};

// Where a big picture is clear, opaque or neither, on a grid of square cells (the last row and
// column may be narrower). A cell counts as clear or opaque only when the texels one step around it
// are too, so that filtering at its edge reads nothing else. The renderer leaves clear cells out
// and draws opaque ones without blending: a software rasteriser pays for every pixel it blends.
struct Coverage {
    static constexpr int kCell = 32; // texels
    enum : std::uint8_t { Clear, Mixed, Opaque };
    int columns = 0, rows = 0;  // 0 for a small or a flat-coloured picture: drawn whole, blended
    std::vector<std::uint8_t> cells; // row by row from the top
    std::uint8_t at(int column, int row) const { return cells[static_cast<std::size_t>(row * columns + column)]; }
    bool empty() const { return cells.empty(); }
    bool opaque() const {
        return !cells.empty() && std::all_of(cells.begin(), cells.end(), [](std::uint8_t k) { return k == Opaque; });
    }
    // The cells of a 32-bit surface with alpha (none for other formats and pictures below two
    // cells across or down).
    static Coverage of(const SDL_Surface* surface);
    // The texels of a picture `width` x `height` that aren't in its clear margins (the rows and
    // columns of clear cells along its edges), with the one texel around them that filtering at a
    // drawn cell's edge reads: the whole picture when no margin is clear, or nothing else is.
    SDL_Rect kept(int width, int height) const;
};

struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0; // the picture's texels
    SDL_Rect kept{};           // the part of them the texture holds (all, unless margins were left out)
    unsigned long long lastUsed = 0;
    Coverage coverage;
    bool cropped() const { return kept.w != width || kept.h != height; }
    // A place on the picture (0 to 1 across and down) as a place on the texture.
    SDL_FPoint textureUv(SDL_FPoint uv) const {
        if (!cropped()) return uv;
        return {(uv.x * static_cast<float>(width) - static_cast<float>(kept.x)) / static_cast<float>(kept.w),
                (uv.y * static_cast<float>(height) - static_cast<float>(kept.y)) / static_cast<float>(kept.h)};
    }
};

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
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
    // The pictures noted while deferring, handed over instead of made.
    std::vector<PictureRequest> takeDeferred();
    // While only naming pictures, texts are not made either (read as absent).
    void namesOnly(bool on) { namesOnly_ = on; }
    // Pictures rasterised ahead for this cache: the next makeDeferred() takes those it needs from
    // them (waiting for any not done yet) and lets go of the rest.
    void useAhead(std::unique_ptr<PicturesAhead> ahead);

    // Big pictures' clear margins are left out of their textures (see Coverage::kept): for a
    // renderer that draws pictures by cells, which never reads them. Changing it lets go of the
    // pictures made so far.
    void cropClearMargins(bool on);

    void beginFrame(unsigned long long frame) { frame_ = frame; }
    // Lets go of textures not used in the last `frames` frames.
    void trim(unsigned long long frames = 600);

    int rasterisations() const { return rasterisations_; } // pictures and texts made so far
    std::size_t size() const { return sprites_.size() + texts_.size(); }

private:
    using Miss = PictureRequest;
    friend class PicturesAhead;
    struct Loaded {
        SDL_Surface* surface = nullptr;
        Coverage coverage;
        std::string error;
    };
    static Loaded load(const Miss& miss); // safe on any thread
    const CachedTexture* store(const Miss& miss, Loaded loaded);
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
    bool namesOnly_ = false;
    bool crop_ = false;
    std::vector<Miss> misses_;
    std::set<std::string> missed_;
    std::unique_ptr<PicturesAhead> ahead_;
};

// Pictures rasterised on threads of their own before the renderer that shows them exists (while
// the window and its GL context start), biggest first, a few at a time.
class PicturesAhead {
public:
    explicit PicturesAhead(std::vector<PictureRequest> pictures);
    ~PicturesAhead(); // waits for the threads; frees what nobody took
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;

private:
    friend class TextureCache;
    // The picture rasterised for `key`, once it is done (no surface, and the error, when it
    // couldn't be made); false when it isn't one of these or was taken already.
    bool take(const std::string& key, TextureCache::Loaded& loaded);
    void work();
    struct Job {
        PictureRequest picture;
        TextureCache::Loaded loaded;
        bool done = false, taken = false;
    };
    std::vector<Job> jobs_;
    std::size_t next_ = 0;
    std::mutex mutex_;
    std::condition_variable doneCv_;
    std::vector<std::thread> threads_;
};

} // namespace engine
