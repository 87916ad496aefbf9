#pragma once
// Plays the whole game from its first start (--autoplay): answers the consent form, claims the
// daily reward, opens the campaign map, starts the highest unlocked level, lets AutoplayBot
// fight the match (it plays the player's archer through the same drag events a finger makes),
// takes the revive video on a share of the offers (LaunchSettings.reviveChance, drawn from the
// game's seeded generator) and says no thanks to the rest, closes the advertisements once they may be closed,
// continues from the victory spin, and goes on to the next level (a lost level is played
// again). When energy runs out it watches the free energy video; when no video can be shown it
// buys 6 with 2500 gold; without the gold it lets a day pass on
// the clock and starts the day as the game's start would (offline energy, today's try, the
// day's missions), then comes back through the menu.
//
// With LaunchSettings.mode "survival" it takes the main menu's survival button instead and goes
// on from each survival result with its next-level or replay button (the energy as above).
// With "try" it plays today's free try from the menu's overlay (the free try, then the video
// tries, claiming the day's chest after the first; when all five are used a day passes). With
// "all" it plays the day's free try once, then campaign levels and survival levels by turns,
// going back to the menu between matches.
//
// It acts only by tapping what a player can tap: a press and a release a frame apart on the
// centre of a button that is on screen and not covered by anything else (pointer id 80).
//
// After every finished match (the result screen has settled it) it writes one JSON line:
//   {"mode":"campaign","world":W,"level":L,"win":true,"kills":3,"headshots":1,"arrows":9,
//    "stars":2,"gold":150,"diamonds":4,"seconds":41.25,"gear":"3:2/5:0/0:1","coin":4210,
//    "energy_gold":0,"gear_gold":1200,"revive_offers":2,"revives":1}
// world and level are indices from 0; gold and diamonds what the result screen credited;
// seconds the match's scaled game time; gear the player's outfit, bow and jewel in that match,
// each as template id:level. With --store given the bot spends money (ShopAutoplay) and each
// line also lists what it bought since the line before: "bought":[...].
// each as template id:level; coin the gold the player holds after it, energy_gold and gear_gold
// the gold the bot has paid so far for energy and in the armory (what tools/balance reads the
// economy from), revive_offers and revives the revive offers it has seen and taken so far.
//
// After every match it goes through the menu to the armory (ArmoryAutoplay): it equips the
// best item it owns for each slot, upgrades the equipped items while the gold pays for it (a
// player spends on gear before energy), and forges three spare items of one type and rank, all by tapping. With
// LaunchSettings.matches > 0 it asks the runtime to quit after that many lines.
//
// The watchdog: when no match has ended for kWatchdogSeconds of unscaled game time (from the
// start, or since the last match line), the run is stuck on something the bot cannot get past.
// It logs the screen it is on (DescribeScreen) and quits with kStuckExitCode, so a hang fails a
// long run instead of spinning for ever.
//
// One persistent object per runtime, made by Install when the first scene after it loads.
// Decides on unscaled time (so a paused or slowed match does not slow it), a few times a
// second.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "modes/ShopAutoplay.h"

namespace engine {
class GameObject;
class Runtime;
class UIButton;
}  // namespace engine

namespace game {

class ArmorySlot;
class ArmoryUI;
class AutoplayBot;
class CampaignMode;
class CampaignPostGameUI;
class SoloMode;
class SurvivalMode;
class SurvivalPostGameUI;
class TwoPlayersMode;
class TwoPlayersPostGameUI;

class CampaignAutoplay : public engine::Component {
 public:
  static constexpr int kPointerId = 80;
  // Seconds (unscaled) between two looks at the screen, and a player's pause before a tap.
  static constexpr float kThinkSeconds = 0.1f;
  static constexpr float kReactSeconds = 0.4f;
  // Unscaled game seconds without a finished match after which the run counts as stuck, and
  // the process's exit code then.
  static constexpr double kWatchdogSeconds = 600;
  static constexpr int kStuckExitCode = 4;

  // Makes the driver (persistent) when the next scene has loaded. Once per runtime.
  static void Install(engine::Runtime& rt);

  // Where the JSON lines go; default: standard output, flushed per line.
  std::function<void(const std::string& line)> output;
  // Finished matches so far.
  int matchesReported = 0;
  // Quit after this many matches (0: never); LaunchSettings.matches by default.
  int matchLimit = 0;
  // Days that passed on the clock because energy ran out and gold could not buy it.
  int daysWaited = 0;
  // Gold paid for energy so far, and in the armory (upgrades and forges).
  std::int64_t goldOnEnergy = 0;
  std::int64_t goldOnGear = 0;
  // Revive offers seen so far, and how many of them the bot took.
  int reviveOffers = 0;
  int revivesTaken = 0;
  // Taps on the energy video per showing of the energy panel before the bot takes it that no
  // video can be shown.
  static constexpr int kEnergyVideoTries = 2;

