/*
 * Plays a line-based script into a running game, one step at a time, and counts the checks that
 * fail. Loading turns text into steps and refuses unknown verbs and wrong argument counts; points,
 * amounts and key names are only parsed when their step runs. BeforeFrame drives the run and has
 * to be called ahead of each frame, since the input it pushes is meant for that frame. It finishes
 * pending taps and drags first, then executes steps until one needs time to pass. Pointer state
 * persists between frames in pointers_, which the tap, press, drag and release steps share.
 */
#include "app/ScriptRunner.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Preferences.h"

namespace app {

using engine::Vector2;

namespace {

std::vector<std::string> SplitWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// Both halves must be used up to the last character: "12,-3.5" has its comma at 2, so a must be 2
// and b must be 4. "1,2,3" fails because the second number stops at the next comma. On false, out
// may already be half written.
bool ParsePoint(const std::string& text, Vector2& out) {
  auto comma = text.find(',');
  if (comma == std::string::npos) return false;
  try {
    std::size_t a = 0, b = 0;
    out.x = std::stof(text.substr(0, comma), &a);
    out.y = std::stof(text.substr(comma + 1), &b);
    return a == comma && b == text.size() - comma - 1;
  } catch (...) { return false; }
}

constexpr double kMaxWaitSeconds = 1e6;
constexpr double kMaxWaitFrames = 1e9;

// True does not mean finite: stod also accepts "nan" and "inf", so a caller that needs a bounded
// value has to test the range itself.
bool ParseNumber(const std::string& text, double& out) {
  try {
    std::size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size();
  } catch (...) { return false; }
}

// A pointer number of the script: a whole number from 1 to kMaxPointers.
std::optional<int> PointerNumber(const std::string& text) {
  // The range test is a negated "inside" so that NaN, which fails every comparison, is refused as
  // well. "2.0" gives 2, "2.5" fails the whole-number test.
  double n = 0;
  // The range comes first: casting a number past int's range (1e300) is undefined.
  if (!ParseNumber(text, n) || !(n >= 1 && n <= ScriptRunner::kMaxPointers) || n != static_cast<int>(n))
    return std::nullopt;
  return static_cast<int>(n);
}

}  // namespace

// A file that cannot be opened leaves the steps loaded earlier untouched; they are cleared only in
// LoadText.
bool ScriptRunner::Load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read script " + path;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return LoadText(ss.str(), error);
}

// After a false return, steps_ still holds the lines ahead of the bad one.
bool ScriptRunner::LoadText(const std::string& text, std::string& error) {
  steps_.clear();
  next_ = 0;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Cut before the words are split, so a '#' cannot be part of an expected text. Lines left
    // empty are skipped but still counted, which keeps the reported numbers those of the file.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    auto words = SplitWords(line);
    if (words.empty()) continue;
    Step s;
    s.line = number;
    s.verb = words[0];
    s.args.assign(words.begin() + 1, words.end());
    if (words.size() > 2) {
      // The free text after the first argument, spacing kept.
      std::size_t pos = line.find(words[1]) + words[1].size();
      while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
      s.rest = line.substr(pos);
      // getline strips only the '\n', so a script with CRLF line ends would otherwise carry a '\r'
      // into the comparison of expect-text.
      while (!s.rest.empty() && (s.rest.back() == ' ' || s.rest.back() == '\r' || s.rest.back() == '\t'))
        s.rest.pop_back();
    }
    static const std::vector<std::pair<std::string, std::size_t>> kArity = {
        {"wait", 1}, {"frames", 1},     {"tap", 1},         {"press", 1},         {"drag", 3}, {"release", 0},
        {"key", 1},  {"screenshot", 1}, {"expect-text", 2}, {"expect-active", 2}, {"dump", 1}, {"quit", 0}};
    bool known = false;
    for (auto& [verb, arity] : kArity)
      if (verb == s.verb) {
        known = true;
        // The pointer steps may name their pointer first.
        const bool numbered = s.verb == "press" || s.verb == "drag" || s.verb == "release";
        // An expected text may contain spaces, so expect-text takes two words or more. "press 2
        // 10,20" has one argument over its arity of 1 and passes because press is a numbered verb.
        bool ok = s.verb == "expect-text" ? s.args.size() >= 2
                                          : s.args.size() == arity || (numbered && s.args.size() == arity + 1);
        if (!ok) {
          error = "script line " + std::to_string(number) + ": '" + s.verb + "' expects " + std::to_string(arity) +
                  " argument(s)";
          return false;
        }
        if (numbered && s.args.size() == arity + 1 && !PointerNumber(s.args[0])) {
          error = "script line " + std::to_string(number) + ": '" + s.args[0] + "' is not a pointer number (1 to " +
                  std::to_string(kMaxPointers) + ")";
          return false;
        }
      }
    if (!known) {
      error = "script line " + std::to_string(number) + ": unknown step '" + s.verb + "'";
      return false;
    }
    steps_.push_back(std::move(s));
  }
  return true;
}

