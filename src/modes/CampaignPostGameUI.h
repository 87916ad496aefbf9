#pragma once
// The campaign's result screen. It settles the whole match the moment it is shown (missions,
// gold, diamonds, energy, stars, the next level's unlock), then animates the numbers and the
// mission ticks, and offers more gold for a video, a gift chest, the next level, a replay and
// the way back to the campaign map.
//
// Settling (ShowResult, once per match, all before anything animates, so leaving the scene
// during the count-up or a killed process loses nothing):
//   won:  gold = nearest(nearest(BonusGold x the completed Gold missions' rewards) x r),
//         diamonds = headshots + the completed Diamond missions' rewards, +2 energy, a win,
//         stars = missions completed, the next level unlocked;
//   lost: gold = nearest(nearest(BonusGold x a draw from 50 up to the first mission's reward,
//         upper end excluded) x r), no diamonds, no stars, no energy;
//   r = 0.4 when the level had been won before (stars recorded above 0), else 1; the totals of
//   kills and headshots grow either way. nearest() rounds halves to the even neighbour.
// Then, on a win, the victory spin opens over the screen (or, with the holiday event on, the
// holiday boxes when any were collected). The count-up starts at once on a loss; on a win when
// the spin (or the holiday panel) closes, and at once when neither could open (the holiday
// event on with no box collected).
//
// `instance()` is the screen of the current scene; the victory spin calls AnimText() through it.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "modes/CampaignMissionRules.h"
#include "profile/Level.h"

namespace engine {
class Runtime;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class CampaignMode;

class CampaignPostGameUI : public engine::Component {
 public:
  // The screen of the current scene, or null.
  static CampaignPostGameUI* instance();

  // What the missions of a match pay (the settlement's pure part).
  struct Evaluation {
    std::vector<bool> completed;  // per mission: its test passed and the match was won
    std::vector<int> prize;  // per mission: the reward shown, 40 % (rounded) on a replay
    int totalGoldWin = 0;  // before the BonusGold and replay rules
    int totalDiamondWin = 0;
    int starCount = 0;
  };
  // `storedStars` is GetCampaignStar before anything is recorded (S).
  static Evaluation Evaluate(const Level& level, const MatchCounters& counters, int headshots, bool won,
                             int storedStars);
  // nearest(nearest(bonusGold x base) x (0.4 when storedStars > 0, else 1)).
  static int FinalGold(int base, float bonusGold, int storedStars);

  // ---- scene references ----
  engine::Ref<CampaignMode> campaign;
  engine::Ref<engine::UILabel> lbGoldGet, lbDiamondGet;
  engine::Ref<engine::UILabel> lbKill, lbHeadshot, lbDamage, lbArrow;
  std::vector<engine::Ref<engine::UILabel>> lbMission, lbPrize;
  std::vector<engine::Ref<engine::UISprite>> sprUnit;  // reward icons
  std::vector<engine::Ref<engine::UISprite>> sprIconShow;  // badges; first child: the completed look
  engine::Ref<engine::GameObject> LeftWin, LeftLose;
  engine::Ref<engine::GameObject> NextLevelButton;
  // The row of buttons NextLevelButton ends; without it the row moves right by half of its
  // place, so what is left stays centred in the window.
  engine::Ref<engine::GameObject> buttonRow;
  static constexpr float kNextButtonPlace = 350;  // virtual pixels: its width and the gap
  engine::Ref<engine::GameObject> rewardDiamondOnWin;
  std::vector<engine::Ref<engine::GameObject>> fxWinLose;  // [0] win, [1] lose
  std::vector<engine::Ref<engine::GameObject>> fxSparkWin;
  std::vector<engine::Ref<engine::GameObject>> success, fails;  // with an alpha and a position tween
  // The headline's stars: the first starCount turn yellow on a win.
  std::vector<engine::Ref<engine::UISprite>> sprStars;

  // ---- results of the match (public: read by the screen's labels, the autoplay report) ----
  int totalGoldWin = 0;
  int totalDiamondWin = 0;
  int multiple = 1;  // gold multiplier of the watch-video offer
  int starCount = 0;
  float timeRun = 0.18f;  // seconds of one label's count-up
  engine::CoroutineHandle anT, cRunAnimated;

  void Awake() override;
  void OnDestroy() override;
  // While waiting for the holiday panel: the count-up once it has closed.
  void Update() override;

  // The mode's state handler, entering PostGame: shows the screen and settles the match (once).
  void ShowResult();
  bool settled() const { return settled_; }
  bool won() const { return won_; }
  // The count-up and the ticks have run to their end.
  bool animationDone() const { return animationDone_; }
  bool animationStarted() const { return animationStarted_; }

  // Starts the number count-up and the mission ticks (on a loss by itself; on a win when the
  // victory spin closes). Again while running: both start over.
  void AnimText();

  // Shared with the survival result screen: `gold` x `multiple` more for a rewarded video; the
  // gift (a common chest, or every second time a chest of kindAfterVideo() for a video).
  static void PayGoldForVideo(engine::Runtime& rt, std::int64_t gold, int multiple);
  static void OpenGiftChest(engine::Runtime& rt, std::function<int()> kindAfterVideo);

  // Buttons.
  void GetMoreCoins();
  void OpenGift();
  void NextLevel();
  void Replay();
  void BackToMenu();

 private:
  void Settle();
  void ShowMissionRow(std::size_t i, const CampaignMission& mission, bool completed, int prize);
  bool Leaving();
  static int HollidayBoxCountOf(const CampaignMode* mode);
  engine::Coroutine CountUp(std::vector<engine::Ref<engine::UILabel>> labels, std::vector<float> targets);
  engine::Coroutine Ticks();

  bool settled_ = false;
  bool won_ = false;
  bool animationStarted_ = false;
  bool animationDone_ = false;
  bool countDone_ = false, ticksDone_ = false;
  bool waitingForHoliday_ = false;
  bool leaving_ = false;
  int world_ = 0, level_ = 0;
  Evaluation evaluation_;
  int kills_ = 0, headshots_ = 0, arrows_ = 0;
  float damage_ = 0;
};

}  // namespace game
