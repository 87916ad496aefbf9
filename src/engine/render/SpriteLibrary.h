#pragma once
// Named sprites rasterised from content/art (to be completed by the rendering module).
namespace engine {

class Runtime;

class SpriteLibrary {
 public:
  explicit SpriteLibrary(Runtime& rt);
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

 private:
  Runtime& rt_;
};

}  // namespace engine
