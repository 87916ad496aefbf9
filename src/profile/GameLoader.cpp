#include "profile/GameLoader.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UIBackHandler.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITouchArea.h"
#include "profile/ContentLoader.h"
#include "profile/LaunchSettings.h"
#include "profile/PlayerData.h"

namespace game {

namespace {
using engine::Color;
using engine::UILabel;
using engine::UISprite;

// The panel's colours, for the parts whose art is missing.
constexpr Color kBackdropColor{0.055f, 0.07f, 0.11f, 1};
constexpr Color kTitleColor{1.0f, 0.80f, 0.32f, 1};
constexpr Color kRuleColor{1.0f, 0.80f, 0.32f, 0.55f};
constexpr Color kTipColor{0.86f, 0.89f, 0.95f, 1};
constexpr Color kCaptionColor{0.55f, 0.61f, 0.72f, 1};
constexpr Color kBarBackgroundColor{0.15f, 0.18f, 0.25f, 1};
constexpr Color kBarFillColor{0.96f, 0.68f, 0.18f, 1};
constexpr Color kOutlineColor{0.02f, 0.03f, 0.06f, 1};

constexpr float kTitleY = 170;
constexpr float kTipY = -160;
constexpr float kBarY = -360;
constexpr float kBarHeight = 44;
constexpr float kBarMargin = 12;  // background around the fill on every side
constexpr float kContentWidth = GameLoader::kFullBarWidth + 2 * kBarMargin + 2 * 60;  // the bar and side margins

// The art's sprite when the library has it (drawn as it is), else the white sprite in
// `fallback`: the panel looks finished before its art exists and takes the art when it lands.
void Skin(UISprite& sprite, const char* art, Color fallback) {
  if (sprite.runtime().sprites().Has(art)) {
    sprite.SetSpriteName(art);
    sprite.SetColor(Color::white());
  } else {
    sprite.SetSpriteName("white");
    sprite.SetColor(fallback);
  }
}
}  // namespace

GameLoader* GameLoader::instance() { return engine::SingletonInstance<GameLoader>(); }

void GameLoader::Start() {
  if (!engine::ClaimSingleton(this)) {
    runtime().Destroy(&gameObject());
    return;
  }
  runtime().DontDestroyOnLoad(&gameObject());
  if (tipPool.empty() && !runtime().contentDir().empty()) {
    std::string path = ContentLoader::PathIn(runtime().contentDir(), ContentLoader::kTipsFile), text, error;
    if (!ContentLoader::ReadTextFile(path, text))
      engine::Log::Error("content: {}: cannot be read", path);
    else if (auto tips = ContentLoader::ParseTips(text, path, error))
      tipPool = std::move(*tips);
    else
      engine::Log::Error("content: {}", error);
  }
  if (!loadingPanel) BuildPanel();
  // "menu" unless the command line asked for another first scene (--scene).
  LoadScene(runtime().Service<LaunchSettings>().firstScene);
}

void GameLoader::BuildPanel() {
  using engine::UIFactory;
  engine::Runtime& rt = runtime();
  engine::UIRoot* root = UIFactory::Root(rt, "LoadingScreen");
  rt.DontDestroyOnLoad(&root->gameObject());
  panelRoot_ = &root->gameObject();

  engine::UIPanel* panel = UIFactory::Panel(root->gameObject(), "LoadingPanel", kPanelDepth);
  panel->overlay = true;
  engine::GameObject& p = panel->gameObject();
  // The back key does nothing while a scene loads (the screens under it are on their way out).
  engine::UIBackHandler::Add(p, nullptr, engine::UIBackHandler::Layer::Blocking);

  UISprite* backdrop = UIFactory::Sprite(p, "Backdrop", "white", {1920, 1080}, {0, 0}, 0);
  backdrop->SetColor(kBackdropColor);  // a plain, opaque night blue: the scenes never show through
  backdrop->gameObject().AddComponent<engine::UITouchArea>();  // every press stops here
  backdrop_ = backdrop;

  // Everything but the backdrop, scaled down together on screens too narrow for the bar.
  engine::GameObject& c = *UIFactory::Group(p, "Content");
  content_ = &c;

  // Title area: the name (or its art) with a rule under it.
  if (rt.sprites().Has("ui_glow")) {
    UISprite* glow = UIFactory::Sprite(c, "Glow", "ui_glow", {1400, 700}, {0, kTitleY}, 1);
    glow->SetColor({0.45f, 0.6f, 1.0f, 0.35f});
  }
  if (rt.sprites().Has(kLogoArt)) {
    UISprite* logo = UIFactory::Sprite(c, "Logo", kLogoArt, {0, 0}, {0, kTitleY}, 2);
    // Natural size, shrunk to fit the title area when the art is larger.
    const float scale = std::min({1.0f, 1100 / std::max(1.0f, logo->width()), 300 / std::max(1.0f, logo->height())});
    logo->SetSize(logo->width() * scale, logo->height() * scale);
  } else {
    UILabel* title = UIFactory::Label(c, "Title", "QUORVEL", 168, {0, kTitleY + 20}, 2);
    title->SetBold(true);
    title->SetSupportEncoding(false);
    title->SetColor(kTitleColor);
    title->effect = UILabel::Effect::Outline;
    title->effectColor = kOutlineColor;
    title->effectDistance = {4, 4};
  }
  UIFactory::Sprite(c, "TitleRule", "white", {640, 4}, {0, kTitleY - 100}, 2)->SetColor(kRuleColor);

  UILabel* tip = UIFactory::Label(c, "Tip", "", 42, {0, kTipY}, 3);
  tip->SetOverflow(UILabel::Overflow::ShrinkContent);
  tip->SetSize(1560, 130);
  tip->SetMaxLineCount(2);
  tip->SetSpacingY(8);
  tip->SetSupportEncoding(false);  // tips are plain text, brackets included
  tip->SetColor(kTipColor);
  tipLabel = tip;

  const float barWidth = static_cast<float>(kFullBarWidth);
  UISprite* barBg = UIFactory::Sprite(c, "BarBackground", "white",
                                      {barWidth + 2 * kBarMargin, kBarHeight + 2 * kBarMargin}, {0, kBarY}, 1);
  Skin(*barBg, kBarBackgroundArt, kBarBackgroundColor);
  barBg->type = UISprite::Type::Sliced;
  UISprite* fill = UIFactory::Sprite(c, "BarFill", "white", {1, kBarHeight}, {-barWidth / 2, kBarY}, 2);
  Skin(*fill, kBarFillArt, kBarFillColor);
  fill->type = UISprite::Type::Sliced;
  fill->pivot = engine::UIPivot::Left;  // grows to the right from the bar's left end
  fill->SetWidth(0);
  progressBar = fill;

  // Above the bar's two ends: what is happening, and how far it got.
  const float captionY = kBarY + kBarHeight / 2 + kBarMargin + 30;
  UILabel* caption = UIFactory::Label(c, "Caption", "LOADING", 34, {-barWidth / 2, captionY}, 3);
  caption->pivot = engine::UIPivot::Left;
  caption->SetBold(true);
  caption->SetSupportEncoding(false);
  caption->SetColor(kCaptionColor);
  UILabel* percent = UIFactory::Label(c, "Progress", ProgressLabelFor(0), 34, {barWidth / 2, captionY}, 3);
  percent->pivot = engine::UIPivot::Right;
  percent->SetBold(true);
  percent->SetSupportEncoding(false);
  percent->SetColor(kTitleColor);
  progressLabel = percent;

  loadingPanel = panel;
  FitToScreen();
  p.SetActive(false);
}

void GameLoader::FitToScreen() {
  const engine::Vector2 screen = runtime().ui().virtualSize();
  // A little over the screen, so that no rounding leaves a line of the game showing.
  if (backdrop_ && (backdrop_->width() != screen.x + 8 || backdrop_->height() != screen.y + 8))
    backdrop_->SetSize(screen.x + 8, screen.y + 8);
  // The bar keeps its 1585 units; on a screen narrower than it and its margins (4:3 tablets)
  // the whole content shrinks instead of running off the sides.
  if (engine::GameObject* content = content_.get()) {
    const float scale = std::min(1.0f, screen.x / kContentWidth);
    if (content->transform().localScale().x != scale) content->transform().SetLocalScale({scale, scale, 1});
  }
}

void GameLoader::LateUpdate() {
  if (panelShown()) FitToScreen();
}

void GameLoader::OnDisable() {
  // Its routine stops with it: a panel left up would hold every touch for the rest of the run.
  ShowPanel(false);
}

void GameLoader::OnDestroy() {
  if (engine::GameObject* root = panelRoot_.get()) engine::GameObject::Destroy(root);
}

bool GameLoader::panelShown() const { return loadingPanel && loadingPanel->gameObject().activeSelf(); }

int GameLoader::progressBarWidth() const { return progressBar ? engine::Mathf::RoundToInt(progressBar->width()) : 0; }

std::string GameLoader::progressText() const { return progressLabel ? progressLabel->text() : std::string(); }

std::string GameLoader::tipText() const { return tipLabel ? tipLabel->text() : std::string(); }

void GameLoader::ShowPanel(bool shown) {
  if (!loadingPanel) return;
  if (shown) FitToScreen();
  loadingPanel->gameObject().SetActive(shown);
}

void GameLoader::LoadScene(const std::string& sceneName) {
  if (routine_) StopCoroutine(routine_);
  routine_ = StartCoroutine(LoadRoutine(sceneName));
}

int GameLoader::BarWidthFor(float progress) {
  return static_cast<int>(engine::Mathf::RoundHalfEven(static_cast<double>(progress) * kFullBarWidth));
}

std::string GameLoader::ProgressLabelFor(float progress) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%05.2f%%", static_cast<double>(progress) * 100.0);
  return buf;
}

