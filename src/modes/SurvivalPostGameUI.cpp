/*
 * Pays out a survival match once and then presents it. ShowResult lets Settle run a single time:
 * it copies the archer's counters and the mode's flags into members, writes the rewards in one
 * transaction, sets the buttons, then decides whether the count-up starts now or waits for a
 * reward overlay. AnimText starts that count-up, and CountUp only displays figures already paid.
 * The buttons that load another scene go through Leaving(), so one exit shuts out the others.
 */
#include "modes/SurvivalPostGameUI.h"

#include <string>
#include <vector>

#include "duel/PreviewArcher.h"
#include "duel/Stickman.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/platform/SessionRecord.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/Leaderboards.h"
#include "menus/ShopUI.h"
#include "modes/CampaignPostGameUI.h"
#include "modes/ModesTuning.h"
#include "modes/ResultCountUp.h"
#include "modes/SurvivalMode.h"
#include "modes/SurvivalPregameUI.h"
#include "profile/GameData.h"
#include "profile/GameLoader.h"
#include "profile/InventorySystem.h"
#include "profile/PlayerData.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

SurvivalPostGameUI* SurvivalPostGameUI::instance() { return engine::SingletonInstance<SurvivalPostGameUI>(); }

void SurvivalPostGameUI::Awake() { engine::ClaimSingleton(this); }

void SurvivalPostGameUI::OnDestroy() { engine::ReleaseSingleton(this); }

void SurvivalPostGameUI::ShowResult() {
  gameObject().SetActive(true);
  if (settled_) return;
  // Set before Settle, so a call that arrives while it runs cannot pay again.
  settled_ = true;
  Settle();
  // A recording makes the settled match durable before the player sees its result.
  runtime().Service<engine::SessionRecord>().MatchSettled(
      {"survival", won_, std::to_string(levelPlayed_), levelPlayed_});
}

void SurvivalPostGameUI::Settle() {
  SurvivalMode* mode = survival.get();
  Stickman* p = mode ? mode->PlayerArcher() : nullptr;
  const MatchCounters counters = p ? p->counters : MatchCounters{};
  kills_ = counters.kills;
  headshots_ = counters.headshots;
  arrows_ = counters.arrows;
  damage_ = counters.damage_dealt;
  won_ = mode && mode->IsGameWin;
  freeTry_ = mode && mode->freeTry;
  // Read before the raise below: after a win at stored level 4 this stays 4, shown as level 5,
  // while the store moves on to 5.
  levelPlayed_ = PlayerData::LevelSurvival();

  ShowDisplayArcher();
  if (engine::UILabel* l = lbLevel.get()) l->SetText(SurvivalLevelText(levelPlayed_));
  totalGoldWin = mode ? mode->GetGoldReward() : 0;
  totalDiamondWin = 0;

  // Everything the match earns is one grant: a process killed part way keeps none of it (the
  // level can be played again) rather than the raised level without its gold.
  engine::Preferences::Transaction settlement(runtime().prefs());
  if (won_) {
    PlayerData::SetEnergy(engine::SaturatingAdd(PlayerData::Energy(), ModesTuning::kWinEnergy));
    // Stays 0 on a loss, so the diamond grant further down then adds nothing.
    totalDiamondWin = headshots_;
    if (!freeTry_) PlayerData::SetLevelSurvival(engine::SaturatingAdd(levelPlayed_, 1));
    PlayerData::SetPlayerTotalWins(engine::SaturatingAdd(PlayerData::PlayerTotalWins(), 1));
  }
  PlayerData::SetPlayerTotalKills(engine::SaturatingAdd(PlayerData::PlayerTotalKills(), kills_));
  PlayerData::SetPlayerTotalHeadshots(engine::SaturatingAdd(PlayerData::PlayerTotalHeadshots(), headshots_));
  PlayerData::SetCoin(engine::SaturatingAdd(PlayerData::Coin(), totalGoldWin));
  PlayerData::SetDiamond(engine::SaturatingAdd(PlayerData::Diamond(), totalDiamondWin));
  // The leaderboard report and the overlays come after the commit, so they start from settled
  // totals.
  settlement.Commit();
  Leaderboards::ReportProfile(runtime());

  Show(rewardDiamondOnWin, won_);
  // Exactly one of these three buttons shows: the free try overrides both win and loss.
  Show(NextLevelButton, won_ && !freeTry_);
  Show(ReplayButton, !won_ && !freeTry_);
  Show(ContinueButton, freeTry_);
  Show(LeftWin, won_);
  Show(LeftLose, !won_);
  multiple = engine::Random::Range(ModesTuning::kVideoMultipleMin, ModesTuning::kVideoMultipleEnd);

  if (!won_) {
    AnimText();
    return;
  }
  // The reward overlays for the level just beaten; whichever closes starts the count-up.
  ShopUI* shop = ShopUI::instance();
  bool overlayOpen = false;
  if (PlayerData::IsHollidayActive() == 1) {
    if (shop) shop->ShowHollidayBox(mode ? mode->HollidayBoxCount : 0, levelPlayed_);
    engine::GameObject* panel = shop ? shop->hollidayBoxUI.get() : nullptr;
    // Only a panel that really opened is waited for, and Update polls it. The spin is not polled,
    // so after it the count-up needs a call to AnimText from outside this class.
    waitingForHoliday_ = panel && panel->activeInHierarchy();
    overlayOpen = waitingForHoliday_;
  } else if (shop) {
    shop->ShowVictorySpin(levelPlayed_);
    overlayOpen = shop->victorySpinUI && shop->victorySpinUI->activeInHierarchy();
  }
  // Also covers a missing shop or an overlay that did not open; otherwise nothing here would start
  // the count-up.
  if (!overlayOpen) AnimText();
}

