#include "platform/render/renderer.hpp"

#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/engine.hpp"
#include "platform/os/files.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/gizmos.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/view.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"

namespace engine {

namespace {
Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
void tint(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, byte(c.r), byte(c.g), byte(c.b));
    SDL_SetTextureAlphaMod(t, byte(c.a));
}
Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Whether a widget drawn at r touches the clip rectangle (panels wait outside the view to slide in).
bool onScreen(const SDL_FRect& r, const SDL_Rect& clip) {
    return r.x < static_cast<float>(clip.x + clip.w) && r.x + r.w > static_cast<float>(clip.x) &&
           r.y < static_cast<float>(clip.y + clip.h) && r.y + r.h > static_cast<float>(clip.y);
}
const char* const kSystemFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
} // namespace

// The parts of q outside the box o (above, below, left and right of it) are added to out: none
// when o covers q, q itself when they don't meet. A part's edge on o's edge gets its place on the
// picture from q's corners; its other edges keep q's own.
void Renderer::subtract(Upright q, const PixelBox& o, std::vector<Upright>& out) {
    if (o.x0 >= q.x1 || o.x1 <= q.x0 || o.y0 >= q.y1 || o.y1 <= q.y0) {
        out.push_back(q);
        return;
    }
    auto u = [&](float x) { return q.u0 + (x - q.x0) / (q.x1 - q.x0) * (q.u1 - q.u0); };
    auto v = [&](float y) { return q.v0 + (y - q.y0) / (q.y1 - q.y0) * (q.v1 - q.v0); };
    float top = q.y0, vTop = q.v0, bottom = q.y1, vBottom = q.v1;
    if (o.y0 > q.y0) {
        top = o.y0;
        vTop = v(top);
        out.push_back({q.x0, q.y0, q.x1, top, q.u0, q.v0, q.u1, vTop});
    }
    if (o.y1 < q.y1) {
        bottom = o.y1;
        vBottom = v(bottom);
        out.push_back({q.x0, bottom, q.x1, q.y1, q.u0, vBottom, q.u1, q.v1});
    }
    if (o.x0 > q.x0) out.push_back({q.x0, top, o.x0, bottom, q.u0, vTop, u(o.x0), vBottom});
    if (o.x1 < q.x1) out.push_back({o.x1, top, q.x1, bottom, u(o.x1), vTop, q.u1, vBottom});
}

Renderer::Renderer(SDL_Renderer* r) : renderer_(r), textures_(r) {
    if (!TTF_WasInit()) TTF_Init();
    // SDL's software renderer draws triangles slowly, and places a quad's parts on whole pixels:
    // plain copies of whole pictures there.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0 && std::string(info.name) == "software") batching_ = cells_ = false;
    // Every picture drawn whole, as one blended quad: the picture to compare the cell drawing with.
    if (const char* whole = SDL_getenv("BRINDLECOVE_WHOLE_PICTURES"); whole && std::string(whole) == "1") cells_ = false;
    textures_.cropClearMargins(cells_);
}

Renderer::~Renderer() = default;

SDL_FRect Renderer::letterbox(int w, int h) {
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    if (fw <= 0 || fh <= 0) return {0, 0, 0, 0};
    float aspect = viewWidthFor(fw / fh) / kViewSize.y;
    if (fw / fh > aspect) {
        float vw = fh * aspect;
        return {std::floor((fw - vw) / 2), 0, vw, fh};
    }
    float vh = fw / aspect;
    return {0, std::floor((fh - vh) / 2), fw, vh};
}

ViewShape Renderer::viewShape() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return ViewShape::forScreen(static_cast<float>(w), static_cast<float>(h), safeInsets_[0], safeInsets_[1],
                                safeInsets_[2], safeInsets_[3]);
}

SDL_FRect Renderer::viewport() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return letterbox(w, h);
}

Vec2 Renderer::windowToView(SDL_Window* window, float x, float y) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (!window) {
        ww = ow;
        wh = oh;
    }
    SDL_FRect vp = letterbox(ow, oh);
    float px = x * static_cast<float>(ow) / static_cast<float>(std::max(ww, 1));
    float py = y * static_cast<float>(oh) / static_cast<float>(std::max(wh, 1));
    float s = vp.h > 0 ? kViewSize.y / vp.h : 1;
    return {(px - vp.x) * s, (py - vp.y) * s};
}

Vec2 Renderer::touchToView(float x, float y) const {
    int ow = 1, oh = 1;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_FRect vp = letterbox(ow, oh);
    float s = vp.h > 0 ? kViewSize.y / vp.h : 1;
    return {(x * static_cast<float>(ow) - vp.x) * s, (y * static_cast<float>(oh) - vp.y) * s};
}

SDL_FRect Renderer::toPixels(Vec2 m, Vec2 s) const {
    return {vp_.x + m.x * scale_, vp_.y + m.y * scale_, s.x * scale_, s.y * scale_};
}

std::string Renderer::defaultFont(const Engine& engine) {
    if (defaultFont_.empty()) {
        if (auto f = engine.assets().find(Text::kDefaultFont))
            defaultFont_ = *f;
        else
            defaultFont_ = kSystemFont;
    }
    return defaultFont_;
}

void Renderer::draw(Engine& engine) {
    textures_.beginFrame(++frame_);
    // Pictures the frame needs and doesn't have yet (a scene's first frame) are rasterised side by
    // side once the frame has said which they are; then the frame is drawn again, with them.
    textures_.deferMisses(true);
    drawFrame(engine);
    textures_.deferMisses(false);
    if (textures_.makeDeferred() > 0) drawFrame(engine);
    if (frame_ % 120 == 0) textures_.trim();
}

std::vector<PictureRequest> Renderer::picturesNeeded(Engine& engine) {
    textures_.deferMisses(true);
    textures_.namesOnly(true);
    drawFrame(engine);
    textures_.namesOnly(false);
    textures_.deferMisses(false);
    return textures_.takeDeferred();
}

void Renderer::drawFrame(Engine& engine) {
    stats_ = RenderStats{.frameMs = stats_.frameMs};
    vp_ = viewport();
    engine.setView(viewShape());
    scale_ = vp_.h / kViewSize.y;
    SDL_RenderSetClipRect(renderer_, nullptr);
    Camera* cam = Camera::mainOf(engine);
    if (!cam) clearOutput();
    SDL_Rect clip{static_cast<int>(vp_.x), static_cast<int>(vp_.y), static_cast<int>(std::ceil(vp_.w)),
                  static_cast<int>(std::ceil(vp_.h))};
    SDL_RenderSetClipRect(renderer_, &clip);
    gatherUi(engine);
    hideUnderUi();
    if (cam)
        drawWorld(engine, *cam); // clears and fills with the background colour too, where they show
    else
        fillBackground({0.1f, 0.1f, 0.12f, 1});
    drawUi();
    drawNotice(engine);
    if (debugOverlay) drawOverlay(engine, cam);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::clearOutput() {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_); // the whole output, whatever the clip
}

