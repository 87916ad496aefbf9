#pragma once
// The game's icon, drawn from its logo: the window's icon at start, and the desktop icons the
// build renders for installing (tools/icon). Both come from the same SVG through the same
// rasteriser as the game's art, so they cannot drift apart.
#include <string>

struct SDL_Surface;

namespace app {

// The logo inside a content folder.
constexpr const char* kLogoFile = "art/ui/logo_quorvel.svg";

// The SVG at `svgPath` fitted into a `size` x `size` square (aspect kept, centred, transparent
// around it), 32-bit ARGB; the caller frees it with SDL_FreeSurface. Null when the file cannot
// be read or rasterised (SDL_GetError says why). Needs no SDL_Init.
SDL_Surface* RasteriseSquareIcon(const std::string& svgPath, int size);

}  // namespace app
