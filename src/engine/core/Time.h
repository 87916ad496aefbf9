#pragma once
// Frame and physics time of one runtime. Units are seconds.
//
// `deltaTime` is the scaled length of the current frame, or `fixedDeltaTime` while physics
// steps run (FixedUpdate and routines resumed after a step read the step length there, as
// in common 2D engines). A time scale of 0 freezes scaled time, physics and scaled waits.
#include <cstdint>

namespace engine {

class Time {
 public:
  float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
  double timeAsDouble() const { return inFixedStep_ ? fixedTime_ : time_; }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  double unscaledTimeAsDouble() const { return unscaledTime_; }
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float seconds) {
    if (seconds > 0) fixedDeltaTime_ = seconds;
  }
  float fixedTime() const { return static_cast<float>(fixedTime_); }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  // Holds on the game (a full-screen advertisement, a purchase sheet: see UIGamePause). While
  // any is taken, scaled time, physics and scaled waits stand still as at a time scale of 0,
  // but timeScale() keeps what the game set (its pause, its slow motion), so the game finds
  // its own setting again when the last hold goes. Unscaled time runs on.
  void Hold() { ++holds_; }
  void Release() {
    if (holds_ > 0) --holds_;
  }
  bool held() const { return holds_ > 0; }
  // The scale frames run at now: 0 while held, else timeScale().
  float effectiveTimeScale() const { return holds_ > 0 ? 0.f : timeScale_; }
  std::int64_t frameCount() const { return frameCount_; }
  std::int64_t fixedStepCount() const { return fixedStepCount_; }
  bool inFixedStep() const { return inFixedStep_; }
  // Frames longer than this (a debugger stop, a slow machine) are shortened so that the
  // physics catch-up stays bounded.
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(float s) {
    if (s > 0) maximumDeltaTime_ = s;
  }
  // Frames per second the main loop aims for in a window; 0 or less means as fast as possible.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

 private:
  friend class Runtime;
  double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
  double accumulator_ = 0;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  float fixedDeltaTime_ = 1.0f / 60.0f;
  float timeScale_ = 1;
  int holds_ = 0;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  int targetFrameRate_ = 60;
  std::int64_t frameCount_ = 0;
  std::int64_t fixedStepCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
