/*
 * Checks an address by scheme, characters and length, then records it instead of opening it; a
 * refused address is logged and not kept.
 */
#include "services/LocalLinkOpener.h"

#include "engine/core/Runtime.h"

namespace game {

bool IsOpenableLink(std::string_view url) {
  auto starts = [&](std::string_view p) { return url.size() > p.size() && url.substr(0, p.size()) == p; };
  if (!starts("https://") && !starts("http://") && !starts("market://")) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
  return url.size() <= 2048;
}

bool LocalLinkOpener::Open(const std::string& url) {
  if (!IsOpenableLink(url)) {
    rt_.logger().error("links: refused to open \"{}\" (not an http, https or market address)", url);
    return false;
  }
  rt_.logger().info("links: opening {}", url);
  opened_.push_back(url);
  return true;
}

}  // namespace game
