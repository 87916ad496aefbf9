#include "app/GameApp.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "app/CheckContent.h"
#include "app/LogoIcon.h"
#include "app/ScriptRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Input.h"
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
            rt.SetApplicationPaused(true);
            fingers_.Clear();
          }
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
            rt.SetApplicationPaused(false);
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

}  // namespace

int RunGame(const AppOptions& o) {
  engine::RuntimeOptions ro;
  ro.dataDir = o.dataDir;
  ro.contentDir = o.contentDir;
  ro.headless = o.headless;
  ro.seed = o.seed ? *o.seed : std::random_device{}();
  ro.screenWidth = o.width;
  ro.screenHeight = o.height;
  if (!o.clock.empty()) {
    auto civil = engine::ParseCivil(o.clock);
    if (!civil) {
      std::fprintf(stderr, "--clock: expected \"YYYY-MM-DD HH:MM:SS\", got \"%s\"\n", o.clock.c_str());
      return 2;
    }
    ro.clockStartTicks = engine::TicksFromCivil(*civil);
  }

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
    if (o.headless) return 3;
  }

  engine::Runtime rt(ro);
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
  launch.headless = o.headless;
  if (!o.scene.empty()) launch.firstScene = o.scene;
  auto& providers = rt.Service<game::LocalProviderModes>();
  providers.ads = o.ads;
  providers.remoteConfig = o.remoteConfig;
  providers.store = o.store;
  providers.storeGiven = o.storeGiven;

  Window window;
  if (!o.headless) {
    if (!window.Open(o)) return 1;
    int w = 0, h = 0;
    SDL_GetWindowSize(window.handle(), &w, &h);
    rt.SetScreenSize(w, h);
    rt.graphics().AttachWindow(window.handle());
    rt.audio().OpenDevice();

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
  while (true) {
    if (!o.headless && !window.Pump(rt, captureCount)) break;
    script.BeforeFrame(rt);
    if (!o.screenshot.empty() && frame == o.atFrame) rt.graphics().RequestScreenshot(o.screenshot);
    auto now = clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    rt.Frame(dt);
    ++frame;
    if (o.frames > 0 && frame >= o.frames) break;
    if (rt.quitRequested() || script.quitRequested()) break;
    if (!o.script.empty() && o.headless && script.finished() && o.frames == 0) break;
    if (!o.headless) {
      // Pace to the target frame rate; the renderer may also wait for the display.
      int fps = rt.time().targetFrameRate();
      if (fps > 0) {
        auto frameEnd = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(frameEnd);
      }
    }
  }
  if (!contentProblem.empty()) return 3;
  if (rt.exitCode() != 0) return rt.exitCode();
  return script.failures() > 0 ? 1 : 0;
}

}  // namespace app
