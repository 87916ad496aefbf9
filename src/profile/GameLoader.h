#pragma once
// The loading screen: switches scenes asynchronously through the engine's scene manager and,
// while the new scene loads, shows a tip and a progress bar.
//
// Lives in the game's first scene. When it starts, a later copy destroys its own object; the
// first becomes `instance()`, persists for the rest of the run and loads the run's first scene
// at once (LaunchSettings.firstScene: "menu" unless --scene names another).
//
// The panel's widgets belong to the UI toolkit; until the loading panel is built from it,
// the view state is kept in the plain members below (the panel binds to them each frame).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine {
class AsyncOperation;
}

namespace game {

class GameLoader : public engine::Component {
 public:
  // Width of the full progress bar, virtual pixels.
  static constexpr int kFullBarWidth = 1585;

  static GameLoader* instance();

  // Tips; element 0 is the beginner's tip. Empty: read from the content folder's tips.json.
  std::vector<std::string> tipPool;

  // ---- view state ----
  bool panelShown = false;
  int progressBarWidth = 0;    // virtual pixels, 0..kFullBarWidth
  std::string progressLabel;   // "00.00%" form
  std::string tipLabel;        // "TIP: " + tip

  void Start() override;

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
  void ShowProgress(float progress);

  engine::CoroutineHandle routine_;
};

}  // namespace game
