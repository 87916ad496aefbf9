/*
 * Shows the prompt variant that the shop's RateGameType asks for and handles the answer. A type
 * other than 0 or 1 hides both groups, and a missing controller counts as type 0, which pays no
 * reward.
 */
#include "menus/RateGameUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "menus/ShopServices.h"
#include "menus/ShopStyle.h"
#include "menus/ShopUI.h"
#include "profile/GameData.h"
#include "profile/PlayerData.h"

namespace game {

int RateGameUI::RateType() const { return controller ? controller->RateGameType : 0; }

void RateGameUI::OnEnable() {
  int type = RateType();
  if (groupRateNormal) groupRateNormal->SetActive(type == 0);
  if (groupRate5stars) groupRate5stars->SetActive(type == 1);
  ShopStyle::PlayFromStart(entrance);
}

void RateGameUI::RateNow() {
  if (GameData* data = GameData::instance()) data->PlayClickButtonSound();
  // A second tap in the same moment (two fingers) must not pay twice.
  bool firstTime = PlayerData::PlayerRateGame() == 0;
  // Must come after firstTime was read: set earlier, the flag would make the first rating look
  // like a repeat, and neither the reward nor the log entry would follow.
  PlayerData::SetPlayerRateGame(1);
  ShopServices::RateGame();
  if (firstTime && RateType() == 1) PlayerData::SetCoin(engine::SaturatingAdd(PlayerData::Coin(), kFiveStarReward));
  Close();
  if (firstTime) ShopServices::LogGameEvent("player_rate_game");
}

void RateGameUI::Close() { gameObject().SetActive(false); }

}  // namespace game
