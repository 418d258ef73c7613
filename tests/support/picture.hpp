#pragma once
// Reading colours out of screenshots in the picture tests.
#include <SDL.h>

#include <cstring>

namespace testing_support {

struct Rgb {
    int r, g, b;
};

inline Rgb pixel(SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    std::memcpy(&v, row, s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return {r, g, b};
}

} // namespace testing_support
