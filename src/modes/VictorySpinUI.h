#pragma once
// The prize wheel shown over the result screen after a won campaign or survival level: ten
// prize tiles in a ring, a highlight frame that runs along them and stops on the prize, a
// second spin for a rewarded video (never on the same tile), and the continue button that
// credits what was won and starts the result screen's count-up.
//
// A panel of the shop layer (under ShopUI::rewardScreens, at kRewardScreensDepth), built once
// by Create. `ShopUI::instance()->ShowVictorySpin(level)` shows it and calls SetVictorySpin.
//
// Timeline of one wheel (seconds of real time, so a paused or slowed game does not hold it;
// it starts at the first frame no full-screen overlay holds the game, see engine::UIGamePause):
//   0              SetVictorySpin: prizes built, the tiles fade in one by one, 0.1 s apart
//   1.5            the highlight starts: one step every 0.1 s, 20 to 29 steps, a click each
//   3.5 .. 4.4     it stops (a flash) on the first prize; the prize is kept safe at once
//   +1             "Spin again" pops in, the "You won" popup shows the prize
//   +2             "Continue" pops in
// After a completed video the highlight runs again at once from a random tile; landing on
// the first prize it moves on one tile. Continue credits the prize(s) and hides the wheel.
//
// Nothing won is lost: the prizes are written to the preferences the moment the highlight
// stops ("PendingSpinRewards"), credited exactly once by CloseSpin, and a wheel the app did
// not live to close is credited at the next start (ShopUI::Start calls CreditPendingPrizes).
// Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "profile/ChestReward.h"

namespace engine {
class GameObject;
class Runtime;
class TweenAlpha;
class TweenScale;
class UIButton;
}  // namespace engine

namespace game {

class ChestRewardItem;
class ItemChoose;
class Itemitemchoose;
class ShopUI;

class VictorySpinUI : public engine::Component {
 public:
  static constexpr int kSlotCount = 10;
  static constexpr float kFadeInterval = 0.1f;  // seconds between two tiles fading in
  static constexpr float kFirstSpinWait = 1.5f;  // seconds from SetVictorySpin to the first step
  static constexpr float kStepSeconds = 0.1f;  // one highlight step
  static constexpr int kMinSteps = 20;  // steps of one spin, both ends included
  static constexpr int kMaxSteps = 29;
  static constexpr float kButtonDelay = 1.0f;  // seconds before each button pops in

  // Preference keys (ours): the won prizes not yet credited, in the reward record format of
  // ChestPendingRewards ("level|type:id:amount,..."), and the crediting progress
  // ("index:before", see ChestPendingRewards for how it makes crediting exactly once).
  static constexpr const char* kPendingKey = "PendingSpinRewards";
  static constexpr const char* kProgressKey = "PendingSpinCredit";

  // ---- the wheel (set by Create) ----
  std::array<ChestReward, kSlotCount> cRewards{};  // the prizes, built by SetVictorySpin
  std::vector<engine::Ref<ChestRewardItem>> items;  // the tiles, in ring order
  engine::Ref<engine::GameObject> choose;  // the highlight frame
  engine::Ref<engine::TweenAlpha> chooseFlash;  // its flash when it stops
  engine::Ref<engine::TweenScale> SpinAgain;  // the spin-again button's pop-in
  engine::Ref<engine::TweenScale> Continue;  // the continue button's pop-in
  engine::Ref<game::ItemChoose> ItemChoose;  // the "You won" popup (hides itself after 5 s)
  engine::Ref<Itemitemchoose> itemsChoose;  // the prize inside it
  // Slot index of the first and second prize; -1 when none.
  int prize1 = -1;
  int prize2 = -1;

  // Registers the wheel as one of the runtime's shop reward screens (ShopRewardScreen): the
  // shop layer built afterwards builds it (Create) and credits its pending prizes at its first
  // frame. A scene calls it before BuildShopLayer; calling it again changes nothing.
  static void Register(engine::Runtime& rt);

