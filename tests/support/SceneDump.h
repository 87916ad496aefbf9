#pragma once
// Reading the JSON a test script's `dump` step writes: the scene tree and every preference.
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace test {

using nlohmann::json;

// The parsed dump, or a discarded value when the file is missing or broken.
inline json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  return json::parse(in, nullptr, false);
}

// The first object named `name` in a dump's scene tree (depth first), or null.
inline const json* FindNode(const json& nodes, const std::string& name) {
  for (const json& n : nodes) {
    if (n.value("name", "") == name) return &n;
    if (n.contains("children"))
      if (const json* f = FindNode(n["children"], name)) return f;
  }
  return nullptr;
}

// Follows a '/'-separated path of names below any object named like its first part.
inline const json* FindPath(const json& dump, const std::string& path) {
  std::size_t slash = path.find('/');
  const json* node = FindNode(dump["objects"], path.substr(0, slash));
  while (node && slash != std::string::npos) {
    std::size_t next = path.find('/', slash + 1);
    std::string part = path.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
    const json* child = nullptr;
    if (node->contains("children"))
      for (const json& c : (*node)["children"])
        if (c.value("name", "") == part) child = &c;
    node = child;
    slash = next;
  }
  return node;
}

inline bool ActiveIn(const json& dump, const std::string& path) {
  const json* n = FindPath(dump, path);
  return n && n->value("active", false);
}

}  // namespace test
