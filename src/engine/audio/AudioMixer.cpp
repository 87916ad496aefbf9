#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(int maxVoices) : maxVoices_(static_cast<std::size_t>(std::max(1, maxVoices))) {
  // Room for the fading tails of stopped voices next to the live ones.
  voices_.reserve(maxVoices_ * 2);
  graveyard_.reserve(maxVoices_ * 2);
  musicBus_.resize(static_cast<std::size_t>(kMaxBlock) * 2);
}

AudioMixer::Voice* AudioMixer::FindLocked(VoiceId id) {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void AudioMixer::Start(VoiceId id, std::shared_ptr<const AudioClip> clip, float gain, bool loop,
                       std::int64_t startFrame, bool music) {
  if (!clip || clip->frames() == 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  std::size_t live = 0;
  for (auto& v : voices_)
    if (!v.stopping && !v.finished) ++live;
  if (live >= maxVoices_) {
    // Cut the oldest live voice (lowest id: ids only grow).
    Voice* oldest = nullptr;
    for (auto& v : voices_)
      if (!v.stopping && !v.finished && (!oldest || v.id < oldest->id)) oldest = &v;
    if (oldest) oldest->stopping = true, oldest->gain = 0;
  }
  if (voices_.size() >= voices_.capacity()) {
    // Every slot holds a fading tail: drop the oldest outright rather than allocate here.
    auto it =
        std::min_element(voices_.begin(), voices_.end(), [](const Voice& a, const Voice& b) { return a.id < b.id; });
    graveyard_.push_back(std::move(it->clip));
    voices_.erase(it);
  }
  Voice v;
  v.id = id;
  v.clip = std::move(clip);
  v.frame = std::clamp<std::int64_t>(startFrame, 0, v.clip->frames());
  v.gain = v.currentGain = std::max(0.f, gain);
  v.loop = loop;
  v.music = music;
  voices_.push_back(std::move(v));
}

void AudioMixer::Stop(VoiceId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = FindLocked(id)) {
    v->stopping = true;
    v->gain = 0;
  }
}

void AudioMixer::StopAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& v : voices_) {
    v.stopping = true;
    v.gain = 0;
  }
}

void AudioMixer::SetGain(VoiceId id, float gain) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = FindLocked(id); v && !v->stopping) v->gain = std::max(0.f, gain);
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = FindLocked(id)) v->loop = loop;
}

void AudioMixer::Seek(VoiceId id, std::int64_t frame) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = FindLocked(id); v && !v->finished) v->frame = std::clamp<std::int64_t>(frame, 0, v->clip->frames());
}

void AudioMixer::SetMasterVolume(float volume) {
  std::lock_guard<std::mutex> lock(mutex_);
  master_ = std::clamp(volume, 0.f, 1.f);
  // With nothing sounding there is nothing to click: take the new level at once.
  if (std::none_of(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.finished; }))
    currentMaster_ = master_;
}

void AudioMixer::SetPaused(bool paused) {
  std::lock_guard<std::mutex> lock(mutex_);
  paused_ = paused;
}

void AudioMixer::MixVoice(Voice& v, float* out, int frames, float master) {
  const AudioClip& clip = *v.clip;
  const float* data = clip.samples().data();
  const std::int64_t total = clip.frames();
  const bool stereo = clip.channels() == 2;
  if (clip.silent()) {
    // Nothing to add; the voice only moves on, looping or ending where the sound would.
    std::int64_t left = frames;
    while (left > 0 && !v.finished) {
      if (v.frame >= total) {
        if (v.loop && !v.stopping && total > 0) {
          v.frame = 0;
        } else {
          v.finished = true;
          break;
        }
      }
      const std::int64_t n = std::min(left, total - v.frame);
      v.frame += n;
      left -= n;
    }
    v.currentGain = v.gain;
    if (v.stopping) v.finished = true;
    return;
  }
  // Linear ramp from the current gain to the target over this block.
  const float g0 = v.currentGain, g1 = v.gain;
  const float step = frames > 0 ? (g1 - g0) / static_cast<float>(frames) : 0.f;
  float g = g0;
  for (int i = 0; i < frames; ++i) {
    if (v.frame >= total) {
      if (v.loop && !v.stopping) {
        v.frame = 0;
      } else {
        v.finished = true;
        break;
      }
    }
    const float gm = g * master;
    if (stereo) {
      out[2 * i] += data[2 * v.frame] * gm;
      out[2 * i + 1] += data[2 * v.frame + 1] * gm;
    } else {
      const float s = data[v.frame] * gm;
      out[2 * i] += s;
      out[2 * i + 1] += s;
    }
    ++v.frame;
    g += step;
  }
  v.currentGain = g1;
  if (v.stopping) v.finished = true;  // the fade to 0 just completed
}

