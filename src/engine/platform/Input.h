#pragma once
// Pointer and keyboard input of one frame. The app (SDL events) and the script runner push
// events; the runtime opens a new frame with BeginFrame, after which the UI system routes the
// pointer events and game code may ask for key presses.
//
// Screen coordinates are pixels with the origin at the lower-left corner of the screen
// (y up), as the camera's ScreenToWorldPoint expects.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Cancel: the pointer was taken away before a real release (the app lost focus, the finger
// left the window): whatever it was doing ends without acting, as if it never went up there.
enum class PointerPhase : std::uint8_t { Down, Move, Up, Cancel };

struct PointerEvent {
  int pointerId = 0;  // mouse: 0; touches: 1, 2, ... (TouchPointers)
  PointerPhase phase = PointerPhase::Down;
  Vector2 position;  // screen pixels, origin lower-left
};

enum class Key : std::uint8_t {
  Unknown,
  Escape,
  Back,
  Space,
  Return,
  F11,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Left,
  Right,
  Up,
  Down,
};

// "Escape", "K", "F11", "1"... (case-insensitive); Key::Unknown when there is no such key.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

// SDL names a finger by a touch device and a 64-bit finger id, both arbitrary and reused once
// the finger is up; the game wants a small pointer id that stays the same for the life of one
// touch and never collides with another finger or the mouse (0). Each finger that goes down
// gets the lowest free id from kFirstId; its moves and its release find the same id. A finger
// beyond kMaxTouches gets none and is ignored for its whole life, so a palm on the glass
// cannot take over someone's drag.
class TouchPointers {
 public:
  static constexpr int kFirstId = 1;
  static constexpr int kMaxTouches = 10;

  // A finger went down: its id, or -1 when kMaxTouches fingers are down already. A finger
  // that is still known (its release was lost) keeps its id.
  int Press(std::int64_t device, std::int64_t finger);
  // The id of a finger that is down, or -1.
  int Find(std::int64_t device, std::int64_t finger) const;
  // The finger went up: its id (now free), or -1 when it was not known.
  int Release(std::int64_t device, std::int64_t finger);
  // Every finger forgotten (focus lost: the UI cancelled their pointers).
  void Clear() { held_.clear(); }
  int count() const { return static_cast<int>(held_.size()); }

 private:
  struct Held {
    std::int64_t device, finger;
    int id;
  };
  std::vector<Held> held_;
};

class Input {
 public:
  void PushPointer(const PointerEvent& e) { pendingPointers_.push_back(e); }
  void PushKeyDown(Key k) { pendingKeys_.push_back(k); }

  // Events pushed for the coming frame so far (a recorder reads what arrived from outside).
  const std::vector<PointerEvent>& pendingPointers() const { return pendingPointers_; }
  const std::vector<Key>& pendingKeys() const { return pendingKeys_; }

  // Moves the pending events into the current frame (runtime, start of a frame).
  void BeginFrame();

  const std::vector<PointerEvent>& pointerEvents() const { return pointers_; }
  bool GetKeyDown(Key k) const;
  const std::vector<Key>& keysDown() const { return keys_; }
  // Last known position of each pointer that is down, and of the mouse.
  Vector2 lastPointerPosition() const { return lastPosition_; }

 private:
  std::vector<PointerEvent> pendingPointers_, pointers_;
  std::vector<Key> pendingKeys_, keys_;
  Vector2 lastPosition_;
};

}  // namespace engine
