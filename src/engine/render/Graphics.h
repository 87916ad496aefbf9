#pragma once
// Rendering front end (to be completed by the rendering module).
namespace engine {

class Runtime;

class Graphics {
 public:
  explicit Graphics(Runtime& rt);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // Runtime hook: draws the frame when a backend is attached and wants pixels.
  void Render();

 private:
  Runtime& rt_;
};

}  // namespace engine