bool ScriptRunner::wantsScreenshots() const {
  for (auto& s : steps_)
    if (s.verb == "screenshot") return true;
  return false;
}

// Script points have their origin at the screen's centre and are 1080 units high whatever the
// window's shape. At 1280x720 the scale is 2/3, so (300,-540) becomes pixel (840,0).
Vector2 ScriptRunner::VirtualToScreen(engine::Runtime& rt, Vector2 v) const {
  float scale = static_cast<float>(rt.screenHeight()) / 1080.f;
  return {v.x * scale + rt.screenWidth() * 0.5f, v.y * scale + rt.screenHeight() * 0.5f};
}

// Only records the failure; the run carries on with the next step.
void ScriptRunner::Fail(const Step& s, const std::string& message) {
  ++failures_;
  std::fprintf(stderr, "script line %d: %s\n", s.line, message.c_str());
}

bool ScriptRunner::AnyDragging() const {
  for (const Pointer& p : pointers_)
    if (p.dragging) return true;
  return false;
}

// Scripts count pointers from 1 and the engine's events from 0, so "press 2" sends id 1. pointers_
// is indexed by the script's number.
void ScriptRunner::Push(engine::Runtime& rt, int number, engine::PointerPhase phase, Vector2 at) {
  rt.input().PushPointer({number - 1, phase, VirtualToScreen(rt, at)});
}

// One argument more than the verb's own count means that the first is the pointer: "drag 2 0,0
// 100,0 0.5" returns 2 and leaves three in args. Without it the pointer is 1. The step itself
// stays unchanged.
int ScriptRunner::PointerOf(const Step& s, std::vector<std::string>& args) {
  static const std::vector<std::pair<std::string, std::size_t>> kOwnArgs = {{"press", 1}, {"drag", 3}, {"release", 0}};
  args = s.args;
  for (auto& [verb, own] : kOwnArgs)
    if (verb == s.verb && s.args.size() == own + 1) {
      args.erase(args.begin());
      return PointerNumber(s.args[0]).value_or(1);  // checked when the script was loaded
    }
  return 1;
}

// Peeks at a step without running it. A second drag of a pointer still moving does not qualify, as
// it would overwrite the end points and start time of the first.
bool ScriptRunner::StartsAnotherDrag(std::size_t index) const {
  if (index >= steps_.size() || steps_[index].verb != "drag") return false;
  std::vector<std::string> args;
  const int number = PointerOf(steps_[index], args);
  return !pointers_[static_cast<std::size_t>(number)].dragging;
}

