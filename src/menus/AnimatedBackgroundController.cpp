/*
 * Scales the backdrop to the window, switches between backgrounds, keeps the music in step and
 * passes shakes to the camera. showingBG is the shared state: it picks both the visible object and
 * the track. Playback starts and stops in PlayerData_OnMusicChange, which is reached from
 * ShowBackground, from the music setting's subscription and from the retry in Update. FitToScreen
 * records the sizes it used, and Update compares against them to decide when to fit again.
 */
#include "menus/AnimatedBackgroundController.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Singleton.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/tween/TweenPosition.h"
#include "profile/GameData.h"
#include "profile/PlayerData.h"
#include "profile/SoundLibrary.h"

namespace game {

AnimatedBackgroundController* AnimatedBackgroundController::instance() {
  return engine::SingletonInstance<AnimatedBackgroundController>();
}

// A 2400 x 1080 screen gives w = 2400 and a scale of 1.25; 1024 x 768 gives w = 1440 and stays at
// 1. A zero or negative size answers 1 before the division.
float AnimatedBackgroundController::FitScale(int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return 1;
  float w = static_cast<float>(screenWidth) * 1080.f / static_cast<float>(screenHeight);
  return w > kReferenceWidth ? w / kReferenceWidth : 1.f;
}

void AnimatedBackgroundController::Awake() {
  // A later copy must return here: going on would register it as the BackgroundMusic entry point
  // in place of the surviving instance.
  if (!engine::ClaimSingleton(this)) {
    runtime().Destroy(&gameObject());
    return;
  }
  engine::RegisterEntryPoint<BackgroundMusic>(this);
  runtime().DontDestroyOnLoad(&gameObject());
}

void AnimatedBackgroundController::Start() {
  FitToScreen();
  // A match that chose its world's background before this first frame keeps it.
  if (showingBG < 0) ShowBackground(engine::Random::Range(0, static_cast<int>(BackgroundToShow.size())));
  PlayerData::OnMusicChange().Subscribe(this, [this](bool on) { PlayerData_OnMusicChange(on); });
}

void AnimatedBackgroundController::Update() {
  // The setting is read afresh for the retry. PlayerData_OnMusicChange raises the flag again if
  // the source still answers null.
  if (musicPending_) {
    musicPending_ = false;
    PlayerData_OnMusicChange(PlayerData::Music() == 1);
  }
  // The camera is looked up twice a second, not every frame: it changes only with the scene.
  if (runtime().screenWidth() != fittedWidth_ || runtime().screenHeight() != fittedHeight_ ||
      (runtime().time().frameCount() % 30 == 0 && ViewGrowth() != fittedGrowth_))
    FitToScreen();
}

float AnimatedBackgroundController::ViewGrowth() {
  // A match camera that grows taller on narrow screens (Camera::minimumAspect) shows more
  // than the art's height: the art grows with it.
  engine::Camera* cam = engine::Camera::main();
  // Written as a negation so that a NaN size is refused along with zero and negative ones.
  if (!cam || !(cam->orthographicSize > 0)) return 1;
  return cam->viewOrthographicSize() / cam->orthographicSize;
}

void AnimatedBackgroundController::FitToScreen() {
  fittedWidth_ = runtime().screenWidth();
  fittedHeight_ = runtime().screenHeight();
  fittedGrowth_ = ViewGrowth();
  // The larger factor covers both needs, so they are not multiplied: 1.25 for width and 1.1 for
  // growth give 1.25.
  float s = std::max(FitScale(fittedWidth_, fittedHeight_), fittedGrowth_);
  transform().SetLocalScale({s, s, 1});
}

void AnimatedBackgroundController::ShowBackground(int index) {
  if (index == showingBG) return;
  int count = static_cast<int>(BackgroundToShow.size());
  // An empty list also ends up with index 0, which is why the bound is tested again before the
  // element is switched on.
  if (index < 0 || index >= count) index = 0;
  showingBG = index;
  for (auto& bg : BackgroundToShow)
    if (bg) bg->SetActive(false);
  if (index < count && BackgroundToShow[static_cast<std::size_t>(index)])
    BackgroundToShow[static_cast<std::size_t>(index)]->SetActive(true);
  // Comes after showingBG is set, because the track is chosen by that index.
  PlayerData_OnMusicChange(PlayerData::Music() == 1);
}

void AnimatedBackgroundController::PlayerData_OnMusicChange(bool on) {
  musicPending_ = false;
  if (!mainBG) return;
  if (!on) {
    mainBG->Stop();
    return;
  }
  GameData* data = GameData::instance();
  const ClipSource* source = nullptr;
  if (data && data->isCampainMap)
    source = &CampainMapAudio;
  else if (showingBG >= 0 && showingBG < static_cast<int>(MainBGAudio.size()))
    source = &MainBGAudio[static_cast<std::size_t>(showingBG)];
  // Two separate checks: the pointer is null when no track matches the index, and calling an empty
  // std::function would throw.
  std::shared_ptr<engine::AudioClip> clip = source && *source ? (*source)() : nullptr;
  if (!clip) {
    // Silence until a track still being built is ready; then it starts from its beginning.
    mainBG->Stop();
    musicPending_ = source && *source;
    return;
  }
  mainBG->clip = std::move(clip);
  mainBG->Play();
  // The track heard before is held by nobody now; let it go.
  runtime().Service<SoundLibrary>().ReleaseUnusedMusic();
}

// A live camToShake gives the camera directly; otherwise the main camera is used and its shake
// component added on demand. Storing the tween at the end lets the next call skip that search.
void AnimatedBackgroundController::ShakeCamera(engine::Vector3 direction) {
  engine::GameObject* cam = nullptr;
  if (camToShake)
    cam = &camToShake->gameObject();
  else if (engine::Camera* main = engine::Camera::main())
    cam = &main->gameObject();
  if (!cam) return;
  auto* shake = cam->GetComponent<engine::CameraShake>();
  if (!shake) shake = cam->AddComponent<engine::CameraShake>();
  shake->Shake(direction);
  camToShake = shake->tween();
}

void AnimatedBackgroundController::MuteAudioWhenPlayAds(bool flag) {
  // Only the volume changes, so the track is neither stopped nor restarted by an advertisement.
  if (mainBG) mainBG->volume = flag ? 0.f : kMusicVolume;
}

}  // namespace game
