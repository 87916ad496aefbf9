/*
 * Plays the game through its own screens: it looks at what is shown, picks a widget and pushes
 * pointer events at it, while a bot does the shooting. Update first finishes a pending tap, then
 * checks the watchdog, and once per think interval gives the overlays the first say and the active
 * scene's handler the second. The handlers follow no script; they read the screen afresh at each
 * look, so a tap that had no effect is tried again. Flags carry plans between scenes: a reported
 * solo match makes the armory and the missions due, and the menu side clears them. Reports leave
 * as JSON lines through the output callback until the match limit ends the run.
 */
#include "modes/CampaignAutoplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "duel/Bow.h"
#include "duel/Jewel.h"
#include "duel/PlayerController.h"
#include "duel/Stickman.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITouchArea.h"
#include "menus/ArmoryItemStatsUI.h"
#include "menus/ArmorySlot.h"
#include "menus/ArmoryUI.h"
#include "menus/CampaignUI.h"
#include "menus/ChestAnimate.h"
#include "menus/CongratsPanelUI.h"
#include "menus/CraftCongratsUI.h"
#include "menus/DailyMissionItem.h"
#include "menus/DailyMissionUI.h"
#include "menus/PanelsController.h"
#include "menus/PurchaseEnergyUI.h"
#include "menus/TodayTryUI.h"
#include "modes/ArmoryAutoplay.h"
#include "modes/CampaignIngameUI.h"
#include "modes/CampaignMode.h"
#include "modes/CampaignPostGameUI.h"
#include "modes/SurvivalMode.h"
#include "modes/SurvivalPostGameUI.h"
#include "modes/TwoPlayersMode.h"
#include "modes/TwoPlayersPostGameUI.h"
#include "profile/DailyMissionController.h"
#include "profile/GameData.h"
#include "profile/GameLoader.h"
#include "profile/GameUtils.h"
#include "profile/LaunchSettings.h"
#include "profile/PlayerData.h"

#include "duel/AutoplayBot.h"

namespace game {

using engine::GameObject;

namespace {

// Kept as a service of the runtime, so Install takes effect once per runtime. The listener id is
// stored here because the callback needs it to unsubscribe itself.
struct AutoplayInstall {
  bool installed = false;
  engine::ListenerId listener = 0;
};

// The roots of the overlays and screens the driver looks at a few times a second, kept between
// looks: a path is resolved below its kept root instead of by a search through every object of
// the runtime (thousands in a match). A root that is destroyed or no longer a root is looked up
// again; the roots are unique by name (singletons and scene roots).
struct KeptRoots {
  std::vector<std::pair<std::string, engine::Ref<GameObject>>> roots;
};

// Splits a path such as "MenuUI/Panels/Armory" at its first slash and looks for "Panels/Armory"
// below the kept "MenuUI". While that root is valid its answer is final, also when it is null;
// only a missing or stale root leads to the full search.
GameObject* Kept(engine::Runtime& rt, std::string_view path) {
  const std::size_t slash = path.find('/');
  if (slash == std::string_view::npos) return rt.Find(path);
  const std::string_view first = path.substr(0, slash);
  auto& roots = rt.Service<KeptRoots>().roots;
  auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.first == first; });
  if (it != roots.end()) {
    GameObject* root = it->second.get();
    if (root && !root->destroyRequested() && !root->transform().parent() && root->name == first)
      return root->FindChild(path.substr(slash + 1));
  }
  GameObject* found = rt.Find(path);
  if (!found) return nullptr;
  engine::Transform* top = &found->transform();
  while (top->parent()) top = top->parent();
  // The root is remembered only if it bears the first name of the path. Otherwise the object is
  // still returned, but the next look searches again.
  if (top->gameObject().name == first) {
    if (it == roots.end()) it = roots.emplace(roots.end(), std::string(first), engine::Ref<GameObject>());
    it->second = &top->gameObject();
  }
  return found;
}

// Scenes loaded so far: what lives in a scene is looked up again once another one has loaded.
int SceneLoads(engine::Runtime& rt) {
  struct Loads {
    int count = 0;
    bool listening = false;
  };
  Loads& loads = rt.Service<Loads>();
  // Subscribes on the first call, so the count starts there and only its changes mean something.
  // The listener holds a reference to this service object, which must therefore stay in place as
  // long as the subscription does.
  if (!loads.listening) {
    loads.listening = true;
    rt.scenes().sceneLoaded.Subscribe([&loads](const std::string&) { ++loads.count; });
  }
  return loads.count;
}

// The scene's one component of type T that the driver asks for at every look (the match's mode,
// the bot), kept until the next scene loads or it is destroyed or put away. Searching every
// component of the runtime a few times a second was most of the driver's cost.
template <typename T, bool kIncludeInactive = false>
T* KeptOfType(engine::Runtime& rt) {
  // A struct local to a template is a different type for each instantiation, so each component
  // type, with or without inactive ones, gets a service slot of its own.
  struct Kept {
    engine::Ref<T> ref;
    int load = -1;
  };
  Kept& kept = rt.Service<Kept>();
  const int load = SceneLoads(rt);
  T* t = kept.ref.get();
  // The load number starts at -1 while the count starts at 0, so the first call searches. Later
  // searches follow a new scene load, a kept object that went inactive when only active ones are
  // wanted, or a reference that still has an id but no longer resolves.
  if (kept.load != load || (t && !kIncludeInactive && !t->gameObject().activeInHierarchy()) ||
      (!t && kept.ref.id())) {
    t = rt.FindObjectOfType<T>(kIncludeInactive);
    kept.ref = t;
    kept.load = load;
  }
  return t;
}

bool ActiveAt(engine::Runtime& rt, const char* path) {
  GameObject* go = Kept(rt, path);
  return go && go->activeInHierarchy();
}

