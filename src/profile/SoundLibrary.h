#pragma once
// The game's sounds, made from code with the engine's synthesiser: the seventeen effect
// slots of the catalogue (GameData.audioFxClips), one music track per world, the campaign
// map's track and the main menu's track.
//
// Everything is deterministic (fixed seeds) and cached: the effects are built together on
// first use (about 20 ms on one core of a desktop, 1.7 MB of samples), each music track on
// its own first request (50 to 100 ms; 34 to 46 s of stereo float, 12 to 16 MB each). So ask
// for a track when it is about to play rather than all at start, and let go of the ones no
// longer heard with ReleaseUnusedMusic(). Call from the main thread.
#include <array>
#include <future>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

class SoundLibrary {
 public:
  // Effect slots, the index into EffectClips().
  enum Slot {
    kButtonClick = 0,
    kArrowShot = 1,
    kPhaseShiftOut = 2,
    kPhaseShiftIn = 3,
    kMatchWon = 4,
    kArcherEnters = 5,
    kShieldUp = 6,
    kMatchLost = 7,
    kRestore = 8,  // health or mana restored
    kBowDraw = 9,
    kHitHead = 10,
    kHitBody = 11,
    kHitGround = 12,
    kArcherDies = 13,
    kSpinClick = 14,
    kUpgradeClick = 15,
    kEquipClick = 16,
  };
  static constexpr int kEffectCount = 17;
  // Worlds with their own track: forest, desert, snow, volcano, night.
  static constexpr int kWorldTrackCount = 5;

  SoundLibrary();
  ~SoundLibrary();
  SoundLibrary(const SoundLibrary&) = delete;
  SoundLibrary& operator=(const SoundLibrary&) = delete;

  // The effect clips by slot (kEffectCount of them, none null); built on the first call.
  const std::vector<std::shared_ptr<engine::AudioClip>>& EffectClips();
  // The looping track of a world's matches (its background index). An index outside
  // 0..kWorldTrackCount-1 gets world 0's track, as the background falls back to 0.
  std::shared_ptr<engine::AudioClip> MusicTrack(int world);
  // The campaign map's track and the main menu's track (both loop).
  std::shared_ptr<engine::AudioClip> MapTrack();
  std::shared_ptr<engine::AudioClip> MenuTrack();

  // When on, a track not built yet is built on a worker thread, one track at a time: the
  // request that starts it and every request before it is ready return null, and the caller
  // asks again later (a frame then never waits the ~80 ms of a track). The game turns this
  // on; tools and tests keep it off and get every track at once.
  void SetBuildInBackground(bool on) { background_ = on; }

  // When on, nobody hears this runtime (no sound device): every clip keeps its name, channels
  // and exact length, so what waits on a sound waits as long, but holds no samples, and no
  // music is synthesised. Effects are still synthesised once (their lengths come out of it) and
  // then dropped. Clips already handed out stay as they were; the next requests get the new
  // kind. Headless runs turn this on.
  void SetSilent(bool on);
  bool silent() const { return silent_; }

  // Builds every effect and track now (tools, tests, or a loading screen with time to spare).
  void BuildAll();
  // Forgets the cached tracks that nobody else holds (no source or list keeps them); the
  // next request builds them again, identical.
  void ReleaseUnusedMusic();
  // Milliseconds spent building so far (effects and tracks), for the start-up budget.
  double buildMilliseconds() const { return buildMs_; }

 private:
  std::vector<std::shared_ptr<engine::AudioClip>> effects_;
  std::array<std::shared_ptr<engine::AudioClip>, kWorldTrackCount + 2> music_;  // worlds, map, menu
  // Tracks being built on a worker thread (waited for on destruction).
  std::array<std::future<std::shared_ptr<engine::AudioClip>>, kWorldTrackCount + 2> building_;
  double buildMs_ = 0;
  bool background_ = false;
  bool silent_ = false;
  std::shared_ptr<engine::AudioClip> Track(int index);
  // Moves finished background builds into the cache.
  void HarvestBuilt();
};

}  // namespace game
