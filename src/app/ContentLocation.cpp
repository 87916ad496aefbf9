#include "app/ContentLocation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace app {

namespace fs = std::filesystem;

namespace {

bool LooksLikeContent(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / "levelmap.json", ec) || fs::is_directory(dir / "art", ec);
}

fs::path ExecutableDir(const char* argv0) {
  std::error_code ec;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  return ec ? fs::path() : exe.parent_path();
}

struct Fnv1a64 {
  std::uint64_t h = 14695981039346656037ull;
  void Add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= p[i];
      h *= 1099511628211ull;
    }
  }
};

}  // namespace

ContentLocation LocateContent(const std::string& contentOption, const char* argv0) {
  if (!contentOption.empty()) return {contentOption, "--content"};
  const fs::path exeDir = ExecutableDir(argv0);
  if (!exeDir.empty()) {
    // An installed or unpacked prefix: PREFIX/bin/quorvel and PREFIX/share/quorvel.
    const fs::path installed = (exeDir / ".." / "share" / "quorvel").lexically_normal();
    if (LooksLikeContent(installed)) return {installed.string(), "installed next to the executable"};
    // A build folder inside the source tree (build/release/quorvel).
    for (fs::path dir = exeDir; !dir.empty(); dir = dir.parent_path()) {
      if (LooksLikeContent(dir / "content")) return {(dir / "content").string(), "the source tree"};
      if (dir == dir.root_path()) break;
    }
  }
#ifdef QUORVEL_SOURCE_DIR
  // A build folder moved away from its sources still finds the tree it was built from.
  const fs::path built = fs::path(QUORVEL_SOURCE_DIR) / "content";
  if (LooksLikeContent(built)) return {built.string(), "the source tree it was built from"};
#endif
  return {};
}

std::string ContentHash(const std::string& dir) {
  std::error_code ec;
  if (dir.empty() || !fs::is_directory(dir, ec)) return "";
  std::vector<std::string> files;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), dir, ec).generic_string());
  }
  if (ec) return "";
  // Directory order is the file system's; the hash must not be.
  std::sort(files.begin(), files.end());
  Fnv1a64 hash;
  std::array<char, 1 << 16> buf{};
  for (const std::string& name : files) {
    hash.Add(name.data(), name.size() + 1);  // with its terminator: "ab"+"c" differs from "a"+"bc"
    std::ifstream in(fs::path(dir) / name, std::ios::binary);
    if (!in) return "";
    std::uint64_t size = 0;
    while (in.read(buf.data(), buf.size()) || in.gcount() > 0) {
      const auto n = static_cast<std::size_t>(in.gcount());
      hash.Add(buf.data(), n);
      size += n;
    }
    hash.Add(&size, sizeof size);  // ends each file, so bytes cannot move between files unseen
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash.h));
  return text;
}

}  // namespace app
