#pragma once
// Local stand-in for picture downloads: "sprite:NAME" resolves to a sprite of the game's own
// art after a short while; other addresses fail, since the device may be offline and this
// machine has no network.
#include <string>

#include "services/DeferredCalls.h"
#include "services/ImageLoader.h"

namespace engine {
class Runtime;
}

namespace game {

class LocalImageLoader final : public ImageLoader {
 public:
  explicit LocalImageLoader(engine::Runtime& rt) : rt_(rt) {}
  void Load(const std::string& url, Done done) override;
  void Tick() override;

 private:
  engine::Runtime& rt_;  // owner
  DeferredCalls later_;
};

}  // namespace game
