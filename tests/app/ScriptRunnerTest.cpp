// The script runner drives the game through the same events a player makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/ScriptRunner.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDragSurface.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// Runs text scripts against a small real UI and watches what the widgets receive. The fixture puts
// a button, a label and a full drag surface under one root, counts clicks and logs the surface's
// events in order. Run() loads a script and then alternates the runner's BeforeFrame with the
// runtime's Frame, so the input a step pushes is there for the frame that follows. Tests then read
// the click count, the event log, the runner's failure count and the game clock.
struct ScriptFixture : ::testing::Test {
  // The options are filled in by a lambda called on the spot, since they must be complete when the
  // runtime is constructed. The 720-pixel height sets the scale from virtual units to pixels that
  // the two-finger test works with.
  Runtime rt{[] {
    RuntimeOptions o;
    o.logToStderr = false;
    o.screenWidth = 1280;
    o.screenHeight = 720;
    return o;
  }()};
  app::ScriptRunner script;
  int clicks = 0;
  UILabel* label = nullptr;
  UIDragSurface* surface = nullptr;
  std::vector<PointerPhase> surfaceEvents;

  ScriptFixture() {
    auto* root = UIFactory::Root(rt);
    UIFactory::Button(
        root->gameObject(), "Play", "white", {300, 100}, {400, -200}, "Play", [this] { ++clicks; }, 5);
    label = UIFactory::Label(root->gameObject(), "Score", "[FFD700FF]12[-] points", 40, {0, 300}, 5);
    surface = UIFactory::DragSurface(root->gameObject(), "Drag");
    surface->onPress.Subscribe([this](int, Vector2) { surfaceEvents.push_back(PointerPhase::Down); });
    surface->onDrag.Subscribe([this](int, Vector2) { surfaceEvents.push_back(PointerPhase::Move); });
    surface->onRelease.Subscribe([this](int, Vector2) { surfaceEvents.push_back(PointerPhase::Up); });
    app::ScriptRunner::Hooks hooks;
    // The runner gets widget centres and label texts through these functions. They capture the
    // fixture, so a runner holding them must not be used after it is gone.
    hooks.virtualCenterOf = [this](GameObject& go) { return rt.ui().VirtualCenterOf(go); };
    hooks.textOf = [this](GameObject& go) { return rt.ui().LabelTextOf(go); };
    script.SetHooks(hooks);
  }
  // A failed load ends only this function, not the calling test, whose later checks still run. The
  // frame limit turns a script that never finishes into a failed expectation instead of an endless
  // loop.
  void Run(const std::string& text, int maxFrames = 600) {
    std::string error;
    ASSERT_TRUE(script.LoadText(text, error)) << error;
    for (int i = 0; i < maxFrames && !script.finished() && !script.quitRequested(); ++i) {
      script.BeforeFrame(rt);
      rt.Frame();
    }
  }
};

}  // namespace

TEST(ScriptParseTest, RejectsUnknownStepsAndWrongArguments) {
  struct Case {
    const char* text;
    bool ok;
  };
  // Pointer numbers are whole and run from 1 to 10: 10 loads, while 0, 11 and 1.5 are refused. A
  // drag without its duration and a wait without its length are refused at loading too, before any
  // step runs.
  const Case cases[] = {
      {"# only a comment\n\nwait 1\nquit\n", true},
      {"tap A/B # trailing comment", true},
      {"expect-text Label some words here", true},
      {"jump 3", false},
      {"wait", false},
      {"drag 1,2 3,4", false},
      {"release now", false},
      {"press 2 1,2", true},
      {"drag 2 1,2 3,4 0.5", true},
      {"release 10", true},
      {"press 11 1,2", false},
      {"press 0 1,2", false},
      {"release 1.5", false},
      {"release 1e300", false},  // past int's range: refused, never cast
      {"press -1e30 1,2", false},
  };
  for (const Case& c : cases) {
    app::ScriptRunner s;
    std::string error;
    EXPECT_EQ(s.LoadText(c.text, error), c.ok) << c.text << " -> " << error;
    if (!c.ok) { EXPECT_NE(error.find("line"), std::string::npos) << error; }
  }
}

