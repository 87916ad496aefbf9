#pragma once
// Rendering front end (to be completed by the rendering module).
#include <memory>
namespace engine {

class Runtime;
class Fonts;

class Graphics {
 public:
  explicit Graphics(Runtime& rt);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // Runtime hook: draws the frame when a backend is attached and wants pixels.
  void Render();

  // Text measuring and drawing; works without a back end (measuring only).
  Fonts& fonts();

 private:
  Runtime& rt_;
  std::unique_ptr<Fonts> fonts_;
};

}  // namespace engine
