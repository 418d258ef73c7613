/*
 * Counts each request, then passes it to the browser and to the pads that are already open, both
 * with the same length.
 */
#include "platform/input/rumble.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "platform/os/web_page.hpp"

namespace engine::rumble {

namespace {
unsigned long asked = 0;
}

void buzz(float strength, int milliseconds) {
    // Counted before the length is checked, so a buzz of 0 ms counts too.
    ++asked;
    if (milliseconds <= 0) return;
    web_page::vibrate(milliseconds);
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    // Strength 0.5 gives 32767; 2 is cut to 65535.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    // The pads the input opened as they were plugged in.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i)))
            SDL_GameControllerRumble(pad, level, level, static_cast<Uint32>(milliseconds));
    }
}

unsigned long requests() { return asked; }

} // namespace engine::rumble