// The first object named `name` below `root` (depth first), active ones only.
GameObject* FindBelow(GameObject* root, std::string_view name) {
  if (!root || !root->activeInHierarchy()) return nullptr;
  for (engine::Transform* c : root->transform().children()) {
    GameObject& child = c->gameObject();
    // An inactive child is skipped with all that is below it, so a hidden widget of the same name
    // is not picked over the visible one. The root's own name is not compared.
    if (!child.activeInHierarchy()) continue;
    if (child.name == name) return &child;
    if (GameObject* found = FindBelow(&child, name)) return found;
  }
  return nullptr;
}

// "outfit:level/bow:level/jewel:level" of what the archer wore.
std::string GearOf(const Stickman* p) {
  if (!p) return "";
  const Bow* bow = p->holdingWeapon.get();
  const Jewel* jewel = p->usingJewel.get();
  // A missing bow or jewel becomes a dash, as in "4:2/7:1/-". The archer itself is passed as the
  // outfit piece.
  auto piece = [](const Equipment* e) { return e ? std::to_string(e->ID) + ":" + std::to_string(e->Level) : "-"; };
  return piece(p) + "/" + piece(bow) + "/" + piece(jewel);
}

}  // namespace

// Creates the driver when the next scene has loaded, not at once, and marks it to survive later
// scene loads. Calling it again on the same runtime does nothing.
void CampaignAutoplay::Install(engine::Runtime& rt) {
  auto& state = rt.Service<AutoplayInstall>();
  if (state.installed) return;
  state.installed = true;
  engine::Runtime* runtime = &rt;
  state.listener = rt.scenes().sceneLoaded.Subscribe([runtime](const std::string&) {
    auto& s = runtime->Service<AutoplayInstall>();
    // The listener is meant for one load only, so it removes itself before anything else;
    // otherwise it would run again at each later scene load.
    runtime->scenes().sceneLoaded.Unsubscribe(s.listener);
    if (runtime->FindObjectOfType<CampaignAutoplay>(true)) return;
    GameObject* go = runtime->CreateGameObject("CampaignAutoplay");
    runtime->DontDestroyOnLoad(go);
    go->AddComponent<CampaignAutoplay>();
  });
}

void CampaignAutoplay::Awake() {
  wallStart_ = std::chrono::steady_clock::now();
  gameStart_ = runtime().time().unscaledTimeAsDouble();
  // The watchdog measures from the last match end, so the start of the run stands in for it until
  // a first match has been reported.
  lastMatchEnd_ = gameStart_;
  // The shop's taps go through the same TryTap, so they share its reaction time and its single
  // pending release.
  shop_.tap = [this](const char* path) { return TryTap(path); };
  matchLimit = runtime().Service<LaunchSettings>().matches;
  // A callback set beforehand is kept. The default flushes after each line, so a program reading
  // the output through a pipe gets every report at once.
  if (!output)
    output = [](const std::string& line) {
      std::fputs(line.c_str(), stdout);
      std::fputc('\n', stdout);
      std::fflush(stdout);
    };
}

// Parses a finished report and appends sums for the whole run so far, not for this match. The
// ordered JSON type keeps the existing keys in place. The line must be a valid JSON object, since
// the parser throws on anything else.
std::string CampaignAutoplay::WithTotals(const std::string& line) const {
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(line);
  j["energy_gold"] = goldOnEnergy;
  j["gear_gold"] = goldOnGear;
  j["revive_offers"] = reviveOffers;
  j["revives"] = revivesTaken;
  return j.dump();
}

// Builds the campaign line from the mode and its result screen. The archer may be gone by then;
// its counters are then reported as 0.
std::string CampaignAutoplay::ReportLine(const CampaignMode& mode, const CampaignPostGameUI& result) {
  const Stickman* p = mode.PlayerArcher();
  nlohmann::ordered_json j;
  j["mode"] = "campaign";
  j["world"] = mode.WorldIndex();
  j["level"] = mode.LevelIndex();
  j["win"] = result.won();
  j["kills"] = p ? p->counters.kills : 0;
  j["headshots"] = p ? p->counters.headshots : 0;
  j["arrows"] = p ? p->counters.arrows : 0;
  j["stars"] = result.starCount;
  j["gold"] = result.totalGoldWin;
  j["diamonds"] = result.totalDiamondWin;
  // Rounds to hundredths: 73.456 becomes 7345.6, then 7346, then 73.46.
  j["seconds"] = std::round(static_cast<double>(mode.MatchSeconds()) * 100.0) / 100.0;
  j["gear"] = GearOf(p);
  j["coin"] = PlayerData::Coin();
  return j.dump();
}

// ---- tapping ----

bool CampaignAutoplay::Tappable(GameObject* go) const {
  if (!go || !go->activeInHierarchy()) return false;
  engine::UIButton* button = go->GetComponent<engine::UIButton>();
  if (!button || !button->isEnabled()) return false;
  engine::UISystem& ui = runtime().ui();
  // The button must be the one that a touch at its own centre would reach. If another touch area
  // covers that point, the button counts as not tappable and the driver waits.
  auto center = ui.VirtualCenterOf(*go);
  return center && ui.TouchAreaAt(*center) == button->touchArea();
}

// Needs at least two looks: the first at a new target only notes the time, and a later one presses
// once the reaction time is over. True means that the finger went down at this look, so callers
// count gold or clear flags only then. A null target is allowed, since Tappable rejects it before
// it is used. Alternating between two targets would restart the wait each time.
bool CampaignAutoplay::TryTap(GameObject* go) {
  const double now = runtime().time().unscaledTimeAsDouble();
  lastTarget_ = go;
  const auto key = reinterpret_cast<std::uintptr_t>(go);
  if (key != screenKey_) {
    // A player looks before tapping what just appeared (and a popping button settles).
    screenKey_ = key;
    screenSince_ = now;
    return false;
  }
  if (now - screenSince_ < kReactSeconds || !Tappable(go)) return false;
  engine::UISystem& ui = runtime().ui();
  // The centre can be dereferenced without a test because Tappable has just found it.
  const engine::Vector2 screen = ui.VirtualToScreen(*ui.VirtualCenterOf(*go));
  runtime().input().PushPointer({kPointerId, engine::PointerPhase::Down, screen});
  releasePending_ = true;
  releaseAt_ = screen;
  // Forgetting the target makes the next tap on the same button wait the full reaction time again.
  screenKey_ = 0;
  return true;
}

