/*
 * Turns calls on a source into voices held by the runtime's AudioSystem. Just the id of the main
 * clip's voice is kept here, with 0 meaning none, and isPlaying, time and SetTime look that voice
 * up afresh on each call. One-shot ids are dropped, so a source can reach those voices only
 * through Stop, which goes by owner.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

bool AudioSource::CanPlay(const char* what) {
  if (isActiveAndEnabled() && !destroyRequested()) return true;
  Log::WarnOnce(std::string("audio-inactive-") + what + ":" + gameObject().name,
                std::string("audio source on '") + gameObject().name + "': " + what +
                    " on a disabled or inactive source is ignored");
  return false;
}

void AudioSource::Play() {
  if (!clip || !CanPlay("Play")) return;
  AudioSystem& audio = runtime().audio();
  if (mainVoice_) audio.StopVoice(mainVoice_);
  mainVoice_ = audio.StartVoice(*this, clip, 1.f, true);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot || !CanPlay("PlayOneShot")) return;
  runtime().audio().StartVoice(*this, oneShot, volumeScale, false);
}

void AudioSource::Stop() {
  runtime().audio().StopVoicesOf(*this);
  mainVoice_ = 0;
}

// The id is not cleared when the clip ends by itself; the lookup then fails, which reads as not
// playing.
bool AudioSource::isPlaying() const { return mainVoice_ && runtime().audio().IsVoicePlaying(mainVoice_); }

float AudioSource::time() const { return mainVoice_ ? runtime().audio().VoiceTime(mainVoice_) : 0.f; }

void AudioSource::SetTime(float seconds) {
  if (mainVoice_) runtime().audio().SetVoiceTime(mainVoice_, seconds);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
