#pragma once
// The command line of `quorvel`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
  std::string dataDir;  // player files; default $XDG_DATA_HOME/quorvel or ~/.local/share/quorvel
  std::string contentDir;  // the game's content; default: see LocateContent (ContentLocation.h)
  std::string contentSource;  // how contentDir was chosen, for the log
  bool headless = false;  // no window, no audio device, fixed 1/60 s frames
  std::int64_t frames = 0;  // quit after this many frames (0: no limit)
  std::optional<std::uint64_t> seed;
  std::string screenshot;  // PNG of frame `atFrame`
  std::int64_t atFrame = 0;
  int width = 1280, height = 720;
  bool fullscreen = false;
  std::string scene;  // load this scene after booting instead of the menu
  std::string clock;  // "YYYY-MM-DD HH:MM:SS": the local clock starts there
  std::string script;  // test script (see ScriptRunner.h)
  bool autoplay = false;
  std::string mode = "campaign";  // what --autoplay plays: one of kAutoplayModes
  int matches = 0;
  int aiLevel = 10;
  double reviveChance = 0.6;  // with --autoplay: how often the bot takes the revive video
  std::string ads = "fill";
  std::string remoteConfig = "ok";
  std::string store = "ok";  // the local store's answers (see services/LocalStore.h)
  bool storeGiven = false;  // --store was given
  bool checkContent = false;
  std::string record;  // write this run's replay here (see Replay.h)
  std::string replay;  // play this replay instead of taking input
  bool verbose = false;  // every log line on the terminal, not only warnings and errors
};

// Window (or picture) sizes `--window` accepts: the screens are laid out for 4:3 to 21:9 and
// stay legible from 160x120; above 8K a picture alone would take hundreds of megabytes.
constexpr int kMinWindowWidth = 160, kMinWindowHeight = 120;
constexpr int kMaxWindowWidth = 7680, kMaxWindowHeight = 4320;
// "WxH" within the sizes above; false (and the sizes untouched) otherwise.
bool ParseWindowSize(const std::string& text, int& width, int& height);

// The modes `--mode` names, and those of them this build can play yet.
inline const std::vector<std::string> kAutoplayModes = {"campaign", "survival", "try", "all", "two-players"};
inline const std::vector<std::string> kPlayableModes = {"campaign", "survival", "try", "all", "two-players"};
// "" when `mode` can be played; otherwise the line that says why not.
std::string CheckMode(const std::string& mode);

// Default data folder of the platform.
std::string DefaultDataDir();

}  // namespace app
