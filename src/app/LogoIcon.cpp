#include "app/LogoIcon.h"

#include <SDL.h>
#include <SDL_image.h>

namespace app {

SDL_Surface* RasteriseSquareIcon(const std::string& svgPath, int size) {
  if (size <= 0) return nullptr;
  SDL_RWops* rw = SDL_RWFromFile(svgPath.c_str(), "rb");
  if (!rw) return nullptr;
  // A box of size x size: the rasteriser scales the picture to fit it with its aspect kept.
  SDL_Surface* fitted = IMG_LoadSizedSVG_RW(rw, size, size);
  SDL_RWclose(rw);
  if (!fitted) return nullptr;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon) {
    SDL_FillRect(icon, nullptr, 0);  // fully transparent
    // Copy the logo's own alpha instead of blending it onto the transparent square.
    SDL_SetSurfaceBlendMode(fitted, SDL_BLENDMODE_NONE);
    SDL_Rect at{(size - fitted->w) / 2, (size - fitted->h) / 2, fitted->w, fitted->h};
    if (SDL_BlitSurface(fitted, nullptr, icon, &at) != 0) {
      SDL_FreeSurface(icon);
      icon = nullptr;
    }
  }
  SDL_FreeSurface(fitted);
  return icon;
}

}  // namespace app