bool CampaignAutoplay::TryTap(const char* path) { return TryTap(Kept(runtime(), path)); }

// ---- the loop ----

void CampaignAutoplay::Update() {
  engine::Runtime& rt = runtime();
  const double now = rt.time().unscaledTimeAsDouble();
  // The release comes in the Update after the press, at the same point, and ends that Update. No
  // handler can thus choose a new target while the finger is down, and the screen gets a think
  // interval to react.
  if (releasePending_) {
    rt.input().PushPointer({kPointerId, engine::PointerPhase::Up, releaseAt_});
    releasePending_ = false;
    nextLook_ = now + kThinkSeconds;
    return;
  }
  // Only a reported match moves the last match end forward, so endless tapping without finishing a
  // match also counts as stuck. The exit code lets the caller tell this from a normal end.
  if (now - lastMatchEnd_ > kWatchdogSeconds) {
    engine::Log::Error("autoplay: no match ended in {:.0f} s of game time; stuck on {}", kWatchdogSeconds,
                       DescribeScreen());
    SetBot(false);
    rt.RequestQuit(kStuckExitCode);
    return;
  }
  if (now < nextLook_) return;
  nextLook_ = now + kThinkSeconds;
  // Overlays lie above whatever scene is active, so while one claims the look, nothing below it is
  // tapped.
  if (HandleOverlays()) return;
  const std::string& scene = rt.scenes().activeScene();
  if (scene == "menu")
    HandleMenu();
  else if (scene == "gameplay-campaign")
    HandleMatch();
  else if (scene == "gameplay-survival")
    HandleSurvivalMatch();
  else if (scene == "gameplay-2players")
    HandleTwoPlayers();
}

// True while a scene switch is pending or the loading panel is up, when the screen now seen is
// about to go away.
bool CampaignAutoplay::Busy() {
  engine::Runtime& rt = runtime();
  GameLoader* loader = GameLoader::instance();
  return rt.scenes().switchPending() || (loader && loader->panelShown());
}

// Returns true when an overlay has claimed this look, even if no tap came of it, which keeps the
// scene's handler from acting underneath. The consent form and the advertisement are tested before
// Busy, so they are closed even while something loads.
bool CampaignAutoplay::HandleOverlays() {
  engine::Runtime& rt = runtime();
  // The first start's consent form comes over everything.
  if (GameObject* accept = Kept(rt, "LocalConsent/Form/Card/Consent/Accept"); accept && accept->activeInHierarchy()) {
    TryTap(accept);
    return true;
  }
  // A full-screen advertisement: closed once its close button shows (a video once watched).
  if (ActiveAt(rt, "LocalAds/FullScreen")) {
    TryTap("LocalAds/FullScreen/Chrome/Close");
    return true;
  }
  if (Busy()) return true;
  if (GameObject* reveal = Kept(rt, "ShopLayer/ChestReveal"); reveal && reveal->activeInHierarchy()) {
    // As a player does: the chest first (continue stays off until it opened), then continue.
    CongratsPanelUI* panel = reveal->GetComponent<CongratsPanelUI>();
    ChestAnimate* chest = panel ? panel->shownChest() : nullptr;
    // With no chest on the panel, or one already opened, Continue is the target. During the
    // shaking the driver only waits, so it does not tap the chest a second time.
    if (chest && !chest->opened()) {
      if (!chest->shaking()) TryTap(chest->closeg.get());
    } else {
      TryTap(FindBelow(reveal, "Continue"));
    }
    return true;
  }
  if (ActiveAt(rt, "ShopLayer/RateGame")) {
    TryTap("ShopLayer/RateGame/Window/Later");
    return true;
  }
  if (ActiveAt(rt, "ShopLayer/EnergyPurchase")) return HandleEnergy();
  // Reached only when the energy window is closed and no earlier overlay is up. An advertisement
  // returns before this line, so the number of video taps survives the video and starts afresh
  // only with a new energy window.
  energyVideoTaps_ = 0;
  if (GameObject* boxes = Kept(rt, "ShopLayer/RewardScreens/HollidayBoxes"); boxes && boxes->activeInHierarchy()) {
    // The boxes once their Open button is up, then Continue (the video's second opening is
    // left alone, as a player in a hurry would).
    GameObject* open = FindBelow(boxes, "Open");
    // Open is taken while it can be tapped. Once it is gone, covered or disabled, Continue becomes
    // the target.
    TryTap(Tappable(open) ? open : FindBelow(boxes, "Continue"));
    return true;
  }
  if (GameObject* spin = Kept(rt, "ShopLayer/RewardScreens/VictorySpin"); spin && spin->activeInHierarchy()) {
    TryTap(FindBelow(spin, "Continue"));
    return true;
  }
  return shop_.HandleOffers(rt);
}

