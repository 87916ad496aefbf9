#pragma once
// Opens an address outside the game (the store page, a cross-promoted game). Main thread.
// `LocalLinkOpener` logs the address; a platform build installs one that hands it to the
// system. Whatever the implementation, it opens only addresses that pass IsOpenableLink, so a
// value from remote configuration can never become a command or a local file.
#include <string>
#include <string_view>

namespace game {

// http, https or market addresses without spaces or control characters.
bool IsOpenableLink(std::string_view url);

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // False when the address was refused or could not be opened (logged).
  virtual bool Open(const std::string& url) = 0;
};

}  // namespace game
