// RenderIcon LOGO.svg SIZE OUT.png: the desktop icon of one size, rendered from the logo at
// build time (see packaging/Install.cmake).
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/LogoIcon.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: RenderIcon LOGO.svg SIZE OUT.png\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size < 16 || size > 4096) {
    std::fprintf(stderr, "RenderIcon: size %s is not 16 to 4096\n", argv[2]);
    return 2;
  }
  SDL_Surface* icon = app::RasteriseSquareIcon(argv[1], size);
  if (!icon) {
    std::fprintf(stderr, "RenderIcon: cannot rasterise %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  const int saved = IMG_SavePNG(icon, argv[3]);
  SDL_FreeSurface(icon);
  if (saved != 0) {
    std::fprintf(stderr, "RenderIcon: cannot write %s: %s\n", argv[3], SDL_GetError());
    return 1;
  }
  return 0;
}