void Renderer::fillBackground(Color bg) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, byte(bg.r), byte(bg.g), byte(bg.b), 255);
    SDL_RenderFillRectF(renderer_, &vp_);
}

// A big picture goes out cell run by cell run (see Coverage): clear runs and runs outside the view
// are left out, opaque ones are drawn without blending unless the picture is drawn see-through.
// p and uv are the corners clockwise from the top left; a run's corners are found on the same
// lines for its neighbours, so runs meet without gaps. False: draw the quad whole.
bool Renderer::cellRuns(const CachedTexture& tex, const SDL_FPoint (&p)[4], const SDL_FPoint (&uv)[4], bool seeThrough,
                        std::vector<CellRun>& out) {
    out.clear();
    const Coverage& cov = tex.coverage;
    if (!cells_ || cov.empty()) return false;
    constexpr int kCell = Coverage::kCell;
    // The grid's lines across the quad from one corner's texel coordinate to the other's.
    auto lines = [](float a, float b, int texels, std::vector<float>& at) {
        at.clear();
        at.push_back(a);
        float lo = std::min(a, b) * static_cast<float>(texels), hi = std::max(a, b) * static_cast<float>(texels);
        int first = static_cast<int>(std::floor(lo / kCell)) + 1, last = static_cast<int>(std::ceil(hi / kCell)) - 1;
        for (int k = first; k <= last; ++k) {
            int line = a < b ? k : first + last - k;
            at.push_back(static_cast<float>(line * kCell) / static_cast<float>(texels));
        }
        at.push_back(b);
    };
    std::vector<float>& us = cellU_;
    std::vector<float>& vs = cellV_;
    lines(uv[0].x, uv[1].x, tex.width, us);
    lines(uv[0].y, uv[3].y, tex.height, vs);
    const int nu = static_cast<int>(us.size()) - 1, nv = static_cast<int>(vs.size()) - 1;
    auto cellOf = [](float a, float b, int texels, int cells) {
        int c = static_cast<int>((a + b) * 0.5f * static_cast<float>(texels)) / kCell;
        return std::clamp(c, 0, cells - 1);
    };
    std::vector<std::uint8_t>& kind = cellKind_;
    kind.assign(static_cast<std::size_t>(nu * nv), Coverage::Mixed);
    bool allMixed = true;
    for (int j = 0; j < nv; ++j) {
        int row = cellOf(vs[j], vs[j + 1], tex.height, cov.rows);
        for (int i = 0; i < nu; ++i) {
            std::uint8_t k = cov.at(cellOf(us[i], us[i + 1], tex.width, cov.columns), row);
            if (k == Coverage::Opaque && seeThrough) k = Coverage::Mixed;
            kind[static_cast<std::size_t>(j * nu + i)] = k;
            allMixed &= k == Coverage::Mixed;
        }
    }
    if (allMixed && !tex.cropped()) return false; // a cropped picture is only ever drawn by runs
    auto fraction = [](const std::vector<float>& at, int i) {
        if (i == 0) return 0.0f;
        if (i + 1 == static_cast<int>(at.size())) return 1.0f;
        return (at[i] - at.front()) / (at.back() - at.front());
    };
    auto lerp = [](SDL_FPoint a, SDL_FPoint b, float t) {
        if (t == 0) return a;
        if (t == 1) return b;
        return SDL_FPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    };
    auto point = [&](int i, int j) {
        float s = fraction(us, i), t = fraction(vs, j);
        return lerp(lerp(p[0], p[1], s), lerp(p[3], p[2], s), t);
    };
    auto kindAt = [&](int i, int j) { return kind[static_cast<std::size_t>(j * nu + i)]; };
    auto sameRow = [&](int j, int k) {
        for (int i = 0; i < nu; ++i)
            if (kindAt(i, j) != kindAt(i, k)) return false;
        return true;
    };
    for (std::uint8_t pass : {Coverage::Opaque, Coverage::Mixed}) {
        // Rows of cells alike go out as one band; in a band, each run of cells alike is one quad.
        for (int j = 0; j < nv;) {
            int below = j + 1;
            while (below < nv && sameRow(j, below)) ++below;
            for (int i = 0; i < nu;) {
                int end = i + 1;
                while (end < nu && kindAt(end, j) == kindAt(i, j)) ++end;
                if (kindAt(i, j) == pass) {
                    SDL_FPoint q[4] = {point(i, j), point(end, j), point(end, below), point(i, below)};
                    float x0 = std::min({q[0].x, q[1].x, q[2].x, q[3].x}), x1 = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
                    float y0 = std::min({q[0].y, q[1].y, q[2].y, q[3].y}), y1 = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
                    if (x1 > vp_.x && x0 < vp_.x + vp_.w && y1 > vp_.y && y0 < vp_.y + vp_.h) {
                        SDL_FPoint t[4] = {{us[i], vs[j]}, {us[end], vs[j]}, {us[end], vs[below]}, {us[i], vs[below]}};
                        out.push_back({{q[0], q[1], q[2], q[3]}, {t[0], t[1], t[2], t[3]}, pass == Coverage::Opaque});
                    }
                }
                i = end;
            }
            j = below;
        }
    }
    return true;
}

// The runs cellRuns made, opaque ones first (they don't overlap), each kind in one draw.
void Renderer::drawRuns(const CachedTexture& tex, const std::vector<CellRun>& runs, SDL_Color colour) {
    SDL_Texture* texture = tex.texture;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    for (bool opaque : {true, false}) {
        batchVertices_.clear();
        batchIndices_.clear();
        for (const CellRun& r : runs) {
            if (r.opaque != opaque) continue;
            int base = static_cast<int>(batchVertices_.size());
            for (int i = 0; i < 4; ++i) batchVertices_.push_back({r.p[i], colour, tex.textureUv(r.uv[i])});
            for (int i : {0, 1, 2, 0, 2, 3}) batchIndices_.push_back(base + i);
        }
        if (batchIndices_.empty()) continue;
        if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer_, texture, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                           batchIndices_.data(), static_cast<int>(batchIndices_.size()));
        if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
}