  // The line for one settled match.
  static std::string ReportLine(const CampaignMode& mode, const CampaignPostGameUI& result);
  // The line with this run's totals so far added: energy_gold, gear_gold, revive_offers, revives.
  std::string WithTotals(const std::string& line) const;
  // The line of a survival match (or the free try):
  //   {"mode":"survival","level":L,"points":250.0,"target":125.0,"win":true,"kills":2,...}
  // level is the survival level played (LevelSurvival before the win raised it).
  static std::string ReportLine(const SurvivalMode& mode, const SurvivalPostGameUI& result);
  // The line for one finished two-player match (--mode two-players):
  //   {"mode":"two-players","world":0,"left_kills":4,"right_kills":3,"left_headshots":1,
  //    "right_headshots":0,"winner":"left","seconds":60.0}
  static std::string TwoPlayersReportLine(const TwoPlayersMode& mode);

  // What is on screen, for a person reading a stuck run's log: the scene, the overlay or panel
  // on top, the match's state, and what the bot last meant to tap.
  std::string DescribeScreen() const;

  void Awake() override;
  void Update() override;

 private:
  bool Busy();
  bool HandleOverlays();
  void HandleMenu();
  void HandleMatch();
  void HandleSurvivalMatch();
  // The armory after a match: equips, upgrades and forges (ArmoryAutoplay) by tapping its
  // tiles and buttons, then goes back to the main menu.
  void HandleArmory(ArmoryUI& armory);
  // Scrolls the armory's grid to the tile and taps it.
  bool TapTile(ArmoryUI& armory, ArmorySlot* tile);
  // A running match: the revive video when offered, else the bot plays.
  void HandleFight(SoloMode& mode);
  // What the bot plays next from the menu (LaunchSettings.mode; "all" takes the day's free try
  // once, then campaign and survival by turns).
  enum class NextKind { Campaign, Survival, Try };
  NextKind NextMatch() const;
  bool PlaysSurvivalNext() const;
  // --mode two-players: the world choice's start, both bots while the clock runs, the line,
  // then Replay.
  void HandleTwoPlayers();
  // --mode all, on the daily missions panel: each finished mission's gold, then the
  // all-missions chest, then back to the main menu.
  void HandleMissions();
  // A finished mission not collected, or the all-missions chest waiting.
  static bool MissionsWaiting();
  void SetBots(bool on);
  // Today's try over the menu: the day's chest when it can be claimed, a try when one is due,
  // else closed.
  void HandleTodayTry(engine::GameObject* overlay);
  bool HandleEnergy();
  void WaitADay(const char* why);
  void SetBot(bool on);
  // Logs the run's simulated game seconds (unscaled) per wall second since the driver woke.
  void ReportSpeed() const;
  // Taps a button when a player could: active, enabled, and the topmost touch at its centre.
  bool TryTap(engine::GameObject* go);
  bool TryTap(const char* path);
  bool Tappable(engine::GameObject* go) const;

  double nextLook_ = 0;
  bool releasePending_ = false;
  engine::Vector2 releaseAt_{};
  engine::Ref<CampaignPostGameUI> reported_;  // the result already written out
  engine::Ref<SurvivalPostGameUI> reportedSurvival_;
  engine::Ref<TwoPlayersPostGameUI> reportedTwoPlayers_;
  // A match has ended since the armory was last visited.
  bool armoryDue_ = false;
  // --mode all: a match has ended since the daily missions were last looked at.
  bool missionsDue_ = false;
  int forgesThisVisit_ = 0;
  bool inArmory_ = false;  // this visit has begun
  std::int64_t armoryCoin_ = 0;  // the gold when it began
  // Why the item panel was opened, and for which item.
  enum class StatsAim { None, Equip, Upgrade };
  StatsAim statsAim_ = StatsAim::None;
  int statsTarget_ = -1;
  bool lastWasCampaign_ = false;  // the last match reported was a campaign level
  engine::Ref<engine::GameObject> seenOffer_;  // the revive offer already answered
  double screenSince_ = 0;  // when the thing it waits on first showed
  std::uintptr_t screenKey_ = 0;
  engine::Ref<engine::GameObject> lastTarget_;  // what it last meant to tap
  double lastMatchEnd_ = 0;  // unscaled time of the start or the last match line
  bool dayPending_ = false;
  ShopAutoplay shop_;  // the offers, and what a spending player buys (--store)
  int energyVideoTaps_ = 0;  // on the energy panel now showing
  bool reviveDecided_ = false;  // for the revive offer now showing
  bool takesRevive_ = false;
  engine::Ref<AutoplayBot> bot_;
  std::chrono::steady_clock::time_point wallStart_{};
  double gameStart_ = 0;
};

}  // namespace game
