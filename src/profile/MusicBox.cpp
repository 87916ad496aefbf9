/*
 * Keeps a scene's playlist going by polling: Update sees that the source has stopped and starts
 * the next clip, while the music event starts a random clip or stops the source. Both ways end in
 * PlayCurrent, which plays whatever currentIndex points at.
 */
#include "profile/MusicBox.h"

#include "engine/core/Random.h"
#include "profile/PlayerData.h"

namespace game {

void MusicBox::Start() {
  // Bound to this component: the listener is skipped once it is destroyed.
  PlayerData::OnMusicChange().Subscribe(this, [this](bool on) { OnMusicChange(on); });
  if (PlayerData::Music() == 1) PlayRandom();
}

void MusicBox::Update() {
  if (!audioSource || musicClips.empty() || audioSource->isPlaying()) return;
  if (PlayerData::Music() != 1) return;
  currentIndex = NextIndex(currentIndex, static_cast<int>(musicClips.size()));
  PlayCurrent();
}

void MusicBox::OnMusicChange(bool on) {
  if (on) {
    PlayRandom();
  } else if (audioSource) {
    audioSource->Stop();
  }
}

void MusicBox::PlayRandom() {
  if (musicClips.empty()) return;
  currentIndex = engine::Random::Range(0, static_cast<int>(musicClips.size()));
  PlayCurrent();
}

// Callers must first make sure that musicClips is not empty and that currentIndex lies inside it.
void MusicBox::PlayCurrent() {
  if (!audioSource) return;
  audioSource->clip = musicClips[static_cast<std::size_t>(currentIndex)];
  audioSource->volume = kVolume;
  audioSource->music = true;
  audioSource->Play();
}

}  // namespace game