void Renderer::drawWorld(Engine& engine, Camera& cam) {
    struct Item {
        SpriteRenderer* s;
        float z;
    };
    std::vector<Item> items;
    for (SpriteRenderer* s : engine.findObjectsOfType<SpriteRenderer>())
        if (s->enabled() && s->sprite.valid() && s->color.a > 0) items.push_back({s, s->transform().position().z});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.s->sortingOrder != b.s->sortingOrder) return a.s->sortingOrder < b.s->sortingOrder;
        return a.z > b.z; // further away first
    });
    Vec2 c = cam.centre();
    float k = cam.pixelsPerUnitOnView();
    Vec2 half = cam.viewSizeInWorld() * 0.5f;
    auto visible = [&](float l, float b, float w, float h, float margin) {
        return l - margin < c.x + half.x && l + w + margin > c.x - half.x && b - margin < c.y + half.y &&
               b + h + margin > c.y - half.y;
    };
    // World point -> output pixel.
    float pk = k * scale_;
    Vec2 view = engine.view().size;
    float ox = vp_.x + view.x / 2 * scale_, oy = vp_.y + view.y / 2 * scale_;
    auto px = [&](float wx, float wy) { return SDL_FPoint{ox + (wx - c.x) * pk, oy - (wy - c.y) * pk}; };

    // Runs of sprites that share a texture (and blending) go out as one draw; a lone sprite is a
    // plain copy.
    SDL_Texture* batchTex = nullptr;
    bool batchOpaque = false;
    std::vector<SDL_Vertex>& verts = batchVertices_;
    std::vector<int>& idx = batchIndices_;
    verts.clear();
    idx.clear();
    struct Single {
        SDL_FRect dst;
        SDL_Rect src;
        bool hasSrc;
        double angle;
        SDL_FPoint centre;
        int flip;
        SDL_Color col;
        bool copy = true; // false: a part of a picture, drawn as geometry only
    } single{};
    int inBatch = 0;
    auto flush = [&] {
        if (batchTex && inBatch == 1 && single.copy && !batchOpaque) {
            SDL_SetTextureColorMod(batchTex, single.col.r, single.col.g, single.col.b);
            SDL_SetTextureAlphaMod(batchTex, single.col.a);
            SDL_RenderCopyExF(renderer_, batchTex, single.hasSrc ? &single.src : nullptr, &single.dst, single.angle,
                              &single.centre, static_cast<SDL_RendererFlip>(single.flip));
            ++stats_.draws;
        } else if (batchTex && inBatch > 0) {
            SDL_SetTextureColorMod(batchTex, 255, 255, 255);
            SDL_SetTextureAlphaMod(batchTex, 255);
            if (batchOpaque) SDL_SetTextureBlendMode(batchTex, SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(renderer_, batchTex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                               static_cast<int>(idx.size()));
            if (batchOpaque) SDL_SetTextureBlendMode(batchTex, SDL_BLENDMODE_BLEND);
            ++stats_.draws;
        }
        verts.clear();
        idx.clear();
        inBatch = 0;
    };
    // The output pixels a quad covers inside the view (its bounding box's share of it).
    auto pixelsOf = [&](const SDL_FPoint (&p)[4]) {
        float area = std::fabs((p[1].x - p[0].x) * (p[3].y - p[0].y) - (p[1].y - p[0].y) * (p[3].x - p[0].x));
        float x0 = std::min({p[0].x, p[1].x, p[2].x, p[3].x}), x1 = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
        float y0 = std::min({p[0].y, p[1].y, p[2].y, p[3].y}), y1 = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
        float box = (x1 - x0) * (y1 - y0);
        float in = std::max(0.0f, std::min(x1, vp_.x + vp_.w) - std::max(x0, vp_.x)) *
                   std::max(0.0f, std::min(y1, vp_.y + vp_.h) - std::max(y0, vp_.y));
        return box > 0 ? static_cast<double>(area * in / box) : 0.0;
    };
    // The frame's quads are gathered first, in drawing order, so that what later opaque quads hide
    // can be left out (see below) before any is drawn.
    enum class Kind : std::uint8_t { Blend, Opaque, Add }; // Add: a flash over the sprite before it
    struct Piece {
        const CachedTexture* pic;
        SDL_FPoint p[4], uv[4]; // clockwise from the top left; uv on the picture, not its texture
        SDL_Color col;
        Single single;
        Kind kind;
        bool dropped = false;
    };
    std::vector<Piece> pieces;
    pieces.reserve(items.size() + 16);
    auto quad = [&](const CachedTexture& tex, const SDL_FPoint (&p)[4], const SDL_FPoint (&uv)[4], SDL_Color col,
                    const Single& asCopy, bool opaque = false) {
        Piece k{&tex, {p[0], p[1], p[2], p[3]}, {uv[0], uv[1], uv[2], uv[3]}, col, asCopy,
                opaque ? Kind::Opaque : Kind::Blend};
        pieces.push_back(k);
    };
    auto emit = [&](const Piece& k) {
        SDL_Texture* tex = k.pic->texture;
        if (k.kind == Kind::Add) {
            // The same quad once more, added on top: drawn alone, after the sprite. (Past the
            // edges of a cropped picture's texture it reads clear texels: adds nothing.)
            flush();
            SDL_Vertex v[4];
            for (int i = 0; i < 4; ++i) v[i] = {k.p[i], k.col, k.pic->textureUv(k.uv[i])};
            const int order[6] = {0, 1, 2, 0, 2, 3};
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            SDL_RenderGeometry(renderer_, tex, v, 4, order, 6);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            ++stats_.draws;
            batchTex = nullptr;
            return;
        }
        bool opaque = k.kind == Kind::Opaque;
        if (tex != batchTex || opaque != batchOpaque || !batching_) {
            flush();
            batchTex = tex;
            batchOpaque = opaque;
        }
        if (inBatch == 0) single = k.single;
        int base = static_cast<int>(verts.size());
        for (int i = 0; i < 4; ++i) verts.push_back({k.p[i], k.col, k.pic->textureUv(k.uv[i])});
        for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
        ++inBatch;
        (opaque ? stats_.opaquePixels : stats_.blendedPixels) += pixelsOf(k.p);
    };
    // What later opaque quads hide is left out: walking back from the last quad, each upright
    // opaque quad joins the cover (side by side with one of the same height, it widens that one),
    // which starts with what the interface's opaque draws cover; an upright quad that the cover
    // hides whole is dropped, and one whose top or bottom a cover as wide as it (within the view)
    // hides is cut back to the cover's edge. What is left of it around a big cover over its
    // middle goes out as the parts above, below and beside it. The cuts run along the cover's own
    // edges, so every pixel is still drawn by one or the other.
    auto hideCovered = [&] {
        std::vector<PixelBox>& cover = covers_;
        const std::size_t uiCovers = cover.size();
        auto upright = [](const Piece& k) {
            return k.p[0].y == k.p[1].y && k.p[2].y == k.p[3].y && k.p[0].x == k.p[3].x && k.p[1].x == k.p[2].x &&
                   k.p[0].x < k.p[1].x && k.p[0].y < k.p[3].y && k.uv[0].y == k.uv[1].y && k.uv[2].y == k.uv[3].y &&
                   k.uv[0].x == k.uv[3].x && k.uv[1].x == k.uv[2].x;
        };
        std::vector<Upright>& parts = uprights_;
        for (std::size_t n = pieces.size(); n-- > 0;) {
            Piece& k = pieces[n];
            if (k.kind == Kind::Add || !upright(k)) continue;
            const bool opaque = k.kind == Kind::Opaque;
            PixelBox b{k.p[0].x, k.p[0].y, k.p[1].x, k.p[3].y};
            float x0 = std::max(b.x0, vp_.x), x1 = std::min(b.x1, vp_.x + vp_.w);
            float top = std::max(b.y0, vp_.y), bottom = std::min(b.y1, vp_.y + vp_.h);
            bool cutTop = false, cutBottom = false;
            for (bool again = true; again && top < bottom && x0 < x1;) {
                again = false;
                for (const PixelBox& o : cover) {
                    if (o.x0 > x0 || o.x1 < x1) continue;
                    if (o.y0 <= top && o.y1 > top) top = o.y1, cutTop = again = true;
                    if (o.y0 < bottom && o.y1 >= bottom && top < bottom) bottom = o.y0, cutBottom = again = true;
                }
            }
            if (top >= bottom || x0 >= x1) {
                k.dropped = true;
            } else if (cutTop || cutBottom) {
                auto v = [&](float y) { return k.uv[0].y + (y - b.y0) / (b.y1 - b.y0) * (k.uv[3].y - k.uv[0].y); };
                float vt = cutTop ? v(top) : k.uv[0].y, vb = cutBottom ? v(bottom) : k.uv[3].y;
                if (cutTop) k.p[0].y = k.p[1].y = top, k.uv[0].y = k.uv[1].y = vt;
                if (cutBottom) k.p[2].y = k.p[3].y = bottom, k.uv[2].y = k.uv[3].y = vb;
                k.single.copy = false;
            }
            if (!k.dropped) {
                // Around the big covers over what is left of it (within the view), the biggest
                // first, a few at most: the parts go out in its place, one after the other (they
                // don't overlap).
                std::vector<std::pair<float, std::size_t>>& over = overlaps_;
                over.clear();
                for (std::size_t i = 0; i < cover.size(); ++i) {
                    const PixelBox& o = cover[i];
                    float w = std::min({o.x1, k.p[1].x, vp_.x + vp_.w}) - std::max({o.x0, k.p[0].x, vp_.x});
                    float h = std::min({o.y1, k.p[3].y, vp_.y + vp_.h}) - std::max({o.y0, k.p[0].y, vp_.y});
                    if (w > 0 && h > 0 && w * h >= 4096) over.push_back({w * h, i});
                }
                std::sort(over.begin(), over.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
                parts.clear();
                parts.push_back({k.p[0].x, k.p[0].y, k.p[1].x, k.p[3].y, k.uv[0].x, k.uv[0].y, k.uv[1].x, k.uv[3].y});
                int cuts = 0;
                for (const auto& [area, i] : over) {
                    if (parts.empty() || parts.size() > 24 || ++cuts > 8) break;
                    std::size_t had = parts.size();
                    for (std::size_t j = 0; j < had; ++j) subtract(parts[j], cover[i], parts);
                    parts.erase(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(had));
                }
                if (cuts > 0) {
                    Piece whole = k;
                    whole.single.copy = false;
                    k.dropped = true;
                    std::vector<Piece> cut;
                    for (const Upright& q : parts) {
                        Piece part = whole;
                        part.p[0] = {q.x0, q.y0}, part.p[1] = {q.x1, q.y0}, part.p[2] = {q.x1, q.y1}, part.p[3] = {q.x0, q.y1};
                        part.uv[0] = {q.u0, q.v0}, part.uv[1] = {q.u1, q.v0}, part.uv[2] = {q.u1, q.v1}, part.uv[3] = {q.u0, q.v1};
                        cut.push_back(part);
                    }
                    pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(n) + 1, cut.begin(), cut.end()); // k is gone
                }
            }
            if (opaque) addCover(b, uiCovers + 64);
        }
    };
    // A big picture goes out cell run by cell run (see cellRuns).
    auto covered = [&](const CachedTexture& tex, const SDL_FPoint (&p)[4], const SDL_FPoint (&uv)[4], SDL_Color col,
                       const Single& asCopy) {
        if (!cellRuns(tex, p, uv, col.a != 255, cellRuns_)) return quad(tex, p, uv, col, asCopy);
        Single part = asCopy;
        part.copy = false;
        for (const CellRun& r : cellRuns_) quad(tex, r.p, r.uv, col, part, r.opaque);
    };

    // A picture without a see-through texel that covers the whole view hides the background colour
    // and everything drawn before it: drawing starts with the last such picture (drawn without
    // blending, so what is below it can't show either way).
    auto hidesView = [&](const SpriteRenderer& s) {
        const Transform& t = s.transform();
        if (byte(s.color.a) != 255 || t.rotation() != 0) return false;
        Vec3 p = t.position();
        Vec3 ls = t.lossyScale();
        Vec2 size{s.sprite.size().x * std::fabs(ls.x), s.sprite.size().y * std::fabs(ls.y)};
        if (size.x <= 0 || size.y <= 0) return false;
        Vec2 area = size, pivot = s.sprite.pivot();
        if (s.drawMode == SpriteDrawMode::Simple) {
            if (s.flipX != (ls.x < 0)) pivot.x = 1 - pivot.x;
            if (s.flipY != (ls.y < 0)) pivot.y = 1 - pivot.y;
        } else {
            area = s.drawnSize();
        }
        float l = p.x - pivot.x * area.x, b = p.y - pivot.y * area.y;
        float eps = 0.25f / pk; // a quarter of an output pixel: pixels are covered at their centres
        if (l > c.x - half.x + eps || b > c.y - half.y + eps || l + area.x < c.x + half.x - eps ||
            b + area.y < c.y + half.y - eps)
            return false;
        const CachedTexture* tex = textures_.sprite(s.sprite, {size.x * pk, size.y * pk});
        return tex && tex->coverage.opaque();
    };
    std::size_t from = 0;
    bool hidden = false;
    if (cells_) {
        for (std::size_t i = items.size(); i-- > 0 && !hidden;) {
            if (hidesView(*items[i].s)) {
                from = i;
                hidden = true;
            }
        }
    }
    // The bars of a letterbox are black; without bars an opaque picture over the view leaves
    // nothing of the clear to see either.
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    bool bars = vp_.x > 0 || vp_.y > 0 || vp_.w < static_cast<float>(outW) || vp_.h < static_cast<float>(outH);
    stats_.hidden = hidden ? static_cast<int>(from) : -1;
    if (!hidden || bars) clearOutput();
    if (!hidden) fillBackground(cam.backgroundColor);
    for (std::size_t n = from; n < items.size(); ++n) {
        const Item& it = items[n];
        SpriteRenderer& s = *it.s;
        const Transform& t = s.transform();
        Vec3 p = t.position();
        Vec3 ls = t.lossyScale();
        Vec2 size{s.sprite.size().x * std::fabs(ls.x), s.sprite.size().y * std::fabs(ls.y)};
        if (size.x <= 0 || size.y <= 0) continue;
        bool fx = s.flipX != (ls.x < 0), fy = s.flipY != (ls.y < 0);
        SDL_Color col{byte(s.color.r), byte(s.color.g), byte(s.color.b), byte(s.color.a)};
        float u0 = fx ? 1.0f : 0.0f, u1 = 1.0f - u0, v0 = fy ? 1.0f : 0.0f, v1 = 1.0f - v0; // v0: the top
        if (s.drawMode == SpriteDrawMode::Simple) {
            Vec2 pivot = s.sprite.pivot();
            if (fx) pivot.x = 1 - pivot.x;
            if (fy) pivot.y = 1 - pivot.y;
            float x0 = -pivot.x * size.x, x1 = x0 + size.x, y0 = -pivot.y * size.y, y1 = y0 + size.y;
            float rot = t.rotation();
            if (!visible(p.x + x0, p.y + y0, size.x, size.y, rot != 0 ? std::max(size.x, size.y) : 0)) continue;
            const CachedTexture* tex = textures_.sprite(s.sprite, {size.x * pk, size.y * pk});
            if (!tex) continue;
            float cr = 1, sr = 0;
            if (rot != 0) {
                cr = std::cos(rot * kDegToRad);
                sr = std::sin(rot * kDegToRad);
            }
            auto corner = [&](float lx, float ly) { return px(p.x + lx * cr - ly * sr, p.y + lx * sr + ly * cr); };
            SDL_FPoint q[4] = {corner(x0, y1), corner(x1, y1), corner(x1, y0), corner(x0, y0)};
            SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            SDL_FPoint tl = px(p.x + x0, p.y + y1);
            Single one{{tl.x, tl.y, size.x * pk, size.y * pk}, {}, false, -rot, {-x0 * pk, y1 * pk},
                       (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0), col};
            covered(*tex, q, uv, col, one);
            ++stats_.sprites;
            if (s.flash.a > 0) {
                SDL_Color add{byte(s.flash.r), byte(s.flash.g), byte(s.flash.b), byte(s.flash.a * s.color.a)};
                pieces.push_back({tex, {q[0], q[1], q[2], q[3]}, {uv[0], uv[1], uv[2], uv[3]}, add, one, Kind::Add});
            }
            continue;
        }
        // Tiled: repeat the picture over the area from its bottom-left corner; a cut tile shows
        // the part of the picture that touches that corner.
        Vec2 area = s.drawnSize();
        if (area.x <= 0 || area.y <= 0) continue;
        float l0 = p.x - s.sprite.pivot().x * area.x, b0 = p.y - s.sprite.pivot().y * area.y;
        const CachedTexture* tex = textures_.sprite(s.sprite, {size.x * pk, size.y * pk});
        if (!tex) continue;
        for (float b = b0; b < b0 + area.y - 1e-4f; b += size.y) {
            for (float l = l0; l < l0 + area.x - 1e-4f; l += size.x) {
                float w = std::min(size.x, l0 + area.x - l), h = std::min(size.y, b0 + area.y - b);
                if (!visible(l, b, w, h, 0)) continue;
                float fw = w / size.x, fh = h / size.y;
                float ua = fx ? 1.0f : 0.0f, ub = fx ? 1.0f - fw : fw;
                float vb = fy ? 0.0f : 1.0f, va = fy ? fh : 1.0f - fh; // va: top of the cut
                SDL_FPoint q[4] = {px(l, b + h), px(l + w, b + h), px(l + w, b), px(l, b)};
                SDL_FPoint uv[4] = {{ua, va}, {ub, va}, {ub, vb}, {ua, vb}};
                SDL_Rect src{0, 0, static_cast<int>(std::round(tex->width * fw)), static_cast<int>(std::round(tex->height * fh))};
                if (!fx && fw < 1) src.x = 0;
                if (fx && fw < 1) src.x = tex->width - src.w;
                if (!fy) src.y = tex->height - src.h;
                Single one{{q[0].x, q[0].y, w * pk, h * pk}, src, true, 0, {0, 0},
                           (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0), col};
                covered(*tex, q, uv, col, one);
                ++stats_.sprites;
            }
        }
    }
    if (cells_) hideCovered();
    if (!cells_ || !batching_) {
        for (const Piece& k : pieces)
            if (!k.dropped) emit(k);
        flush();
        return;
    }
    // Quads of one picture drawn alike go out in one draw even with others between them, so long
    // as none of those overlaps them: draws to pixels apart don't depend on their order. A sprite
    // drawn as a copy (alone between others) stays a draw of its own, and so does a flash.
    struct Batch {
        SDL_Texture* tex;
        Kind kind;
        bool alone;
    };
    auto boxOf = [](const Piece& k) {
        return PixelBox{std::min({k.p[0].x, k.p[1].x, k.p[2].x, k.p[3].x}), std::min({k.p[0].y, k.p[1].y, k.p[2].y, k.p[3].y}),
                        std::max({k.p[0].x, k.p[1].x, k.p[2].x, k.p[3].x}), std::max({k.p[0].y, k.p[1].y, k.p[2].y, k.p[3].y})};
    };
    auto overlap = [](const PixelBox& a, const PixelBox& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; };
    // Which quads are copies is settled by the drawing order as it was: a sprite alone between
    // others of other pictures or kinds.
    for (std::size_t n = 0, next; n < pieces.size(); n = next) {
        if (pieces[n].dropped) {
            next = n + 1;
            continue;
        }
        std::size_t run = 1;
        for (next = n + 1; next < pieces.size(); ++next) {
            if (pieces[next].dropped) continue;
            if (pieces[next].pic->texture != pieces[n].pic->texture || pieces[next].kind != pieces[n].kind) break;
            if (run++ == 1) pieces[n].single.copy = false;
            pieces[next].single.copy = false;
        }
        if (pieces[n].kind == Kind::Opaque) pieces[n].single.copy = false;
    }
    std::vector<Batch> batches;
    std::vector<std::vector<std::size_t>>& members = batchMembers_; // per draw, its quads in order
    for (auto& m : members) m.clear();
    std::vector<PixelBox> boxes(pieces.size());
    for (std::size_t n = 0; n < pieces.size(); ++n) {
        const Piece& k = pieces[n];
        if (k.dropped) continue;
        boxes[n] = boxOf(k);
        SDL_Texture* tex = k.pic->texture;
        const bool alone = k.kind == Kind::Add || k.single.copy;
        std::size_t into = batches.size();
        if (!alone) {
            int looked = 0;
            for (std::size_t b = batches.size(); b-- > 0 && looked < 64;) {
                if (batches[b].tex == tex && batches[b].kind == k.kind && !batches[b].alone) {
                    into = b;
                    break;
                }
                bool hit = false;
                for (std::size_t m : members[b]) {
                    if (++looked > 64 || overlap(boxes[m], boxes[n])) {
                        hit = true;
                        break;
                    }
                }
                if (hit) break;
            }
        }
        if (into == batches.size()) {
            batches.push_back({tex, k.kind, alone});
            if (members.size() < batches.size()) members.emplace_back();
        }
        members[into].push_back(n);
    }
    for (std::size_t b = 0; b < batches.size(); ++b) {
        for (std::size_t n : members[b]) emit(pieces[n]);
        flush();
    }
}

