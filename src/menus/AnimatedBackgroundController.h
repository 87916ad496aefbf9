#pragma once
// The animated backdrop shared by the menu and the matches, its music and the camera shake.
// One per run: it wakes in the first menu scene, persists across scene loads and destroys later
// copies. The backgrounds are world objects drawn behind everything (sorting layer
// "Background"); a campaign world's matches show the background with the world's id.
//
// Music: `mainBG` plays the shown background's track, or the campaign map's track while the
// map is open, from the start each time it is re-evaluated, and stops while the music setting
// is off. Tracks are asked for when they are about to play (building one takes tens of
// milliseconds and megabytes), and the ones no longer heard are let go. A source may answer
// null while its track is still being built; it is asked again every frame until it answers.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/CameraShake.h"
#include "profile/BackgroundMusic.h"

namespace engine {
class AudioClip;
class AudioSource;
class TweenPosition;
}  // namespace engine

namespace game {

// The match start reaches its music through the BackgroundMusic entry point it registers when
// it becomes the instance.
class AnimatedBackgroundController : public engine::Component, public BackgroundMusic {
 public:
  // A music clip asked for when it is about to play.
  using ClipSource = std::function<std::shared_ptr<engine::AudioClip>()>;

  static constexpr float kMusicVolume = 0.4f;
  static constexpr float kShakeDistance = engine::CameraShake::kDefaultDistance;  // world units
  static constexpr float kReferenceWidth = 1920;  // virtual pixels the art is drawn for

  // The one background controller of the current runtime, or null.
  static AnimatedBackgroundController* instance();

  // ---- scene data ----
  std::vector<engine::Ref<engine::GameObject>> BackgroundToShow;  // one per background
  std::vector<ClipSource> MainBGAudio;  // one per background
  ClipSource CampainMapAudio;
  std::vector<ClipSource> SubBGAudio;  // further clips, not played here
  engine::Ref<engine::AudioSource> mainBG, subBG;
  // Position tween on the camera (its engine::CameraShake's). A scene's camera goes with its
  // scene: when this is gone the main camera of the new scene gets a shake at its first one.
  engine::Ref<engine::TweenPosition> camToShake;
  int showingBG = -1;

  // The uniform scale that fits the art to a screen: w = width * 1080 / height; w / 1920 when w
  // is above 1920 (screens wider than 16:9), else 1.
  static float FitScale(int screenWidth, int screenHeight);

  void Awake() override;
  // Fits to the screen, shows a random background (unless one was shown already) and follows
  // PlayerData.OnMusicChange.
  void Start() override;
  // Fits again when the screen size changed (a window resize).
  void Update() override;

  // Shows background `index` and its music; the shown one again changes nothing, an index
  // outside the list becomes 0.
  void ShowBackground(int index);
  // Re-evaluates the music for the music setting `on`.
  void PlayerData_OnMusicChange(bool on) override;
  // A short nudge of the camera along the hit direction (its depth part ignored), through the
  // camera's engine::CameraShake. The archers shake the main camera's CameraShake directly, so
  // a match shakes whether or not this backdrop is there.
  void ShakeCamera(engine::Vector3 direction);
  // Music volume 0 while a full-screen advertisement plays, else 0.4.
  void MuteAudioWhenPlayAds(bool flag);

  // Applies FitScale for the runtime's screen now.
  void FitToScreen();
  // How much taller than orthographicSize the main camera's view is now (1: not at all).
  static float ViewGrowth();

 private:
  int fittedWidth_ = 0, fittedHeight_ = 0;
  float fittedGrowth_ = 1;
  bool musicPending_ = false;  // the wanted track was still being built
};

}  // namespace game