void ScriptRunner::BeforeFrame(engine::Runtime& rt) {
  if (tapPending_) {
    Push(rt, 1, engine::PointerPhase::Up, pointers_[1].at);
    tapPending_ = false;
    return;  // the release gets its own frame, as a finger would
  }
  if (AnyDragging()) {
    const double now = rt.time().unscaledTimeAsDouble();
    for (std::size_t n = 1; n < pointers_.size(); ++n) {
      Pointer& p = pointers_[n];
      if (!p.dragging) continue;
      // A drag of 0.5 s from x 0 to 100 that began at 2.0 is at t 0.4 and x 40 when the clock
      // shows 2.2. A zero duration skips the division and goes straight to the end.
      double t = p.seconds > 0 ? (now - p.start) / p.seconds : 1.0;
      if (t >= 1.0) {
        t = 1.0;
        p.dragging = false;
      }
      p.at = p.from + (p.to - p.from) * static_cast<float>(t);
      Push(rt, static_cast<int>(n), engine::PointerPhase::Move, p.at);
    }
    // Once the last drag has ended, the script goes on in this same frame, so a following release
    // is pushed right after the final move.
    if (AnyDragging()) return;
  }
  while (next_ < steps_.size() && !quit_) {
    // False means a wait is still running; next_ stays put and the same step is tried again before
    // the next frame.
    if (!Execute(rt, steps_[next_])) return;
    ++next_;
    if (tapPending_) return;  // input steps take the coming frame
    // Drags of other pointers written right after a drag run alongside it.
    if (AnyDragging() && !StartsAnotherDrag(next_)) return;
  }
}

// Returns false only for an unfinished wait. A step that fails still returns true, so the script
// moves past it.
bool ScriptRunner::Execute(engine::Runtime& rt, const Step& s) {
  auto& input = rt.input();
  const double now = rt.time().unscaledTimeAsDouble();
  if (s.verb == "wait" || s.verb == "frames") {
    // The target is fixed on the first try; later tries only compare against it, otherwise the
    // wait would restart every frame.
    if (!waiting_) {
      // Bounded so that a wait always ends and a frame count fits its counter ("nan" or
      // "1e300" would wait for ever or overflow).
      const double limit = s.verb == "wait" ? kMaxWaitSeconds : kMaxWaitFrames;
      double amount = 0;
      if (!ParseNumber(s.args[0], amount) || !(amount >= 0 && amount <= limit)) {
        Fail(s, "bad number '" + s.args[0] + "'");
        return true;
      }
      // The 1e-9 absorbs rounding in the summed frame times, which could otherwise cost one frame
      // more. "frames 3" begun at frame count 10 ends at 13; a fraction is dropped.
      waiting_ = true;
      if (s.verb == "wait")
        waitUntil_ = now + amount - 1e-9;
      else
        waitFrames_ = rt.time().frameCount() + static_cast<std::int64_t>(amount);
    }
    bool done = s.verb == "wait" ? now >= waitUntil_ : rt.time().frameCount() >= waitFrames_;
    if (done) waiting_ = false;
    return done;
  }
  if (s.verb == "tap") {
    engine::GameObject* go = rt.Find(s.args[0]);
    if (!go) {
      Fail(s, "tap: no object '" + s.args[0] + "'");
      return true;
    }
    std::optional<Vector2> at = hooks_.virtualCenterOf ? hooks_.virtualCenterOf(*go) : std::nullopt;
    if (!at) at = Vector2(go->transform().position());
    // Kept because the release in the next frame uses this point, even if the object has moved by
    // then.
    pointers_[1].at = *at;
    Push(rt, 1, engine::PointerPhase::Down, *at);
    tapPending_ = true;
    return true;
  }
  if (s.verb == "press" || s.verb == "drag" || s.verb == "release") {
    std::vector<std::string> args;
    const int number = PointerOf(s, args);
    Pointer& ptr = pointers_[static_cast<std::size_t>(number)];
    if (s.verb == "press") {
      Vector2 p;
      if (!ParsePoint(args[0], p)) {
        Fail(s, "bad point '" + args[0] + "'");
        return true;
      }
      ptr.at = p;
      ptr.down = true;
      Push(rt, number, engine::PointerPhase::Down, p);
      return true;
    }
    if (s.verb == "drag") {
      Vector2 a, b;
      double secs = 0;
      if (!ParsePoint(args[0], a) || !ParsePoint(args[1], b) || !ParseNumber(args[2], secs)) {
        Fail(s, "drag needs [N] X1,Y1 X2,Y2 SECONDS");
        return true;
      }
      // A pointer already held by a press or an earlier drag is not pressed twice. It also stays
      // down when the drag ends, until a release step.
      if (!ptr.down) {
        ptr.down = true;
        Push(rt, number, engine::PointerPhase::Down, a);
      }
      ptr.from = a;
      ptr.to = b;
      ptr.start = now;
      ptr.seconds = secs;
      ptr.dragging = true;
      ptr.at = a;
      return true;
    }
    // The pointer goes up where it last was: at the press point or at the drag's latest position.
    ptr.down = false;
    Push(rt, number, engine::PointerPhase::Up, ptr.at);
    return true;
  }
  if (s.verb == "key") {
    engine::Key k = engine::KeyFromName(s.args[0]);
    if (k == engine::Key::Unknown)
      Fail(s, "unknown key '" + s.args[0] + "'");
    else
      input.PushKeyDown(k);
    return true;
  }
  if (s.verb == "screenshot") {
    if (hooks_.screenshot)
      hooks_.screenshot(s.args[0]);
    else
      Fail(s, "screenshots are not available in this run");
    return true;
  }
  if (s.verb == "expect-text") {
    engine::GameObject* go = rt.Find(s.args[0]);
    if (!go) {
      Fail(s, "expect-text " + s.args[0] + ": wanted \"" + s.rest + "\", found no such object");
      return true;
    }
    // The hook gives two forms of the label's text and either may match; the message shows the
    // second, as the dump does.
    auto text = hooks_.textOf ? hooks_.textOf(*go) : std::nullopt;
    if (!text) {
      Fail(s, "expect-text " + s.args[0] + ": wanted \"" + s.rest + "\", found no label");
    } else if (text->first != s.rest && text->second != s.rest) {
      Fail(s, "expect-text " + s.args[0] + ": wanted \"" + s.rest + "\", found \"" + text->second + "\"");
    }
    return true;
  }
  if (s.verb == "expect-active") {
    engine::GameObject* go = rt.Find(s.args[0]);
    bool want = s.args[1] == "true";
    if (s.args[1] != "true" && s.args[1] != "false") {
      Fail(s, "expect-active needs true or false");
      return true;
    }
    // A missing object counts as inactive, so expecting false passes for it too.
    bool found = go && go->activeInHierarchy();
    if (found != want)
      Fail(s, "expect-active " + s.args[0] + ": wanted " + s.args[1] + ", found " +
                  (go ? (found ? "true" : "false") : "no such object"));
    return true;
  }
  if (s.verb == "dump") {
    Dump(rt, s.args[0]);
    return true;
  }
  if (s.verb == "quit") {
    quit_ = true;
    return true;
  }
  return true;
}

