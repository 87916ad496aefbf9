#pragma once
// The campaign's in-match screen: the player's health and mana bars, the level's progress, the
// world and level, the four skill buttons with their mana costs, the potion button (its count,
// or its gold price when none is owned), the portrait of the player's outfit, the pause button,
// the dark mask of the match's end and the revive offer with its ten-second count-down.
//
// The bars are sprites whose width is set directly: the fraction, clamped to 0..1, of the full
// width (virtual pixels) below. The mode calls the Show* operations; the archer's health and
// mana events and the controller's potion event are subscribed by the mode as it spawns.
//
// The back key (the back-key stack, registered by the scene) pauses; on the revive offer it
// asks whether to give the revive up (reviveConfirm) and never opens the pause screen. The key
// T (debug) hides or shows the screen's bars and buttons.
//
// Main thread only. The count-down runs on physics steps (held by a pause); the video's
// callbacks arrive later on the main thread.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class CampaignMode;
class ConfirmDialog;
class SoloMode;

class CampaignIngameUI : public engine::Component {
 public:
  // Full widths and heights of the bars, virtual pixels.
  static constexpr float kHealthWidth = 286, kHealthHeight = 30;
  static constexpr float kManaWidth = 237, kManaHeight = 15;
  static constexpr float kProgressWidth = 586.21f, kProgressHeight = 30;
  static constexpr float kRespawnWidth = 786.6f, kRespawnHeight = 73.81f;
  // Seconds the revive offer waits for the video button.
  static constexpr float kReviveSeconds = 10;

  engine::Ref<CampaignMode> campaign;
  engine::Ref<engine::UISprite> playerHealth, playerMana, gameProgress, respawnBar;
  engine::Ref<engine::UILabel> levelText;
  engine::Ref<engine::UILabel> respawnCountText;  // whole seconds left on the offer
  engine::Ref<engine::UILabel> manaPotText;  // "x" and the potions owned
  engine::Ref<engine::UILabel> healthCost, shieldCost, arrowCost, flashCost;
  engine::Ref<engine::GameObject> groupPrice;  // the potion's gold price (no potion owned)
  engine::Ref<engine::UILabel> potionPrice;  // its value
  // The four skill buttons (heal, shield, rain, flash) and the potion button: dimmed, with
  // their cost in red, while the player cannot pay for them.
  std::vector<engine::Ref<engine::UISprite>> skillButtons;
  engine::Ref<engine::UISprite> potionButton;
  engine::Ref<engine::GameObject> groupAmount;  // the potion count (potions owned)
  engine::Ref<engine::GameObject> mask;  // the dark overlay of the match's end
  engine::Ref<engine::GameObject> groupRespawn;  // the revive offer
  engine::Ref<ConfirmDialog> reviveConfirm;  // "give up the revive?", inside the offer
  std::vector<engine::Ref<engine::GameObject>> playerIcons;  // portraits by outfit template id

  // True while the revive offer is open (the mode sets it when the player falls).
  bool countingSurvive = false;
  // The count-down routine while it runs.
  engine::CoroutineHandle cRespawn;

  // Each time the screen is shown: the texts, costs, potions and portrait.
  void OnEnable() override;
  void Update() override;

  // current / maximum, from the archer's events (any value; drawn clamped).
  void ShowPlayerHealth(float amount);
  void ShowPlayerMana(float amount);
  void ShowManaPotions();
  // kills / kill target, from the mode.
  void ShowGameProgress(float amount);
  void ShowPlayerIcon(int id);
  void ShowMask();
  // Opens the revive offer and starts its count-down.
  void ShowRespawn();

  // Buttons.
  void PauseGame();
  void WatchVideoToRespawn();
  void NoThanks();
  // The back key on the revive offer: the confirmation (whose yes is NoThanks), or NoThanks
  // when the screen has none.
  void BackOnReviveOffer();

  // The revive offer is on the screen.
  bool OfferShown() const;
  // Seconds left on the revive count-down (kReviveSeconds before it starts).
  float reviveSecondsLeft() const { return t_; }

  // The debug key T: the bars and buttons fade out, or back in.
  void ToggleVisible();

  // Skill `i` (0 heal, 1 shield, 2 rain, 3 flash), and the potion: whether the player can pay
  // for it now (mana; potions owned or the gold for one).
  bool SkillAffordable(int i) const;
  bool PotionAffordable() const;
  // What a button's tap does first: true when it can be paid; otherwise the button shakes and
  // the refusal sounds (the cast that follows refuses as it always did).
  bool TrySkill(int i);
  bool TryPotion();
  // Dims what cannot be paid for and reddens its cost (each frame; changes only on a change).
  void RefreshAffordable();

 protected:
  // The match this screen shows: `campaign` here; the survival twin's own mode there.
  virtual SoloMode* Mode() const;
  // "<world> - Level <n>" of the match.
  virtual std::string LevelTitle() const;
  // Whether T toggles the screen (the survival twin has no debug key).
  virtual bool HasDebugKey() const { return true; }

 private:
  void Refresh();
  static void SetBar(engine::UISprite* bar, float fraction, float fullWidth);
  engine::Coroutine CountDown();
  engine::Coroutine Shake(engine::Ref<engine::UISprite> button);
  void Refuse(engine::UISprite* button);
  float t_ = kReviveSeconds;
  std::vector<int> affordable_;  // last shown state per button (-1 unknown), potion last
};

}  // namespace game
