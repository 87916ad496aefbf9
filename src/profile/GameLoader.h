#pragma once
// The loading screen: switches scenes asynchronously through the engine's scene manager and,
// while the new scene loads, shows a full-screen panel with the game's title, a tip and a
// progress bar, above every other screen and taking every touch.
//
// Lives in the game's first scene. When it starts, a later copy destroys its own object; the
// first becomes `instance()`, persists for the rest of the run, builds its panel (unless the
// scene gave it one) and loads the run's first scene at once (LaunchSettings.firstScene:
// "menu" unless --scene names another).
//
// The panel sits on its own UIRoot object, "LoadingScreen", which persists with the loader and
// is destroyed with it. Layout in virtual pixels (1080 high, origin at the screen centre):
//   backdrop   the whole screen, dark; it holds the touch area that blocks input
//   title      centred at y +170: the "logo_quorvel" art, or the game's name in text
//   tip        centred at y -160, at most 1560 wide and two lines (longer tips shrink)
//   bar        centred at y -360: a background 1609 x 68 and, from its left end, the fill:
//              progressBarWidth() x 44, at most kFullBarWidth; above its ends "LOADING" and
//              the "00.00%" label
// On screens narrower than 1729 virtual pixels (4:3) everything but the backdrop is scaled
// down to fit; the bar keeps its width in the panel's own units.
// Art named in kBarBackgroundArt, kBarFillArt and kLogoArt is used as soon as
// the sprite library has it; until then the plain "white" sprite is drawn in the panel's
// colours.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class AsyncOperation;
class UIPanel;
class UIRoot;
class UISprite;
class UILabel;
}  // namespace engine

namespace game {

class GameLoader : public engine::Component {
 public:
  // Width of the full progress bar, virtual pixels.
  static constexpr int kFullBarWidth = 1585;
  // Depth of the overlay panel among the overlay panels (advertisements draw above it).
  static constexpr int kPanelDepth = 900;

  static constexpr const char* kBarBackgroundArt = "bar_bg";
  static constexpr const char* kBarFillArt = "bar_fill_progress";
  static constexpr const char* kLogoArt = "logo_quorvel";

  static GameLoader* instance();

  // Tips; element 0 is the beginner's tip. Empty: read from the content folder's tips.json.
  std::vector<std::string> tipPool;

  // ---- the panel (built in Start when loadingPanel is unset; a scene may wire its own) ----
  engine::Ref<engine::UIPanel> loadingPanel;  // shown (its object active) while loading
  engine::Ref<engine::UISprite> progressBar;  // the fill; its width is the progress
  engine::Ref<engine::UILabel> progressLabel;
  engine::Ref<engine::UILabel> tipLabel;

  // ---- what the panel shows now ----
  bool panelShown() const;
  // Virtual pixels, 0..kFullBarWidth.
  int progressBarWidth() const;
  // "00.00%" form; "TIP: " + tip (empty without tips). Empty without a panel.
  std::string progressText() const;
  std::string tipText() const;

  void Start() override;
  // While the panel shows: follows changes of the screen's aspect.
  void LateUpdate() override;
  // Hides the panel: the loading routine does not outlive a deactivated loader.
  void OnDisable() override;
  // Takes the panel's root object with it.
  void OnDestroy() override;

  // Starts the loading routine for a registered scene (stopping one still running).
  void LoadScene(const std::string& sceneName);

  // Bar width for a progress 0..1: the whole number nearest to progress * 1585, halves to even.
  static int BarWidthFor(float progress);
  // progress * 100 with at least two integer digits and exactly two decimals, then "%":
  // 0.5 -> "50.00%", 0.05 -> "05.00%", 1 -> "100.00%".
  static std::string ProgressLabelFor(float progress);
  // The tip to show: the beginner's tip (element 0) while LevelSurvival <= 4 and campaign level
  // (0, 5) is unlocked, else one drawn from elements 1..last. Empty with no tips; element 0
  // when it is the only one.
  std::string ChooseTip() const;

 private:
  engine::Coroutine LoadRoutine(std::string sceneName);
  void BuildPanel();
  void ShowPanel(bool shown);
  void ShowProgress(float progress);
  void FitToScreen();

  engine::CoroutineHandle routine_;
  engine::Ref<engine::GameObject> panelRoot_;  // the root object this loader built
  engine::Ref<engine::UISprite> backdrop_;
  engine::Ref<engine::GameObject> content_;
};

}  // namespace game
