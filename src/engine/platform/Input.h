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

enum class PointerPhase : std::uint8_t { Down, Move, Up };

struct PointerEvent {
  int pointerId = 0;  // mouse: 0; touches: their finger id + 1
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

class Input {
 public:
  void PushPointer(const PointerEvent& e) { pendingPointers_.push_back(e); }
  void PushKeyDown(Key k) { pendingKeys_.push_back(k); }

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