// Goes down a list of ways to get energy: the shop's own way, the free video, gold, and at last
// waiting for the next day. It always claims the look, since the window covers the screen.
bool CampaignAutoplay::HandleEnergy() {
  // A spending player pays energy with diamonds (and buys those) and keeps its gold.
  if (shop_.HandleEnergyShort(runtime())) return true;
  // The free video first, as a player would; gold only when no video can be shown.
  if (GameObject* video = Kept(runtime(), "ShopLayer/EnergyPurchase/Window/Offer15/Buy");
      video && Tappable(video) && energyVideoTaps_ < kEnergyVideoTries) {
    // Still here after the video's taps: no video could be shown this time.
    if (TryTap(video)) ++energyVideoTaps_;
    return true;
  }
  if (PlayerData::Coin() >= PurchaseEnergyUI::kGoldOfferPrice) {
    // The price is added at the look that presses the button, not at the earlier ones that wait
    // out the reaction time.
    if (TryTap("ShopLayer/EnergyPurchase/Window/Offer6/Buy")) goldOnEnergy += PurchaseEnergyUI::kGoldOfferPrice;
    return true;
  }
  // No gold for energy: the player puts the phone away until tomorrow.
  if (!dayPending_) {
    // Closing the window takes several looks, and each comes through here. The flag lets the clock
    // advance once; without it every look would skip another day.
    WaitADay("no energy and too little gold");
    dayPending_ = true;
  }
  TryTap("ShopLayer/EnergyPurchase/Window/Close");
  return true;
}

void CampaignAutoplay::WaitADay(const char* why) {
  engine::Runtime& rt = runtime();
  const std::int64_t now = rt.clock().NowTicks();
  // Midnight of the current day plus a day and nine hours. Whether it is 08:00 or 22:30 now, the
  // clock then shows 09:00 tomorrow.
  rt.clock().Set(engine::DateTicks(now) + engine::kTicksPerDay + 9 * engine::kTicksPerHour);
  ++daysWaited;
  shop_.NewDay();
  engine::Log::Info("autoplay: {}; a day passes", why);
  // What the game does when it starts on the new day.
  if (GameData* data = GameData::instance()) {
    data->RestoreOfflineEnergy();
    data->CheckAndSetupNewTodayTry();
    DailyMissionController* dm = data->dmController.get();
    // The controller reference may still be empty, so the search goes through the children of
    // GameData's object, inactive ones included.
    if (!dm) dm = data->gameObject().GetComponentInChildren<DailyMissionController>(true);
    // Compares the moved clock with the day of the mission list, so a list already made for the
    // new day is not replaced.
    if (dm && engine::DateTicks(rt.clock().NowTicks()) > dm->MissionDay().Ticks()) dm->GetNewMissionList();
  }
}

// Finds which panel is open and does the next thing due there. On the main menu the order is
// missions, shop, armory, then the next match; two-player runs skip all but the match. Each branch
// returns after choosing its target, so what follows waits for a later look.
void CampaignAutoplay::HandleMenu() {
  engine::Runtime& rt = runtime();
  SetBot(false);
  // Arriving at the menu completes the wait for a new day. The flag holds until then because the
  // energy window, an overlay, is handled before this method is reached.
  dayPending_ = false;
  if (ActiveAt(rt, "MenuUI/Panels/DailyReward")) {
    if (ActiveAt(rt, "MenuUI/Panels/DailyReward/Window/ClaimButtons/ClaimButton"))
      TryTap("MenuUI/Panels/DailyReward/Window/ClaimButtons/ClaimButton");
    else
      TryTap("MenuUI/Panels/DailyReward/Window/NextReward/CloseButton");
    return;
  }
  if (ActiveAt(rt, "MenuUI/Panels/Armory")) {
    if (PanelsController* panels = PanelsController::instance(); panels && panels->armory)
      HandleArmory(*panels->armory);
    return;
  }
  if (GameObject* overlay = rt.Find("MenuUI/Overlays/TodayTry"); overlay && overlay->activeInHierarchy()) {
    HandleTodayTry(overlay);
    return;
  }
  if (ActiveAt(rt, "MenuUI/Panels/MainMenu")) {
    if (rt.Service<LaunchSettings>().mode == "two-players") {
      TryTap("MenuUI/Panels/MainMenu/PlayButtons/TwoPlayersButtonHolder/TwoPlayersButton");
      return;
    }
    if (missionsDue_ && rt.Service<LaunchSettings>().mode == "all") {
      if (MissionsWaiting()) {
        TryTap("MenuUI/Panels/MainMenu/BottomBar/Grid/MissionsButtonHolder/MissionsButton");
        return;
      }
      // Nothing is left to collect, so the missions are not looked at again until another solo
      // match has been reported.
      missionsDue_ = false;
    }
    // The deal comes before the armory spends the gold on upgrades.
    if (shop_.HandleMainMenu(rt)) return;
    if (armoryDue_) {
      TryTap("MenuUI/Panels/MainMenu/BottomBar/Grid/ArmoryButtonHolder/ArmoryButton");
      return;
    }
    switch (NextMatch()) {
      case NextKind::Try:
        // Only the "try" mode gets here with a full count, since the mixed mode picks a try only
        // at 0. After the wait the day's record is renewed, and the next look finds tries again.
        if (TodayTryUI::TryCount() >= TodayTryUI::kTriesPerDay) {
          // Every try of the day used: tomorrow brings new ones.
          WaitADay("every try of the day used");
          return;
        }
        TryTap(FindBelow(rt.Find("MenuUI/Panels/MainMenu"), "TodayTryButton"));
        return;
      case NextKind::Survival: TryTap("MenuUI/Panels/MainMenu/PlayButtons/SurvivalButtonHolder/SurvivalButton"); return;
      case NextKind::Campaign: TryTap("MenuUI/Panels/MainMenu/PlayButtons/CampaignButtonHolder/CampaignButton"); return;
    }
    return;
  }
  if (ActiveAt(rt, "MenuUI/Panels/DailyMissions")) {
    HandleMissions();
    return;
  }
  // The map was opened but another mode is next, so the driver goes back to the main menu, where
  // that choice is made.
  if (ActiveAt(rt, "MenuUI/Panels/CampaignMap") && NextMatch() != NextKind::Campaign) {
    TryTap("MenuUI/Panels/CampaignMap/MapControls/BackHolder/BackButton");
    return;
  }
  if (ActiveAt(rt, "MenuUI/Panels/CampaignMap")) {
    if (armoryDue_) {
      TryTap("MenuUI/Panels/CampaignMap/MapControls/BackHolder/BackButton");
      return;
    }
    // The highest level unlocked so far.
    int best = 0;
    // The largest id is taken as the furthest level, which relies on ids growing with world and
    // level. An empty list leaves 0.
    for (int id : PlayerData::GetCampaignUnlocked()) best = std::max(best, id);
    const int world = GameUtils::GetWordID(best), level = GameUtils::GetLevelID(best);
    CampaignUI* map = rt.FindObjectOfType<CampaignUI>();
    if (map && map->ShownWorld() != world) {
      // The map turns one world per tap. With world 1 shown and world 3 wanted, it goes forward at
      // two separate taps, checking the shown world in between.
      const bool forward = map->ShownWorld() < world;
      TryTap(FindBelow(forward ? map->nextWorldButton.get() : map->previousWorldButton.get(),
                       forward ? "NextWorld" : "PreviousWorld"));
      return;
    }
    // Worlds are named as they are numbered in the code, but levels are named from 1: world 2,
    // level index 4 is the object "Level_2_5".
    const std::string name = "Level_" + std::to_string(world) + "_" + std::to_string(level + 1);
    TryTap(rt.Find(name));
    return;
  }
  // Any other panel: back to the main menu.
  for (const char* back : {"MenuUI/Panels/Settings/Window/CloseButton", "DailyMissionsBackButton", "ArmoryBackButton"})
    if (GameObject* b = rt.Find(back); b && b->activeInHierarchy()) {
      TryTap(b);
      return;
    }
}

