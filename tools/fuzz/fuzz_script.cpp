// The script language on any text: loading never crashes, and a script that loads runs (for a
// bounded number of frames) against a small screen of widgets without crashing. Dumps go to a
// hook that checks them, so no input can write a file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "app/ScriptRunner.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"

namespace {

struct Screen {
  std::unique_ptr<engine::Runtime> rt;
  Screen() {
    engine::RuntimeOptions o;
    o.logToStderr = false;
    rt = std::make_unique<engine::Runtime>(o);
    auto* root = engine::UIFactory::Root(*rt);
    engine::UIFactory::Button(
        root->gameObject(), "Play", "white", {300, 100}, {400, -200}, "Play", [] {}, 5);
    engine::UIFactory::Label(root->gameObject(), "Score", "[FFD700FF]12[-] points", 40, {0, 300}, 5);
    engine::UIFactory::DragSurface(root->gameObject(), "Drag");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Screen screen;
  engine::Runtime& rt = *screen.rt;
  app::ScriptRunner script;
  std::string error;
  if (!script.LoadText(std::string(reinterpret_cast<const char*>(data), size), error)) {
    FUZZ_CHECK(error.rfind("script line ", 0) == 0);
    return 0;
  }
  app::ScriptRunner::Hooks hooks;
  hooks.virtualCenterOf = [&rt](engine::GameObject& go) { return rt.ui().VirtualCenterOf(go); };
  hooks.textOf = [&rt](engine::GameObject& go) { return rt.ui().LabelTextOf(go); };
  hooks.screenshot = [](const std::string&) {};
  hooks.writeDump = [](const std::string&, const std::string& json) {
    FUZZ_CHECK(!nlohmann::json::parse(json, nullptr, false).is_discarded());
  };
  script.SetHooks(hooks);
  for (int frame = 0; frame < 120 && !script.finished() && !script.quitRequested(); ++frame) {
    script.BeforeFrame(rt);
    rt.Frame();
  }
  return 0;
}
