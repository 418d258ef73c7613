#pragma once
// Where the interface's touch targets and texts are on the screen, in the window's points (CSS
// pixels in a browser): the page's tests measure them against a finger and the eye.
#include <SDL.h>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
class Renderer;
} // namespace engine

namespace app {

// {"targets": [{"name", "x", "y", "w", "h"}...], "texts": [{"name", "text", "px"}...]}: the
// buttons a pointer can press now (their hit areas) and the texts drawn, both on screen.
nlohmann::json pageLayout(engine::Engine& engine, const engine::Renderer& renderer, SDL_Window* window);

} // namespace app
