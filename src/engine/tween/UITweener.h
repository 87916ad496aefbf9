#pragma once
// Base of the tweens: components that move one value of their GameObject (position,
// rotation, scale, alpha, colour) from `from` to `to` over `duration` seconds. They work on
// any object, UI widget or world object, and run in PostLateUpdate, after every LateUpdate
// of the frame, so they have the last word on what is drawn.
//
// Progress is a factor 0..1 (tweenFactor) that moves by delta / duration each frame, forward
// or in reverse. It is shaped by `method` and then by `animationCurve` before the subclass
// maps it onto its value; the value is a plain interpolation, exact at both ends.
//
// Timing rules:
// - A tween starts the frame it is enabled or played: that frame samples where it is, later
//   frames move it (after `delay` seconds; the delay is taken again each time the tween is
//   re-enabled or played while disabled).
// - `Once` lands exactly on the end of its direction (`to` forward, `from` in reverse),
//   disables itself and raises onFinished once.
// - `Loop` wraps back to the start; `PingPong` turns at each end. The frame that crosses a
//   turn samples the end value exactly and carries the rest of its time into the next frame,
//   so every cycle passes through `from` and `to` exactly and the period stays true.
// - Scaled tweens (ignoreTimeScale false) use the game's deltaTime and hold still at time
//   scale 0; the default, as in common UI toolkits, is real time, so menus keep animating
//   while a match is paused. World animations that must freeze with the game set it false.
// - A disabled tween does nothing; enabling it again resumes from its factor.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {

class Tintable;

// Callbacks of a tween's end. Listeners run in the order added; a one-shot listener is
// removed just before it runs (so it may add itself again). A listener bound to an owner is
// skipped once that owner is destroyed. Listeners may add, remove or clear during a call.
class TweenEvent {
 public:
  using Fn = std::function<void()>;
  using Id = std::uint64_t;

  Id Add(Fn fn) { return Push(std::move(fn), nullptr, false); }
  Id Add(const Object* owner, Fn fn) { return Push(std::move(fn), owner, false); }
  Id AddOneShot(Fn fn) { return Push(std::move(fn), nullptr, true); }
  Id AddOneShot(const Object* owner, Fn fn) { return Push(std::move(fn), owner, true); }
  // Replaces every listener with this one.
  Id Set(Fn fn) {
    Clear();
    return Add(std::move(fn));
  }
  void Remove(Id id);
  void Clear() { list_.clear(); }
  bool empty() const { return list_.empty(); }
  std::size_t size() const { return list_.size(); }
  void Invoke();

 private:
  struct Listener {
    Id id;
    Fn fn;
    ObjectRegistry* registry;
    ObjectId owner;
    bool oneShot;
  };
  Id Push(Fn fn, const Object* owner, bool oneShot);
  std::vector<Listener> list_;
  Id next_ = 0;
};

class UITweener : public Component {
 public:
  // Shapes of progress. The ease curves follow the usual sine forms; BounceOut bounces as it
  // lands at the end, BounceIn bounces as it leaves the start.
  enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
  enum class Style { Once, Loop, PingPong };
  enum class Direction { Reverse = -1, Forward = 1 };

  Method method = Method::Linear;
  Style style = Style::Once;
  // Applied after `method`; empty means none. Values outside 0..1 overshoot from/to.
  AnimationCurve animationCurve;
  // true: real time (keeps running at time scale 0); false: the game's scaled time.
  bool ignoreTimeScale = true;
  // Seconds before the tween moves once started.
  float delay = 0;
  // Seconds from one end to the other; 0 or less jumps straight to the end.
  float duration = 1;
  // Free tag to pick related tweens of an object (see GetTweens).
  int tweenGroup = 0;
  // Raised each time a Once tween reaches its end (not by Loop or PingPong).
  TweenEvent onFinished;

  float tweenFactor() const { return static_cast<float>(factor_); }
  // Jumps to a factor (clamped 0..1) without sampling; the next frame samples there.
  void SetTweenFactor(float factor);
  // Factor change per second, signed by the direction.
  float amountPerDelta() const;
  Direction direction() const { return forward_ ? Direction::Forward : Direction::Reverse; }

  // Enables the tween and plays it towards `to` (forward) or `from` (reverse) from its
  // current factor, sampling the current factor at once unless a delay is pending.
  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Reverses a tween that has moved, or plays forward one that is at the start; enables it.
  void Toggle();
  // Back to the beginning of the current direction (factor 0 forward, 1 in reverse),
  // sampled at once; the next play takes the delay again.
  void ResetToBeginning();
  // Shapes `factor` (clamped 0..1) and applies it to the value.
  void Sample(float factor, bool isFinished);

  // Gets the object's tween of type T (adding one if it has none) and readies it as a fresh,
  // enabled Once tween of `duration` seconds from the start: factor 0, forward, no curve, no
  // listeners. The subclasses' Begin helpers set from/to on top.
  template <class T>
  static T* Begin(GameObject& go, float duration, float delay = 0) {
    T* comp = go.GetComponent<T>();
    if (!comp) comp = go.AddComponent<T>();
    comp->Restart(duration, delay);
    return comp;
  }
  // The object's tweens of one group (of any type).
  static std::vector<UITweener*> GetTweens(GameObject& go, int group);

  void PostLateUpdate() override;
  void OnDisable() override;

 protected:
  // Writes the value for a shaped factor (usually 0..1; a curve may overshoot).
  virtual void OnUpdate(float factor, bool isFinished) = 0;

  static float Lerp(float a, float b, float t) { return a * (1.f - t) + b * t; }

  // Finds and keeps the object's Tintable component (UI widgets and world renderers).
  class TintTarget {
   public:
    Tintable* Get(GameObject& go);

   private:
    Ref<Component> component_;
    Tintable* tintable_ = nullptr;  // valid while component_ resolves
    bool warned_ = false;
  };

 private:
  void Restart(float duration, float delay);
  void Advance(double delta);
  void Finish();

  double factor_ = 0;
  double carry_ = 0;  // PingPong: time (in factor units) left over from a turn
  double delayLeft_ = 0;  // seconds
  std::int64_t startFrame_ = -1;  // frame count when it last started
  bool forward_ = true;
  bool tweenStarted_ = false;
};

}  // namespace engine
