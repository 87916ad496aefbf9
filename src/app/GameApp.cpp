#include "app/GameApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <thread>

#include "app/CheckContent.h"
#include "app/ContentLocation.h"
#include "app/LogoIcon.h"
#include "app/Replay.h"
#include "app/ReplayEvidence.h"
#include "app/ScriptRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Input.h"
#include "engine/platform/SessionRecord.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UISystem.h"
#include "profile/EffectCatalogue.h"
#include "profile/LaunchSettings.h"
#include "profile/SoundLibrary.h"
#include "scenes/ContentErrorScene.h"
#include "scenes/Scenes.h"
#include "services/LocalProviderModes.h"

namespace app {

namespace {

// Letters and digits are mapped by offset, so Key::A onwards and Key::Num0 onwards must stay
// contiguous and in order: SDLK_c is two past SDLK_a and becomes Key::A + 2. Anything not listed
// gives Unknown, which Pump drops.
engine::Key KeyFromSdl(SDL_Keycode k) {
  using engine::Key;
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  switch (k) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Return;
    case SDLK_F11: return Key::F11;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default: return Key::Unknown;
  }
}

// The window, its events and frame pacing.
class Window {
 public:
  ~Window() {
    if (window_) SDL_DestroyWindow(window_);
    if (inited_) SDL_Quit();
  }
  bool Open(const AppOptions& o) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      std::fprintf(stderr, "quorvel: cannot open a window: %s\n", SDL_GetError());
      return false;
    }
    inited_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow("Quorvel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!window_) {
      std::fprintf(stderr, "quorvel: cannot open a window: %s\n", SDL_GetError());
      return false;
    }
    // The same logo the desktop icons are drawn from; a game without it still opens.
    const std::string logo = (std::filesystem::path(o.contentDir) / kLogoFile).string();
    if (SDL_Surface* icon = RasteriseSquareIcon(logo, 256)) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
    } else {
      engine::Log::Warn("window icon: cannot rasterise {}: {}", logo, SDL_GetError());
    }
    fullscreen_ = o.fullscreen;
    return true;
  }
  SDL_Window* handle() const { return window_; }
  // Heard when the app loses or regains the focus (a recording keeps each change).
  std::function<void(bool paused)> onPause;

  // While a replay plays: the window's own keys only (the game takes its input from the
  // file). 1, 2 and 4 set the speed; End plays the rest without waiting. False when closed.
  bool PumpReplay(int& speed, bool& skip) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) return false;
      if (e.type != SDL_KEYDOWN || e.key.repeat) continue;
      switch (e.key.keysym.sym) {
        case SDLK_1: speed = 1; break;
        case SDLK_2: speed = 2; break;
        case SDLK_4: speed = 4; break;
        case SDLK_END: skip = true; break;
        case SDLK_ESCAPE: return false;
        default: break;
      }
    }
    return true;
  }

  // Turns this frame's window events into engine input. Returns false when the window closed.
  bool Pump(engine::Runtime& rt, int& captureCount) {
    SDL_Event e;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    auto toScreen = [&](float x, float y) {
      // SDL gives window pixels from the top-left; the engine wants the lower-left origin and
      // the picture's own size (equal to the window's, but keep the ratio in case).
      float sx = w > 0 ? static_cast<float>(rt.screenWidth()) / w : 1.f;
      float sy = h > 0 ? static_cast<float>(rt.screenHeight()) / h : 1.f;
      return engine::Vector2{x * sx, rt.screenHeight() - y * sy};
    };
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) rt.SetScreenSize(e.window.data1, e.window.data2);
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            // The UI cancels every pointer that is down; the fingers start afresh.
            if (onPause && !rt.applicationPaused()) onPause(true);
            rt.SetApplicationPaused(true);
            fingers_.Clear();
          }
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
            if (onPause && rt.applicationPaused()) onPause(false);
            rt.SetApplicationPaused(false);
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
          const bool down = e.type == SDL_MOUSEBUTTONDOWN;
          // A button let go outside the window (the mouse is captured while held) was not
          // meant for the game: the drag ends without a shot.
          const bool outside = e.button.x < 0 || e.button.y < 0 || e.button.x >= w || e.button.y >= h;
          rt.input().PushPointer(
              {0,
               down ? engine::PointerPhase::Down : (outside ? engine::PointerPhase::Cancel : engine::PointerPhase::Up),
               toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
          break;
        }
        case SDL_MOUSEMOTION:
          if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
          rt.input().PushPointer({0, engine::PointerPhase::Move,
                                  toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
          // Every finger is its own pointer, so two players on one screen aim at once.
          const auto device = static_cast<std::int64_t>(e.tfinger.touchId);
          const auto finger = static_cast<std::int64_t>(e.tfinger.fingerId);
          engine::PointerPhase phase = engine::PointerPhase::Move;
          int id = -1;
          if (e.type == SDL_FINGERDOWN) {
            phase = engine::PointerPhase::Down;
            id = fingers_.Press(device, finger);
          } else if (e.type == SDL_FINGERUP) {
            const bool outside = e.tfinger.x < 0 || e.tfinger.x > 1 || e.tfinger.y < 0 || e.tfinger.y > 1;
            phase = outside ? engine::PointerPhase::Cancel : engine::PointerPhase::Up;
            id = fingers_.Release(device, finger);
          } else {
            id = fingers_.Find(device, finger);
          }
          if (id >= 0) rt.input().PushPointer({id, phase, toScreen(e.tfinger.x * w, e.tfinger.y * h)});
          break;
        }
        case SDL_KEYDOWN: {
          if (e.key.repeat) break;
          engine::Key k = KeyFromSdl(e.key.keysym.sym);
          if (k == engine::Key::F11) {
            fullscreen_ = !fullscreen_;
            SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
          }
          if (k == engine::Key::B) {
            // The capture key: image0.jpg, image1.jpg, ... in the data folder, counted per run.
            auto path = std::filesystem::path(rt.dataDir()) / ("image" + std::to_string(captureCount++) + ".jpg");
            rt.graphics().RequestScreenshot(path.string());
          }
          if (k != engine::Key::Unknown) rt.input().PushKeyDown(k);
          break;
        }
        default: break;
      }
    }
    return true;
  }

 private:
  SDL_Window* window_ = nullptr;
  engine::TouchPointers fingers_;
  bool inited_ = false;
  bool fullscreen_ = false;
};

