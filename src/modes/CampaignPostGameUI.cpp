/*
 * Settles a finished match once and then plays its result. ShowResult guards Settle, which reads
 * the mode's counters, judges the missions through Evaluate, fills the rows, and pays and records
 * everything in one preferences transaction. The animations start only after the commit: AnimText
 * runs two coroutines, CountUp for the numbers and Ticks for the mission marks, and on a win they
 * wait while a reward overlay is open. The replay and next-level buttons reuse the world and level
 * that Settle stored.
 */
#include "modes/CampaignPostGameUI.h"

#include <algorithm>
#include <string>

#include "duel/Stickman.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/platform/SessionRecord.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenPosition.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/Leaderboards.h"
#include "menus/ShopUI.h"
#include "modes/CampaignMode.h"
#include "modes/ModesTuning.h"
#include "modes/ResultCountUp.h"
#include "profile/GameData.h"
#include "profile/GameLoader.h"
#include "profile/GameUtils.h"
#include "profile/PlayerData.h"
#include "services/AdMediationBridge.h"

namespace game {

namespace {

template <class T>
T* At(const std::vector<engine::Ref<T>>& list, std::size_t i) {
  // Widget lists may be shorter than the level's mission list; an index past the end gives null,
  // which the callers treat as nothing to draw.
  return i < list.size() ? list[i].get() : nullptr;
}

void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

void ResetTweens(engine::GameObject* go) {
  if (!go) return;
  if (auto* a = go->GetComponent<engine::TweenAlpha>()) a->ResetToBeginning();
  if (auto* p = go->GetComponent<engine::TweenPosition>()) p->ResetToBeginning();
}

void PlayTweens(engine::GameObject* go) {
  if (!go) return;
  if (auto* a = go->GetComponent<engine::TweenAlpha>()) {
    a->ResetToBeginning();
    a->PlayForward();
  }
  if (auto* p = go->GetComponent<engine::TweenPosition>()) {
    p->ResetToBeginning();
    p->PlayForward();
  }
}

}  // namespace

CampaignPostGameUI* CampaignPostGameUI::instance() { return engine::SingletonInstance<CampaignPostGameUI>(); }

void CampaignPostGameUI::Awake() { engine::ClaimSingleton(this); }

void CampaignPostGameUI::OnDestroy() { engine::ReleaseSingleton(this); }

// ---- the settlement's pure part ----

CampaignPostGameUI::Evaluation CampaignPostGameUI::Evaluate(const Level& level, const MatchCounters& counters,
                                                            int headshots, bool won, int storedStars) {
  Evaluation e;
  // One diamond per headshot, on a win only; the missions' own diamonds are added to this below.
  if (won) e.totalDiamondWin = headshots;
  for (const CampaignMission& m : level.missionList) {
    // Every mission of a lost match counts as missed, even when its counter meets the target, so a
    // loss yields no stars and no mission rewards.
    const bool completed = won && CampaignMissionRules::IsPassed(m, counters);
    e.completed.push_back(completed);
    if (completed) {
      if (m.rType == ItemType::Diamond) e.totalDiamondWin += m.rAmount;
      // Gold goes in at the full reward. FinalGold applies the replay share to the total later, so
      // reducing it here would cut it twice.
      if (m.rType == ItemType::Gold) e.totalGoldWin += m.rAmount;
      ++e.starCount;
    }
    // Filled for missed missions too, which keeps the list parallel to completed and lets a faded
    // row show its amount. A gold reward of 50 on a level with stored stars is listed as 20 at the
    // 40 % share.
    e.prize.push_back(storedStars <= 0
                          ? m.rAmount
                          : engine::Mathf::RoundToInt(static_cast<float>(m.rAmount) * ModesTuning::kReplayPayShare));
  }
  return e;
}

// Rounds after each factor, bonus first. With base 100 and bonus 1.25 a first win gives 125; if
// stars were already stored, 125 * 0.4 gives 50.
int CampaignPostGameUI::FinalGold(int base, float bonusGold, int storedStars) {
  int gold = engine::Mathf::RoundToInt(bonusGold * static_cast<float>(base));
  if (storedStars > 0) gold = engine::Mathf::RoundToInt(static_cast<float>(gold) * ModesTuning::kReplayPayShare);
  return gold;
}

// ---- showing ----

void CampaignPostGameUI::ShowResult() {
  gameObject().SetActive(true);
  // A repeated call only makes the screen visible again; the payout below must not run twice.
  if (settled_) return;
  settled_ = true;
  Settle();
  // A recording makes the settled match durable before the player sees its result.
  runtime().Service<engine::SessionRecord>().MatchSettled(
      {"campaign", won_, std::to_string(world_) + "-" + std::to_string(level_), starCount});
}

void CampaignPostGameUI::Settle() {
  CampaignMode* mode = campaign.get();
  const int id = PlayerData::LastPlayedCampaign();
  world_ = GameUtils::GetWordID(id);
  level_ = GameUtils::GetLevelID(id);
  Stickman* p = mode ? mode->PlayerArcher() : nullptr;
  const MatchCounters counters = p ? p->counters : MatchCounters{};
  kills_ = counters.kills;
  headshots_ = counters.headshots;
  arrows_ = counters.arrows;
  damage_ = counters.damage_dealt;
  won_ = mode && mode->IsGameWin;
  const Level emptyLevel;
  const Level& level = mode ? mode->playingLevel : emptyLevel;
  // Read before anything is recorded: a replay of a won level pays 40 %.
  const int storedStars = PlayerData::GetCampaignStar(world_, level_);

  for (auto* list : {&success, &fails})
    for (auto& r : *list) Show(r.get(), false);
  totalGoldWin = 0;
  totalDiamondWin = 0;

  evaluation_ = Evaluate(level, counters, headshots_, won_, storedStars);
  starCount = evaluation_.starCount;
  // Everything the match earns is stored in one step: a process killed part way keeps none of
  // it (the match can be played again) rather than the gold without the level's stars, which
  // a replay would then pay for a second time.
  engine::Preferences::Transaction settlement(runtime().prefs());
  if (won_) {
    PlayerData::SetEnergy(engine::SaturatingAdd(PlayerData::Energy(), ModesTuning::kWinEnergy));
    PlayerData::SetPlayerTotalWins(engine::SaturatingAdd(PlayerData::PlayerTotalWins(), 1));
  }
  Show(rewardDiamondOnWin.get(), won_);
  PlayerData::SetPlayerTotalKills(engine::SaturatingAdd(PlayerData::PlayerTotalKills(), kills_));
  PlayerData::SetPlayerTotalHeadshots(engine::SaturatingAdd(PlayerData::PlayerTotalHeadshots(), headshots_));

  // Takes the longest widget list so that rows beyond the level's missions are hidden as well:
  // with three rows and two missions, the third is switched off.
  const std::size_t rows = std::max({lbMission.size(), lbPrize.size(), sprUnit.size(), sprIconShow.size()});
  for (std::size_t i = 0; i < rows; ++i) {
    if (i < level.missionList.size())
      ShowMissionRow(i, level.missionList[i], evaluation_.completed[i], evaluation_.prize[i]);
    else
      for (engine::GameObject* g :
           {At(lbMission, i) ? &At(lbMission, i)->gameObject() : nullptr,
            At(lbPrize, i) ? &At(lbPrize, i)->gameObject() : nullptr,
            At(sprUnit, i) ? &At(sprUnit, i)->gameObject() : nullptr,
            At(sprIconShow, i) ? &At(sprIconShow, i)->gameObject() : nullptr, At(fxSparkWin, i)})
        Show(g, false);
  }

  int base = evaluation_.totalGoldWin;
  // No mission completes on a loss, so the evaluated gold is 0 and a random consolation amount
  // replaces it, with the first mission's reward as the other bound. Without missions both bounds
  // are kMin.
  if (!won_) {
    constexpr int kMin = ModesTuning::kLossGoldMin;
    base = engine::Random::Range(kMin, level.missionList.empty() ? kMin : level.missionList.front().rAmount);
  }
  totalGoldWin = FinalGold(base, mode ? mode->BonusGold() : 1.f, storedStars);
  totalDiamondWin = evaluation_.totalDiamondWin;

  Show(LeftWin.get(), won_);
  Show(LeftLose.get(), !won_);
  // Stars fill from the first slot by count, not by which mission was passed: completing missions
  // one and three lights slots one and two.
  for (std::size_t i = 0; i < sprStars.size(); ++i)
    if (engine::UISprite* star = sprStars[i].get())
      star->SetSpriteName(static_cast<int>(i) < starCount ? "ui_campain_box_star_yellow" : "ui_campain_box_star_gray");
  // Drawn once per settlement, so the factor GetMoreCoins uses stays the same however often the
  // button is tapped.
  multiple = engine::Random::Range(ModesTuning::kVideoMultipleMin, ModesTuning::kVideoMultipleEnd);

  // Paid and recorded before anything is shown or animated.
  PlayerData::SetCoin(engine::SaturatingAdd(PlayerData::Coin(), totalGoldWin));
  PlayerData::SetDiamond(engine::SaturatingAdd(PlayerData::Diamond(), totalDiamondWin));
  bool nextShown = false;
  if (won_) {
    PlayerData::UpdateCampaignProgress(world_, level_, starCount);
    // GetNextWorld changes its arguments in place, hence the copies; world_ and level_ must keep
    // naming the level played because Replay uses them.
    int w = world_, l = level_;
    nextShown = GameUtils::GetNextWorld(w, l);
    if (nextShown) PlayerData::UpdateCampaignProgress(w, l, 0);
  } else {
    int w = world_, l = level_;
    // A loss records no campaign progress; the next button appears only if that level was already
    // unlocked.
    GameUtils::GetNextWorld(w, l);
    nextShown = PlayerData::IsCampaignUnlocked(w, l);
  }
  // Must come after the progress updates and before the report and the overlays, which build on a
  // stored result.
  settlement.Commit();
  Leaderboards::ReportProfile(runtime());
  Show(NextLevelButton.get(), nextShown);
  if (engine::GameObject* row = buttonRow.get())
    row->transform().SetLocalPosition({nextShown ? 0.f : kNextButtonPlace * 0.5f, 0, 0});
  Show(At(fxWinLose, 0), won_);
  Show(At(fxWinLose, 1), !won_);

  if (!won_) {
    AnimText();
    return;
  }
  // The reward overlays over the screen; whichever closes starts the count-up.
  ShopUI* shop = ShopUI::instance();
  if (PlayerData::IsHollidayActive() == 1) {
    if (shop) shop->ShowHollidayBox(HollidayBoxCountOf(mode), level_);
    engine::GameObject* panel = shop ? shop->hollidayBoxUI.get() : nullptr;
    // Set only if the panel really opened; Update polls the panel and starts the numbers once it
    // closes.
    waitingForHoliday_ = panel && panel->activeInHierarchy();
  } else if (shop) {
    // Worlds up to index 3 pass the level as it is, later ones add 20: level 5 passes 5 in world 3
    // and 25 in world 4.
    shop->ShowVictorySpin(world_ <= 3 ? level_ : level_ + 20);
  }
  const bool overlayOpen = waitingForHoliday_ || (PlayerData::IsHollidayActive() != 1 && shop && shop->victorySpinUI &&
                                                  shop->victorySpinUI->activeInHierarchy());
  // No box collected with the holiday event on (or no overlay in this build): nothing will
  // close to start the numbers, so they start now.
  if (!overlayOpen) AnimText();
}

int CampaignPostGameUI::HollidayBoxCountOf(const CampaignMode* mode) { return mode ? mode->HollidayBoxCount : 0; }

void CampaignPostGameUI::ShowMissionRow(std::size_t i, const CampaignMission& mission, bool completed, int prize) {
  if (engine::UILabel* l = At(lbMission, i)) {
    l->gameObject().SetActive(true);
    l->SetText(CampaignMissionRules::GetDescription(mission));
  }
  engine::UISprite* unit = At(sprUnit, i);
  engine::UISprite* badge = At(sprIconShow, i);
  // The reward's icon shows either way (what the mission would have paid); a missed mission
  // shows it faded, with a grey star.
  if (unit) {
    unit->gameObject().SetActive(true);
    if (mission.rType == ItemType::Diamond) unit->SetSpriteName("Icon_Ctystal");
    if (mission.rType == ItemType::Gold) unit->SetSpriteName("Icon_Gold");
    unit->SetAlpha(completed ? 1.f : 0.45f);
  }
  if (badge) {
    badge->gameObject().SetActive(true);
    badge->SetSpriteName(completed ? "ui_campain_box_star_yellow" : "ui_campain_box_star_gray");
    badge->SetColor(engine::Color::white());
    if (badge->transform().childCount() > 0) badge->transform().GetChild(0)->gameObject().SetActive(completed);
  }
  Show(At(fxSparkWin, i), completed);
  if (engine::UILabel* l = At(lbPrize, i)) {
    l->gameObject().SetActive(true);
    l->SetText("+" + std::to_string(prize));
  }
}

void CampaignPostGameUI::Update() {
  if (!waitingForHoliday_) return;
  ShopUI* shop = ShopUI::instance();
  engine::GameObject* panel = shop ? shop->hollidayBoxUI.get() : nullptr;
  // A missing panel counts as closed, so the numbers still start if the shop is gone.
  if (panel && panel->activeInHierarchy()) return;
  waitingForHoliday_ = false;
  if (!animationStarted_) AnimText();
}

// ---- animation ----

void CampaignPostGameUI::AnimText() {
  animationStarted_ = true;
  animationDone_ = false;
  countDone_ = false;
  ticksDone_ = false;
  // Labels and targets are matched by position, so both lists must keep the same order: kills,
  // headshots, damage, arrows, diamonds, gold.
  std::vector<engine::Ref<engine::UILabel>> labels{lbKill, lbHeadshot, lbDamage, lbArrow, lbDiamondGet, lbGoldGet};
  for (auto& l : labels)
    if (engine::UILabel* label = l.get()) label->SetText("0");
  std::vector<float> targets{static_cast<float>(kills_),
                             static_cast<float>(headshots_),
                             static_cast<float>(engine::Mathf::RoundToInt(damage_)),
                             static_cast<float>(arrows_),
                             static_cast<float>(totalDiamondWin),
                             static_cast<float>(totalGoldWin)};
  // A run still going would write to the same labels as the new one.
  if (cRunAnimated) StopCoroutine(cRunAnimated);
  cRunAnimated = StartCoroutine(CountUp(std::move(labels), std::move(targets)));
  for (auto* list : {&success, &fails})
    for (auto& r : *list) ResetTweens(r.get());
  if (anT) StopCoroutine(anT);
  anT = StartCoroutine(Ticks());
}

engine::Coroutine CampaignPostGameUI::CountUp(std::vector<engine::Ref<engine::UILabel>> labels,
                                              std::vector<float> targets) {
  co_await CountUpLabels(runtime(), std::move(labels), std::move(targets), timeRun);
  cRunAnimated = {};
  countDone_ = true;
  // Whichever routine ends last sets this to true; the numbers and the ticks may finish in either
  // order.
  animationDone_ = countDone_ && ticksDone_;
}

engine::Coroutine CampaignPostGameUI::Ticks() {
  const CampaignMode* mode = campaign.get();
  const std::size_t n = mode ? mode->playingLevel.missionList.size() : 0;
  for (std::size_t i = 0; i < n; ++i) {
    // Marks appear one after another: three missions show at about 0.35, 0.70 and 1.05 seconds.
    co_await engine::WaitForSeconds{0.35f};
    const CampaignMission& m = campaign.get()->playingLevel.missionList[i];
    if (engine::UILabel* l = At(lbMission, i)) l->SetText(CampaignMissionRules::GetDescription(m));
    const bool completed = i < evaluation_.completed.size() && evaluation_.completed[i];
    engine::GameObject* mark = completed ? At(success, i) : At(fails, i);
    Show(mark, true);
    PlayTweens(mark);
  }
  anT = {};
  ticksDone_ = true;
  animationDone_ = countDone_ && ticksDone_;
}

// ---- buttons ----

void CampaignPostGameUI::GetMoreCoins() {
  // This comes on top of the gold already paid in Settle: 200 gold with a multiple of 3 adds 600
  // more.
  if (settled_) PayGoldForVideo(runtime(), totalGoldWin, multiple);
}

void CampaignPostGameUI::PayGoldForVideo(engine::Runtime& rt, std::int64_t gold, int multiple) {
  AdMediationBridge* ads = AdMediationBridge::instance(rt);
  if (!ads) return;
  // Multiplied in 64 bits and computed before the video, so the callback needs only this number
  // and not the screen.
  const std::int64_t pay = gold * multiple;
  ads->ShowRewarAdsVant([pay] { PlayerData::SetCoin(engine::SaturatingAdd(PlayerData::Coin(), pay)); }, {});
}

void CampaignPostGameUI::OpenGift() {
  if (!settled_) return;
  // Passed as a function so that the kind is decided after the video. Ids are world * 100 + level,
  // so 99 gives kind 0 and 100, the start of world 1, gives kind 1.
  OpenGiftChest(runtime(), [] { return PlayerData::LastPlayedCampaign() >= 100 ? 1 : 0; });
}

void CampaignPostGameUI::OpenGiftChest(engine::Runtime& rt, std::function<int()> kindAfterVideo) {
  // With IsRewardedHere the chest waits for the video's callback, which also resets the win count.
  // Otherwise the count is advanced and a chest of kind 0 opens at once, without asking
  // kindAfterVideo.
  if (PlayerData::IsRewardedHere()) {
    AdMediationBridge* ads = AdMediationBridge::instance(rt);
    if (!ads) return;
    ads->ShowRewarAdsVant(
        [kindAfterVideo] {
          // The counter and the chest's rewards are one grant: never a reset without a chest.
          engine::Preferences::Transaction gift(engine::Runtime::Current().prefs());
          PlayerData::ResetWinCount();
          if (ShopUI* shop = ShopUI::instance()) shop->OpenChest(kindAfterVideo());
          gift.Commit();
        },
        {});
    return;
  }
  engine::Preferences::Transaction gift(rt.prefs());
  PlayerData::AddWinCount();
  if (ShopUI* shop = ShopUI::instance()) shop->OpenChest(0);
  gift.Commit();
}

// Latches once a scene switch is pending or the loading panel is up. The buttons call it before
// loading, to ignore further taps, and again afterwards, to record that the load began; if it did
// not begin, the buttons keep working.
bool CampaignPostGameUI::Leaving() {
  if (!leaving_) {
    GameLoader* loader = GameLoader::instance();
    leaving_ = runtime().scenes().switchPending() || (loader && loader->panelShown());
  }
  return leaving_;
}

void CampaignPostGameUI::NextLevel() {
  GameData* data = GameData::instance();
  if (!data || Leaving()) return;
  int w = world_, l = level_;
  GameUtils::GetNextWorld(w, l);
  data->LoadGame(0, w, l);
  Leaving();
}

void CampaignPostGameUI::Replay() {
  GameData* data = GameData::instance();
  if (!data || Leaving()) return;
  data->LoadGame(0, world_, level_);
  Leaving();
}

void CampaignPostGameUI::BackToMenu() {
  GameData* data = GameData::instance();
  if (!data || Leaving()) return;
  data->fromGameplay = true;
  data->toCampaign = true;
  data->LoadMenu();
  Leaving();
}

}  // namespace game