void SurvivalPostGameUI::ShowDisplayArcher() {
  // The equipped outfit, bow and jewel (templates and levels), as the armory shows them.
  auto piece = [](int uniqueId) {
    auto item = InventorySystem::GetInventoryItemByID(uniqueId);
    return item ? GearPiece{item->itemID, item->level} : GearPiece{};
  };
  const ArcherLoadout gear{piece(PlayerData::UsingOutfitUniqueID()), piece(PlayerData::UsingBowUniqueID()),
                           piece(PlayerData::UsingJewelUniqueID())};
  Stickman* figure = nullptr;
  if (engine::GameObject* at = posLeft.get()) {
    // Removes the figure of an earlier call, or two would stand in the same place.
    if (Stickman* old = displayArcher_.get()) runtime().Destroy(&old->gameObject());
    figure = PreviewArcher::Build(runtime(), at->transform(), gear, kDisplayScale, {0, -25, 0});
    displayArcher_ = figure;
  }
  // Without a figure (a template missing): the outfit's portrait and the bow's icon.
  auto pick = [this](const std::string& art, const char* fallback) {
    return runtime().sprites().Has(art) ? art : std::string(fallback);
  };
  // The sprites show only when there is no figure, but their names are set either way. If the
  // outfit is 7 and there is no char7 art, char0 is used.
  if (engine::UISprite* s = displayOutfit.get()) {
    s->gameObject().SetActive(!figure);
    s->SetSpriteName(pick("char" + std::to_string(gear.outfit.id), "char0"));
  }
  if (engine::UISprite* s = displayBow.get()) {
    s->gameObject().SetActive(!figure);
    s->SetSpriteName(pick("bow" + std::to_string(gear.bow.id), "bow0"));
  }
}

void SurvivalPostGameUI::Update() {
  if (!waitingForHoliday_) return;
  ShopUI* shop = ShopUI::instance();
  engine::GameObject* panel = shop ? shop->hollidayBoxUI.get() : nullptr;
  // A shop or panel that is gone counts as closed, so it cannot hold up the count-up.
  if (panel && panel->activeInHierarchy()) return;
  waitingForHoliday_ = false;
  // AnimText may have been called from outside in the meantime, and a second start would count
  // again from 0.
  if (!animationStarted_) AnimText();
}

void SurvivalPostGameUI::AnimText() {
  animationStarted_ = true;
  animationDone_ = false;
  // Two count-ups at once would write to the same labels.
  if (cRunAnimated) StopCoroutine(cRunAnimated);
  cRunAnimated = StartCoroutine(CountUp());
}

engine::Coroutine SurvivalPostGameUI::CountUp() {
  std::vector<engine::Ref<engine::UILabel>> labels{lbKill, lbHeadshot, lbDamage, lbArrow, lbDiamondGet, lbGoldGet};
  for (auto& l : labels)
    if (engine::UILabel* label = l.get()) label->SetText("0");
  // Paired with labels by position, so a new figure needs the same place in both lists. The floats
  // serve the display only; the payment used the integer totals.
  std::vector<float> targets{static_cast<float>(kills_),
                             static_cast<float>(headshots_),
                             static_cast<float>(engine::Mathf::RoundToInt(damage_)),
                             static_cast<float>(arrows_),
                             static_cast<float>(totalDiamondWin),
                             static_cast<float>(totalGoldWin)};
  co_await CountUpLabels(runtime(), std::move(labels), std::move(targets), timeRun);
  // Cleared so that a later AnimText does not try to stop a routine that has ended.
  cRunAnimated = {};
  animationDone_ = true;
}

// ---- buttons ----

void SurvivalPostGameUI::GetMoreCoins() {
  if (settled_) CampaignPostGameUI::PayGoldForVideo(runtime(), totalGoldWin, multiple);
}

void SurvivalPostGameUI::OpenGift() {
  // Outside the free try, a win at stored level 19 raises it to 20 and the callback below returns
  // 1; a loss at 19 returns 0.
  if (!settled_) return;
  // Read when the video completes: after a win's raise.
  CampaignPostGameUI::OpenGiftChest(runtime(), [] { return PlayerData::LevelSurvival() >= 20 ? 1 : 0; });
}

// Once a scene switch is pending or the loader's panel is up, the answer stays true for this
// screen. The buttons ask before acting and again after the load call, to record their own switch;
// if that call started nothing, the flag stays false and the buttons still work.
bool SurvivalPostGameUI::Leaving() {
  if (!leaving_) {
    GameLoader* loader = GameLoader::instance();
    leaving_ = runtime().scenes().switchPending() || (loader && loader->panelShown());
  }
  return leaving_;
}

void SurvivalPostGameUI::BackToMenu() {
  GameData* data = GameData::instance();
  if (!data || Leaving()) return;
  data->fromGameplay = true;
  data->LoadMenu();
  Leaving();
}

void SurvivalPostGameUI::ContinueSurvival() {
  GameData* data = GameData::instance();
  if (!data || Leaving()) return;
  data->LoadGame(1, 0, 0);
  Leaving();
}

void SurvivalPostGameUI::LoadArmory() {
  GameData* data = GameData::instance();
  if (!data || Leaving()) return;
  data->fromGameplay = true;
  // Both flags are set before LoadMenu so that they are in place when the menu loads.
  data->toArmory = true;
  data->LoadMenu();
  Leaving();
}

void SurvivalPostGameUI::LoadShop() {
  if (ShopUI* shop = ShopUI::instance()) shop->OpenShopChest();
}

}  // namespace game