// The interface's draws are gathered first (see hideUnderUi), then drawn in the same order.
void Renderer::gatherUi(Engine& engine) {
    uiCount_ = 0;
    UiSystem* ui = engine.findSystem<UiSystem>();
    if (!ui) return;
    SDL_Rect full{static_cast<int>(vp_.x), static_cast<int>(vp_.y), static_cast<int>(std::ceil(vp_.w)),
                  static_cast<int>(std::ceil(vp_.h))};
    auto next = [&](UiDraw::Kind kind, const SDL_Rect& clip, const CachedTexture* tex, SDL_Color colour) -> UiDraw& {
        if (uiCount_ == uiDraws_.size()) uiDraws_.emplace_back();
        UiDraw& d = uiDraws_[uiCount_++];
        d.kind = kind;
        d.clip = clip;
        d.tex = tex;
        d.colour = colour;
        d.hasSrc = false;
        d.dropped = false;
        d.rects.clear();
        d.runs.clear();
        return d;
    };
    for (const UiDrawItem& item : ui->drawList()) {
        float cs = item.canvas->scaleFactor();
        auto toView = [&](const Rect& r) {
            return std::pair<Vec2, Vec2>{{r.x * cs, kViewSize.y - (r.y + r.height) * cs}, {r.width * cs, r.height * cs}};
        };
        Rect r = item.frame.canvasRect();
        auto [vm, vs] = toView(r);
        SDL_FRect dst = toPixels(vm, vs);
        if (dst.w <= 0 || dst.h <= 0) continue;
        SDL_Rect clip = full;
        if (item.clipped) {
            auto [cm, csz] = toView(item.clip);
            SDL_FRect cf = toPixels(cm, csz);
            SDL_Rect c{static_cast<int>(std::floor(cf.x)), static_cast<int>(std::floor(cf.y)),
                       static_cast<int>(std::ceil(cf.w)), static_cast<int>(std::ceil(cf.h))};
            if (!SDL_IntersectRect(&c, &full, &clip)) continue;
        }
        if (auto* img = dynamic_cast<Image*>(item.graphic)) {
            Color col = mul(img->color, item.tint);
            if (col.a <= 0) continue;
            const Sprite& sp = img->activeSprite();
            float fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
            if (fill <= 0) continue;
            SDL_Color c{byte(col.r), byte(col.g), byte(col.b), byte(col.a)};
            if (!sp.valid()) {
                SDL_FRect f = dst;
                if (img->fillOrigin == FillOrigin::Left) f.w *= fill;
                if (img->fillOrigin == FillOrigin::Right) f.x += f.w * (1 - fill), f.w *= fill;
                if (img->fillOrigin == FillOrigin::Bottom) f.y += f.h * (1 - fill), f.h *= fill;
                if (img->fillOrigin == FillOrigin::Top) f.h *= fill;
                if (!onScreen(f, clip)) continue;
                next(UiDraw::Kind::Fill, clip, nullptr, c).rects.push_back(f);
                ++stats_.widgets;
                continue;
            }
            if (img->preserveAspect) {
                Vec2 n = sp.textureSize();
                float k = std::min(dst.w / n.x, dst.h / n.y);
                float w = n.x * k, h = n.y * k;
                dst = {dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
            }
            const CachedTexture* tex = textures_.sprite(sp, {dst.w, dst.h});
            if (!tex) continue;
            SDL_Rect src{0, 0, tex->width, tex->height};
            if (fill < 1) {
                switch (img->fillOrigin) {
                case FillOrigin::Left:
                    src.w = static_cast<int>(std::round(src.w * fill));
                    dst.w *= fill;
                    break;
                case FillOrigin::Right:
                    src.x = tex->width - static_cast<int>(std::round(tex->width * fill));
                    src.w = tex->width - src.x;
                    dst.x += dst.w * (1 - fill);
                    dst.w *= fill;
                    break;
                case FillOrigin::Bottom:
                    src.y = tex->height - static_cast<int>(std::round(tex->height * fill));
                    src.h = tex->height - src.y;
                    dst.y += dst.h * (1 - fill);
                    dst.h *= fill;
                    break;
                case FillOrigin::Top:
                    src.h = static_cast<int>(std::round(src.h * fill));
                    dst.h *= fill;
                    break;
                }
            }
            if (!onScreen(dst, clip)) continue; // kept warm for when it comes in, not drawn
            ++stats_.widgets;
            if (fill >= 1 || tex->cropped()) {
                // A big picture: cell run by cell run, like the world's (see cellRuns); one whose
                // texture lacks its clear margins only so.
                SDL_FPoint p[4] = {{dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x + dst.w, dst.y + dst.h}, {dst.x, dst.y + dst.h}};
                const float w = static_cast<float>(tex->width), h = static_cast<float>(tex->height);
                const float u0 = static_cast<float>(src.x) / w, u1 = static_cast<float>(src.x + src.w) / w;
                const float v0 = static_cast<float>(src.y) / h, v1 = static_cast<float>(src.y + src.h) / h;
                const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
                if (cellRuns(*tex, p, uv, c.a != 255, cellRuns_)) {
                    next(UiDraw::Kind::Runs, clip, tex, c).runs = cellRuns_;
                    continue;
                }
            }
            UiDraw& d = next(UiDraw::Kind::Copy, clip, tex, c);
            d.src = src;
            d.hasSrc = true;
            d.dst = dst;
        } else if (auto* txt = dynamic_cast<Text*>(item.graphic)) {
            Color col = mul(txt->color, item.tint);
            if (col.a <= 0 || txt->text.empty()) continue;
            std::string file;
            if (txt->font == Text::kDefaultFont) {
                file = defaultFont(engine);
            } else if (auto f = engine.assets().find(txt->font)) {
                file = *f;
            } else {
                file = defaultFont(engine);
            }
            int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(txt->fontSize) * cs * scale_ *
                                                              std::fabs(item.frame.scale.y))));
            int column = static_cast<int>(txt->alignment) % 3, row = static_cast<int>(txt->alignment) / 3;
            int wrap = txt->wrap ? std::max(1, static_cast<int>(dst.w)) : 0;
            const CachedTexture* tex = textures_.text(txt, txt->text, file, px, wrap, column);
            if (!tex) continue;
            float w = static_cast<float>(tex->width), h = static_cast<float>(tex->height);
            float x = column == 0 ? dst.x : column == 1 ? dst.x + (dst.w - w) / 2 : dst.x + dst.w - w;
            float y = row == 0 ? dst.y : row == 1 ? dst.y + (dst.h - h) / 2 : dst.y + dst.h - h;
            SDL_FRect td{std::round(x), std::round(y), w, h};
            if (!onScreen(td, clip)) continue;
            next(UiDraw::Kind::Copy, clip, tex, {byte(col.r), byte(col.g), byte(col.b), byte(col.a)}).dst = td;
            ++stats_.widgets;
        }
    }
}

