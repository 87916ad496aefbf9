/*
 * Tracks the playing voices on the main thread and mirrors them into the mixer while a device is
 * open. Starting a voice records its clip name, makes room when the list is full and appends;
 * removals keep the order, so the front voice is the oldest. Update advances each voice's clock,
 * passes on changed gains and loop flags, and drops voices that ended or lost their source. The
 * clocks run without a device too, which lets OpenDevice place voices already under way.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Runtime.h"

namespace engine {

AudioSystem::AudioSystem(Runtime& rt) : rt_(rt) { voices_.reserve(kMaxVoices); }

AudioSystem::~AudioSystem() { CloseDevice(); }

bool AudioSystem::OpenDevice() {
  if (device_) return true;
  std::string error;
  device_ = SdlAudioDevice::Open(mixer_, &error);
  if (!device_) {
    if (rt_.onceKeys().insert("audio-device").second)
      rt_.logger().warn("no sound device ({}); the game stays silent", error);
    return false;
  }
  // These come before the voices start: an empty mixer takes the master level at once, while one
  // with voices would ramp to it. The pause state must be sent here because SetPaused skips the
  // mixer while no device is open.
  mixer_.SetMasterVolume(masterVolume_);
  mixer_.SetPaused(paused_);
  device_->SetPaused(paused_);
  // Whatever already plays (music started before the device) joins at its position.
  for (const Voice& v : voices_)
    mixer_.Start(v.id, v.clip, v.gain, v.loop, static_cast<std::int64_t>(std::llround(v.time * AudioClip::kFrequency)),
                 v.music);
  rt_.logger().info("sound device open (driver {})", device_->driver());
  return true;
}

// Leaves voices_ alone, so the voices keep their clocks and a later OpenDevice picks them up where
// they have got to.
void AudioSystem::CloseDevice() {
  if (!device_) return;
  device_.reset();  // the callback has stopped once this returns
  mixer_.Clear();
}

bool AudioSystem::audible() const {
  if (!device_) return false;
  // The disk driver writes what would be heard into a file (how sound is checked without
  // speakers), so it counts as heard; only the dummy driver throws the samples away.
  return device_->driver() != "dummy";
}

void AudioSystem::SetMasterVolume(float volume) {
  // std::clamp would let a NaN through, so non-finite input becomes full volume first.
  masterVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
  mixer_.SetMasterVolume(masterVolume_);
}

void AudioSystem::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  if (!device_) return;
  mixer_.SetPaused(paused);
  device_->SetPaused(paused);
}

// ---- played-sound record ------------------------------------------------------------

void AudioSystem::Record(const std::string& clipName) {
  auto it = counts_.find(clipName);
  if (it == counts_.end())
    counts_.emplace(clipName, 1);
  else
    ++it->second;
  history_[static_cast<std::size_t>(historyHead_)] = clipName;  // reuses the slot's buffer
  historyHead_ = (historyHead_ + 1) % kHistorySize;
  ++totalPlayed_;
}

int AudioSystem::playedCount(std::string_view clipName) const {
  auto it = counts_.find(std::string(clipName));
  return it == counts_.end() ? 0 : it->second;
}

const std::string& AudioSystem::lastPlayed() const {
  // Adding kHistorySize keeps the index from going negative: with the head at 0 this reads slot
  // 31, which is empty before the first play.
  return history_[static_cast<std::size_t>((historyHead_ + kHistorySize - 1) % kHistorySize)];
}

std::vector<std::string> AudioSystem::recentPlayed() const {
  std::vector<std::string> out;
  const int n = std::min(totalPlayed_, kHistorySize);
  out.reserve(static_cast<std::size_t>(n));
  // Walks from the oldest entry to the newest. After 40 plays the head is 8, so i = 32 reads slot
  // 8 and i = 1 reads slot 7.
  for (int i = n; i > 0; --i)
    out.push_back(history_[static_cast<std::size_t>((historyHead_ + kHistorySize - i) % kHistorySize)]);
  return out;
}

void AudioSystem::ClearPlayHistory() {
  counts_.clear();
  for (auto& h : history_) h.clear();
  historyHead_ = 0;
  totalPlayed_ = 0;
}

// ---- voices ---------------------------------------------------------------------------

AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

// A non-finite volume or scale counts as silence. The scale has no upper limit, so the result may
// pass 1: volume 0.8 at scale 2 gives 1.6.
float AudioSystem::GainOf(const AudioSource& s, float volumeScale) const {
  if (s.mute) return 0;
  float v = std::isfinite(s.volume) ? std::clamp(s.volume, 0.f, 1.f) : 0.f;
  float k = std::isfinite(volumeScale) ? std::max(0.f, volumeScale) : 0.f;
  if (s.music && musicLowered_ > 0) k *= kLoweredMusicGain;
  return v * k;
}

AudioSystem::VoiceId AudioSystem::StartVoice(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale,
                                             bool main) {
  if (!clip) return 0;
  Record(clip->name());
  if (static_cast<int>(voices_.size()) >= kMaxVoices) {
    // Cut the oldest; ids only grow, so that is the front of the list.
    if (device_) mixer_.Stop(voices_.front().id);
    voices_.erase(voices_.begin());
  }
  Voice v;
  v.id = nextId_++;
  // Skips 0 when the counter wraps, since StartVoice returns 0 for no voice.
  if (nextId_ == 0) nextId_ = 1;
  v.source = &source;
  v.volumeScale = volumeScale;
  v.gain = GainOf(source, volumeScale);
  v.main = main;
  v.loop = main && source.loop;
  v.music = source.music;
  // Must run before the clip is moved into the voice below, which leaves the local pointer null.
  if (device_) mixer_.Start(v.id, clip, v.gain, v.loop, 0, v.music);
  v.clip = std::move(clip);
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void AudioSystem::StopVoice(VoiceId id) {
  for (auto it = voices_.begin(); it != voices_.end(); ++it)
    if (it->id == id) {
      if (device_) mixer_.Stop(id);
      voices_.erase(it);
      return;
    }
}

void AudioSystem::StopVoicesOf(const AudioSource& source) {
  const ObjectId owner = source.instanceId();
  std::size_t keep = 0;
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].source.id() == owner) {
      if (device_) mixer_.Stop(voices_[i].id);
      continue;
    }
    if (keep != i) voices_[keep] = std::move(voices_[i]);
    ++keep;
  }
  voices_.resize(keep);
}

bool AudioSystem::IsVoicePlaying(VoiceId id) const { return Find(id) != nullptr; }

float AudioSystem::VoiceTime(VoiceId id) const {
  const Voice* v = Find(id);
  return v ? static_cast<float>(v->time) : 0.f;
}

void AudioSystem::SetVoiceTime(VoiceId id, float seconds) {
  Voice* v = Find(id);
  if (!v || !std::isfinite(seconds)) return;
  // The full length is allowed: the next Update then ends the voice, or wraps it to the start if
  // it loops.
  v->time = std::clamp(static_cast<double>(seconds), 0.0, v->clip->lengthSeconds());
  if (device_) mixer_.Seek(id, static_cast<std::int64_t>(std::llround(v->time * AudioClip::kFrequency)));
}

void AudioSystem::Update(float unscaledDeltaSeconds) {
  // The negated test also turns a NaN into 0. With dt at 0 the loop below still passes on gain and
  // loop changes.
  const double dt = paused_ || !(unscaledDeltaSeconds > 0) ? 0.0 : unscaledDeltaSeconds;
  // Frame times are floats, so a clip whose length is a whole number of frames could end a
  // frame late by rounding; this tolerance is far below one sample.
  constexpr double kEps = 1e-6;
  std::size_t keep = 0;
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    const AudioSource* src = v.source.get();
    bool alive = src != nullptr;
    if (alive) {
      const float gain = GainOf(*src, v.volumeScale);
      if (gain != v.gain) {
        v.gain = gain;
        if (device_) mixer_.SetGain(v.id, gain);
      }
      if (v.main && v.loop != src->loop) {
        v.loop = src->loop;
        if (device_) mixer_.SetLoop(v.id, v.loop);
      }
      const double length = v.clip->lengthSeconds();
      v.time += dt;
      if (v.time + kEps >= length) {
        if (v.loop && length > 0) {
          // Keeps the overshoot so loops don't drift: 2.03 s into a 2 s clip becomes 0.03. A time
          // just short of the length, let in by kEps, is unchanged by fmod, so the next line
          // resets it to 0.
          v.time = std::fmod(v.time, length);
          if (v.time + kEps >= length) v.time = 0;
        } else {
          alive = false;
        }
      }
    }
    if (!alive) {
      // A clip that ran out has already ended in the mixer; a destroyed source's voice is cut.
      if (device_ && !src) mixer_.Stop(v.id);
      continue;
    }
    if (keep != i) voices_[keep] = std::move(voices_[i]);
    ++keep;
  }
  voices_.resize(keep);
  if (device_) mixer_.CollectFinished();
}

}  // namespace engine
