#pragma once
// The game's window: resizable, sharp on high-density screens, with SDL's GPU renderer (OpenGL on
// the desktop, OpenGL ES on phones; SDL's software renderer when no GPU driver is there) and
// vsync. F11 and Alt+Enter switch fullscreen (the desktop's resolution).
#include <SDL.h>

#include <array>
#include <string>

namespace engine {

class Window {
public:
    struct Settings {
        std::string title = "Brindlecove";
        int width = 1280, height = 720;
        bool vsync = true;
        bool hidden = false;
    };
    explicit Window(const Settings& settings); // throws std::runtime_error when SDL can't make one
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    std::string rendererName() const;
    void toggleFullscreen();
    bool fullscreen() const;
    // Output pixels of the window's edges outside the display's usable part (left, top, right,
    // bottom): what a fullscreen window loses under the system's bars. Nothing for a window.
    std::array<float, 4> safeInsets() const;
    // True for the events that switch fullscreen (F11, Alt+Enter).
    static bool isFullscreenToggle(const SDL_Event& e);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace engine