void CampaignAutoplay::HandleMatch() {
  engine::Runtime& rt = runtime();
  CampaignMode* mode = KeptOfType<CampaignMode>(rt);
  if (!mode) return;
  switch (mode->state()) {
    case Gameplay_State::Pregame:
      SetBot(false);
      TryTap(rt.Find("CampaignUI/Pregame/Window/StartButton"));
      return;
    case Gameplay_State::Ingame: HandleFight(*mode); return;
    case Gameplay_State::Pause:
      SetBot(false);
      TryTap(rt.Find("CampaignUI/Pause/Window/ResumeButton"));
      return;
    case Gameplay_State::PostGame: {
      SetBot(false);
      CampaignPostGameUI* result = mode->postgame.get();
      // The result is reported only once the screen calls itself settled. Its animation may still
      // be running then; the taps further down wait for that as well.
      if (!result || !result->settled()) return;
      // The post-game state is seen at many looks. Remembering the result object that was reported
      // prints each one once and counts it once towards the limit.
      if (reported_.get() != result) {
        reported_ = result;
        ++matchesReported;
        lastMatchEnd_ = rt.time().unscaledTimeAsDouble();
        if (output) output(WithTotals(shop_.Decorate(rt, ReportLine(*mode, *result))));
        armoryDue_ = true;
        missionsDue_ = true;
        lastWasCampaign_ = true;
        // A limit of 0 or less means the run has no end of its own.
        if (matchLimit > 0 && matchesReported >= matchLimit) {
          ReportSpeed();
          rt.RequestQuit();
          return;
        }
      }
      if (!result->animationDone()) return;
      GameObject* window = rt.Find("CampaignUI/PostGame/Window");
      // Next and Replay would start another campaign match at once. Anything due elsewhere (a new
      // day, the armory, another mode) therefore leads through the menu, which also covers an
      // energy window that opened over this screen and ended in a wait.
      if (dayPending_ || armoryDue_ || NextMatch() != NextKind::Campaign) {
        // A new day: through the menu, as the day's first start goes.
        if (TryTap(FindBelow(window, "MenuButton"))) dayPending_ = false;
        return;
      }
      if (GameObject* next = result->NextLevelButton.get(); next && next->activeInHierarchy())
        TryTap(next);
      else
        TryTap(FindBelow(window, "ReplayButton"));
      return;
    }
    case Gameplay_State::None: return;
  }
}

// Shared by campaign and survival. While a revive is offered the bot is off and the driver answers
// the offer; otherwise the bot shoots until the mode starts its end.
void CampaignAutoplay::HandleFight(SoloMode& mode) {
  CampaignIngameUI* ui = mode.ingame.get();
  if (ui && ui->OfferShown()) {
    SetBot(false);
    // A player takes some revive videos and lets others go: decided once per offer, from the
    // game's seeded generator so that a seed keeps playing the same game.
    if (!reviveDecided_) {
      reviveDecided_ = true;
      // With a chance of 0.25, a draw of 0.2 takes the video and 0.6 declines. Drawing anew at
      // each look could also switch the button, and each switch would restart TryTap's wait.
      takesRevive_ = engine::Random::value() < runtime().Service<LaunchSettings>().reviveChance;
      ++reviveOffers;
      revivesTaken += takesRevive_ ? 1 : 0;
    }
    TryTap(FindBelow(ui->groupRespawn.get(), takesRevive_ ? "WatchVideoButton" : "NoThanksButton"));
    return;
  }
  // No offer is up, so the next one gets a decision of its own.
  reviveDecided_ = false;
  SetBot(!mode.endStarted());
}

bool CampaignAutoplay::PlaysSurvivalNext() const { return NextMatch() == NextKind::Survival; }

// A fixed mode gives the same answer each time, and an unknown name means campaign. In the mixed
// mode a try also clears the campaign flag, so the order on a day is try, campaign, survival,
// campaign and so on.
CampaignAutoplay::NextKind CampaignAutoplay::NextMatch() const {
  const std::string& mode = runtime().Service<LaunchSettings>().mode;
  if (mode == "survival") return NextKind::Survival;
  if (mode == "try") return NextKind::Try;
  if (mode != "all") return NextKind::Campaign;
  // As a player would: the day's free try once, then campaign and survival by turns.
  if (TodayTryUI::TryCount() == 0) return NextKind::Try;
  return lastWasCampaign_ ? NextKind::Survival : NextKind::Campaign;
}