TEST_F(ScriptFixture, TapClicksTheWidgetAndExpectationsCountFailures) {
  // A label matches with or without its colour markup, and an object that doesn't exist counts as
  // inactive, so the last line passes. A failed expectation is counted and the script goes on.
  Run("frames 2\n"
      "tap Play\n"
      "frames 2\n"
      "expect-text Score 12 points\n"
      "expect-text Score [FFD700FF]12[-] points\n"
      "expect-text Score 13 points\n"
      "expect-active Play true\n"
      "expect-active Missing true\n"
      "expect-active Missing false\n");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(script.failures(), 2);  // "13 points" and the missing object wanted active
  EXPECT_TRUE(surfaceEvents.empty()) << "the tap belongs to the button, not the drag surface";
}

TEST_F(ScriptFixture, DragMovesThePointerOverTimeAndWaitUsesGameFrames) {
  // The drag stays away from the button, so the surface gets the whole gesture. The tap after quit
  // is there to prove that it never runs.
  Run("press -500,0\n"
      "drag -500,0 -200,100 0.5\n"
      "release\n"
      "wait 0.25\n"
      "quit\n"
      "tap Play\n");
  ASSERT_GE(surfaceEvents.size(), 3u);
  EXPECT_EQ(surfaceEvents.front(), PointerPhase::Down);
  EXPECT_EQ(surfaceEvents.back(), PointerPhase::Up);
  // About one move per frame over half a second.
  long moves = std::count(surfaceEvents.begin(), surfaceEvents.end(), PointerPhase::Move);
  // Half a second at sixty frames a second is 30 moves; five either way allows for how the first
  // and last frames fall.
  EXPECT_GE(moves, 25);
  EXPECT_LE(moves, 35);
  EXPECT_TRUE(script.quitRequested());
  EXPECT_EQ(clicks, 0) << "nothing after quit runs";
  EXPECT_NEAR(rt.time().unscaledTime(), 0.5 + 0.25, 0.1);
}

// Two fingers at once: drags of different pointers written one after the other run in the same
// frames; each pointer keeps its own id and position; an unnumbered step is pointer 1.
TEST_F(ScriptFixture, NumberedPointersDragAtTheSameTime) {
  struct Seen {
    int id;
    PointerPhase phase;
    std::int64_t frame;
    Vector2 at;
  };
  std::vector<Seen> seen;
  // Makes one handler per phase: the phase is copied into it, but seen is held by reference and
  // must stay alive while frames run.
  auto log = [&](PointerPhase phase) {
    return [&seen, phase, this](int id, Vector2 p) { seen.push_back({id, phase, rt.time().frameCount(), p}); };
  };
  surface->onPress.Subscribe(log(PointerPhase::Down));
  surface->onDrag.Subscribe(log(PointerPhase::Move));
  surface->onRelease.Subscribe(log(PointerPhase::Up));
  Run("press -500,0\n"
      "press 2 500,0\n"
      "drag 1 -500,0 -300,0 0.5\n"
      "drag 2 500,0 300,100 0.5\n"
      "release 2\n"
      "release\n");
  auto of = [&](int id, PointerPhase phase) {
    std::vector<Seen> out;
    for (const Seen& s : seen)
      if (s.id == id && s.phase == phase) out.push_back(s);
    return out;
  };
  // The script counts pointers from 1 while the events count from 0, so an unnumbered step and
  // pointer 1 both arrive as id 0, and pointer 2 as id 1.
  ASSERT_EQ(of(0, PointerPhase::Down).size(), 1u);
  ASSERT_EQ(of(1, PointerPhase::Down).size(), 1u);
  EXPECT_EQ(of(0, PointerPhase::Down)[0].frame, of(1, PointerPhase::Down)[0].frame);
  const auto moves0 = of(0, PointerPhase::Move), moves1 = of(1, PointerPhase::Move);
  ASSERT_GE(moves0.size(), 25u);
  ASSERT_EQ(moves0.size(), moves1.size()) << "both fingers move in the same frames";
  for (std::size_t i = 0; i < moves0.size(); ++i) EXPECT_EQ(moves0[i].frame, moves1[i].frame);
  // Virtual units are based on a height of 1080, so one unit is 2/3 of a pixel here, measured from
  // the centre at 640, 360. The end at -300 lands on x = 640 - 200 = 440, and the end at 300,100
  // on 840 and about 426.7.
  const float scale = 720.f / 1080.f;
  EXPECT_NEAR(moves0.back().at.x, 640 - 300 * scale, 0.5f);
  EXPECT_NEAR(moves1.back().at.x, 640 + 300 * scale, 0.5f);
  EXPECT_NEAR(moves1.back().at.y, 360 + 100 * scale, 0.5f);
  ASSERT_EQ(of(0, PointerPhase::Up).size(), 1u);
  ASSERT_EQ(of(1, PointerPhase::Up).size(), 1u);
  // One after the other the drags would take a full second, far outside the tolerance.
  EXPECT_NEAR(rt.time().unscaledTime(), 0.5, 0.1) << "the drags ran side by side, not one after the other";
}

