// quorvel: the game's command line, window and main loop.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/AppOptions.h"
#include "app/CheckContent.h"
#include "app/ContentLocation.h"
#include "app/GameApp.h"
#include "engine/prefs/PrefsCommand.h"

#ifndef QUORVEL_VERSION
// Fallback for builds that define no version of their own; --version then prints "quorvel dev".
#define QUORVEL_VERSION "dev"
#endif

namespace app {

// Tries XDG_DATA_HOME, then HOME, then a folder relative to the working directory. The *xdg and
// *home tests treat a variable that is set but empty like an unset one; joining onto an empty path
// would give the relative path "quorvel".
std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return (std::filesystem::path(xdg) / "quorvel").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (std::filesystem::path(home) / ".local" / "share" / "quorvel").string();
  return "quorvel-data";
}

// Returns an empty string for a playable mode, otherwise the message main prints before it exits
// with 2. The playable list is asked first, so a mode that is known but not in it gets the "cannot
// play" answer. main calls this without looking at --autoplay, so the default mode must be in
// kPlayableModes too.
std::string CheckMode(const std::string& mode) {
  auto has = [&](const std::vector<std::string>& list) {
    return std::find(list.begin(), list.end(), mode) != list.end();
  };
  if (has(kPlayableModes)) return "";
  std::string names;
  for (const std::string& m : kAutoplayModes) names += (names.empty() ? "" : ", ") + m;
  if (!has(kAutoplayModes)) return "--mode: \"" + mode + "\" is not a mode; expected one of " + names;
  return "--mode " + mode + ": this build cannot play that mode yet";
}

// Writes width and height on success and leaves them alone on failure. The text is cut at the
// first x: "1280x720" gives 1280 and 720, while in "1280x720x2" the second half "720x2" fails the
// digit test.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  // Digits, an x, digits: nothing else, and no number long enough to overflow.
  const std::size_t x = text.find_first_of("xX");
  auto number = [](std::string_view digits, int& out) {
    // Six digits reach 999999 at most, so the sum below cannot overflow an int. The empty test
    // rejects "x720" and "1280x".
    if (digits.empty() || digits.size() > 6) return false;
    out = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      out = out * 10 + (c - '0');
    }
    return true;
  };
  int w = 0, h = 0;
  // The npos test has to come first. With no x in the text, x + 1 wraps to 0 and both halves would
  // be the whole string, so "1280" would pass as 1280 by 1280.
  if (x == std::string::npos || !number(std::string_view(text).substr(0, x), w) ||
      !number(std::string_view(text).substr(x + 1), h))
    return false;
  if (w < kMinWindowWidth || h < kMinWindowHeight || w > kMaxWindowWidth || h > kMaxWindowHeight) return false;
  width = w;
  height = h;
  return true;
}

}  // namespace app