// Claims the chest if its button shows, then starts a try if one is next, and otherwise closes the
// overlay. In the mixed mode one try raises the count above 0, so the second visit claims and
// leaves; in "try" mode it goes on until the count is full.
void CampaignAutoplay::HandleTodayTry(GameObject* overlay) {
  TodayTryUI* ui = overlay->GetComponent<TodayTryUI>();
  if (!ui) return;
  // The day's chest first, once it can be claimed.
  if (GameObject* claim = ui->ClaimRewardButton.get(); claim && claim->activeInHierarchy()) {
    TryTap(claim);
    return;
  }
  if (NextMatch() == NextKind::Try && TodayTryUI::TryCount() < TodayTryUI::kTriesPerDay) {
    for (const auto* b : {&ui->FreeTryButton, &ui->VideoTryButton})
      if (GameObject* go = b->get(); go && go->activeInHierarchy()) {
        TryTap(go);
        return;
      }
  }
  TryTap(FindBelow(overlay, "CloseButton"));
}

std::string CampaignAutoplay::ReportLine(const SurvivalMode& mode, const SurvivalPostGameUI& result) {
  const Stickman* p = mode.PlayerArcher();
  nlohmann::ordered_json j;
  // A match in lent gear is played in the survival scene too, so only the result's flag tells the
  // two apart in the report.
  j["mode"] = result.freeTry() ? "try" : "survival";
  j["level"] = result.levelPlayed();
  j["points"] = mode.CurrentLevelPoint();
  j["target"] = mode.GetLevelTarget();
  j["win"] = result.won();
  j["kills"] = p ? p->counters.kills : 0;
  j["headshots"] = p ? p->counters.headshots : 0;
  j["arrows"] = p ? p->counters.arrows : 0;
  j["gold"] = result.totalGoldWin;
  j["diamonds"] = result.totalDiamondWin;
  j["seconds"] = std::round(static_cast<double>(mode.MatchSeconds()) * 100.0) / 100.0;
  j["gear"] = GearOf(p);
  return j.dump();
}

// Takes the same steps as HandleMatch on the survival screens: start, fight, report the result
// once, then move on when its animation is done.
void CampaignAutoplay::HandleSurvivalMatch() {
  engine::Runtime& rt = runtime();
  SurvivalMode* mode = rt.FindObjectOfType<SurvivalMode>();
  if (!mode) return;
  switch (mode->state()) {
    case Gameplay_State::Pregame:
      SetBot(false);
      TryTap(rt.Find("SurvivalUI/Pregame/Window/StartButton"));
      return;
    case Gameplay_State::Ingame: HandleFight(*mode); return;
    case Gameplay_State::Pause:
      SetBot(false);
      TryTap(rt.Find("SurvivalUI/Pause/Window/ResumeButton"));
      return;
    case Gameplay_State::PostGame: {
      SetBot(false);
      SurvivalPostGameUI* result = mode->postgame.get();
      if (!result || !result->settled()) return;
      if (reportedSurvival_.get() != result) {
        reportedSurvival_ = result;
        ++matchesReported;
        lastMatchEnd_ = rt.time().unscaledTimeAsDouble();
        if (output) output(shop_.Decorate(rt, ReportLine(*mode, *result)));
        armoryDue_ = true;
        missionsDue_ = true;
        // Set for tries as well, so campaign comes next in the mixed mode after either kind.
        lastWasCampaign_ = false;
        if (matchLimit > 0 && matchesReported >= matchLimit) {
          ReportSpeed();
          rt.RequestQuit();
          return;
        }
      }
      if (!result->animationDone()) return;
      GameObject* window = rt.Find("SurvivalUI/PostGame/Window");
      // A finished try goes back to the menu even when survival is next, so the following match is
      // chosen there.
      if (dayPending_ || armoryDue_ || !PlaysSurvivalNext() || result->freeTry()) {
        // A new day, or another mode next: through the menu.
        if (TryTap(FindBelow(window, "MenuButton"))) dayPending_ = false;
        return;
      }
      // The order is the preference: the next level if it is offered, else a replay, else
      // Continue. Only a button that is showing is taken.
      for (const auto* next : {&result->NextLevelButton, &result->ReplayButton, &result->ContinueButton})
        if (GameObject* b = next->get(); b && b->activeInHierarchy()) {
          TryTap(b);
          return;
        }
      return;
    }
    case Gameplay_State::None: return;
  }
}

bool CampaignAutoplay::TapTile(ArmoryUI& armory, ArmorySlot* tile) {
  if (!tile) return false;
  // A player scrolls the grid until the tile shows, then taps it.
  if (engine::UIScrollView* view = armory.scrViewInventory.get();
      view && tile->transform().parent() && tile->transform().parent() != &armory.transform())
    view->CenterOn(tile->transform(), false, true);
  // Runs after the scroll because TryTap reads the tile's centre at this moment. A tile still
  // outside the reachable area fails Tappable and is tried again at a later look.
  return TryTap(&tile->gameObject());
}

