// Rasterise SVGs the way the game does (SDL_image) and write PNGs, for eyeballing art.
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) { std::fprintf(stderr, "usage: svg2png in.svg out.png [...]\n"); return 2; }
  int bad = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    SDL_Surface* s = IMG_Load(argv[i]);
    if (!s) { std::fprintf(stderr, "%s: %s\n", argv[i], IMG_GetError()); ++bad; continue; }
    IMG_SavePNG(s, argv[i + 1]);
    SDL_FreeSurface(s);
  }
  return bad ? 1 : 0;
}
