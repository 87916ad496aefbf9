#pragma once
// Fetches a picture by address and makes it a sprite of the runtime's sprite library (the
// cross-promotion picture). `LocalImageLoader` serves "sprite:NAME" from the game's own art;
// the device may be offline, so network addresses fail there (logged). Main thread; `done`
// runs on a later frame.
#include <functional>
#include <string>

namespace game {

class ImageLoader {
 public:
  // The sprite's name, or "" and an error text.
  using Done = std::function<void(const std::string& spriteName, const std::string& error)>;
  virtual ~ImageLoader() = default;
  virtual void Load(const std::string& url, Done done) = 0;
  virtual void Tick() {}
};

}  // namespace game
