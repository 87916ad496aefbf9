#include "modes/CampaignIngameUI.h"

#include <string>

#include "duel/Stickman.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "menus/ConfirmDialog.h"
#include "modes/CampaignMode.h"
#include "profile/GameData.h"
#include "profile/GameUtils.h"
#include "profile/PlayerData.h"
#include "services/AdMediationBridge.h"

namespace game {

namespace {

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

void CampaignIngameUI::ShowManaPotions() {
  const std::int64_t potions = PlayerData::ManaPotion();
  if (engine::GameObject* g = groupPrice.get()) g->SetActive(potions < 1);
  if (engine::GameObject* g = groupAmount.get()) g->SetActive(potions > 0);
  SetText(manaPotText, "x" + std::to_string(potions));
}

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

void CampaignIngameUI::Update() {
  engine::Input& input = runtime().input();
  if (HasDebugKey() && input.GetKeyDown(engine::Key::T)) {
    engine::Log::Info("space key was pressed");
    ToggleVisible();
  }
}

void CampaignIngameUI::ToggleVisible() {
  engine::Transform& t = transform();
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
      cRespawn = {};
      NoThanks();
      co_return;
    }
    t_ -= runtime().time().deltaTime();
    SetText(respawnCountText, std::to_string(static_cast<int>(t_)));
    SetBar(respawnBar.get(), t_ / kReviveSeconds, kRespawnWidth);
  }
}

void CampaignIngameUI::BackOnReviveOffer() {
  if (!OfferShown()) return;
  // One press of the back key must not throw the revive away: it asks first.
  if (ConfirmDialog* c = reviveConfirm.get()) {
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
  if (engine::GameObject* g = groupRespawn.get()) g->SetActive(false);
  if (SoloMode* mode = Mode()) {
    mode->IsGameWin = false;
    mode->Endgame();
  }
}

}  // namespace game