// Decides afresh at each look from the profile and the open panel: first a forge result, then the
// stats panel, then the forge view, and on the plain grid equip, upgrade, forge and leave, in that
// order. Since every purchase changes the profile, the same tests come out differently once a step
// is done, and so the visit ends.
void CampaignAutoplay::HandleArmory(ArmoryUI& armory) {
  // While the grid is being rebuilt its tiles are not used, so the decision waits.
  if (armory.rebuilding()) return;
  if (!inArmory_) {
    // Gold is noted once per visit, before anything is bought; the difference on leaving is what
    // the visit cost.
    inArmory_ = true;
    armoryCoin_ = PlayerData::Coin();
  }
  auto tileOf = [&armory](int uniqueID) -> ArmorySlot* {
    for (auto& t : armory.ItemSlots)
      if (t && t->gameObject().activeInHierarchy() && t->item.uniqueID == uniqueID) return t.get();
    return nullptr;
  };
  if (CraftCongratsUI* result = armory.craftCongratsUI.get(); result && result->gameObject().activeInHierarchy()) {
    if (result->resultShown()) TryTap(FindBelow(&result->gameObject(), "ContinueButton"));
    return;
  }
  if (ArmoryItemStatsUI* stats = armory.statPanel.get(); stats && stats->gameObject().activeInHierarchy()) {
    GameObject* panel = &stats->gameObject();
    // The panel may show another item than the one aimed at; it is then closed. It is also closed
    // once the item is equipped or the next upgrade costs too much, so Upgrade is tapped
    // repeatedly for as long as the gold lasts.
    const bool target = stats->item.uniqueID == statsTarget_;
    if (target && statsAim_ == StatsAim::Equip && !stats->equip) {
      TryTap(FindBelow(panel, "EquipButton"));
    } else if (target && statsAim_ == StatsAim::Upgrade && ArmoryAutoplay::CanAffordUpgrade(stats->item)) {
      TryTap(FindBelow(panel, "UpgradeButton"));
    } else {
      TryTap(FindBelow(panel, "CloseButton"));
    }
    return;
  }
  constexpr ItemType kSlots[] = {ItemType::Outfit, ItemType::Bow, ItemType::Jewel};
  if (armory.inForgeView()) {
    const std::vector<int> group = ArmoryAutoplay::ForgeGroup();
    // The toggle that opened the forge view also leaves it, when no group of three is left or the
    // visit's limit is reached.
    if (group.empty() || forgesThisVisit_ >= ArmoryAutoplay::kMaxForgesPerVisit) {
      TryTap(FindBelow(&armory.gameObject(), "CraftToggle"));
      return;
    }
    if (armory.SelectedCount() < 3) {
      // Picks one missing item per look, in group order, by comparing ids with the filled craft
      // slots. If all three are in the slots but the count is still below three, the driver waits.
      for (int id : group) {
        bool chosen = false;
        for (auto& s : armory.CraftSlots)
          chosen = chosen || (s && s->gameObject().activeSelf() && s->item.uniqueID == id);
        if (!chosen) {
          TapTile(armory, tileOf(id));
          return;
        }
      }
      return;
    }
    if (TryTap(FindBelow(&armory.gameObject(), "CraftButton"))) ++forgesThisVisit_;
    return;
  }
  for (ItemType type : kSlots) {
    const int best = ArmoryAutoplay::BestItem(type);
    // BestItem gives -1 for a slot with nothing equipped, and this test drops that along with ids
    // 0 to 2. Once the best item is worn, the slot is passed over.
    if (best >= 3 && best != ArmoryUI::UsingUniqueID(type)) {
      statsAim_ = StatsAim::Equip;
      statsTarget_ = best;
      TapTile(armory, tileOf(best));
      return;
    }
  }
  // Comes after the equipping loop has nothing left to change, so gold goes into the items that
  // stay in use. Slots are served in order: the jewel gets its turn when neither outfit nor bow
  // can be upgraded.
  for (ItemType type : kSlots) {
    const std::optional<InventoryItem> item = ArmoryUI::EquippedItem(type);
    if (!item || item->uniqueID < 3 || !ArmoryAutoplay::CanAffordUpgrade(*item)) continue;
    ArmorySlot* slot = type == ItemType::Outfit ? armory.stickSlot.get()
                       : type == ItemType::Bow  ? armory.bowSlot.get()
                                                : armory.jewelSlot.get();
    statsAim_ = StatsAim::Upgrade;
    statsTarget_ = item->uniqueID;
    TryTap(slot ? &slot->gameObject() : nullptr);
    return;
  }
  if (forgesThisVisit_ < ArmoryAutoplay::kMaxForgesPerVisit && !ArmoryAutoplay::ForgeGroup().empty()) {
    TryTap(FindBelow(&armory.gameObject(), "CraftToggle"));
    return;
  }
  statsAim_ = StatsAim::None;
  // The visit is closed only at the look that presses the button. Entering with 900 gold and
  // leaving with 650 adds 250; a visit that ends with more gold than it began adds 0.
  if (TryTap(FindBelow(&armory.gameObject(), "ArmoryBackButton"))) {
    goldOnGear += std::max<std::int64_t>(0, armoryCoin_ - PlayerData::Coin());
    inArmory_ = false;
    armoryDue_ = false;
    forgesThisVisit_ = 0;
  }
}

// True in two cases: a finished mission not yet collected, or all missions done with the extra
// reward for them still open. Without GameData or its controller there is nothing to wait for.
bool CampaignAutoplay::MissionsWaiting() {
  GameData* data = GameData::instance();
  DailyMissionController* dm = data ? data->dmController.get() : nullptr;
  if (!dm) return false;
  return dm->HasMissionDoneButNotCollect() || (dm->IsAllMissionsDone() && dm->IsCollectAllMission() == 0);
}

void CampaignAutoplay::HandleMissions() {
  engine::Runtime& rt = runtime();
  GameObject* panel = rt.Find("MenuUI/Panels/DailyMissions");
  DailyMissionUI* ui = panel ? panel->GetComponent<DailyMissionUI>() : nullptr;
  if (!ui) return;
  if (missionsDue_) {
    // Rows are claimed one at a time, from the top. The return keeps the chest for all missions
    // waiting until no row is claimable.
    for (const auto& ref : ui->dmItem)
      if (DailyMissionItem* row = ref.get();
          row && row->gameObject().activeInHierarchy() && row->state() == DailyMissionItem::State::Claimable) {
        if (TryTap(FindBelow(&row->gameObject(), "ClaimButton")))
          engine::Log::Info("autoplay: collects daily mission {}", row->id + 1);
        return;
      }
    if (ui->claimAllState() == DailyMissionUI::ClaimAll::Ready) {
      if (TryTap(FindBelow(panel, "ClaimAllButton"))) engine::Log::Info("autoplay: opens the all-missions chest");
      return;
    }
  }
  // Cleared before the back button is pressed, which takes several looks; those then go straight
  // to the button without checking the rows again.
  missionsDue_ = false;
  TryTap(FindBelow(panel, "DailyMissionsBackButton"));
}

