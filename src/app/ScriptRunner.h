#pragma once
// Test scripts: one step a line, '#' starts a comment. They drive the game exactly as a player
// would, through the same pointer and key events a window produces.
//
//   wait SECONDS            let SECONDS of game frames pass (unscaled, so a paused match
//                           does not hang the script); 0 to 1e6
//   frames N                let N frames pass; 0 to 1e9
//   tap PATH                press and release on the centre of the widget at that object path
//                           (or the first object with that name)
//   press [N] X,Y           pointer N down at a virtual-screen point
//   drag [N] X1,Y1 X2,Y2 SECS
//                           pointer N moves from the first point to the second over SECS
//                           (pressing at the first point when it is not down); the script
//                           waits for it, but drags of other pointers on the lines right after
//                           it start in the same frame, so two fingers can drag at once
//   release [N]             pointer N up where it is
//   key NAME                a key press (Escape, K, T, B, F11, A..Z, 0..9, ...)
//   screenshot FILE         a PNG of the next frame
//   expect-text PATH TEXT   the label at PATH shows TEXT (markup-free text or the raw text)
//   expect-active PATH true|false
//   dump FILE               JSON: the scene tree (names, active flags, positions, label texts)
//                           and every preference
//   quit
//
// Pointers are numbered from 1 to kMaxPointers; without a number a step uses pointer 1 (what
// `tap` uses too). Pointer 1 is the engine's pointer 0 (the mouse), pointer N its pointer N - 1
// (the fingers of a touch screen, in the order they went down).
//
// Virtual-screen coordinates are those of the UI: 1080 units high, the width following the
// aspect (1920 at 16:9), origin at the centre of the screen, y up.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Input.h"

namespace engine {
class Runtime;
class GameObject;
}  // namespace engine

namespace app {

class ScriptRunner {
 public:
  static constexpr int kMaxPointers = 10;

  // How the runner reads widgets; the UI toolkit supplies these.
  struct Hooks {
    // Centre of an object on the virtual screen, or nullopt when it is not a widget.
    std::function<std::optional<engine::Vector2>(engine::GameObject&)> virtualCenterOf;
    // Text shown by a label on the object: {raw text with markup, plain text}.
    std::function<std::optional<std::pair<std::string, std::string>>(engine::GameObject&)> textOf;
    // Saves a picture of the next frame.
    std::function<void(const std::string& path)> screenshot;
    // Receives a dump's JSON text instead of the file at `path` (unset: the file is written).
    std::function<void(const std::string& path, const std::string& json)> writeDump;
  };

  bool Load(const std::string& path, std::string& error);
  bool LoadText(const std::string& text, std::string& error);
  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
  bool wantsScreenshots() const;

  // Runs the steps due before the coming frame: pushes input into the runtime, checks
  // expectations, writes dumps. Call once before every Runtime::Frame.
  void BeforeFrame(engine::Runtime& rt);

  bool finished() const { return next_ >= steps_.size() && !AnyDragging() && !tapPending_; }
  bool quitRequested() const { return quit_; }
  int failures() const { return failures_; }

 private:
  struct Step {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    std::string rest;  // everything after the first argument (expect-text's text)
  };
  bool Execute(engine::Runtime& rt, const Step& s);  // false: the step waits
  void Fail(const Step& s, const std::string& message);
  engine::Vector2 VirtualToScreen(engine::Runtime& rt, engine::Vector2 v) const;
  void Dump(engine::Runtime& rt, const std::string& path) const;

  Hooks hooks_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  // Waiting state of the current step.
  bool waiting_ = false;
  double waitUntil_ = 0;
  std::int64_t waitFrames_ = 0;
  // One script pointer.
  struct Pointer {
    bool down = false;
    engine::Vector2 at;  // virtual
    bool dragging = false;
    engine::Vector2 from, to;
    double start = 0, seconds = 0;
  };
  // The step's pointer number (1 when it names none), and in `args` its own arguments after it.
  static int PointerOf(const Step& s, std::vector<std::string>& args);
  // The step at `index` is a drag of a pointer that is not dragging now.
  bool StartsAnotherDrag(std::size_t index) const;
  bool AnyDragging() const;
  void Push(engine::Runtime& rt, int number, engine::PointerPhase phase, engine::Vector2 at);

  std::vector<Pointer> pointers_ = std::vector<Pointer>(kMaxPointers + 1);  // by number; [0] unused
  bool tapPending_ = false;
  bool quit_ = false;
  int failures_ = 0;
};

}  // namespace app
