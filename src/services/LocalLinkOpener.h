#pragma once
// Local stand-in for the system's "open this address": logs it and keeps it (this machine has
// no store app, and handing an address from remote configuration to a shell would let that
// configuration run commands). Only addresses that pass IsOpenableLink are accepted.
#include <string>
#include <vector>

#include "services/LinkOpener.h"

namespace engine {
class Runtime;
}

namespace game {

class LocalLinkOpener final : public LinkOpener {
 public:
  explicit LocalLinkOpener(engine::Runtime& rt) : rt_(rt) {}
  bool Open(const std::string& url) override;
  // Every address accepted, in order.
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  engine::Runtime& rt_;  // owner
  std::vector<std::string> opened_;
};

}  // namespace game