// What later opaque interface pictures (their opaque runs) and fills cover of earlier interface
// draws is cut away from them, walking back from the last: a fill goes out as the rectangles left
// of it, a run as its parts outside the cover, a copy wholly covered not at all. What all of them
// cover is left in covers_ for the world, which is drawn under them.
void Renderer::hideUnderUi() {
    covers_.clear();
    if (!cells_) return;
    std::vector<Upright>& parts = uprights_;
    auto cut = [&](Upright q, std::vector<Upright>& out) {
        out.clear();
        out.push_back(q);
        for (const PixelBox& o : covers_) {
            if (out.empty()) return;
            std::size_t n = out.size();
            for (std::size_t i = 0; i < n; ++i) subtract(out[i], o, out); // by value: out may grow
            out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n));
        }
    };
    auto cover = [&](PixelBox b, const SDL_Rect& clip) {
        b = {std::max(b.x0, static_cast<float>(clip.x)), std::max(b.y0, static_cast<float>(clip.y)),
             std::min(b.x1, static_cast<float>(clip.x + clip.w)), std::min(b.y1, static_cast<float>(clip.y + clip.h))};
        addCover(b, 64);
    };
    std::vector<Upright> left;
    for (std::size_t n = uiCount_; n-- > 0;) {
        UiDraw& d = uiDraws_[n];
        switch (d.kind) {
        case UiDraw::Kind::Fill: {
            left.clear();
            for (const SDL_FRect& f : d.rects) {
                cut({f.x, f.y, f.x + f.w, f.y + f.h, 0, 0, 0, 0}, parts);
                left.insert(left.end(), parts.begin(), parts.end());
            }
            d.rects.clear();
            for (const Upright& q : left) d.rects.push_back({q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0});
            d.dropped = d.rects.empty();
            if (d.colour.a == 255)
                for (const Upright& q : left) cover({q.x0, q.y0, q.x1, q.y1}, d.clip);
            break;
        }
        case UiDraw::Kind::Runs: {
            std::vector<CellRun>& runs = d.runs;
            std::vector<CellRun> kept;
            kept.reserve(runs.size());
            for (const CellRun& r : runs) {
                cut({r.p[0].x, r.p[0].y, r.p[1].x, r.p[3].y, r.uv[0].x, r.uv[0].y, r.uv[1].x, r.uv[3].y}, parts);
                if (parts.size() == 1 && parts[0].x0 == r.p[0].x && parts[0].y0 == r.p[0].y && parts[0].x1 == r.p[1].x &&
                    parts[0].y1 == r.p[3].y) {
                    kept.push_back(r); // untouched
                    continue;
                }
                for (const Upright& q : parts)
                    kept.push_back({{{q.x0, q.y0}, {q.x1, q.y0}, {q.x1, q.y1}, {q.x0, q.y1}},
                                    {{q.u0, q.v0}, {q.u1, q.v0}, {q.u1, q.v1}, {q.u0, q.v1}},
                                    r.opaque});
            }
            runs.swap(kept);
            d.dropped = runs.empty();
            if (d.colour.a == 255)
                for (const CellRun& r : runs)
                    if (r.opaque) cover({r.p[0].x, r.p[0].y, r.p[1].x, r.p[3].y}, d.clip);
            break;
        }
        case UiDraw::Kind::Copy: {
            PixelBox b{std::max(d.dst.x, static_cast<float>(d.clip.x)), std::max(d.dst.y, static_cast<float>(d.clip.y)),
                       std::min(d.dst.x + d.dst.w, static_cast<float>(d.clip.x + d.clip.w)),
                       std::min(d.dst.y + d.dst.h, static_cast<float>(d.clip.y + d.clip.h))};
            for (const PixelBox& o : covers_)
                if (o.x0 <= b.x0 && o.y0 <= b.y0 && o.x1 >= b.x1 && o.y1 >= b.y1) d.dropped = true;
            break;
        }
        }
    }
}