  // Builds the wheel (hidden) under shop.rewardScreens and hands it to the shop layer: sets
  // shop.victorySpinUI and shop.onShowVictorySpin. Called once by BuildShopLayer.
  static VictorySpinUI* Create(ShopUI& shop);

  // The prize table of a level (a = level + 1): gold 30/40/50 x a, potions 1/2/3, 5 diamonds
  // and rank-1 items below level 20; gold 40/50/60 x a, potions 2/4/6, 10 diamonds and items
  // of rank 2 or lower from 20; gold 50/60/70 x a, potions 10/15/20, 15 diamonds and items of
  // rank 3 or lower from 60. Each item's template is drawn from the catalogue now (kNoTemplate
  // without a catalogue). A negative level counts as 0.
  static std::array<ChestReward, kSlotCount> PrizeTable(int level);

  // Builds and starts the wheel for a won level: the campaign passes its level index in the
  // world (+ 20 from the fifth world on), survival its level before the raise. Prizes still
  // pending from an earlier wheel that was never closed are credited first.
  void SetVictorySpin(int level);
  // The spin-again button: asks for a rewarded video and spins again when it completes. Does
  // nothing before the first prize, after a second spin, while a video is on, or when no
  // video can be shown.
  void WatchVideoSpinAgain();
  // The continue button: credits the prize(s), hides the wheel and starts the result screen's
  // count-up. Does nothing before the first prize.
  void CloseSpin();

  // The highlight is stepping (not yet stopped on a prize).
  bool spinning() const { return stepping_; }

  // Hiding the wheel stops its routines, the spin with them.
  void OnDisable() override { stepping_ = false; }
  // Centre of slot i in the wheel's own space, virtual pixels.
  static engine::Vector2 SlotPosition(int slot);

  // ---- prizes kept safe between the highlight's stop and their credit ----
  static bool HasPendingPrizes();
  // Credits every pending prize exactly once (also across a process killed half way) and
  // clears the record; an unreadable record is logged and dropped. Returns how many prizes
  // this call credited. Called by CloseSpin and when the shop layer starts.
  static int CreditPendingPrizes();

 private:
  // Create's parts, one per group of the panel, in drawing order.
  void BuildRing(engine::GameObject& go);
  void BuildHighlight(engine::GameObject& go);
  void BuildStopBurst(engine::GameObject& go);
  void BuildGoodLuck(engine::GameObject& go);
  void BuildButtons(engine::GameObject& go);
  void BuildPrizePopup(engine::GameObject& go);

  void Spin(float waitBefore);
  // Returns once no overlay holds the game (checked from the next frame on).
  engine::Coroutine WhileGameHeld();
  engine::Coroutine showSpinSlot();
  engine::Coroutine cSpin(float waitBefore);

  void MoveChoose(int slot);
  void FlashChoose();
  void MarkSlot(int slot);
  void ShowPrize(int slot);
  void StorePrizes() const;
  void SpinAgainVideoDone();
  // Pops the button in (tween forward, touches on) or hides it at once (reset, no touches).
  static void ShowButton(engine::TweenScale* pop, engine::UIButton* tap, bool show);
  // The survival result screen's count-up (SurvivalPostGameUI::AnimText), when one is shown.
  void StartSurvivalCountUp();

  engine::Ref<engine::UIButton> spinAgainTap_, continueTap_;
  engine::Ref<engine::GameObject> continueHolder_;
  engine::Ref<engine::GameObject> stopBurst_;
  engine::Ref<engine::GameObject> goodLuck_;
  engine::Ref<engine::TweenScale> chooseStep_;
  std::vector<engine::Ref<engine::GameObject>> wonMarks_;
  engine::Ref<engine::TweenAlpha> entrance_;
  int level_ = 0;
  bool stepping_ = false;
  bool videoOn_ = false;
  // Changes with every new wheel, so a video that completes after its wheel closed (or after
  // a new one opened) spins nothing.
  std::uint64_t wheelSerial_ = 0;
};

}  // namespace game