std::string GameLoader::ChooseTip() const {
  if (tipPool.empty()) return {};
  if (tipPool.size() == 1 || (PlayerData::LevelSurvival() <= 4 && PlayerData::IsCampaignUnlocked(0, 5)))
    return tipPool.front();
  return tipPool[static_cast<std::size_t>(engine::Random::Range(1, static_cast<int>(tipPool.size())))];
}

void GameLoader::ShowProgress(float progress) {
  if (progressBar) progressBar->SetWidth(static_cast<float>(BarWidthFor(progress)));
  if (progressLabel) progressLabel->SetText(ProgressLabelFor(progress));
}

engine::Coroutine GameLoader::LoadRoutine(std::string sceneName) {
  ShowPanel(true);
  std::shared_ptr<engine::AsyncOperation> op = runtime().scenes().LoadSceneAsync(sceneName);
  std::string tip = ChooseTip();
  if (tipLabel) tipLabel->SetText(tip.empty() ? std::string() : "TIP: " + tip);
  if (!op) {
    // The scene manager logged the unknown name; do not leave the player behind a panel.
    ShowPanel(false);
    co_return;
  }
  while (!op->isDone()) {
    ShowProgress(op->progress());
    co_await engine::NextFrame{};
  }
  ShowPanel(false);
}

}  // namespace game