// A box an opaque draw paints whole joins the covers (side by side with one of the same height,
// it widens that one); small ones aren't worth the cuts.
void Renderer::addCover(PixelBox b, std::size_t limit) {
    if ((b.x1 - b.x0) * (b.y1 - b.y0) < 1024 || b.x1 <= b.x0 || b.y1 <= b.y0) return;
    for (PixelBox& o : covers_) {
        if (o.y0 == b.y0 && o.y1 == b.y1 && o.x0 <= b.x1 && b.x0 <= o.x1) {
            o.x0 = std::min(o.x0, b.x0);
            o.x1 = std::max(o.x1, b.x1);
            return;
        }
    }
    if (covers_.size() < limit) covers_.push_back(b);
}

void Renderer::drawUi() {
    SDL_Rect full{static_cast<int>(vp_.x), static_cast<int>(vp_.y), static_cast<int>(std::ceil(vp_.w)),
                  static_cast<int>(std::ceil(vp_.h))};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (std::size_t n = 0; n < uiCount_; ++n) {
        const UiDraw& d = uiDraws_[n];
        if (d.dropped) continue;
        SDL_RenderSetClipRect(renderer_, &d.clip);
        switch (d.kind) {
        case UiDraw::Kind::Fill:
            SDL_SetRenderDrawColor(renderer_, d.colour.r, d.colour.g, d.colour.b, d.colour.a);
            SDL_RenderFillRectsF(renderer_, d.rects.data(), static_cast<int>(d.rects.size()));
            break;
        case UiDraw::Kind::Runs:
            drawRuns(*d.tex, d.runs, d.colour);
            break;
        case UiDraw::Kind::Copy:
            SDL_SetTextureColorMod(d.tex->texture, d.colour.r, d.colour.g, d.colour.b);
            SDL_SetTextureAlphaMod(d.tex->texture, d.colour.a);
            SDL_RenderCopyF(renderer_, d.tex->texture, d.hasSrc ? &d.src : nullptr, &d.dst);
            break;
        }
    }
    SDL_RenderSetClipRect(renderer_, &full);
}

