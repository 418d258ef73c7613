/*
 * Makes the SDL textures of pictures and texts and keeps them for later frames. A sprite request
 * is answered from the map, or loaded on the spot, or, while deferring, noted and answered with
 * null until makeDeferred() makes the noted ones together. The work has two halves: load() turns a
 * file into a surface and may run on helper threads, while store() makes the texture and changes
 * the maps on the caller's thread. PicturesAhead runs load() early on threads of its own and hands
 * the results over by key. trim() drops what hasn't been asked for lately.
 */
#include "platform/render/texture_cache.hpp"

#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <utility>
#include <thread>
#include <vector>
#include <cmath>

#include "platform/compat/threads.hpp"
#include "platform/core/services.hpp"

namespace engine {

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() {
    // Joins the loading threads first. The textures go while the renderer must still exist, since
    // destroying an SDL renderer frees its textures as well.
    ahead_.reset();
    for (auto& [k, t] : sprites_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : texts_)
        if (t.tex.texture) SDL_DestroyTexture(t.tex.texture);
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

// The larger of the two ratios decides, so both sides are covered. A 100 x 50 picture shown at 150
// x 75 has r = 1.5, which rounds up to step 2 and gives 200 x 100. Coarse steps let a slowly
// zooming picture reuse one texture. The small 1e-4 keeps a ratio that is exactly on a step from
// being pushed to the next by rounding error.
Vec2 TextureCache::rasterSize(Vec2 picture, Vec2 screen) {
    if (picture.x <= 0 || picture.y <= 0) return {1, 1};
    float r = std::max(std::fabs(screen.x) / picture.x, std::fabs(screen.y) / picture.y);
    r = std::clamp(r, 1.0f / 16.0f, 16.0f);
    // Steps of sqrt(2), rounded up so the picture is never drawn larger than it was rasterised.
    float step = std::exp2(std::ceil(std::log2(r) * 2.0f - 1e-4f) / 2.0f);
    float w = std::round(picture.x * step), h = std::round(picture.y * step);
    float big = std::max(w, h);
    // Both sides shrink by the same factor, keeping the shape: 8192 x 2048 becomes 4096 x 1024.
    if (big > 4096) {
        w = std::round(w * 4096 / big);
        h = std::round(h * 4096 / big);
    }
    return {std::max(1.0f, w), std::max(1.0f, h)};
}

const CachedTexture* TextureCache::sprite(const Sprite& sprite, Vec2 screenPixels) {
    const SpriteSource* src = sprite.source();
    if (!src) return nullptr;
    Vec2 size = src->svg ? rasterSize(src->pixelSize, screenPixels) : src->pixelSize;
    // The size is part of the key, so one SVG can have several textures, one per step. A PNG keeps
    // its own size and has a single entry.
    std::string key = src->file + "@" + std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
    auto it = sprites_.find(key);
    if (it != sprites_.end()) {
        it->second.lastUsed = frame_;
        // A picture that failed is kept with no texture, so it isn't read from disk again on every
        // frame.
        return it->second.texture ? &it->second : nullptr;
    }
    Miss miss{std::move(key), src->file, src->assetPath, src->svg, size};
    if (deferring_) {
        // The set lets a picture asked for many times be noted once.
        if (missed_.insert(miss.key).second) misses_.push_back(std::move(miss));
        return nullptr;
    }
    return store(miss, load(miss));
}

// Sorts the picture's cells into Clear, Opaque and Mixed. It needs 4-byte pixels with an alpha
// mask that can be read without locking; other surfaces, and those under two cells on a side, give
// an empty result. Each cell is judged with one texel around it, because filtered drawing at a
// cell's edge also reads its neighbours.
Coverage Coverage::of(const SDL_Surface* s) {
    Coverage c;
    if (!s || SDL_MUSTLOCK(s) || s->format->BytesPerPixel != 4 || s->format->Amask == 0 || s->w < 2 * kCell || s->h < 2 * kCell)
        return c;
    c.columns = (s->w + kCell - 1) / kCell;
    c.rows = (s->h + kCell - 1) / kCell;
    c.cells.assign(static_cast<std::size_t>(c.columns * c.rows), Mixed);
    const Uint32 mask = s->format->Amask;
    // Per texel row, per cell column: does the row hold any texel that isn't clear, any that isn't
    // opaque, within the cell and one texel either side?
    std::vector<std::uint8_t> rowAny(static_cast<std::size_t>(c.columns)), rowAll(static_cast<std::size_t>(c.columns));
    // The starting values are neutral for the merging below: any is built with OR from 0, all with
    // AND from 1.
    std::vector<std::uint8_t> any(static_cast<std::size_t>(c.columns * c.rows)), all(any.size(), 1);
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int col = 0; col < c.columns; ++col) {
            int x0 = std::max(0, col * kCell - 1), x1 = std::min(s->w, (col + 1) * kCell + 1);
            // OR stays 0 when every texel is clear; AND keeps the full mask when every texel is
            // opaque.
            Uint32 orAlpha = 0, andAlpha = mask;
            for (int x = x0; x < x1; ++x) {
                orAlpha |= row[x] & mask;
                andAlpha &= row[x] & mask;
            }
            rowAny[static_cast<std::size_t>(col)] = orAlpha != 0;
            rowAll[static_cast<std::size_t>(col)] = andAlpha == mask;
        }
        // Cell row r takes texel rows r * kCell - 1 to (r + 1) * kCell: its own and one either side.
        for (int r = std::max(0, y / kCell - 1); r <= std::min(c.rows - 1, y / kCell + 1); ++r) {
            // The loop offers the texel row's own cell row and those beside it; this drops the
            // ones whose border it doesn't reach.
            if (y < r * kCell - 1 || y > (r + 1) * kCell) continue;
            for (int col = 0; col < c.columns; ++col) {
                auto i = static_cast<std::size_t>(r * c.columns + col);
                any[i] |= rowAny[static_cast<std::size_t>(col)];
                all[i] &= rowAll[static_cast<std::size_t>(col)];
            }
        }
    }
    bool useful = false;
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
        c.cells[i] = !any[i] ? Clear : all[i] ? Opaque : Mixed;
        useful |= c.cells[i] != Mixed;
    }
    if (!useful) c = Coverage{}; // nothing to leave out or to draw plainly
    return c;
}

