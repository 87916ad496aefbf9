#include "engine/tween/UITweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Tintable.h"

namespace engine {

namespace {
// Slack for the float frame times: a factor this close to an end counts as there.
constexpr double kEps = 1e-6;
constexpr float kHalfPi = 1.5707963267948966f;
constexpr float kTwoPi = 6.283185307179586f;

float BounceEaseOut(float v) {
  if (v < 1.f / 2.75f) return 7.5625f * v * v;
  if (v < 2.f / 2.75f) {
    v -= 1.5f / 2.75f;
    return 7.5625f * v * v + 0.75f;
  }
  if (v < 2.5f / 2.75f) {
    v -= 2.25f / 2.75f;
    return 7.5625f * v * v + 0.9375f;
  }
  v -= 2.625f / 2.75f;
  return 7.5625f * v * v + 0.984375f;
}
}  // namespace

// ---- TweenEvent -------------------------------------------------------------------------

TweenEvent::Id TweenEvent::Push(Fn fn, const Object* owner, bool oneShot) {
  const Id id = ++next_;
  list_.push_back(
      {id, std::move(fn), owner ? &owner->registry() : nullptr, owner ? owner->instanceId() : ObjectId{}, oneShot});
  return id;
}

void TweenEvent::Remove(Id id) {
  list_.erase(std::remove_if(list_.begin(), list_.end(), [id](const Listener& l) { return l.id == id; }), list_.end());
}

void TweenEvent::Invoke() {
  if (list_.empty()) return;
  // Run over a snapshot so listeners may change the list; one-shots leave it first.
  std::vector<Listener> snapshot = list_;
  list_.erase(
      std::remove_if(list_.begin(), list_.end(),
                     [](const Listener& l) { return l.oneShot || (l.registry && !l.registry->Resolve(l.owner)); }),
      list_.end());
  for (const Listener& l : snapshot) {
    if (l.registry && !l.registry->Resolve(l.owner)) continue;
    if (l.fn) l.fn();
  }
}

// ---- UITweener --------------------------------------------------------------------------

float UITweener::amountPerDelta() const {
  const float a = duration > 0 ? 1.f / duration : 1000.f;
  return forward_ ? a : -a;
}

void UITweener::SetTweenFactor(float factor) {
  factor_ = std::isfinite(factor) ? std::clamp(static_cast<double>(factor), 0.0, 1.0) : 0.0;
  carry_ = 0;
}

void UITweener::Restart(float newDuration, float newDelay) {
  tweenStarted_ = false;
  factor_ = 0;
  carry_ = 0;
  forward_ = true;
  duration = newDuration;
  delay = newDelay;
  style = Style::Once;
  animationCurve = AnimationCurve();
  onFinished.Clear();
  SetEnabled(true);
}

void UITweener::Play(bool forward) {
  forward_ = forward;
  carry_ = 0;
  if (!enabled()) {
    SetEnabled(true);
    tweenStarted_ = false;
  }
  Advance(0);
}

void UITweener::Toggle() {
  forward_ = factor_ > 0 ? !forward_ : true;
  carry_ = 0;
  SetEnabled(true);
}

void UITweener::ResetToBeginning() {
  tweenStarted_ = false;
  carry_ = 0;
  factor_ = forward_ ? 0.0 : 1.0;
  Sample(static_cast<float>(factor_), false);
}

void UITweener::Sample(float factor, bool isFinished) {
  float v = std::isfinite(factor) ? std::clamp(factor, 0.f, 1.f) : 0.f;
  if (v > 0.f && v < 1.f) {
    switch (method) {
      case Method::Linear: break;
      case Method::EaseIn: v = 1.f - std::sin(kHalfPi * (1.f - v)); break;
      case Method::EaseOut: v = std::sin(kHalfPi * v); break;
      case Method::EaseInOut: v = v - std::sin(v * kTwoPi) / kTwoPi; break;
      case Method::BounceIn: v = 1.f - BounceEaseOut(1.f - v); break;
      case Method::BounceOut: v = BounceEaseOut(v); break;
    }
  }
  if (!animationCurve.empty()) v = animationCurve.Evaluate(v);
  OnUpdate(v, isFinished);
}

void UITweener::PostLateUpdate() {
  const Time& t = runtime().time();
  // A tween started during this frame (in Update, say) does not move until the next one.
  if (tweenStarted_ && startFrame_ == t.frameCount()) {
    Advance(0);
    return;
  }
  Advance(ignoreTimeScale ? t.unscaledDeltaTime() : t.deltaTime());
}

void UITweener::OnDisable() { tweenStarted_ = false; }

void UITweener::Finish() {
  factor_ = forward_ ? 1.0 : 0.0;
  carry_ = 0;
  Sample(static_cast<float>(factor_), true);
  SetEnabled(false);
  onFinished.Invoke();
}

void UITweener::Advance(double delta) {
  if (!(delta > 0)) delta = 0;
  if (!tweenStarted_) {
    // The starting frame only samples; time counts from the next one.
    tweenStarted_ = true;
    startFrame_ = runtime().time().frameCount();
    delayLeft_ = delay > 0 ? delay : 0;
    delta = 0;
  }
  if (delayLeft_ > 0) {
    delayLeft_ -= delta;
    if (delayLeft_ > kEps) return;
    // What is left of this frame after the delay moves the tween (rounding noise does not).
    delta = delayLeft_ < -kEps ? -delayLeft_ : 0;
    delayLeft_ = 0;
  }
  if (!(duration > 0)) {
    Finish();
    return;
  }
  const double step = delta / duration;
  const double dir = forward_ ? 1.0 : -1.0;
  switch (style) {
    case Style::Once: {
      factor_ += dir * step;
      // Past the end, or at it after a real step. A tween played while sitting at its end
      // samples it this frame and finishes on the next, so onFinished never fires inside
      // the Play call.
      if (forward_ ? (factor_ > 1.0 || (step > 0 && factor_ >= 1.0 - kEps))
                   : (factor_ < 0.0 || (step > 0 && factor_ <= kEps))) {
        Finish();
        return;
      }
      break;
    }
    case Style::Loop: {
      factor_ += dir * step;
      if (factor_ >= 1.0 - kEps || factor_ <= kEps) {
        if (factor_ < 0 || factor_ > 1) factor_ -= std::floor(factor_);
        // Landing on a wrap point counts as the start of the next lap.
        if (factor_ < kEps || factor_ > 1.0 - kEps) factor_ = forward_ ? 0.0 : 1.0;
      }
      break;
    }
    case Style::PingPong: {
      double move = step + carry_;
      carry_ = 0;
      const double dist = forward_ ? 1.0 - factor_ : factor_;
      if (move < dist - kEps) {
        factor_ += dir * move;
        break;
      }
      // A turn this frame: sample the end itself and keep what is left for the next frame.
      double rest = std::max(0.0, move - dist);
      factor_ = forward_ ? 1.0 : 0.0;
      forward_ = !forward_;
      rest = std::fmod(rest, 2.0);
      if (rest >= 1.0 - kEps) {  // far enough to reach the other end too
        factor_ = forward_ ? 1.0 : 0.0;
        forward_ = !forward_;
        rest -= 1.0;
      }
      carry_ = rest > kEps ? rest : 0.0;
      break;
    }
  }
  Sample(static_cast<float>(factor_), false);
}

std::vector<UITweener*> UITweener::GetTweens(GameObject& go, int group) {
  std::vector<UITweener*> all, out;
  go.GetComponents<UITweener>(all);
  for (UITweener* t : all)
    if (t->tweenGroup == group) out.push_back(t);
  return out;
}

Tintable* UITweener::TintTarget::Get(GameObject& go) {
  if (tintable_ && component_) return tintable_;
  tintable_ = nullptr;
  component_.Reset();
  for (auto& c : go.components())
    if (auto* t = dynamic_cast<Tintable*>(c.get())) {
      component_.Reset(c.get());
      tintable_ = t;
      return t;
    }
  if (!warned_) {
    warned_ = true;
    Log::WarnOnce("tween-no-tintable:" + go.name,
                  "a colour or alpha tween on '" + go.name + "' found nothing tintable on its object");
  }
  return nullptr;
}

}  // namespace engine
