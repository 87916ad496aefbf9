#include "engine/render/Renderer.h"

#include <map>
#include <string>

namespace engine {

namespace {
std::map<std::string, int, std::less<>>& Layers() {
  static std::map<std::string, int, std::less<>> layers{{"Default", 0}, {"Upper", 1}, {"UpOfUp", 2}};
  return layers;
}
}  // namespace

int SortingLayers::Id(std::string_view name) {
  auto it = Layers().find(name);
  return it == Layers().end() ? 0 : it->second;
}

int SortingLayers::Add(std::string_view name, int value) {
  Layers()[std::string(name)] = value;
  return value;
}

void Renderer::SetSortingLayerName(std::string_view name) { sortingLayer = SortingLayers::Id(name); }
void Renderer::OnEnable() {}
void Renderer::OnDisable() {}

}  // namespace engine