TEST_F(ScriptFixture, DumpWritesTheTreeAndEveryPreference) {
  rt.prefs().SetInt("Energy", 57);
  rt.prefs().SetString("UnlockedCampaign", "0:2-1:0");
  auto path = std::filesystem::temp_directory_path() / "quorvel-dump-test.json";
  Run("dump " + path.string() + "\n");
  std::ifstream in(path);
  ASSERT_TRUE(in);
  auto j = nlohmann::json::parse(in);
  EXPECT_EQ(j["preferences"]["Energy"], 57);
  EXPECT_EQ(j["preferences"]["UnlockedCampaign"], "0:2-1:0");
  bool foundScore = false;
  // A std::function rather than auto, because the lambda has to call itself by name for the
  // children. The label must appear as shown text, without its colour markup.
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& n) {
    if (n.value("name", "") == "Score") foundScore = n.value("text", "") == "12 points";
    if (n.contains("children"))
      for (auto& c : n["children"]) walk(c);
  };
  for (auto& r : j["objects"]) walk(r);
  EXPECT_TRUE(foundScore);
  std::filesystem::remove(path);
}

// A wait that could never end, or a frame count past its counter, is a failed step that the
// script moves past, never a script that hangs.
TEST_F(ScriptFixture, WaitsBeyondTheirLimitsFailInsteadOfHanging) {
  for (const char* step : {"wait nan", "wait inf", "wait 1e300", "wait -1", "wait 1000001", "frames nan",
                           "frames 1e300", "frames 1000000001", "frames -3"}) {
    app::ScriptRunner fresh;
    // A new runner clears the finished state and the failure count, so each step is judged alone.
    // It has no hooks, which these steps don't need. The runtime stays, so frames are counted from
    // its current number.
    script = std::move(fresh);
    const std::int64_t before = rt.time().frameCount();
    // The bad step still loads and fails only when it runs. The good step after it shows that the
    // script moved on, and the limit of 20 frames exposes a hang.
    Run(std::string(step) + "\nframes 1\n", 20);
    EXPECT_TRUE(script.finished()) << step;
    EXPECT_EQ(script.failures(), 1) << step;
    EXPECT_LE(rt.time().frameCount() - before, 3) << step;
  }
  app::ScriptRunner fresh;
  script = std::move(fresh);
  // A valid count as the counterpart: it must finish without a failure, so the checks above can't
  // pass by refusing every number.
  Run("frames 5\n", 20);
  EXPECT_EQ(script.failures(), 0);
}
