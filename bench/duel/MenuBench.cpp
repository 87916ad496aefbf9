// The real scenes, whole frames, as a player sees them.
//
// BM_MenuFrame plays a first start headless (the consent form, the daily reward), then times the
// main menu's frames and, after starting the first level from the campaign map, the match's, each
// drawn by the software renderer into a 1280 x 720 picture and with no back end:
//   menu_frame_ms, match_frame_ms   a whole drawn frame of the main menu / of the match
//   menu_x_match                    their ratio (the menu should cost no more than a match)
//   menu_render_ms, match_render_ms what drawing adds to a frame of each
//   menu_vertices, menu_geometry_calls, match_vertices, match_geometry_calls
//   menu_malloc_per_frame, match_malloc_per_frame  heap allocations (malloc) per drawn frame
//
// BM_Autoplay runs `quorvel --headless --autoplay --seed 7 --matches 12` (the fingerprint run)
// as a child process:
//   game_s_per_wall_s  game seconds played per wall second, as the run reports it
//   peak_rss_mib       the child's peak resident memory
//   cpu_s              its user + system CPU time, all threads
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "AllocCount.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UISystem.h"
#include "profile/EffectCatalogue.h"
#include "profile/LaunchSettings.h"
#include "scenes/Scenes.h"

namespace {

using engine::GameObject;
using engine::Runtime;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

double MedianOf(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Waits (up to `maxFrames`) for `path` to be on screen and settled, then taps its centre. False
// when it never showed.
bool Tap(Runtime& rt, const char* path, int maxFrames = 600) {
  for (int i = 0; i < maxFrames; ++i) {
    GameObject* go = rt.Find(path);
    if (go && go->activeInHierarchy()) {
      if (auto centre = rt.ui().VirtualCenterOf(*go)) {
        for (int k = 0; k < 40; ++k) rt.Frame();  // pop-in tweens settle
        centre = rt.ui().VirtualCenterOf(*go);
        if (!centre) return false;
        const engine::Vector2 screen = rt.ui().VirtualToScreen(*centre);
        rt.input().PushPointer({80, engine::PointerPhase::Down, screen});
        rt.Frame();
        rt.input().PushPointer({80, engine::PointerPhase::Up, screen});
        rt.Frame();
        for (int k = 0; k < 30; ++k) rt.Frame();
        return true;
      }
    }
    rt.Frame();
  }
  std::fprintf(stderr, "bench: '%s' never showed\n", path);
  return false;
}

struct FrameFigures {
  double drawnMs = 0, bareMs = 0, vertices = 0, calls = 0, mallocs = 0;
};

// Rounds of drawn and undrawn frames of whatever is on screen now.
FrameFigures TimeFrames(Runtime& rt) {
  constexpr int kRounds = 3, kFrames = 120;
  std::vector<double> drawn, bare;
  FrameFigures f;
  long long mallocs = 0;
  for (int r = 0; r < kRounds; ++r) {
    rt.graphics().UseOffscreen(1280, 720);
    for (int i = 0; i < 40; ++i) rt.Frame();  // the atlas and the glyphs settle
    const long long m0 = bench::gMallocs.load();
    double t0 = Now();
    for (int i = 0; i < kFrames; ++i) rt.Frame();
    drawn.push_back((Now() - t0) * 1e3 / kFrames);
    mallocs += bench::gMallocs.load() - m0;
    f.vertices = rt.graphics().stats().vertices;
    f.calls = rt.graphics().stats().geometryCalls;
    rt.graphics().Detach();
    t0 = Now();
    for (int i = 0; i < kFrames; ++i) rt.Frame();
    bare.push_back((Now() - t0) * 1e3 / kFrames);
  }
  f.drawnMs = MedianOf(drawn);
  f.bareMs = MedianOf(bare);
  f.mallocs = static_cast<double>(mallocs) / (kRounds * kFrames);
  return f;
}

void BM_MenuFrame(benchmark::State& state) {
  FrameFigures menu, match;
  for (auto _ : state) {
    engine::RuntimeOptions o;
    o.contentDir = std::string(QUORVEL_SOURCE_DIR) + "/content";
    o.inMemoryPreferences = true;
    o.logToStderr = false;
    o.seed = 7;
    o.clockStartTicks = engine::TicksFromCivil(*engine::ParseCivil("2024-03-07 12:00:00"));
    Runtime rt(o);
    std::string error;
    if (!game::EffectCatalogue::Load(rt, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    rt.Service<game::LaunchSettings>().headless = true;
    game::RegisterScenes(rt);
    rt.scenes().LoadScene("boot");
    if (!Tap(rt, "LocalConsent/Form/Card/Consent/Accept") ||
        !Tap(rt, "MenuUI/Panels/DailyReward/Window/ClaimButtons/ClaimButton")) {
      state.SkipWithError("the first start's panels did not show");
      return;
    }
    for (int i = 0; i < 120; ++i) rt.Frame();
    menu = TimeFrames(rt);
    if (!Tap(rt, "MenuUI/Panels/MainMenu/PlayButtons/CampaignButtonHolder/CampaignButton") || !Tap(rt, "Level_0_1") ||
        !Tap(rt, "CampaignUI/Pregame/Window/StartButton")) {
      state.SkipWithError("the first level did not start");
      return;
    }
    for (int i = 0; i < 60; ++i) rt.Frame();
    match = TimeFrames(rt);
  }
  state.counters["menu_frame_ms"] = menu.drawnMs;
  state.counters["match_frame_ms"] = match.drawnMs;
  state.counters["menu_x_match"] = match.drawnMs > 0 ? menu.drawnMs / match.drawnMs : 0;
  state.counters["menu_render_ms"] = menu.drawnMs - menu.bareMs;
  state.counters["match_render_ms"] = match.drawnMs - match.bareMs;
  state.counters["menu_vertices"] = menu.vertices;
  state.counters["menu_geometry_calls"] = menu.calls;
  state.counters["match_vertices"] = match.vertices;
  state.counters["match_geometry_calls"] = match.calls;
  state.counters["menu_malloc_per_frame"] = menu.mallocs;
  state.counters["match_malloc_per_frame"] = match.mallocs;
}
BENCHMARK(BM_MenuFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Autoplay(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("quorvel-bench-autoplay-" + std::to_string(getpid()));
  double speed = 0, rssMiB = 0, cpu = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string log = (dir / "log.txt").string(), data = (dir / "data").string();
    const pid_t child = fork();
    if (child == 0) {
      std::freopen("/dev/null", "w", stdout);
      std::freopen(log.c_str(), "w", stderr);
      execl(QUORVEL_BINARY, QUORVEL_BINARY, "--headless", "--autoplay", "--seed", "7", "--matches", "12", "--data-dir",
            data.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the autoplay run failed");
      return;
    }
    rssMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
          static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    const std::string s = text.str();
    if (std::regex_search(s, m, std::regex("= ([0-9.]+) game s per wall s"))) speed = std::stod(m[1]);
  }
  std::filesystem::remove_all(dir);
  state.counters["game_s_per_wall_s"] = speed;
  state.counters["peak_rss_mib"] = rssMiB;
  state.counters["cpu_s"] = cpu;
}
BENCHMARK(BM_Autoplay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