void Renderer::drawOverlay(Engine& engine, Camera* cam) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    auto worldToPixel = [&](Vec2 w) {
        Vec2 v = cam->worldToView(w);
        return SDL_FPoint{vp_.x + v.x * scale_, vp_.y + v.y * scale_};
    };
    if (cam) {
        for (Collider* c : engine.findObjectsOfType<Collider>()) {
            if (!c->enabled()) continue;
            auto pts = c->outline();
            if (pts.size() < 2) continue;
            std::vector<SDL_FPoint> px;
            for (Vec2 p : pts) px.push_back(worldToPixel(p));
            px.push_back(px.front());
            if (c->isTrigger)
                SDL_SetRenderDrawColor(renderer_, 80, 220, 255, 220);
            else
                SDL_SetRenderDrawColor(renderer_, 90, 255, 120, 220);
            SDL_RenderDrawLinesF(renderer_, px.data(), static_cast<int>(px.size()));
        }
        Gizmos g;
        for (SceneObject* o : engine.allObjects()) {
            if (!o->activeInHierarchy()) continue;
            for (auto& b : o->behaviours())
                if (auto* d = dynamic_cast<GizmoDrawer*>(b.get()); d && b->isActiveAndEnabled())
                    engine.dispatch("drawGizmos", b.get(), [&] { d->drawGizmos(g); });
        }
        for (auto& l : g.lines()) {
            SDL_SetRenderDrawColor(renderer_, byte(l.color.r), byte(l.color.g), byte(l.color.b), byte(l.color.a));
            SDL_FPoint a = worldToPixel(l.a), b = worldToPixel(l.b);
            SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
        }
    }
    char lines[3][160];
    float ms = stats_.frameMs;
    std::snprintf(lines[0], sizeof lines[0], "frame %.2f ms (%.0f fps)", ms, ms > 0 ? 1000.0f / ms : 0.0f);
    std::snprintf(lines[1], sizeof lines[1], "objects %zu   bodies %d   scene %s", engine.objectCount(),
                  engine.physics().bodyCount(), engine.activeScene().name.c_str());
    std::snprintf(lines[2], sizeof lines[2], "sprites %d (%d hidden) in %d draws, %.2f + %.2f Mpx   widgets %d",
                  stats_.sprites, stats_.hidden, stats_.draws, stats_.blendedPixels * 1e-6, stats_.opaquePixels * 1e-6, stats_.widgets);
    int px = std::max(10, static_cast<int>(24 * scale_));
    float y = vp_.y + 8 * scale_;
    SDL_FRect box{vp_.x + 4 * scale_, vp_.y + 4 * scale_, 760 * scale_, (3 * 30 + 12) * scale_};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 150);
    SDL_RenderFillRectF(renderer_, &box);
    for (int i = 0; i < 3; ++i) {
        const CachedTexture* t = textures_.text(&overlayKeys_[i], lines[i], defaultFont(engine), px, 0, 0);
        if (!t) continue;
        tint(t->texture, {1, 1, 1, 1});
        SDL_FRect d{vp_.x + 12 * scale_, y, static_cast<float>(t->width), static_cast<float>(t->height)};
        SDL_RenderCopyF(renderer_, t->texture, nullptr, &d);
        y += 30 * scale_;
    }
}