std::string CampaignAutoplay::TwoPlayersReportLine(const TwoPlayersMode& mode) {
  nlohmann::ordered_json j;
  j["mode"] = "two-players";
  j["world"] = mode.currentWorld;
  j["left_kills"] = mode.leftKill;
  j["right_kills"] = mode.rightKill;
  j["left_headshots"] = mode.leftHeadshot;
  j["right_headshots"] = mode.rightHeadshot;
  // Any value other than the two winning sides is reported as a draw.
  j["winner"] = mode.winSide == TwoPlayersMode::kLeftWins    ? "left"
                : mode.winSide == TwoPlayersMode::kRightWins ? "right"
                                                             : "draw";
  j["seconds"] = std::round(static_cast<double>(mode.MatchSeconds()) * 100.0) / 100.0;
  return j.dump();
}

// Both sides of a two-player match have a bot, so all are switched together, including those on
// inactive objects. A bot already in the wanted state is left alone.
void CampaignAutoplay::SetBots(bool on) {
  for (AutoplayBot* bot : runtime().FindObjectsOfType<AutoplayBot>(true))
    if (bot->enabled() != on) bot->SetEnabled(on);
}

// Plays two-player matches in a row by tapping Replay. It sets no armory or mission flags, so
// nothing leads back to the menu between matches.
void CampaignAutoplay::HandleTwoPlayers() {
  engine::Runtime& rt = runtime();
  TwoPlayersMode* mode = rt.FindObjectOfType<TwoPlayersMode>();
  if (!mode) return;
  switch (mode->state()) {
    case Gameplay_State::Pregame:
      SetBots(false);
      TryTap(rt.Find("TwoPlayersUI/Pregame/Window/StartButton"));
      return;
    case Gameplay_State::Ingame: SetBots(!mode->ended()); return;
    case Gameplay_State::Pause:
      SetBots(false);
      TryTap(rt.Find("TwoPlayersUI/Pause/Window/ResumeButton"));
      return;
    case Gameplay_State::PostGame: {
      SetBots(false);
      TwoPlayersPostGameUI* result = mode->postgame.get();
      if (!result) return;
      if (reportedTwoPlayers_.get() != result) {
        reportedTwoPlayers_ = result;
        ++matchesReported;
        lastMatchEnd_ = rt.time().unscaledTimeAsDouble();
        if (output) output(shop_.Decorate(rt, TwoPlayersReportLine(*mode)));
        if (matchLimit > 0 && matchesReported >= matchLimit) {
          ReportSpeed();
          rt.RequestQuit();
          return;
        }
      }
      TryTap(rt.Find("TwoPlayersUI/PostGame/Window/ReplayButton"));
      return;
    }
    case Gameplay_State::None: return;
  }
}

// Builds the watchdog's one-line account of where the driver stands: scene, open overlays, pending
// loads, visible panels, match state and last target. It only reads, so it can run in any state.
std::string CampaignAutoplay::DescribeScreen() const {
  engine::Runtime& rt = runtime();
  std::string out = "scene \"" + rt.scenes().activeScene() + "\"";
  auto add = [&out](std::string_view what) {
    out += ", ";
    out += what;
  };
  for (const char* overlay :
       {"LocalConsent/Form", "LocalAds/FullScreen", "MenuUI/Overlays/TodayTry", "ShopLayer/ChestReveal",
        "ShopLayer/RateGame", "ShopLayer/EnergyPurchase", "ShopLayer/RewardScreens/VictorySpin"})
    if (ActiveAt(rt, overlay)) add(overlay);
  if (rt.scenes().switchPending()) add("a scene switch pending");
  if (GameLoader* loader = GameLoader::instance(); loader && loader->panelShown()) add("the loading panel");
  if (GameObject* panels = rt.Find("MenuUI/Panels"); panels && panels->activeInHierarchy())
    for (engine::Transform* c : panels->transform().children())
      if (c->gameObject().activeInHierarchy()) add("MenuUI/Panels/" + c->gameObject().name);
  if (SoloMode* mode = rt.FindObjectOfType<SoloMode>()) {
    static constexpr const char* kStates[] = {"None", "Pregame", "Ingame", "Pause", "PostGame"};
    // The names are indexed by the enum's number, so their order must follow Gameplay_State. A
    // number outside the table prints a question mark.
    const int state = static_cast<int>(mode->state());
    add(std::string("match state ") + (state >= 0 && state < 5 ? kStates[state] : "?"));
  }
  if (GameObject* target = lastTarget_.get()) {
    // The suffix separates a button that was hidden, covered or disabled from one that could be
    // tapped but did not move the game on.
    add("last meant to tap " + target->path() + (Tappable(target) ? "" : " (not tappable)"));
  }
  return out;
}

// Compares game time with real time since Awake: 600 game seconds in 12 real ones are logged as
// 50. The test for zero avoids a division by zero.
void CampaignAutoplay::ReportSpeed() const {
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
  const double game = runtime().time().unscaledTimeAsDouble() - gameStart_;
  engine::Log::Info("autoplay: {} matches, {:.1f} game s in {:.2f} wall s = {:.0f} game s per wall s", matchesReported,
                    game, wall, wall > 0 ? game / wall : 0.0);
}

void CampaignAutoplay::SetBot(bool on) {
  // The bot lives in the match scene; look it up again only when that scene has been replaced.
  if (!bot_) bot_ = KeptOfType<AutoplayBot, true>(runtime());
  // Called at nearly every look, so the bot is switched only when its state differs. When no bot
  // is found, nothing happens.
  if (AutoplayBot* bot = bot_.get(); bot && bot->enabled() != on) bot->SetEnabled(on);
}

}  // namespace game
