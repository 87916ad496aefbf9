#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(int maxVoices) : maxVoices_(static_cast<std::size_t>(std::max(1, maxVoices))) {
  // Room for the fading tails of stopped voices next to the live ones.
  voices_.reserve(maxVoices_ * 2);
  graveyard_.reserve(maxVoices_ * 2);
}

AudioMixer::Voice* AudioMixer::FindLocked(VoiceId id) {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void AudioMixer::Start(VoiceId id, std::shared_ptr<const AudioClip> clip, float gain, bool loop,
                       std::int64_t startFrame) {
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

void AudioMixer::Mix(float* out, int frames) {
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.f);
  std::lock_guard<std::mutex> lock(mutex_);
  if (paused_ || frames <= 0) return;
  // The master volume ramps like the voice gains; voices are mixed at unit master and the
  // ramp is applied to the sum.
  for (auto& v : voices_)
    if (!v.finished) MixVoice(v, out, frames, 1.f);
  const float m0 = currentMaster_, m1 = master_;
  const float step = (m1 - m0) / static_cast<float>(frames);
  float m = m0;
  for (int i = 0; i < frames; ++i) {
    out[2 * i] = std::clamp(out[2 * i] * m, -1.f, 1.f);
    out[2 * i + 1] = std::clamp(out[2 * i + 1] * m, -1.f, 1.f);
    m += step;
  }
  currentMaster_ = m1;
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