// One line at the bottom of the view, white on a dark band, above the game's own interface.
void Renderer::drawNotice(Engine& engine) {
    std::string text = engine.notice();
    if (text.empty()) return;
    int px = std::max(10, static_cast<int>(36 * scale_));
    const CachedTexture* t = textures_.text(&noticeKey_, text, defaultFont(engine), px, 0, 0);
    if (!t) return;
    float w = static_cast<float>(t->width), h = static_cast<float>(t->height), pad = 16 * scale_;
    SDL_FRect band{vp_.x + (vp_.w - w) / 2 - pad, vp_.y + vp_.h - h - 3 * pad, w + 2 * pad, h + pad};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 20, 20, 28, 220);
    SDL_RenderFillRectF(renderer_, &band);
    tint(t->texture, {1, 1, 1, 1});
    SDL_FRect d{band.x + pad, band.y + pad / 2, w, h};
    SDL_RenderCopyF(renderer_, t->texture, nullptr, &d);
}

namespace {

// What the renderer shows now, or null.
SDL_Surface* readShown(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

} // namespace

bool saveScreenshot(SDL_Renderer* renderer, const std::string& file) {
    SDL_Surface* s = readShown(renderer);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

std::optional<std::string> saveNewScreenshot(SDL_Renderer* renderer, const std::string& base) {
    SDL_Surface* s = readShown(renderer);
    if (!s) return std::nullopt;
    std::optional<std::string> saved;
    for (int n = 1; n <= 1000 && !saved; ++n) {
        std::string file = base;
        if (n > 1) file += '-' + std::to_string(n);
        file += ".png";
        int fd = files::createNew(file);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            SDL_SetError("can't create %s: %s", file.c_str(), std::strerror(errno));
            break;
        }
        FILE* f = ::fdopen(fd, "wb");
        if (!f) {
            ::close(fd);
            break;
        }
        if (IMG_SavePNG_RW(s, SDL_RWFromFP(f, SDL_TRUE), 1) == 0) saved = file;
        else ::unlink(file.c_str()); // a half-written picture is no use
        break;
    }
    SDL_FreeSurface(s);
    return saved;
}

} // namespace engine