void ScriptRunner::Dump(engine::Runtime& rt, const std::string& path) const {
  using nlohmann::json;
  // A std::function rather than a plain lambda, because it calls itself for the children.
  std::function<json(engine::GameObject&)> node = [&](engine::GameObject& go) {
    json j;
    j["name"] = go.name;
    j["active"] = go.activeInHierarchy();
    auto p = go.transform().position();
    j["position"] = {p.x, p.y};
    if (hooks_.textOf)
      if (auto t = hooks_.textOf(go)) j["text"] = t->second;
    json kids = json::array();
    for (engine::Transform* c : go.transform().children()) kids.push_back(node(c->gameObject()));
    if (!kids.empty()) j["children"] = kids;
    return j;
  };
  json out;
  out["scene"] = rt.scenes().activeScene();
  json roots = json::array();
  for (engine::GameObject* r : rt.RootObjects())
    if (!r->destroyRequested()) roots.push_back(node(*r));
  out["objects"] = roots;
  json prefs = json::object();
  for (const std::string& key : rt.prefs().Keys()) {
    auto v = rt.prefs().Get(key);
    if (!v) continue;
    // Visiting the variant keeps each preference's own type, so numbers are not written as
    // strings.
    std::visit([&](auto&& x) { prefs[key] = x; }, *v);
  }
  out["preferences"] = prefs;
  // With this hook set, the text is handed over and no file is opened here.
  if (hooks_.writeDump) {
    hooks_.writeDump(path, out.dump(2));
    return;
  }
  std::ofstream f(path);
  if (!f) {
    std::fprintf(stderr, "dump: cannot write %s\n", path.c_str());
    return;
  }
  f << out.dump(2) << "\n";
}

}  // namespace app
