/*
 * Brings up SDL's video and input, then a window and the renderer that draws into it, and releases
 * the two in reverse order. A constructor that returns leaves both pointers set, which the other
 * methods rely on. The live window flags decide between fullscreen and windowed, so no separate
 * state has to be kept in step.
 */
#include "platform/render/window.hpp"

#include <algorithm>

#include <SDL_image.h>

#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
// Starting the video opens the system bus through libdbus, which leaves one buffer unfreed at exit
// (SDL_Quit doesn't free it either); the leak checker would fail every windowed sanitizer run on it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace engine {

Window::Window(const Settings& s) {
    // SDL reads this hint when a texture is created, so it is set before any can exist; "1" asks
    // for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Android's back button then arrives as a key event instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
        throw std::runtime_error(std::string("can't start the video: ") + SDL_GetError());
    IMG_Init(IMG_INIT_PNG);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (s.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (!window_) throw std::runtime_error(std::string("can't open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 320, 180);
    Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (s.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    // The fallback asks for neither vsync nor render targets.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        // A throwing constructor runs no destructor, so the window is released here.
        SDL_DestroyWindow(window_);
        throw std::runtime_error(std::string("can't make a renderer: ") + SDL_GetError());
    }
}

Window::~Window() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

std::string Window::rendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return "?";
    return info.name;
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

std::array<float, 4> Window::safeInsets() const {
    std::array<float, 4> insets{};
    SDL_Rect usable;
    if (!fullscreen() || SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &usable) != 0) return insets;
    int x = 0, y = 0, w = 0, h = 0, ow = 0, oh = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (w <= 0 || h <= 0) return insets;
    // Position and size are in window units, the insets in output pixels: a window 1280 wide with
    // 2560 output pixels gives sx = 2, so a 30-unit bar costs 60 pixels.
    float sx = static_cast<float>(ow) / static_cast<float>(w), sy = static_cast<float>(oh) / static_cast<float>(h);
    insets[0] = static_cast<float>(std::max(0, usable.x - x)) * sx;
    insets[1] = static_cast<float>(std::max(0, usable.y - y)) * sy;
    insets[2] = static_cast<float>(std::max(0, (x + w) - (usable.x + usable.w))) * sx;
    insets[3] = static_cast<float>(std::max(0, (y + h) - (usable.y + usable.h))) * sy;
    return insets;
}

void Window::toggleFullscreen() { SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP); }

bool Window::isFullscreenToggle(const SDL_Event& e) {
    // Key repeats are ignored, or holding F11 would flip the mode back and forth.
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    if (e.key.keysym.scancode == SDL_SCANCODE_F11) return true;
    return (e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
           (e.key.keysym.mod & KMOD_ALT);
}

} // namespace engine