// The command line's options that change the game, as a recording keeps them.
nlohmann::json LaunchJson(const AppOptions& o) {
  return {{"scene", o.scene},       {"autoplay", o.autoplay},   {"mode", o.mode},
          {"matches", o.matches},   {"aiLevel", o.aiLevel},     {"ads", o.ads},
          {"remoteConfig", o.remoteConfig}, {"store", o.store}, {"storeGiven", o.storeGiven},
          {"reviveChance", o.reviveChance}};
}

// The data-folder files the game reads back, as they are now.
std::map<std::string, std::string> DataFiles(const std::string& dataDir) {
  std::map<std::string, std::string> files;
  if (dataDir.empty()) return files;
  for (const char* name : kReplayDataFiles) {
    std::ifstream in(std::filesystem::path(dataDir) / name, std::ios::binary);
    if (in) files[name] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// Takes the recording's options over the command line's and lays out the folder it plays
// in: a fresh one under the data folder, so a replay never touches the player's own files.
bool PrepareReplay(const Replay& replay, AppOptions& o, std::string& error) {
  const ReplayHeader& h = replay.header;
  o.seed = h.seed;
  o.width = h.width;
  o.height = h.height;
  o.headless = h.headless;
  o.clock.clear();
  o.script.clear();
  o.frames = 0;
  const nlohmann::json& l = h.launch;
  auto text = [&](const char* key, std::string& out) {
    if (auto it = l.find(key); it != l.end() && it->is_string()) out = it->get<std::string>();
  };
  auto number = [&](const char* key, int& out) {
    if (auto it = l.find(key); it != l.end() && it->is_number_integer()) out = it->get<int>();
  };
  text("scene", o.scene);
  text("ads", o.ads);
  text("remoteConfig", o.remoteConfig);
  text("mode", o.mode);
  text("store", o.store);
  if (auto it = l.find("storeGiven"); it != l.end() && it->is_boolean()) o.storeGiven = it->get<bool>();
  number("matches", o.matches);
  number("aiLevel", o.aiLevel);
  if (auto it = l.find("reviveChance"); it != l.end() && it->is_number()) o.reviveChance = it->get<double>();
  if (auto it = l.find("autoplay"); it != l.end() && it->is_boolean()) o.autoplay = it->get<bool>();
  namespace fs = std::filesystem;
  const fs::path base = o.dataDir.empty() ? fs::temp_directory_path() / "quorvel-replay" : fs::path(o.dataDir);
  const fs::path dir = base / "replays" / kPlaybackFolder;
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  if (ec) {
    error = "cannot make the replay's folder " + dir.string() + ": " + ec.message();
    return false;
  }
  for (auto& [name, bytes] : h.files) {
    std::ofstream out(dir / name, std::ios::binary);
    out << bytes;
    if (!out) {
      error = "cannot write " + (dir / name).string();
      return false;
    }
  }
  o.dataDir = dir.string();
  return true;
}

}  // namespace

int RunGame(const AppOptions& given) {
  // A replay brings its own seed, clock, screen and game options; the command line keeps only
  // where the files go and whether a window shows it.
  AppOptions o = given;
  std::optional<ReplayPlayer> player;
  const std::string contentHash = ContentHash(o.contentDir);
  if (!o.replay.empty()) {
    std::string error;
    auto replay = ReadReplayFile(o.replay, error);
    if (!replay) {
      std::fprintf(stderr, "quorvel: cannot play the replay %s\n", error.c_str());
      return kReplayRefusedExitCode;
    }
    if (std::string differs = ReplayMismatch(replay->header, QUORVEL_VERSION, contentHash); !differs.empty()) {
      std::fprintf(stderr,
                   "quorvel: the replay %s was recorded with another game (%s): it would play differently here\n",
                   o.replay.c_str(), differs.c_str());
      return kReplayRefusedExitCode;
    }
    if (!replay->complete)
      std::fprintf(stderr,
                   "quorvel: the replay %s has no closing line (the recorded run did not end normally); "
                   "it plays up to frame %lld\n",
                   o.replay.c_str(), static_cast<long long>(replay->endFrame));
    if (!PrepareReplay(*replay, o, error)) {
      std::fprintf(stderr, "quorvel: %s\n", error.c_str());
      return kReplayRefusedExitCode;
    }
    player.emplace(std::move(*replay));
  }
  const bool windowed = !given.headless;
  // Every run keeps its replay, so a failure can be looked at again and the matches the
  // player won can be watched; scripted and autoplayed runs name it when they end.
  std::string recordPath = o.record;
  const bool nameReplay = !o.record.empty() || !o.script.empty() || o.autoplay;
  if (recordPath.empty() && !player && !o.dataDir.empty()) {
    recordPath = (std::filesystem::path(o.dataDir) / "replays" / kRunReplayName).string();
    // The last run's replay without its closing line is that of a run that died: kept aside
    // rather than overwritten, so it can still be sent and played.
    if (std::ifstream last(recordPath, std::ios::binary); last) {
      last.seekg(0, std::ios::end);
      const auto size = static_cast<std::streamoff>(last.tellg());
      std::string tail(static_cast<std::size_t>(std::min<std::streamoff>(size, 32)), '\0');
      last.seekg(size - static_cast<std::streamoff>(tail.size()));
      last.read(tail.data(), static_cast<std::streamsize>(tail.size()));
      if (tail.find(",\"end\"]") == std::string::npos) {
        std::error_code ec;
        std::filesystem::rename(recordPath, std::filesystem::path(recordPath).replace_filename(kDiedReplayName), ec);
      }
    }
  }

  engine::RuntimeOptions ro;
  ro.dataDir = o.dataDir;
  ro.contentDir = o.contentDir;
  ro.headless = o.headless;
  ro.seed = o.seed ? *o.seed : std::random_device{}();
  ro.screenWidth = o.width;
  ro.screenHeight = o.height;
  ro.quietStderr = !o.verbose;
  if (!o.clock.empty()) {
    auto civil = engine::ParseCivil(o.clock);
    if (!civil) {
      std::fprintf(stderr, "--clock: expected \"YYYY-MM-DD HH:MM:SS\", got \"%s\"\n", o.clock.c_str());
      return 2;
    }
    ro.clockStartTicks = engine::TicksFromCivil(*civil);
  }
  // A recorded run keeps its own clock, running with its frames, so its replay sees the same
  // dates and hours.
  if (!recordPath.empty() && !ro.clockStartTicks) ro.clockStartTicks = engine::Clock::RealLocalTicks();
  if (player) ro.clockStartTicks = player->replay().header.clockTicks;

  ScriptRunner script;
  if (!o.script.empty()) {
    std::string error;
    if (!script.Load(o.script, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  }

  // Broken content never starts the game (the same check and line as --check-content): a
  // headless run stops here; a window shows the problem until it is closed.
  const std::string contentProblem = game::FindContentProblem(o.contentDir);
  if (!contentProblem.empty()) {
    std::fprintf(stderr, "%s\n", contentProblem.c_str());
    if (!windowed || player) return 3;
  }

  engine::Runtime rt(ro);
  // The profile a recording starts from is the store as it opened, before the game touched
  // it; a replay puts that back at the same moment.
  nlohmann::json startingProfile;
  std::map<std::string, std::string> startingFiles;
  if (!recordPath.empty()) {
    startingProfile = ProfileJson(rt);
    startingFiles = DataFiles(o.dataDir);
  }
  if (player) RestoreProfile(rt, player->replay().header.profile);
  engine::Log::Info("content: {} ({})", o.contentDir, o.contentSource);
  // The effects' catalogue, checked above with the rest (a window with broken content loads
  // nothing).
  if (std::string error; contentProblem.empty() && !game::EffectCatalogue::Load(rt, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 3;
  }
  auto& launch = rt.Service<game::LaunchSettings>();
  launch.autoplay = o.autoplay;
  launch.mode = o.mode;
  launch.matches = o.matches;
  launch.aiLevel = o.aiLevel;
  launch.reviveChance = o.reviveChance;
  launch.headless = o.headless;
  if (!o.scene.empty()) launch.firstScene = o.scene;
  auto& providers = rt.Service<game::LocalProviderModes>();
  providers.ads = o.ads;
  providers.remoteConfig = o.remoteConfig;
  providers.store = o.store;
  providers.storeGiven = o.storeGiven;
  // Answers that come from worker threads arrive at their game time in recorded and replayed
  // runs, as they do headless, so the replay meets them on the same frame.
  providers.lockstep = !recordPath.empty() || player.has_value();

  Window window;
  if (windowed) {
    if (!window.Open(o)) return 1;
    int w = 0, h = 0;
    SDL_GetWindowSize(window.handle(), &w, &h);
    rt.SetScreenSize(w, h);
    rt.graphics().AttachWindow(window.handle());
    if (player) rt.SetScreenSize(o.width, o.height);  // the recording's screen, whatever the window got
    if (!o.headless) rt.audio().OpenDevice();

  } else if (!o.screenshot.empty() || script.wantsScreenshots()) {
    rt.graphics().UseOffscreen(o.width, o.height);
    rt.graphics().SetDrawOnlyWhenCaptured(true);
  }

  ScriptRunner::Hooks hooks;
  hooks.virtualCenterOf = [&rt](engine::GameObject& go) { return rt.ui().VirtualCenterOf(go); };
  hooks.textOf = [&rt](engine::GameObject& go) { return rt.ui().LabelTextOf(go); };
  hooks.screenshot = [&rt](const std::string& path) { rt.graphics().RequestScreenshot(path); };
  script.SetHooks(hooks);

  if (!contentProblem.empty()) {
    game::RegisterContentErrorScene(rt, contentProblem);
    rt.scenes().LoadScene("content-error");
  } else {
    // Music is built off the main thread, so no frame waits for a track.
    rt.Service<game::SoundLibrary>().SetBuildInBackground(true);
    // Where nobody listens, the sounds keep their lengths and no music is synthesised.
    rt.Service<game::SoundLibrary>().SetSilent(!rt.audio().audible());
    game::RegisterScenes(rt);
    if (!rt.scenes().Has(launch.firstScene)) {
      std::fprintf(stderr, "quorvel: no scene named '%s'\n", launch.firstScene.c_str());
      return 2;
    }
    if (rt.scenes().Has("boot")) {
      rt.scenes().LoadScene("boot");
    } else {
      rt.scenes().LoadScene(launch.firstScene);
    }
  }

  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  int captureCount = 0;
  std::int64_t frame = 0;

  ReplayRecorder recorder;
  // A match settled in this frame: its replay is kept once the frame's lines are in the file.
  std::optional<engine::SessionRecord::Match> settled;
  auto& session = rt.Service<engine::SessionRecord>();
  if (!recordPath.empty()) {
    ReplayHeader h;
    h.version = QUORVEL_VERSION;
    h.content = contentHash;
    h.seed = ro.seed;
    h.clockTicks = *ro.clockStartTicks;
    h.width = rt.screenWidth();
    h.height = rt.screenHeight();
    h.headless = o.headless;
    h.launch = LaunchJson(o);
    h.profile = std::move(startingProfile);
    h.files = std::move(startingFiles);
    std::string error;
    if (!recorder.Open(recordPath, h, error)) {
      std::fprintf(stderr, "quorvel: %s\n", error.c_str());
      recordPath.clear();
    } else {
      session.onAnswer = [&](std::string_view what, std::string_view answer) { recorder.Answer(frame, what, answer); };
      session.onMatchSettled = [&](const engine::SessionRecord::Match& m) {
        recorder.MatchSettled(frame);
        settled = m;
        // Kept past this call: the mode as text that lives as long as the program.
        settled->mode = m.mode == "campaign" ? "campaign" : m.mode == "survival" ? "survival" : "";
      };
      window.onPause = [&](bool paused) { recorder.Pause(frame, paused); };
      NameReplayOnFatalSignals(recordPath, &frame);
    }
  }
  if (player)
    session.onAnswer = [&](std::string_view what, std::string_view answer) { player->Answer(frame, what, answer); };
  int speed = 1;
  bool skip = false;

  while (true) {
    double dt = 1.0 / 60.0;
    auto now = clock::now();
    if (player) {
      if (player->Done(frame)) break;
      if (windowed && !window.PumpReplay(speed, skip)) break;
      player->BeforeFrame(rt, frame);
      dt = player->FrameSeconds(frame);
    } else {
      auto& input = rt.input();
      // What the last frame's own code pushed (the bots) is the game's; what comes now is from
      // outside.
      const std::size_t pointersBefore = input.pendingPointers().size(), keysBefore = input.pendingKeys().size();
      const int widthBefore = rt.screenWidth(), heightBefore = rt.screenHeight();
      if (windowed && !window.Pump(rt, captureCount)) break;
      script.BeforeFrame(rt);
      dt = std::chrono::duration<double>(now - last).count();
      if (recorder.open()) {
        if (rt.screenWidth() != widthBefore || rt.screenHeight() != heightBefore)
          recorder.ScreenSize(frame, rt.screenWidth(), rt.screenHeight());
        for (std::size_t i = pointersBefore; i < input.pendingPointers().size(); ++i)
          recorder.Pointer(frame, input.pendingPointers()[i]);
        for (std::size_t i = keysBefore; i < input.pendingKeys().size(); ++i)
          recorder.KeyDown(frame, input.pendingKeys()[i]);
        if (!o.headless) {
          // Frame lengths to the recording's unit, and the game runs on exactly those.
          const auto units =
              static_cast<std::uint32_t>(std::clamp(std::llround(dt / kReplayFrameTimeUnit), 0ll, 10000000ll));
          recorder.FrameTime(frame, units);
          dt = units * kReplayFrameTimeUnit;
        }
      }
    }
    if (!o.screenshot.empty() && frame == o.atFrame) rt.graphics().RequestScreenshot(o.screenshot);
    last = now;
    rt.Frame(dt);
    if (recorder.open()) {
      if ((frame + 1) % kReplayDigestFrames == 0) recorder.Digest(frame, StateDigest(rt));
      recorder.EndFrame();
      if (settled && recorder.open())
        KeepReplay((std::filesystem::path(o.dataDir) / "replays").string(), recordPath, settled->mode, settled->win,
                   settled->level, settled->score);
      settled.reset();
    }
    if (player) {
      player->AfterFrame(rt, frame);
      if (!player->divergence().empty()) {
        std::fprintf(stderr, "quorvel: the replay %s no longer matches the recorded game: %s\n", o.replay.c_str(),
                     player->divergence().c_str());
        return kReplayDivergedExitCode;
      }
    }
    ++frame;
    if (!player && o.frames > 0 && frame >= o.frames) break;
    if (rt.quitRequested() || script.quitRequested()) break;
    if (!o.script.empty() && !windowed && script.finished() && o.frames == 0) break;
    if (windowed && !(player && skip)) {
      // Pace to the target frame rate (a replay: to its recorded frames at the chosen speed);
      // the renderer may also wait for the display.
      int fps = rt.time().targetFrameRate();
      double seconds = player ? dt / speed : fps > 0 ? 1.0 / fps : 0;
      if (seconds > 0) {
        auto frameEnd = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(seconds));
        std::this_thread::sleep_until(frameEnd);
      }
    }
  }
  if (player && player->replay().complete && frame < player->replay().endFrame) {
    std::fprintf(stderr,
                 "quorvel: the replay %s no longer matches the recorded game: it ended after %lld of %lld frames\n",
                 o.replay.c_str(), static_cast<long long>(frame), static_cast<long long>(player->replay().endFrame));
    return kReplayDivergedExitCode;
  }
  ForgetReplayOnFatalSignals();
  session.onAnswer = nullptr;
  session.onMatchSettled = nullptr;
  recorder.Close(frame);
  int code = 0;
  if (!contentProblem.empty())
    code = 3;
  else if (rt.exitCode() != 0)
    code = rt.exitCode();
  else
    code = script.failures() > 0 ? 1 : 0;
  // Named after every recorded run, so the output of a failed check (a test's, a person's)
  // says where to look.
  if (!recordPath.empty() && nameReplay)
    std::fprintf(stderr, "quorvel: this run's replay: %s (play it with --replay)\n", recordPath.c_str());
  return code;
}

}  // namespace app