float AudioMixer::limiterGain() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return limiterGain_;
}

namespace {

// Identity up to the knee, then a tanh curve that approaches full scale and never reaches it.
float SoftKnee(float x) {
  const float a = std::fabs(x);
  if (a <= AudioMixer::kKneeStart) return x;
  constexpr float room = 0.999f - AudioMixer::kKneeStart;
  const float y = AudioMixer::kKneeStart + room * std::tanh((a - AudioMixer::kKneeStart) / room);
  return std::copysign(std::min(y, 0.999f), x);
}

}  // namespace

void AudioMixer::Mix(float* out, int frames) {
  std::fill(out, out + static_cast<std::ptrdiff_t>(std::max(0, frames)) * 2, 0.f);
  std::lock_guard<std::mutex> lock(mutex_);
  if (paused_ || frames <= 0) return;
  for (int done = 0; done < frames; done += kMaxBlock) MixBlock(out + 2 * done, std::min(kMaxBlock, frames - done));
}

void AudioMixer::MixBlock(float* out, int frames) {
  // Effects straight into the output, music on its own bus; voices at unit master, the master
  // ramp goes on the sum (like the voice gains, it ramps to avoid a click).
  float* music = musicBus_.data();
  std::fill(music, music + static_cast<std::ptrdiff_t>(frames) * 2, 0.f);
  bool anyMusic = false;
  for (auto& v : voices_) {
    if (v.finished) continue;
    MixVoice(v, v.music ? music : out, frames, 1.f);
    anyMusic = anyMusic || v.music;
  }
  const float seconds = static_cast<float>(frames) / static_cast<float>(AudioClip::kFrequency);
  if (anyMusic) {
    float effectsPeak = 0;
    for (int i = 0; i < frames * 2; ++i) effectsPeak = std::max(effectsPeak, std::fabs(out[i]));
    // Quick to duck (a tenth of a second), slow to come back (half a second).
    const float target = std::clamp((effectsPeak - 0.25f) / 0.5f, 0.f, 1.f);
    const float rate = seconds / (target > duck_ ? 0.1f : 0.5f);
    const float d0 = duck_;
    duck_ = target > duck_ ? std::min(target, duck_ + rate) : std::max(target, duck_ - rate);
    const float dstep = (duck_ - d0) / static_cast<float>(frames);
    float d = d0;
    for (int i = 0; i < frames; ++i) {
      const float g = 1.f - kMusicDuck * d;
      out[2 * i] += music[2 * i] * g;
      out[2 * i + 1] += music[2 * i + 1] * g;
      d += dstep;
    }
  }

  const float m0 = currentMaster_, m1 = master_;
  const float step = (m1 - m0) / static_cast<float>(frames);
  float m = m0;
  float peak = 0;
  for (int i = 0; i < frames; ++i) {
    out[2 * i] *= m;
    out[2 * i + 1] *= m;
    peak = std::max({peak, std::fabs(out[2 * i]), std::fabs(out[2 * i + 1])});
    m += step;
  }
  currentMaster_ = m1;

  // The limiter: the gain this block needs is known before any of it goes out.
  const float needed = peak > kLimiterCeiling ? kLimiterCeiling / peak : 1.f;
  const float g0 = limiterGain_;
  float g1 = std::min(needed, g0 + seconds / kLimiterRelease);
  if (g1 > 1) g1 = 1;
  // Glides, so the gain itself never clicks: down within the block's first 1.5 ms (what that
  // lets pass the knee rounds below full scale), back up across the whole block.
  const int glide = g1 < g0 ? std::min(frames, kAttackFrames) : frames;
  const float gstep = (g1 - g0) / static_cast<float>(glide);
  float g = g0;
  for (int i = 0; i < frames; ++i) {
    if (i < glide) g += gstep;
    out[2 * i] = SoftKnee(out[2 * i] * g);
    out[2 * i + 1] = SoftKnee(out[2 * i + 1] * g);
  }
  limiterGain_ = g1;
}

void AudioMixer::CollectFinished() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t keep = 0;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
      if (voices_[i].finished) {
        graveyard_.push_back(std::move(voices_[i].clip));
      } else {
        if (keep != i) voices_[keep] = std::move(voices_[i]);
        ++keep;
      }
    }
    voices_.resize(keep);
  }
  graveyard_.clear();  // clips freed outside the lock, on this thread
}

void AudioMixer::Clear() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& v : voices_) graveyard_.push_back(std::move(v.clip));
    voices_.clear();
  }
  graveyard_.clear();
}

int AudioMixer::voiceCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (auto& v : voices_)
    if (!v.finished) ++n;
  return n;
}

}  // namespace engine
