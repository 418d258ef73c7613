// Rasterises an SVG at a given square size into a PNG, the way the game draws its sprites: the
// browser build's app icons.
// Usage: rasterise IN.svg OUT.png SIZE
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: rasterise IN.svg OUT.png SIZE\n");
        return 2;
    }
    int size = std::atoi(argv[3]);
    if (size < 16 || size > 4096) {
        std::fprintf(stderr, "rasterise: SIZE must be 16 to 4096, got %s\n", argv[3]);
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* picture = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    if (!picture) {
        std::fprintf(stderr, "rasterise: %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    int rc = IMG_SavePNG(picture, argv[2]) == 0 ? 0 : 1;
    if (rc) std::fprintf(stderr, "rasterise: %s: %s\n", argv[2], SDL_GetError());
    SDL_FreeSurface(picture);
    return rc;
}
