/*
 * Runs the in-match screen of a campaign match: bars, skill costs, mana potions, the pause button
 * and the revive offer. OnEnable fills in the texts, the Show calls set the bars from a fraction,
 * and Update repaints the skill and potion buttons when what the player can afford changes. The
 * match is reached through Mode(), which can be null, so its users check it first. The revive
 * offer counts as open while groupRespawn is active; t_ holds its seconds left and cRespawn its
 * running countdown. It ends either in RespawnPlayer after the video or in Endgame through
 * NoThanks.
 */
#include "modes/CampaignIngameUI.h"

#include <cmath>
#include <string>

#include "duel/PlayerController.h"
#include "duel/Stickman.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "menus/ConfirmDialog.h"
#include "menus/MenuStyle.h"
#include "modes/CampaignMode.h"
#include "profile/GameData.h"
#include "profile/GameUtils.h"
#include "profile/PlayerData.h"
#include "services/AdMediationBridge.h"

namespace game {

namespace {

// The level index counts from 0, so index 0 reads "Level 1". The world's name stays empty when
// there is no GameData or it does not know the world.
std::string CampaignLevelTitle() {
  const int id = PlayerData::LastPlayedCampaign();
  std::string name;
  if (GameData* data = GameData::instance())
    if (const World* w = data->GetWorld(GameUtils::GetWordID(id))) name = w->name;
  return name + " - Level " + std::to_string(GameUtils::GetLevelID(id) + 1);
}

void SetText(const engine::Ref<engine::UILabel>& label, const std::string& text) {
  if (engine::UILabel* l = label.get()) l->SetText(text);
}

}  // namespace

void CampaignIngameUI::SetBar(engine::UISprite* bar, float fraction, float fullWidth) {
  if (!bar) return;
  // Not a number draws empty rather than poisoning the layout.
  const float f = fraction > 0 ? engine::Mathf::Clamp01(fraction) : 0.f;
  bar->SetWidth(f * fullWidth);
}

SoloMode* CampaignIngameUI::Mode() const { return campaign.get(); }

std::string CampaignIngameUI::LevelTitle() const { return CampaignLevelTitle(); }

void CampaignIngameUI::OnEnable() { Refresh(); }

void CampaignIngameUI::Refresh() {
  SetText(levelText, LevelTitle());
  // Without a match or an archer the cost labels keep the text they had.
  if (SoloMode* mode = Mode())
    if (Stickman* p = mode->PlayerArcher()) {
      SetText(healthCost, std::to_string(p->healthManaCost));
      SetText(shieldCost, std::to_string(p->shieldManaCost));
      SetText(arrowCost, std::to_string(p->arrowRainManaCost));
      SetText(flashCost, std::to_string(p->flashManaCost));
    }
  ShowManaPotions();
  if (SoloMode* mode = Mode()) ShowPlayerIcon(mode->PlayerOutfit());
}

void CampaignIngameUI::ShowPlayerHealth(float amount) { SetBar(playerHealth.get(), amount, kHealthWidth); }
void CampaignIngameUI::ShowPlayerMana(float amount) { SetBar(playerMana.get(), amount, kManaWidth); }
void CampaignIngameUI::ShowGameProgress(float amount) { SetBar(gameProgress.get(), amount, kProgressWidth); }

// Zero potions shows the price group, one or more the amount group, so the two never show
// together. The count is read only here, so this must be called again after it changes.
void CampaignIngameUI::ShowManaPotions() {
  const std::int64_t potions = PlayerData::ManaPotion();
  if (engine::GameObject* g = groupPrice.get()) g->SetActive(potions < 1);
  if (engine::GameObject* g = groupAmount.get()) g->SetActive(potions > 0);
  SetText(manaPotText, "x" + std::to_string(potions));
}

// Turns one icon on and none off, so it relies on the others being off already. An id outside the
// list changes nothing.
void CampaignIngameUI::ShowPlayerIcon(int id) {
  if (id < 0 || id >= static_cast<int>(playerIcons.size())) return;
  if (engine::GameObject* icon = playerIcons[static_cast<std::size_t>(id)].get()) icon->SetActive(true);
}

void CampaignIngameUI::ShowMask() {
  if (engine::GameObject* m = mask.get()) m->SetActive(true);
}

// ---- pause ----

void CampaignIngameUI::PauseGame() {
  SoloMode* mode = Mode();
  // Only a running match pauses: not the slow-motion end, whose time scale it would undo.
  if (!mode || mode->state() != Gameplay_State::Ingame || mode->endStarted()) return;
  mode->PauseGame();
  if (GameData* data = GameData::instance()) data->PlayClickButtonSound();
}

namespace {
constexpr engine::Color kCostBlue{0.55f, 0.78f, 1, 1};
constexpr engine::Color kCostRed{1, 0.36f, 0.32f, 1};
constexpr engine::Color kDimmed{0.42f, 0.42f, 0.48f, 1};
}  // namespace

// The index order is health, shield, arrow rain, flash, and must match skillButtons and the cost
// labels in RefreshAffordable. Without an archer every skill counts as affordable, so nothing is
// dimmed or refused. Mana equal to the cost is enough.
bool CampaignIngameUI::SkillAffordable(int i) const {
  SoloMode* mode = Mode();
  Stickman* p = mode ? mode->PlayerArcher() : nullptr;
  if (!p) return true;
  const int costs[] = {p->healthManaCost, p->shieldManaCost, p->arrowRainManaCost, p->flashManaCost};
  if (i < 0 || i >= 4) return false;
  return p->PlayerCurrentMana >= static_cast<float>(costs[i]);
}

// A potion already owned needs no gold; otherwise the gold must cover the price.
bool CampaignIngameUI::PotionAffordable() const {
  return PlayerData::ManaPotion() > 0 || PlayerData::Coin() >= PlayerController::kPotionPrice;
}

void CampaignIngameUI::RefreshAffordable() {
  const std::size_t n = skillButtons.size();
  // One entry per skill and a last one for the potion: with 4 skills, index 4 is the potion. The
  // value -1 means not painted yet, so the first pass colours everything; later calls keep the
  // stored 0 or 1.
  affordable_.resize(n + 1, -1);
  const engine::Ref<engine::UILabel>* costs[] = {&healthCost, &shieldCost, &arrowCost, &flashCost};
  for (std::size_t i = 0; i <= n; ++i) {
    const bool potion = i == n;
    const int can = (potion ? PotionAffordable() : SkillAffordable(static_cast<int>(i))) ? 1 : 0;
    // Runs every frame, so the sprites and labels are touched only when the answer has changed.
    if (affordable_[i] == can) continue;
    affordable_[i] = can;
    engine::UISprite* button = potion ? potionButton.get() : skillButtons[i].get();
    if (button) button->SetColor(can ? engine::Color::white() : kDimmed);
    engine::UILabel* cost = potion ? potionPrice.get() : (i < 4 ? costs[i]->get() : nullptr);
    if (cost) cost->SetColor(can ? (potion ? MenuStyle::kGold : kCostBlue) : kCostRed);
  }
}

// Only checks and spends nothing; on false the refusal has already been shown to the player.
bool CampaignIngameUI::TrySkill(int i) {
  if (SkillAffordable(i)) return true;
  Refuse(i >= 0 && i < static_cast<int>(skillButtons.size()) ? skillButtons[static_cast<std::size_t>(i)].get()
                                                             : nullptr);
  return false;
}

bool CampaignIngameUI::TryPotion() {
  if (PotionAffordable()) return true;
  Refuse(potionButton.get());
  return false;
}

void CampaignIngameUI::Refuse(engine::UISprite* button) {
  // The refusal: a short shake and a dull click (the sound setting governs it like any other).
  if (GameData* data = GameData::instance()) data->PlayUISoundFx(GameData::kSoundHitGround);
  if (button) StartCoroutine(Shake(button));
}

// Takes the Ref by value and fetches the button again after every frame, because it may be
// destroyed while the coroutine waits.
engine::Coroutine CampaignIngameUI::Shake(engine::Ref<engine::UISprite> button) {
  engine::Transform* t = button ? &button->transform() : nullptr;
  if (!t) co_return;
  const engine::Vector3 home = t->localPosition();
  // Real time: a refusal shows even while the game's clock is held or slowed.
  const double start = runtime().time().unscaledTimeAsDouble();
  while (true) {
    co_await engine::NextFrame{};
    engine::UISprite* b = button.get();
    if (!b) co_return;
    const float s = static_cast<float>(runtime().time().unscaledTimeAsDouble() - start);
    if (s >= 0.3f) break;
    // The swing fades evenly from 10 units to none over 0.3 seconds: halfway, at 0.15, it reaches
    // 5 at most. At 60 radians a second that makes nearly three swings.
    const float dx = 10.f * (1.f - s / 0.3f) * std::sin(s * 60.f);
    b->transform().SetLocalPosition({home.x + dx, home.y, home.z});
  }
  // The last offset drawn is rarely zero, so the button is put back exactly where it started.
  if (engine::UISprite* b = button.get()) b->transform().SetLocalPosition(home);
}

void CampaignIngameUI::Update() {
  RefreshAffordable();
  engine::Input& input = runtime().input();
  if (HasDebugKey() && input.GetKeyDown(engine::Key::T)) {
    engine::Log::Info("space key was pressed");
    ToggleVisible();
  }
}

void CampaignIngameUI::ToggleVisible() {
  engine::Transform& t = transform();
  // Children 1 to 5 are switched below, so six must exist; child 0 is left alone.
  if (t.childCount() < 6) return;
  engine::UIWidget* probe = t.GetChild(1)->gameObject().GetComponentInChildren<engine::UIWidget>(true);
  // The key only ever sets 0 or 1; the probe may be art drawn translucent on purpose (the
  // player panel's backing), so only a fully transparent probe means the screen is hidden.
  const bool show = probe && probe->alpha() <= 0;
  for (int i = 1; i <= 5; ++i) {
    for (engine::UIWidget* w : t.GetChild(i)->gameObject().GetComponentsInChildren<engine::UIWidget>(true))
      w->SetAlpha(show ? 1.f : 0.f);
  }
  t.GetChild(4)->gameObject().SetActive(show);
}

// ---- the revive offer ----

void CampaignIngameUI::ShowRespawn() {
  if (engine::GameObject* g = groupRespawn.get()) g->SetActive(true);
  if (ConfirmDialog* c = reviveConfirm.get()) c->gameObject().SetActive(false);
  // A countdown still running is stopped first, otherwise two would take time off the same t_.
  if (cRespawn) StopCoroutine(cRespawn);
  t_ = kReviveSeconds;
  SetText(respawnCountText, std::to_string(static_cast<int>(t_)));
  SetBar(respawnBar.get(), 1, kRespawnWidth);
  cRespawn = StartCoroutine(CountDown());
}

engine::Coroutine CampaignIngameUI::CountDown() {
  while (true) {
    co_await engine::WaitForFixedUpdate{};
    if (t_ <= 0) {
      // Cleared before NoThanks, which would otherwise stop the very coroutine that is calling it.
      cRespawn = {};
      NoThanks();
      co_return;
    }
    t_ -= runtime().time().deltaTime();
    // The cast drops the fraction, so 4.9 shows as 4 and the last second shows 0.
    SetText(respawnCountText, std::to_string(static_cast<int>(t_)));
    SetBar(respawnBar.get(), t_ / kReviveSeconds, kRespawnWidth);
  }
}

void CampaignIngameUI::BackOnReviveOffer() {
  if (!OfferShown()) return;
  // One press of the back key must not throw the revive away: it asks first.
  if (ConfirmDialog* c = reviveConfirm.get()) {
    // Further presses leave the open dialog as it is; only a screen without a dialog declines at
    // once.
    if (!c->shown()) c->Show();
    return;
  }
  NoThanks();
}

bool CampaignIngameUI::OfferShown() const {
  engine::GameObject* g = groupRespawn.get();
  return g && g->activeSelf();
}

void CampaignIngameUI::WatchVideoToRespawn() {
  if (!OfferShown()) return;
  countingSurvive = false;
  AdMediationBridge* ads = AdMediationBridge::instance(runtime());
  if (!ads) return;
  // The callbacks may run after this screen is gone, so they hold a Ref and check it rather than
  // using this.
  engine::Ref<CampaignIngameUI> self(this);
  const bool shown = ads->ShowRewarAdsVant(
      [self] {
        CampaignIngameUI* ui = self.get();
        if (!ui) return;
        if (engine::GameObject* g = ui->groupRespawn.get()) g->SetActive(false);
        if (SoloMode* mode = ui->Mode()) mode->RespawnPlayer();
        ui->ShowPlayerHealth(1);
        ui->ShowPlayerMana(1);
      },
      [self] {
        if (CampaignIngameUI* ui = self.get()) ui->NoThanks();
      });
  // The countdown stops only once a video is really showing, so it cannot decline the offer
  // meanwhile. If none could be shown, the offer stays open and the time runs on.
  if (shown && cRespawn) {
    StopCoroutine(cRespawn);
    cRespawn = {};
  }
}

void CampaignIngameUI::NoThanks() {
  // A stray call once the offer has closed (revived, or already declined) changes nothing.
  if (!OfferShown()) return;
  countingSurvive = false;
  if (cRespawn) {
    StopCoroutine(cRespawn);
    cRespawn = {};
  }
  // Closed before Endgame, so a repeated call stops at the OfferShown check and one offer cannot
  // end the match twice.
  if (engine::GameObject* g = groupRespawn.get()) g->SetActive(false);
  // Declining ends the match; a win already decided while the offer was open (the last enemy
  // fell to an arrow in flight, a burn or poison) stands: the end only waited for the offer.
  if (SoloMode* mode = Mode()) mode->Endgame();
}

}  // namespace game
