/*
 * Resolves picture addresses against the sprite library. The outcome is settled and logged inside
 * Load, but the callback gets it about 0.1 s later on unscaled time, when Tick runs the queue.
 */
#include "services/LocalImageLoader.h"

#include "engine/core/Runtime.h"
#include "engine/render/SpriteLibrary.h"

namespace game {

void LocalImageLoader::Load(const std::string& url, Done done) {
  std::string sprite, error;
  constexpr std::string_view kScheme = "sprite:";
  if (url.compare(0, kScheme.size(), kScheme) == 0) {
    sprite = url.substr(kScheme.size());
    if (!rt_.sprites().Has(sprite)) {
      error = "no picture named \"" + sprite + "\"";
      // A failed lookup hands over an empty sprite name beside its error text.
      sprite.clear();
    }
  } else {
    error = "no network connection";
  }
  if (!error.empty()) rt_.logger().warn("images: cannot load {}: {}", url, error);
  later_.At(rt_.time().unscaledTimeAsDouble() + 0.1, [done = std::move(done), sprite, error] {
    if (done) done(sprite, error);
  });
}

void LocalImageLoader::Tick() { later_.Run(rt_.time().unscaledTimeAsDouble()); }

}  // namespace game
