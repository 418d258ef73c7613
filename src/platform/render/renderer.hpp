#pragma once
// Draws an engine's frame with an SDL renderer: the view in the shape of the output (black bars
// only past the widest and narrowest shapes, see view.hpp), which it gives the engine,
// the main camera's background colour, the sprite renderers (sorting order, then depth, then
// creation order), the canvases above them, the engine's notice, and the debug overlay when it is on.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/texture_cache.hpp"
#include "platform/render/view.hpp"

namespace engine {

class Camera;
class Engine;

// A box of output pixels (an opaque draw paints all of it).
struct PixelBox {
    float x0, y0, x1, y1;
};

struct RenderStats {
    int sprites = 0;  // sprites drawn (tiles count one each)
    int widgets = 0;  // UI graphics drawn
    int draws = 0;    // the world's draw calls
    int hidden = 0;   // sprites left out under an opaque picture over the whole view (-1: none)
    double blendedPixels = 0, opaquePixels = 0; // output pixels the world's draws cover, by blending
    float frameMs = 0; // as told by the loop
};

class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();

    void draw(Engine& engine); // does not present
    // The pictures a frame of the engine drawn now would need and this renderer doesn't have,
    // without making them (a renderer on a scratch surface of the window's size can tell them
    // before the window's own renderer is there).
    std::vector<PictureRequest> picturesNeeded(Engine& engine);
    bool debugOverlay = false;
    void setFrameTime(float ms) { stats_.frameMs = ms; }
    const RenderStats& stats() const { return stats_; }
    // Batches sprites into geometry draws, and draws big pictures cell by cell (see Coverage). On by
    // default except on SDL's software renderer, where triangles are slow.
    void setGeometry(bool batching, bool cells) {
        batching_ = batching;
        cells_ = cells;
        textures_.cropClearMargins(cells);
    }

    // The view's place in the output (pixels), for the current output size.
    SDL_FRect viewport() const;
    static SDL_FRect letterbox(int outputWidth, int outputHeight);
    // The view's shape for the current output and safe insets; each drawn frame gives it to the
    // engine (the loop does too, before a frame's input is read).
    ViewShape viewShape() const;
    // Output pixels the screen's edges lose to notches and rounded corners: left, top, right, bottom.
    void setSafeInsets(float left, float top, float right, float bottom) {
        safeInsets_[0] = left;
        safeInsets_[1] = top;
        safeInsets_[2] = right;
        safeInsets_[3] = bottom;
    }
    // Window coordinates (points) -> view units, for pointer input.
    Vec2 windowToView(SDL_Window* window, float x, float y) const;
    // Normalised touch coordinates -> view units.
    Vec2 touchToView(float x, float y) const;

    TextureCache& textures() { return textures_; }
    SDL_Renderer* sdl() const { return renderer_; }
    // The default font's file (the generated assets' Quicksand), found through the engine's assets.
    std::string defaultFont(const Engine& engine);

private:
    void drawFrame(Engine& engine);
    struct CellRun {
        SDL_FPoint p[4], uv[4];
        bool opaque;
    };
    bool cellRuns(const CachedTexture& tex, const SDL_FPoint (&p)[4], const SDL_FPoint (&uv)[4], bool seeThrough,
                  std::vector<CellRun>& out);
    void drawRuns(const CachedTexture& tex, const std::vector<CellRun>& runs, SDL_Color colour);
    // An upright quad of output pixels, with the places on its picture at its top left and
    // bottom right.
    struct Upright {
        float x0, y0, x1, y1, u0, v0, u1, v1;
    };
    static void subtract(Upright q, const PixelBox& o, std::vector<Upright>& out);
    void addCover(PixelBox b, std::size_t limit);
    void clearOutput();
    void fillBackground(Color colour);
    void drawWorld(Engine& engine, Camera& camera);
    // An interface draw, gathered before any is drawn.
    struct UiDraw {
        enum class Kind : std::uint8_t { Fill, Copy, Runs } kind;
        SDL_Rect clip;
        const CachedTexture* tex; // Copy (a picture or a text) and Runs
        SDL_Color colour;         // the fill's, or the tint
        SDL_FRect dst;            // Copy
        SDL_Rect src;
        bool hasSrc;
        bool dropped;
        std::vector<SDL_FRect> rects; // Fill: what is left of it
        std::vector<CellRun> runs;    // Runs: what is left of them
    };
    void gatherUi(Engine& engine);
    void hideUnderUi();
    void drawUi();
    void drawOverlay(Engine& engine, Camera* camera);
    void drawNotice(Engine& engine);
    SDL_FRect toPixels(Vec2 viewMin, Vec2 viewSize) const;

    SDL_Renderer* renderer_;
    TextureCache textures_;
    RenderStats stats_;
    SDL_FRect vp_{};
    float scale_ = 1; // output pixels per view unit
    float safeInsets_[4] = {};
    unsigned long long frame_ = 0;
    std::string defaultFont_;
    char overlayKeys_[3] = {};
    char noticeKey_ = 0;
    bool batching_ = true;
    bool cells_ = true;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    std::vector<float> cellU_, cellV_;
    std::vector<std::uint8_t> cellKind_;
    std::vector<CellRun> cellRuns_;
    std::vector<UiDraw> uiDraws_; // the first uiCount_ are this frame's
    std::size_t uiCount_ = 0;
    std::vector<PixelBox> covers_; // what the interface's opaque draws cover, for the world under it
    std::vector<Upright> uprights_;
    std::vector<std::pair<float, std::size_t>> overlaps_;
    std::vector<std::vector<std::size_t>> batchMembers_;
};

// Saves what the renderer shows now (call before presenting) as a PNG; false on failure.
bool saveScreenshot(SDL_Renderer* renderer, const std::string& file);
// The same into a new file "<base>.png", or "<base>-2.png", "-3", ... when the name is taken:
// never replacing a file nor writing through a link planted in its place. The file's path, or
// nothing on failure (SDL_GetError says why).
std::optional<std::string> saveNewScreenshot(SDL_Renderer* renderer, const std::string& base);

} // namespace engine
