#pragma once
// The survival match's result screen. It settles the match the moment it is shown, in one
// preferences transaction, before anything animates (leaving during the count-up, or a process
// killed after the screen showed, loses nothing and pays nothing twice):
//   gold     = SurvivalMode::GetGoldReward() (the win terms only on a win);
//   won:     the victory spin (or, with the holiday event on, the holiday boxes) for the level
//            just beaten, +2 energy, diamonds = the player's headshots, LevelSurvival + 1 unless
//            this was the free try, one more win;
//   always:  the totals of kills and headshots.
// Buttons: the next-level button on a win and the replay button on a loss (outside the free
// try) and the continue button in the free try all start a new survival match at the level
// now stored (ContinueSurvival); the gift, the video's gold multiple and the menu as on the
// campaign's screen; the armory (back to the menu, which opens it) and the shop's chests.
// The count-up starts at once on a loss; on a win when the spin or the holiday boxes close.
//
// `instance()` is the screen of the current scene (released when its object is destroyed, so a
// spin closing after a scene change never reaches a screen of an earlier match).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class Stickman;
class SurvivalMode;

class SurvivalPostGameUI : public engine::Component {
 public:
  static SurvivalPostGameUI* instance();

  // ---- scene references ----
  engine::Ref<SurvivalMode> survival;
  engine::Ref<engine::UILabel> lbGoldGet, lbDiamondGet, lbKill, lbHeadshot, lbDamage, lbArrow;
  engine::Ref<engine::GameObject> LeftWin, LeftLose;
  engine::Ref<engine::GameObject> NextLevelButton, ReplayButton, ContinueButton;
  engine::Ref<engine::GameObject> rewardDiamondOnWin;
  // Where the player's display archer stands, in the equipped gear (local scale kDisplayScale);
  // the outfit's portrait and the bow's icon stand in when it cannot be built.
  static constexpr float kDisplayScale = 35;
  engine::Ref<engine::GameObject> posLeft;
  engine::Ref<engine::UISprite> displayOutfit, displayBow;
  engine::Ref<engine::UILabel> lbLevel;  // the level played, "Level <n>"

  // ---- results (public: the labels, the autoplay report) ----
  std::int64_t totalGoldWin = 0;
  int totalDiamondWin = 0;
  int multiple = 1;  // gold multiplier of the watch-video offer
  float timeRun = 0.18f;
  engine::CoroutineHandle cRunAnimated;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // The mode's state handler, entering PostGame: shows the screen and settles the match (once).
  void ShowResult();
  bool settled() const { return settled_; }
  bool won() const { return won_; }
  bool freeTry() const { return freeTry_; }
  // The survival level the match was played at (as stored before the settlement).
  int levelPlayed() const { return levelPlayed_; }
  int kills() const { return kills_; }
  int headshots() const { return headshots_; }
  int arrows() const { return arrows_; }
  bool animationDone() const { return animationDone_; }
  bool animationStarted() const { return animationStarted_; }

  void AnimText();

  // Buttons.
  void OpenGift();
  void GetMoreCoins();
  void BackToMenu();
  void ContinueSurvival();
  void LoadArmory();
  void LoadShop();

 private:
  void Settle();
  void ShowDisplayArcher();
  bool Leaving();
  engine::Coroutine CountUp();

  bool settled_ = false;
  bool won_ = false;
  bool freeTry_ = false;
  bool animationStarted_ = false;
  bool animationDone_ = false;
  bool waitingForHoliday_ = false;
  bool leaving_ = false;
  int levelPlayed_ = 0;
  engine::Ref<Stickman> displayArcher_;
  int kills_ = 0, headshots_ = 0, arrows_ = 0;
  float damage_ = 0;
};

}  // namespace game