// The box around the cells that aren't Clear, one texel wider for filtering and cut to the
// picture. If all are Clear it is the whole picture, so the result is not an empty rectangle.
SDL_Rect Coverage::kept(int width, int height) const {
    int c0 = columns, c1 = -1, r0 = rows, r1 = -1;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (at(c, r) != Clear) {
                c0 = std::min(c0, c);
                c1 = std::max(c1, c);
                r0 = std::min(r0, r);
                r1 = std::max(r1, r);
            }
    if (c1 < 0) return {0, 0, width, height};
    int x0 = std::max(0, c0 * kCell - 1), x1 = std::min(width, (c1 + 1) * kCell + 1);
    int y0 = std::max(0, r0 * kCell - 1), y1 = std::min(height, (r1 + 1) * kCell + 1);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Textures made under the old setting have the wrong extent, so all are dropped and made again
// when asked for. Pointers from sprite() are dead after a change.
void TextureCache::cropClearMargins(bool on) {
    if (on == crop_) return;
    crop_ = on;
    for (auto& [k, t] : sprites_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    sprites_.clear();
}

// Uses no member state, which lets helper threads run it. The caller owns the returned surface.
TextureCache::Loaded TextureCache::load(const Miss& miss) {
    Loaded out;
    if (SDL_RWops* rw = SDL_RWFromFile(miss.file.c_str(), "rb")) {
        if (miss.svg)
            out.surface = IMG_LoadSizedSVG_RW(rw, static_cast<int>(miss.size.x), static_cast<int>(miss.size.y));
        else
            out.surface = IMG_Load_RW(rw, 0);
        // Neither loader closes the stream, so it is closed here for both.
        SDL_RWclose(rw);
    }
    if (out.surface)
        out.coverage = Coverage::of(out.surface);
    else
        out.error = IMG_GetError();
    return out;
}

// Takes over the surface and frees it. A failure is stored as well, with no texture, and is logged
// once per asset path.
const CachedTexture* TextureCache::store(const Miss& miss, Loaded loaded) {
    SDL_Surface* surface = loaded.surface;
    const std::string& error = loaded.error;
    CachedTexture t;
    t.lastUsed = frame_;
    t.coverage = std::move(loaded.coverage);
    if (surface) {
        t.width = surface->w;
        t.height = surface->h;
        t.kept = {0, 0, surface->w, surface->h};
        // Without its clear margins: a surface over the kept part of the same pixels.
        SDL_Surface* part = nullptr;
        if (crop_ && !t.coverage.empty()) {
            SDL_Rect k = t.coverage.kept(surface->w, surface->h);
            // The part has no pixels of its own, so the full surface must live until the texture
            // is made. Stepping by 4 bytes per texel is right because coverage is non-empty just
            // for 4-byte formats.
            if (k.w != surface->w || k.h != surface->h)
                part = SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(surface->pixels) + k.y * surface->pitch + k.x * 4,
                                                          k.w, k.h, 32, surface->pitch, surface->format->format);
            if (part) t.kept = k;
        }
        t.texture = SDL_CreateTextureFromSurface(renderer_, part ? part : surface);
        if (part) SDL_FreeSurface(part);
        SDL_FreeSurface(surface);
        if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        ++rasterisations_;
    }
    if (!t.texture && reported_.insert(miss.assetPath).second)
        log("can't draw sprite \"" + miss.assetPath + "\": " + (surface ? SDL_GetError() : error));
    auto& stored = sprites_[miss.key] = t;
    return stored.texture ? &stored : nullptr;
}

// Hands the list over and empties both containers, so the same pictures can be noted again.
std::vector<PictureRequest> TextureCache::takeDeferred() {
    missed_.clear();
    return std::exchange(misses_, {});
}

void TextureCache::useAhead(std::unique_ptr<PicturesAhead> ahead) { ahead_ = std::move(ahead); }

int TextureCache::makeDeferred() {
    if (ahead_) {
        // Those rasterised ahead are taken as they are done; the rest are made below.
        std::vector<Miss> rest;
        for (Miss& m : misses_) {
            Loaded loaded;
            // Waits if the picture is still being made. False means it wasn't in the batch or no
            // thread is running.
            if (ahead_->take(m.key, loaded))
                store(m, std::move(loaded));
            else
                rest.push_back(std::move(m));
        }
        const int taken = static_cast<int>(misses_.size() - rest.size());
        // Joins the threads and frees pictures nobody took. With ahead_ now null, the call below
        // goes straight to the ordinary path.
        ahead_.reset();
        misses_ = std::move(rest);
        if (misses_.empty()) {
            missed_.clear();
            return taken;
        }
        return taken + makeDeferred();
    }
    const std::size_t n = misses_.size();
    if (n == 0) return 0;
    // Rasterising is the long part and touches nothing shared; the textures are made here. A few
    // at a time, so that only a few pictures' pixels are held at once.
    constexpr std::size_t kAtOnce = 4;
    // One at a time where there are no threads (the browser build).
    const std::size_t workers =
        kHasThreads ? std::min<std::size_t>({n, kAtOnce, std::max(1u, std::thread::hardware_concurrency())}) : 1;
    for (std::size_t from = 0; from < n; from += workers) {
        const std::size_t count = std::min(workers, n - from);
        std::vector<Loaded> loaded(count);
        auto work = [&](std::size_t i) { loaded[i] = load(misses_[from + i]); };
        std::vector<std::thread> pool;
        for (std::size_t i = 1; i < count; ++i) pool.emplace_back(work, i);
        // The calling thread does the first picture of the round itself, so a single worker starts
        // no thread.
        work(0);
        for (auto& t : pool) t.join();
        // Runs after the joins, on the calling thread, because SDL's renderer is not to be used
        // from several threads.
        for (std::size_t i = 0; i < count; ++i) store(misses_[from + i], std::move(loaded[i]));
    }
    misses_.clear();
    missed_.clear();
#ifdef __GLIBC__
    malloc_trim(0); // the helpers' pixels were freed in their own heaps: give them back
#endif
    return static_cast<int>(n);
}

PicturesAhead::PicturesAhead(std::vector<PictureRequest> pictures) {
    // The biggest first: with a few threads pulling from the list, the longest one (a screen-wide
    // background) starts at once instead of holding up the end.
    std::stable_sort(pictures.begin(), pictures.end(), [](const PictureRequest& a, const PictureRequest& b) {
        return a.size.x * a.size.y > b.size.x * b.size.y;
    });
    // The job list is complete before the first thread starts and isn't resized later, so work()
    // can read a job's picture without the lock.
    jobs_.reserve(pictures.size());
    for (auto& p : pictures) {
        Job job;
        job.picture = std::move(p);
        jobs_.push_back(std::move(job));
    }
    constexpr std::size_t kAtOnce = 4;
    const std::size_t n = std::min<std::size_t>({jobs_.size(), kAtOnce, std::max(1u, std::thread::hardware_concurrency())});
    for (std::size_t i = 0; kHasThreads && i < n; ++i) threads_.emplace_back([this] { work(); });
}

PicturesAhead::~PicturesAhead() {
    {
        std::lock_guard lock(mutex_);
        // A thread in the middle of a picture finishes it, then finds no next one and returns; the
        // joins wait for that.
        next_ = jobs_.size(); // nothing new starts
    }
    for (auto& t : threads_) t.join();
    for (auto& j : jobs_)
        if (!j.taken && j.loaded.surface) SDL_FreeSurface(j.loaded.surface);
#ifdef __GLIBC__
    malloc_trim(0); // the pixels were freed in the threads' own heaps: give them back
#endif
}

// The lock covers claiming an index and publishing a result, not the loading between them, so the
// threads load side by side.
void PicturesAhead::work() {
    for (;;) {
        std::size_t i;
        {
            std::lock_guard lock(mutex_);
            if (next_ >= jobs_.size()) return;
            i = next_++;
        }
        TextureCache::Loaded loaded = TextureCache::load(jobs_[i].picture);
        {
            std::lock_guard lock(mutex_);
            jobs_[i].loaded = std::move(loaded);
            jobs_[i].done = true;
        }
        doneCv_.notify_all();
    }
}

bool PicturesAhead::take(const std::string& key, TextureCache::Loaded& loaded) {
    std::unique_lock lock(mutex_);
    auto it = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.picture.key == key; });
    // Without threads no job would ever be done, and the wait below would not end.
    if (it == jobs_.end() || it->taken || threads_.empty()) return false;
    const std::size_t i = static_cast<std::size_t>(it - jobs_.begin());
    doneCv_.wait(lock, [&] { return jobs_[i].done; });
    // Passes the surface to the caller; the destructor then leaves it alone.
    jobs_[i].taken = true;
    loaded = std::move(jobs_[i].loaded);
    return true;
}

