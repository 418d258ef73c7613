#pragma once
// Draws an engine's frame with an SDL renderer: the letterboxed 16:9 view (black bars outside),
// the main camera's background colour, the sprite renderers (sorting order, then depth, then
// creation order), the canvases above them, the engine's notice, and the debug overlay when it is on.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/texture_cache.hpp"

namespace engine {

class Camera;
class Engine;

struct RenderStats {
    int sprites = 0;  // sprite draws (tiles count one each)
    int widgets = 0;  // UI graphics drawn
    float frameMs = 0; // as told by the loop
};

class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();

    void draw(Engine& engine); // does not present
    bool debugOverlay = false;
    void setFrameTime(float ms) { stats_.frameMs = ms; }
    const RenderStats& stats() const { return stats_; }

    // The view's place in the output (pixels), for the current output size.
    SDL_FRect viewport() const;
    static SDL_FRect letterbox(int outputWidth, int outputHeight);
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
    void drawWorld(Engine& engine, Camera& camera);
    void drawUi(Engine& engine);
    void drawOverlay(Engine& engine, Camera* camera);
    void drawNotice(Engine& engine);
    SDL_FRect toPixels(Vec2 viewMin, Vec2 viewSize) const;

    SDL_Renderer* renderer_;
    TextureCache textures_;
    RenderStats stats_;
    SDL_FRect vp_{};
    float scale_ = 1; // output pixels per view unit
    unsigned long long frame_ = 0;
    std::string defaultFont_;
    char overlayKeys_[3] = {};
    char noticeKey_ = 0;
    bool batching_ = true;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
};

// Saves what the renderer shows now (call before presenting) as a PNG; false on failure.
bool saveScreenshot(SDL_Renderer* renderer, const std::string& file);

} // namespace engine