// Parses, checks the values, then answers the modes that exit early before it starts the game. The
// order matters: --version and prefs come before the test for a content folder and so work without
// one. Exit code 2 means a bad command line, 3 a content folder that was not found.
int main(int argc, char** argv) {
  app::AppOptions o;
  CLI::App cli{"Quorvel: a 2D archery duel game"};
  bool showVersion = false;
  cli.add_flag("--version", showVersion, "Print the version and the content's hash, and exit");
  cli.add_option(
      "--data-dir", o.dataDir,
      "Folder for preferences, log, screenshots, analytics (default $XDG_DATA_HOME/quorvel or ~/.local/share/quorvel)");
  cli.add_option(
      "--content", o.contentDir,
      "The game's content folder (default: ../share/quorvel beside the binary, else the source tree's content/)");
  cli.add_flag("--headless", o.headless,
               "No window and no audio device; fixed 1/60 s frames, as fast as the machine allows");
  cli.add_option("--frames", o.frames, "Quit after N frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--seed", o.seed, "Seed of the random generator");
  cli.add_option("--screenshot", o.screenshot, "Save a PNG of frame --at-frame (works headless)");
  cli.add_option("--at-frame", o.atFrame, "Frame of --screenshot, counted from 0")->check(CLI::NonNegativeNumber);
  std::string window;
  cli.add_option("--window", window, "Window or picture size WxH (default 1280x720)");
  cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 toggles)");
  cli.add_option("--scene", o.scene, "Boot as usual, then load this scene instead of the menu");
  cli.add_option("--clock", o.clock, "Start the local clock at \"YYYY-MM-DD HH:MM:SS\"; it then runs with the game");
  cli.add_option("--script", o.script, "Run a test script (see README)");
  cli.add_flag("--autoplay", o.autoplay, "Bots play the human side");
  cli.add_option("--matches", o.matches, "With --autoplay: stop after N finished matches")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--mode", o.mode,
                 "With --autoplay: what the bot plays: campaign (default), survival, try, all or two-players");
  cli.add_option("--revive-chance", o.reviveChance,
                 "With --autoplay: the share of revive offers the bot takes, 0 to 1 (default 0.6)")
      ->check(CLI::Range(0.0, 1.0));
  cli.add_option("--ai-level", o.aiLevel, "Level of the computer archer in the duel sandbox (default 10)");
  cli.add_option("--ads", o.ads, "Local ad provider: fill, empty or flaky (default fill)")
      ->check(CLI::IsMember({"fill", "empty", "flaky"}));
  cli.add_option("--remote-config", o.remoteConfig, "Local remote configuration: ok or fail")
      ->check(CLI::IsMember({"ok", "fail"}));
  // The option is kept so that its count after parsing can tell a --store the user typed from the
  // default value.
  auto* store = cli.add_option("--store", o.store,
                               "Local store: ok, cancel, fail, pending or flaky (default ok); with --autoplay "
                               "the bot spends money and its lines show what it bought")
                    ->check(CLI::IsMember({"ok", "cancel", "fail", "pending", "flaky"}));
  cli.add_option("--record", o.record, "Write this run's replay to FILE (input, frame lengths, service answers)");
  // excludes looks the other options up by name as it is called, so --record and --script must be
  // added before this one.
  cli.add_option("--replay", o.replay,
                 "Play the replay FILE (headless, or in a window: 1, 2, 4 set the speed, End skips to the end); "
                 "the recording's seed, clock, profile and options replace the command line's")
      ->excludes("--record")
      ->excludes("--script");
  cli.add_flag("--verbose", o.verbose,
               "Print every log line on the terminal (default: warnings and errors; the data folder's "
               "quorvel.log has them all)");
  cli.add_flag("--check-content", o.checkContent, "Validate the content folder, name it, and exit (0 ok, 3 broken)");

  auto* prefs = cli.add_subcommand(
      "prefs",
      "Read and edit the preference store: list | get KEY | set KEY int|float|text VALUE | delete KEY | clear");
  // Parsing stops at the first word the subcommand does not know and the rest is kept as it
  // stands, so a value such as -5 in "set KEY int -5" is not taken for an option.
  prefs->prefix_command();

  try {
    cli.parse(argc, argv);
    o.storeGiven = store->count() > 0;
  } catch (const CLI::CallForHelp& e) { return cli.exit(e); } catch (const CLI::CallForAllHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) { return cli.exit(e); } catch (const CLI::ParseError& e) {
    // exit prints the message, but its own code is dropped so that a parse error ends with 2 like
    // the checks below. Help and version are caught earlier because they derive from ParseError as
    // well.
    cli.exit(e);
    return 2;
  }

  if (!window.empty()) {
    if (!app::ParseWindowSize(window, o.width, o.height)) {
      std::cerr << "--window: \"" << window << "\": expected WxH from " << app::kMinWindowWidth << "x"
                << app::kMinWindowHeight << " (the smallest window the screens fit) to " << app::kMaxWindowWidth << "x"
                << app::kMaxWindowHeight << ", e.g. 1280x720\n";
      return 2;
    }
  }
  if (std::string problem = app::CheckMode(o.mode); !problem.empty()) {
    std::cerr << problem << "\n";
    return 2;
  }
  // Filled in after parsing, so an empty --data-dir also gets the default.
  if (o.dataDir.empty()) o.dataDir = app::DefaultDataDir();
  const app::ContentLocation content = app::LocateContent(o.contentDir, argv[0]);
  o.contentDir = content.dir;
  o.contentSource = content.source;
  if (showVersion) {
    // The content's hash tells two installs apart that share a version number.
    const std::string hash = app::ContentHash(content.dir);
    std::cout << "quorvel " << QUORVEL_VERSION << "\ncontent " << (hash.empty() ? "unreadable" : hash) << " ("
              << (content.dir.empty() ? "no content folder found" : content.dir) << ")\n";
    return 0;
  }

  // True when the subcommand was on the command line.
  if (*prefs) {
    std::vector<std::string> args = prefs->remaining();
    // --data-dir may also follow the subcommand.
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
      if (args[i] == "--data-dir") {
        // The last --data-dir wins over one given before the subcommand. "get KEY --data-dir D"
        // leaves "get KEY" for the command. The loop stops one word short of the end, so a
        // --data-dir without a value stays in args.
        o.dataDir = args[i + 1];
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
        break;
      }
    return engine::RunPrefsCommand(args, o.dataDir, std::cout, std::cerr);
  }
  if (o.contentDir.empty()) {
    std::cerr << "quorvel: no content folder found next to the executable (../share/quorvel) or in the source "
                 "tree; name one with --content DIR\n";
    return 3;
  }
  if (o.checkContent) {
    const int code = game::CheckContent(o.contentDir, std::cerr);
    if (code == 0) std::cout << "content ok: " << o.contentDir << " (" << o.contentSource << ")\n";
    return code;
  }

  return app::RunGame(o);
}