TTF_Font* TextureCache::font(const std::string& file, int pixelSize) {
    auto key = std::make_pair(file, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    if (!TTF_WasInit()) TTF_Init();
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f && reported_.insert(file).second) log("can't open font \"" + file + "\": " + TTF_GetError());
    // A font that can't be opened is stored as null, so it isn't tried again.
    fonts_[key] = f;
    return f;
}

// Each key holds one texture, remade when the signature differs, such as "a.ttf|24|0|1|Hi" turning
// into "a.ttf|24|0|1|Ho". Empty text frees the old texture and gives null. After a failed
// rendering the next call tries again, as the entry has no texture.
const CachedTexture* TextureCache::text(const void* key, const std::string& text, const std::string& fontFile,
                                        int pixelSize, int wrapWidth, int align) {
    if (namesOnly_) return nullptr;
    std::string sig = fontFile + "|" + std::to_string(pixelSize) + "|" + std::to_string(wrapWidth) + "|" +
                      std::to_string(align) + "|" + text;
    auto& e = texts_[key];
    e.tex.lastUsed = frame_;
    if (e.signature == sig && (e.tex.texture || text.empty())) return e.tex.texture ? &e.tex : nullptr;
    if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
    e.tex.texture = nullptr;
    e.signature = sig;
    if (text.empty()) return nullptr;
    TTF_Font* f = font(fontFile, pixelSize);
    if (!f) return nullptr;
    // Set before each rendering because texts with other alignments share the font object.
    TTF_SetFontWrappedAlign(f, align);
    // White, so that a tint multiplied in when drawing gives the colour itself.
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapWidth))
                                   : TTF_RenderUTF8_Blended(f, text.c_str(), white);
    if (!s) return nullptr;
    e.tex.texture = SDL_CreateTextureFromSurface(renderer_, s);
    e.tex.width = s->w;
    e.tex.height = s->h;
    SDL_FreeSurface(s);
    if (e.tex.texture) SDL_SetTextureBlendMode(e.tex.texture, SDL_BLENDMODE_BLEND);
    ++rasterisations_;
    return e.tex.texture ? &e.tex : nullptr;
}

// Frees the texture at once instead of leaving it to trim(); pointers from text() for this key are
// dead afterwards.
void TextureCache::forgetText(const void* key) {
    auto it = texts_.find(key);
    if (it == texts_.end()) return;
    if (it->second.tex.texture) SDL_DestroyTexture(it->second.tex.texture);
    texts_.erase(it);
}

void TextureCache::trim(unsigned long long frames) {
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        // With frames = 60, an entry last used in frame 100 goes once frame_ is 161. Adding on the
        // right avoids an unsigned subtraction that could wrap. Failed pictures go the same way
        // and may then be tried again; fonts stay until the destructor.
        if (frame_ > it->second.lastUsed + frames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = sprites_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ > it->second.tex.lastUsed + frames) {
            if (it->second.tex.texture) SDL_DestroyTexture(it->second.tex.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
