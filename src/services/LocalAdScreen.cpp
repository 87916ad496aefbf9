/*
 * Builds the full-screen house ads and the banner as trees of UI objects under one persistent
 * root, and runs the countdown that decides when an ad may close. ShowFullScreen resets the state,
 * builds the tree and starts the count; Update adds up time until OnWatched unlocks the ad, and
 * Close removes the tree and reports back. The build methods keep references to the widgets that
 * change later, and RefreshCountdown and OnWatched test each for null because a kind of ad creates
 * only some of them. The banner shares the root but has its own object and callback, and outlives
 * any single full-screen ad.
 */
#include "services/LocalAdScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIBackHandler.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIGamePause.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITouchArea.h"
#include "services/LocalAdArt.h"
#include "services/LocalUIKit.h"
#include "services/ServiceSettings.h"

namespace game {

using namespace engine;

namespace {

// Draw order among the overlay panels of the local providers.
constexpr int kBannerPanelDepth = 900;
// The end card's panel takes this depth + 1 and the controls take + 2, so the close button stays
// reachable above the end card. Keep both steps free when adding panels.
constexpr int kFullScreenPanelDepth = 1000;

// Kept as a service of the runtime, so each runtime finds its own screen. It holds a reference
// that Of tests on every call, since the object behind it may be gone.
struct ScreenHandle {
  Ref<LocalAdScreen> screen;
};

const Color kWhite{1, 1, 1, 1};
const Color kSoftWhite{1, 1, 1, 0.82f};
const Color kOrange{0.98f, 0.52f, 0.18f, 1};

// The game's own art for the house ad; each falls back to a plain shape when the content has
// no such picture (tests without content).
std::string ArtOr(Runtime& rt, const char* name, const char* fallback) {
  return rt.sprites().Has(name) ? std::string(name) : std::string(fallback);
}

void Pulse(GameObject& go, float amount, float seconds) {
  auto* t = go.AddComponent<TweenScale>();
  t->from = {1, 1, 1};
  t->to = {1 + amount, 1 + amount, 1};
  t->duration = seconds;
  t->style = UITweener::Style::PingPong;
  t->method = UITweener::Method::EaseInOut;
  t->PlayForward();
}

// An app icon: an orange rounded square with the game's bow on it.
void AppIcon(LocalUIKit& kit, Runtime& rt, GameObject& parent, std::string_view name, float size, Vector2 pos,
             int depth) {
  // Every part scales with the icon's size: at 100 the corner radius is 23, the target 62 and the
  // bow 86. The icon takes three depths, from depth to depth + 2, so neighbours that must lie
  // above it need a higher one.
  UISprite* bg = kit.Rounded(parent, name, {size, size}, size * 0.23f, pos, kOrange, depth, true);
  kit.Picture(bg->gameObject(), "Target", LocalAdArt::kTarget, {size * 0.62f, size * 0.62f},
              {-size * 0.08f, -size * 0.06f}, Color{1, 1, 1, 0.35f}, depth + 1);
  kit.Picture(bg->gameObject(), "Bow", ArtOr(rt, "bow3", LocalAdArt::kArrow), {size * 0.86f, size * 0.86f}, {0, 0},
              kWhite, depth + 2);
}

}  // namespace

// Returns the live screen or builds a new one. The art is registered before any ad can be built,
// because the pictures are looked up by name, and the root is kept across scene loads so that a
// scene change does not take the ad or the banner with it.
LocalAdScreen& LocalAdScreen::Of(Runtime& rt) {
  auto& handle = rt.Service<ScreenHandle>();
  if (LocalAdScreen* s = handle.screen.get()) return *s;
  LocalAdArt::Register(rt.sprites());
  UIRoot* root = UIFactory::Root(rt, "LocalAds");
  rt.DontDestroyOnLoad(&root->gameObject());
  auto* screen = root->gameObject().AddComponent<LocalAdScreen>();
  handle.screen = screen;
  return *screen;
}

// ---- full screen ------------------------------------------------------------------------

bool LocalAdScreen::ShowFullScreen(LocalAdRequest request) {
  // A refused request is dropped whole: none of its callbacks will run, so the caller has to look
  // at the result.
  if (showing_) return false;
  // The request and all the countdown state must be in place before the build, which reads the
  // kind to choose its parts and watched_ for the app-open button.
  request_ = std::move(request);
  showing_ = true;
  watched_ = false;
  elapsed_ = 0;
  sinceWatched_ = 0;
  // -1 is neither a countdown second (0 or more) nor the -2 that stands for watched, so the first
  // refresh always writes the texts.
  shownSecond_ = -1;
  BuildFullScreen();
  RefreshCountdown();
  // With no countdown the ad unlocks within this call, so onWatched runs before the caller gets
  // its true.
  if (request_.countdownSeconds <= 0) OnWatched();
  return true;
}

float LocalAdScreen::secondsLeft() const {
  if (!showing_) return 0;
  // The frame that ends the countdown usually overshoots it, for example 5.01 s run of 5, so the
  // difference is held at 0.
  return std::max(0.f, request_.countdownSeconds - static_cast<float>(elapsed_));
}

// The state is cleared first and the callback runs last, from a local copy. By then showing_ is
// false and request_ is empty, so onClosed may show the next ad straight away without its request
// being wiped here.
void LocalAdScreen::Close() {
  if (!canClose()) return;
  showing_ = false;
  if (GameObject* go = fullScreen_.get()) runtime().Destroy(go);
  // Dropping the reference now keeps an ad shown from onClosed from finding this tree in
  // BuildFullScreen and destroying it on the spot, while its close button may still be handling
  // the tap.
  fullScreen_.Reset();
  auto onClosed = std::move(request_.onClosed);
  request_ = LocalAdRequest{};
  if (onClosed) onClosed();
}

// Unlocks the ad. watched_ has to be set before the refresh, which picks the final texts and full
// bars by it. onWatched comes last, when the button is enabled and canClose() is already true.
void LocalAdScreen::OnWatched() {
  watched_ = true;
  RefreshCountdown();
  if (UIButton* b = closeButton_.get()) b->SetIsEnabled(true);
  // Only a rewarded video has an end card. It was built inactive, so its fade is rewound and
  // started here, at the moment the card appears.
  if (GameObject* card = endCard_.get()) {
    card->SetActive(true);
    if (auto* fade = card->GetComponent<TweenAlpha>()) {
      fade->ResetToBeginning();
      fade->PlayForward();
    }
  }
  if (request_.onWatched) request_.onWatched();
}

// Runs the two phases of a full-screen ad: the countdown, and in headless runs the wait before it
// closes by itself. While the app is paused neither phase advances.
void LocalAdScreen::Update() {
  if (!showing_ || paused_) return;
  const double dt = runtime().time().unscaledDeltaTime();
  if (!watched_) {
    elapsed_ += dt;
    // OnWatched refreshes the widgets itself, so each counting frame refreshes them once on either
    // branch.
    if (elapsed_ >= request_.countdownSeconds)
      OnWatched();
    else
      RefreshCountdown();
  } else if (runtime().headless()) {
    // This starts counting in the frame after the countdown ended, because the frame that calls
    // OnWatched took the other branch.
    sinceWatched_ += dt;
    if (sinceWatched_ >= ServiceSettings::Of(runtime()).localAds.headlessCloseDelay) Close();
  }
}

// The flag follows the app and not the ad, which is why ShowFullScreen leaves it alone: an ad
// shown while the app is paused holds its countdown too.
void LocalAdScreen::OnApplicationPause(bool paused) { paused_ = paused; }

// Brings every changing widget in line with elapsed_ and watched_. It may be called at any time,
// since widgets this kind of ad did not build are skipped.
void LocalAdScreen::RefreshCountdown() {
  const float left = secondsLeft();
  // Rounded up, so the number reaches 0 only when no time is left: 0.8 s into a 5 s ad 4.2 s
  // remain and 5 is shown, and during the last second it shows 1. The -2 marks the watched state,
  // so that the change to it rewrites the texts once.
  const int second = watched_ ? -2 : static_cast<int>(std::ceil(left));
  // The lower limit keeps the division below defined for a countdown of 0.
  const float total = std::max(0.001f, request_.countdownSeconds);
  const float progress = watched_ ? 1.f : std::clamp(static_cast<float>(elapsed_) / total, 0.f, 1.f);
  // Bars move every frame; the texts only change with the second (no new layout per frame).
  if (UISprite* fill = progressFill_.get()) fill->fillAmount = progress;
  // The enemy's health falls with the video but never runs out: 0.575 at half time and 0.15 at the
  // end.
  if (UISprite* hp = enemyHealth_.get()) hp->fillAmount = 1.f - 0.85f * progress;
  if (UISprite* ring = closeRing_.get()) ring->fillAmount = progress;
  // Anything placed below this line is updated only when the shown second changes, so per-frame
  // values belong above it.
  if (second == shownSecond_) return;
  shownSecond_ = second;
  if (UILabel* l = countdownLabel_.get()) l->SetText(watched_ ? "\xE2\x9C\x95" : std::to_string(second));
  if (UILabel* l = rewardLabel_.get()) {
    l->SetText(watched_ ? "\xE2\x9C\x94  Reward earned"
                        : "[FFCC38FF]\xE2\x98\x85[-]  Reward in " + std::to_string(second) + " s");
  }
  if (UISprite* pill = rewardPill_.get())
    pill->SetColor(watched_ ? Color{0.13f, 0.62f, 0.30f, 0.95f} : Color{0, 0, 0, 0.55f});
  if (UILabel* l = timeLabel_.get()) {
    // second is -2 once watched, which must not reach the clock. Before that, 75 gives 1:15 and 5
    // gives 0:05.
    const int s = watched_ ? 0 : second;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
    l->SetText(text);
  }
}

void LocalAdScreen::BuildFullScreen() {
  // An earlier tree that is still referenced goes at once, so the new one does not share the name
  // "FullScreen" with it; scripts find the ad by that path.
  if (GameObject* old = fullScreen_.get()) runtime().DestroyImmediate(old);
  // Each kind builds only part of these widgets. Without the reset, an interstitial after a video
  // could go on driving the video's end card and reward texts. A new widget reference needs its
  // line here too.
  countdownLabel_.Reset();
  closeButton_.Reset();
  closeRing_.Reset();
  rewardLabel_.Reset();
  rewardPill_.Reset();
  progressFill_.Reset();
  timeLabel_.Reset();
  enemyHealth_.Reset();
  endCard_.Reset();

  Runtime& rt = runtime();
  // Pairs with the EndBatch at the end of this method, so do not return in between.
  rt.BeginBatch();
  UIPanel* panel = UIFactory::Panel(gameObject(), "FullScreen", kFullScreenPanelDepth);
  panel->overlay = true;
  GameObject& p = panel->gameObject();
  fullScreen_ = &p;
  // The game stands still behind the ad (nothing it shows plays out unseen) and the back key
  // does nothing while it is up: an ad closes only through its own button.
  p.AddComponent<UIGamePause>();
  UIBackHandler::Add(p, nullptr, UIBackHandler::Layer::Blocking);
  LocalUIKit kit(rt);
  kit.Blocker(p);
  const bool video = request_.kind == LocalAdKind::RewardedVideo;
  BuildCreative(p, video);
  if (video) BuildVideoChrome(p);
  // Controls above the picture and above a video's end card.
  UIPanel* chrome = UIFactory::Panel(p, "Chrome", kFullScreenPanelDepth + 2);
  GameObject& c = chrome->gameObject();
  BuildTopBar(c);
  // Both branches name their button "Close" and store it in closeButton_, so OnWatched and scripts
  // treat the two alike.
  if (request_.kind == LocalAdKind::AppOpen)
    BuildAppOpenBar(c);
  else
    BuildCloseButton(c);
  if (video) {
    UISprite* pill = kit.Rounded(c, "RewardPill", {520, 78}, 39, {0, 478}, Color{0, 0, 0, 0.55f}, 30);
    rewardPill_ = pill;
    // Left empty here: ShowFullScreen refreshes the texts right after the build, as it does for
    // the countdown label.
    rewardLabel_ = kit.Text(pill->gameObject(), "Text", "", 36, {0, 0}, kWhite, true, UIPivot::Center, 31);
  }
  rt.EndBatch();
}

// The house ad itself: an evening arena, an archer loosing arrows at a target, and the
// game's pitch with its call to action (a video plays the duel instead and ends on a card).
void LocalAdScreen::BuildCreative(GameObject& p, bool video) {
  Runtime& rt = runtime();
  LocalUIKit kit(rt);
  const float w = kit.screenWidth();
  kit.Picture(p, "Sky", LocalAdArt::kSky, {w + 400, 1200}, {0, 0}, kWhite, 0);
  kit.Picture(p, "Glow", LocalAdArt::kGlow, {1300, 1300}, {video ? 0.f : -w * 0.24f, -60},
              Color{1, 0.72f, 0.42f, 0.55f}, 1);
  kit.Picture(p, "Sun", LocalAdArt::kDisc, {260, 260}, {video ? 0.f : -w * 0.24f, 10}, Color{1, 0.86f, 0.62f, 0.95f},
              2);
  // Stars in the night part of the sky.
  for (int i = 0; i < 26; ++i) {
    // Remainders scatter the stars without a random source, so a given width always shows the same
    // sky. For i = 5 and a width of 1920, x is 1865 - 960 = 905 and y is 180 + 685 mod 340 = 185;
    // size is 8 and alpha 0.75, as 5 % 3 is 2.
    const float x = std::fmod(i * 373.f, w) - w / 2, y = 180 + std::fmod(i * 137.f, 340.f);
    const float s = 4 + (i % 3) * 2.f;
    kit.Picture(p, "Star", "dot", {s, s}, {x, y}, Color{1, 1, 1, 0.35f + 0.2f * (i % 3)}, 2);
  }
  kit.Picture(p, "Hills", LocalAdArt::kHills, {w + 400, 330}, {0, -540 + 165}, kWhite, 3);

  const std::string hero = ArtOr(rt, "char12", "circle");
  const std::string enemy = ArtOr(rt, "char7", "circle");
  if (!video) {
    // Archer on the left ridge, target to the right, an arrow in flight between them.
    const float ax = -w * 0.36f, tx = -w * 0.10f;
    kit.Picture(p, "Archer", hero, {440, 440}, {ax, -330}, kWhite, 6);
    kit.Picture(p, "TargetPost", "white", {18, 260}, {tx, -330}, Color{0.30f, 0.18f, 0.10f, 1}, 5);
    kit.Picture(p, "Target", LocalAdArt::kTarget, {250, 250}, {tx, -150}, kWhite, 6);
    auto* arrow = kit.Picture(p, "Arrow", LocalAdArt::kArrow, {210, 25}, {ax + 170, -175}, kWhite, 7);
    auto* fly = arrow->gameObject().AddComponent<TweenPosition>();
    // The flight is 0.26 w - 270 long: at a width of 2000 it goes from -530 to -280. Below a width
    // of about 1040 the ends would swap and the arrow would fly backwards.
    fly->from = {ax + 190, -185, 0};
    fly->to = {tx - 80, -150, 0};
    fly->duration = 0.9f;
    fly->style = UITweener::Style::Loop;
    fly->method = UITweener::Method::EaseIn;
    fly->PlayForward();
    arrow->gameObject().transform().SetLocalRotation(4);
    kit.Picture(p, "StuckArrow", LocalAdArt::kArrow, {180, 22}, {tx - 62, -128}, kWhite, 7)
        ->gameObject()
        .transform()
        .SetLocalRotation(-8);
  } else {
    // The duel "video": two archers, an arrow arcing from one to the other, hits on the enemy.
    const float lx = -w * 0.27f, rx = w * 0.27f, ground = -345;
    kit.Picture(p, "Vignette", LocalAdArt::kVignette, {w + 200, 1180}, {0, 0}, kWhite, 4);
    kit.Picture(p, "Archer", hero, {400, 400}, {lx, ground}, kWhite, 6);
    auto* foe = kit.Picture(p, "Enemy", enemy, {400, 400}, {rx, ground}, kWhite, 6);
    foe->flip = UISprite::Flip::Horizontally;
    // Health bars over both.
    for (int side = 0; side < 2; ++side) {
      const float x = side == 0 ? lx : rx;
      kit.Rounded(p, side == 0 ? "HeroBarBack" : "EnemyBarBack", {270, 30}, 15, {x, ground + 235},
                  Color{0, 0, 0, 0.55f}, 7);
      auto* fill = kit.Rounded(p, side == 0 ? "HeroBar" : "EnemyBar", {262, 22}, 11, {x, ground + 235},
                               side == 0 ? Color{0.25f, 0.85f, 0.40f, 1} : Color{0.93f, 0.25f, 0.22f, 1}, 8);
      // Only a filled sprite is cut short by fillAmount, which RefreshCountdown lowers on the
      // enemy's bar. The hero's bar is not kept, so it stays full.
      fill->type = UISprite::Type::Filled;
      if (side == 1) enemyHealth_ = fill;
    }
    // The arrow: its parent moves across, the arrow itself rises and falls and tilts.
    const float flightY = ground + 120;
    // Two position tweens on one object would overwrite each other, so the group carries the
    // sideways motion and the arrow inside it the vertical one.
    GameObject* flight = UIFactory::Group(p, "Flight", {lx + 150, flightY});
    auto* across = flight->AddComponent<TweenPosition>();
    across->from = {lx + 150, flightY, 0};
    across->to = {rx - 120, flightY, 0};
    across->duration = 1.4f;
    across->style = UITweener::Style::Loop;
    across->PlayForward();
    auto* arrow = kit.Picture(*flight, "Arrow", LocalAdArt::kArrow, {200, 24}, {0, 0}, kWhite, 9);
    auto* rise = arrow->gameObject().AddComponent<TweenPosition>();
    rise->from = {0, 0, 0};
    rise->to = {0, 260, 0};
    // 0.7 s up and 0.7 s down make up the 1.4 s of one crossing and one tilt. Change the three
    // durations together, or the arc drifts out of step with the flight.
    rise->duration = 0.7f;
    rise->style = UITweener::Style::PingPong;
    rise->method = UITweener::Method::EaseOut;
    rise->PlayForward();
    auto* tilt = arrow->gameObject().AddComponent<TweenRotation>();
    tilt->from = 24;
    tilt->to = -24;
    tilt->duration = 1.4f;
    tilt->style = UITweener::Style::Loop;
    tilt->PlayForward();
    UILabel* hit = kit.Text(p, "Headshot", "HEADSHOT!", 86, {rx - 60, ground + 360}, Color{1, 0.84f, 0.25f, 1}, true,
                            UIPivot::Center, 10);
    hit->effect = UILabel::Effect::Outline;
    hit->effectColor = Color{0.55f, 0.05f, 0.05f, 1};
    hit->effectDistance = {4, 4};
    hit->gameObject().transform().SetLocalRotation(8);
    Pulse(hit->gameObject(), 0.12f, 0.35f);
    UILabel* damage = kit.Text(p, "Damage", "-248", 60, {rx + 170, ground + 290}, Color{1, 0.42f, 0.36f, 1}, true,
                               UIPivot::Center, 10);
    damage->effect = UILabel::Effect::Outline;
    damage->effectColor = Color{0.3f, 0.02f, 0.02f, 1};
    // The video stops here: its name, rating and install buttons come from BuildVideoChrome, where
    // the pitch below would overlap them.
    return;
  }

  // The pitch, in a column on the right.
  const float x = w * 0.2f;
  AppIcon(kit, rt, p, "Icon", 170, {x - 250, 300}, 12);
  UILabel* title = kit.Text(p, "Title", "QUORVEL", 104, {x - 145, 318}, LocalAdArt::kGold, true, UIPivot::Left, 14);
  title->effect = UILabel::Effect::Outline;
  title->effectColor = Color{0.35f, 0.12f, 0.05f, 1};
  title->effectDistance = {4, 4};
  kit.Text(p, "Subtitle", "Archery Duels", 44, {x - 140, 243}, kSoftWhite, false, UIPivot::Left, 14);
  kit.Text(p, "Rating",
           "[FFCC38FF]\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85[-]  4.8   \xC2\xB7   10M+ downloads",
           38, {x - 335, 150}, kWhite, false, UIPivot::Left, 14);
  const char* features[] = {"One finger: drag, draw, release", "Campaign, survival and 2-player duels",
                            "Forge legendary bows and outfits"};
  for (int i = 0; i < 3; ++i)
    kit.Text(p, "Feature", std::string("[5BE38EFF]\xE2\x9C\x94[-]  ") + features[i], 38, {x - 335, 55 - i * 66.f},
             kSoftWhite, false, UIPivot::Left, 14);
  // The group pulses and not the button, whose own scale stays free for its pressed effect.
  // Scripts reach the button as "Cta/Button", so keep both names.
  GameObject* cta = UIFactory::Group(p, "Cta", {x - 40, -250});
  Pulse(*cta, 0.05f, 0.8f);
  // Looks the callback up at the moment of the tap; after Close has emptied the request a late tap
  // finds nothing to call.
  auto onClicked = [this] {
    if (request_.onClicked) request_.onClicked();
  };
  auto button = kit.RoundedButton(*cta, "Button", {640, 128}, 64, {0, 0}, LocalAdArt::kGreen, "PLAY FREE", 58, kWhite,
                                  onClicked, 20);
  button.label->effect = UILabel::Effect::Shadow;
  button.label->effectColor = Color{0, 0.3f, 0.1f, 0.6f};
  kit.Text(p, "Store", "Free  \xC2\xB7  Offers in-app purchases", 28, {x - 40, -350}, Color{1, 1, 1, 0.6f}, false,
           UIPivot::Center, 14);
}

// What a rewarded video shows over its picture: the timeline, the app card with its install
// button, and the end card once the video is over.
void LocalAdScreen::BuildVideoChrome(GameObject& p) {
  Runtime& rt = runtime();
  LocalUIKit kit(rt);
  const float w = kit.screenWidth();
  auto onClicked = [this] {
    if (request_.onClicked) request_.onClicked();
  };

  // Timeline along the bottom edge.
  kit.Rounded(p, "Timeline", {w - 120, 10}, 5, {0, -516}, Color{1, 1, 1, 0.28f}, 30);
  // Starts empty and grows with the countdown, over a pale track of the same size and place.
  UISprite* fill = kit.Rounded(p, "TimelineFill", {w - 120, 10}, 5, {0, -516}, LocalAdArt::kGold, 31);
  fill->type = UISprite::Type::Filled;
  fill->fillAmount = 0;
  progressFill_ = fill;
  // The text is only a starting value; the first refresh replaces it with the request's real
  // length.
  timeLabel_ = kit.Text(p, "Time", "0:15", 28, {w / 2 - 60, -486}, kSoftWhite, true, UIPivot::Right, 31);

  // App card, bottom centre.
  UISprite* card = kit.Rounded(p, "AppCard", {700, 132}, 28, {0, -540 + 64 + 66}, Color{1, 1, 1, 0.96f}, 30);
  GameObject& c = card->gameObject();
  AppIcon(kit, rt, c, "Icon", 100, {-350 + 68, 0}, 31);
  kit.Text(c, "Name", "Quorvel", 36, {-350 + 134, 22}, LocalAdArt::kInk, true, UIPivot::Left, 32);
  kit.Text(c, "Meta", "Archery Duels   [F5A400FF]\xE2\x98\x85[-] 4.8", 27, {-350 + 134, -24}, LocalAdArt::kGrey, false,
           UIPivot::Left, 32);
  kit.RoundedButton(c, "Install", {186, 72}, 36, {350 - 113, 0}, LocalAdArt::kGreen, "INSTALL", 29, kWhite, onClicked,
                    33);

  // End card, shown when the video is over.
  GameObject* end = UIFactory::Group(p, "EndCard", {0, 0});
  endCard_ = end;
  // With a panel of its own the end card covers the picture, timeline and app card as one layer,
  // and the depths of its contents start again from 0.
  auto* endPanel = end->AddComponent<UIPanel>();
  endPanel->depth = kFullScreenPanelDepth + 1;
  auto* fade = end->AddComponent<TweenAlpha>();
  fade->from = 0;
  fade->to = 1;
  fade->duration = 0.35f;
  // Keeps taps on the end card from reaching the install button of the app card beneath it.
  kit.Blocker(*end);
  kit.Picture(*end, "Dim", "white", {w + 400, 1200}, {0, 0}, Color{0.02f, 0.02f, 0.08f, 0.72f}, 0);
  UISprite* box = kit.Rounded(*end, "Card", {860, 600}, 48, {0, -10}, Color{1, 1, 1, 0.98f}, 1);
  GameObject& b = box->gameObject();
  AppIcon(kit, rt, b, "Icon", 170, {0, 170}, 2);
  kit.Text(b, "Name", "Quorvel: Archery Duels", 50, {0, 30}, LocalAdArt::kInk, true, UIPivot::Center, 3);
  kit.Text(b, "Meta",
           "[F5A400FF]\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85[-]  4.8   \xC2\xB7   10M+ downloads",
           32, {0, -35}, LocalAdArt::kGrey, false, UIPivot::Center, 3);
  kit.RoundedButton(b, "Install", {560, 120}, 60, {0, -175}, LocalAdArt::kGreen, "PLAY FREE", 52, kWhite, onClicked, 4);
  // Stays hidden until OnWatched. Because the tree is complete before ShowFullScreen checks for a
  // zero countdown, that case finds the card as well.
  end->SetActive(false);
}

// The strip along the bottom of an app-open ad: the game's name and the way back into it.
void LocalAdScreen::BuildAppOpenBar(GameObject& p) {
  Runtime& rt = runtime();
  LocalUIKit kit(rt);
  const float w = kit.screenWidth();
  // The button below is added to the panel and not to this bar, so its path stays "Chrome/Close".
  UISprite* bar = kit.Picture(p, "AppBar", "white", {w + 400, 132}, {0, -540 + 66}, kWhite, 30);
  GameObject& b = bar->gameObject();
  AppIcon(kit, rt, b, "Icon", 92, {-w / 2 + 90, 0}, 31);
  kit.Text(b, "Name", "Quorvel", 40, {-w / 2 + 156, 16}, LocalAdArt::kInk, true, UIPivot::Left, 32);
  kit.Text(b, "Hint", "Your game is ready", 28, {-w / 2 + 156, -26}, LocalAdArt::kGrey, false, UIPivot::Left, 32);
  // The app-open ad's way out is this button; it carries the close button's name for scripts.
  auto button = kit.RoundedButton(
      p, "Close", {420, 92}, 46, {w / 2 - 250, -540 + 66}, LocalAdArt::kBlue, "Continue to app  \xE2\x80\xBA", 34,
      kWhite, [this] { Close(); }, 33);
  closeButton_ = button.button;
  // ShowFullScreen has just cleared watched_, so the button starts disabled and OnWatched enables
  // it.
  button.button->SetIsEnabled(watched_);
}

void LocalAdScreen::BuildTopBar(GameObject& p) {
  Runtime& rt = runtime();
  LocalUIKit kit(rt);
  const float w = kit.screenWidth();
  // Kept to the left edge, since the top right corner belongs to the round close button.
  UISprite* badge = kit.Rounded(p, "AdBadge", {78, 46}, 10, {-w / 2 + 78, 488}, LocalAdArt::kGold, 40);
  kit.Text(badge->gameObject(), "Text", "Ad", 30, {0, -1}, LocalAdArt::kInk, true, UIPivot::Center, 41);
  kit.Text(p, "Sponsored", "Sponsored  \xC2\xB7  Quorvel", 30, {-w / 2 + 134, 488}, kSoftWhite, false, UIPivot::Left,
           40);
}

void LocalAdScreen::BuildCloseButton(GameObject& p) {
  Runtime& rt = runtime();
  LocalUIKit kit(rt);
  const float w = kit.screenWidth();
  auto button = kit.RoundedButton(
      p, "Close", {92, 92}, 46, {w / 2 - 82, 482}, Color{0, 0, 0, 0.55f}, "", 0, kWhite, [this] { Close(); }, 40,
      false);
  // A ring that fills as the countdown runs, then the cross.
  UISprite* ring = kit.Rounded(*button.object, "Ring", {92, 92}, 46, {0, 0}, Color{1, 1, 1, 0.9f}, 41, false, 5);
  ring->type = UISprite::Type::Filled;
  ring->fillDirection = UISprite::FillDirection::Vertical;
  ring->fillAmount = 0;
  closeRing_ = ring;
  countdownLabel_ = kit.Text(*button.object, "Text", "", 40, {0, 0}, kWhite, true, UIPivot::Center, 42);
  closeButton_ = button.button;
  // The button is held back until OnWatched; Close checks canClose() as well, so a call from
  // elsewhere cannot skip the countdown.
  button.button->SetIsEnabled(false);
}

// ---- banner -------------------------------------------------------------------------------

void LocalAdScreen::ShowBanner(std::function<void()> onClicked) {
  // Replaced on every call, even when the banner is already up. The strip reads this member when
  // tapped, so the newest callback counts and no rebuild is needed.
  onBannerClicked_ = std::move(onClicked);
  if (!banner_) BuildBanner();
  if (GameObject* b = banner_.get()) b->SetActive(true);
}

// Only switches the object off, so the next ShowBanner reuses the same tree. Before the first show
// there is nothing to hide and the call does nothing.
void LocalAdScreen::HideBanner() {
  if (GameObject* b = banner_.get()) b->SetActive(false);
}

bool LocalAdScreen::bannerVisible() const {
  GameObject* b = banner_.get();
  // Looks at the banner's own switch only: it still answers true while a full-screen ad covers the
  // banner.
  return b && b->activeSelf();
}

// A standard 320 x 50 banner (960 x 150 virtual pixels on a phone held sideways), centred at
// the bottom edge: the game's icon and name, its rating and an install button.
void LocalAdScreen::BuildBanner() {
  Runtime& rt = runtime();
  rt.BeginBatch();
  UIPanel* panel = UIFactory::Panel(gameObject(), "Banner", kBannerPanelDepth);
  panel->overlay = true;
  GameObject& p = panel->gameObject();
  banner_ = &p;
  LocalUIKit kit(rt);
  // 75 is half the strip's height of 150, which puts its lower edge on the bottom of the screen.
  auto* anchor = UIFactory::Anchor(p, "Bottom", UIAnchor::Side::Bottom, {0, 75});
  GameObject& a = anchor->gameObject();
  auto strip = kit.RoundedButton(
      a, "Strip", {960, 150}, 6, {0, 0}, kWhite, "", 0, kWhite,
      [this] {
        if (onBannerClicked_) onBannerClicked_();
      },
      0, false);
  // A pressed scale of 1 keeps the full-width strip from shrinking under the finger.
  strip.button->pressedScale = 1;
  GameObject& s = *strip.object;
  kit.Picture(s, "Edge", "white", {960, 2}, {0, 74}, Color{0.82f, 0.84f, 0.88f, 1}, 1);
  // Offsets count from the strip's corner at (-480, 75): the 46 x 28 badge ends up 4 units from
  // the left and top edges.
  UISprite* badge = kit.Rounded(s, "AdBadge", {46, 28}, 6, {-480 + 27, 75 - 18}, LocalAdArt::kGold, 3);
  kit.Text(badge->gameObject(), "Text", "Ad", 19, {0, -1}, LocalAdArt::kInk, true, UIPivot::Center, 4);
  AppIcon(kit, rt, s, "Icon", 108, {-480 + 100, -4}, 2);
  kit.Text(s, "Name", "Quorvel: Archery Duels", 38, {-480 + 172, 26}, LocalAdArt::kInk, true, UIPivot::Left, 3);
  kit.Text(s, "Meta",
           "[F5A400FF]\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85[-]  4.8   \xC2\xB7   Free", 28,
           {-480 + 172, -28}, LocalAdArt::kGrey, false, UIPivot::Left, 3);
  auto install = kit.RoundedButton(s, "Install", {220, 84}, 42, {480 - 140, -4}, LocalAdArt::kGreen, "INSTALL", 32,
                                   kWhite, nullptr, 3);
  // The whole strip is the ad: its install button is a picture on it, not a second target.
  if (auto* area = install.object->GetComponent<UITouchArea>()) area->SetEnabled(false);
  rt.EndBatch();
  // Built hidden; ShowBanner switches it on, so building alone never shows it.
  p.SetActive(false);
}

}  // namespace game
