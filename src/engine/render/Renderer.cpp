/*
 * Maps sorting layer names to draw-order numbers in one mutex-guarded list, and enters a renderer
 * in its runtime's Graphics on attachment until its destruction. Renderers store the number, not
 * the name, so a layer must be added before SetSortingLayerName asks for it.
 */
#include "engine/render/Renderer.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"

namespace engine {

namespace {

struct LayerTable {
  std::mutex mutex;
  std::vector<std::pair<std::string, int>> layers{{"Default", 0}, {"Upper", 1}, {"UpOfUp", 2}};
};

// Built on the first call, so even another file's static initialiser can add layers.
LayerTable& Layers() {
  static LayerTable table;
  return table;
}

}  // namespace

int SortingLayers::Id(std::string_view name) {
  LayerTable& t = Layers();
  std::lock_guard<std::mutex> lock(t.mutex);
  for (auto& [n, v] : t.layers)
    if (n == name) return v;
  return 0;
}

bool SortingLayers::Has(std::string_view name) {
  LayerTable& t = Layers();
  std::lock_guard<std::mutex> lock(t.mutex);
  for (auto& [n, v] : t.layers)
    if (n == name) return true;
  return false;
}

int SortingLayers::Add(std::string_view name, int value) {
  LayerTable& t = Layers();
  std::lock_guard<std::mutex> lock(t.mutex);
  for (auto& [n, v] : t.layers)
    if (n == name) {
      // Renderers that already copied the old value keep it until their layer is set again.
      v = value;
      return value;
    }
  t.layers.emplace_back(std::string(name), value);
  return value;
}

std::string SortingLayers::Name(int value) {
  LayerTable& t = Layers();
  std::lock_guard<std::mutex> lock(t.mutex);
  // Layers may share a value: after Add("Fog", 1), Name(1) still gives "Upper".
  for (auto& [n, v] : t.layers)
    if (v == value) return n;
  return {};
}

void Renderer::Attached() { runtime().graphics().RegisterRenderer(this); }

Renderer::~Renderer() {
  if (bound()) runtime().graphics().UnregisterRenderer(this);
}

void Renderer::SetSortingLayerName(std::string_view name) {
  if (!SortingLayers::Has(name)) {
    Log::WarnOnce("sorting-layer:" + std::string(name), "unknown sorting layer '" + std::string(name) + "'");
    sortingLayer = 0;
    return;
  }
  // Has released the lock, but layers are never removed, so the name is still found.
  sortingLayer = SortingLayers::Id(name);
}

}  // namespace engine
