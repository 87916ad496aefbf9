#include "modes/VictorySpinUI.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIBackHandler.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIFitWidth.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "menus/ChestPendingRewards.h"
#include "menus/ChestRewardItem.h"
#include "menus/ItemChoose.h"
#include "menus/Itemitemchoose.h"
#include "menus/ShopLayer.h"
#include "menus/ShopRewardScreen.h"
#include "menus/ShopServices.h"
#include "menus/ShopStyle.h"
#include "menus/ShopUI.h"
#include "modes/CampaignPostGameUI.h"
#include "modes/SurvivalPostGameUI.h"
#include "profile/GameData.h"
#include "profile/InventorySystem.h"
#include "profile/PlayerData.h"
#include "profile/StoredRecords.h"

namespace game {

using namespace engine;

namespace {

// ---- layout (virtual pixels of the 1080-high UI screen, the wheel's origin at its centre) ----
// The ring is a board of four tiles across the top, one on each side and four across the
// bottom, walked clockwise; the middle stays free for the rays and the prize popup, and the
// side tiles stand clear of the rows so no name runs into a neighbour.
constexpr float kRingY = 0;  // the ring's centre line
constexpr float kRowOffset = 215;  // top and bottom rows from the centre line
constexpr float kColumnStep = 240;  // between two tiles of a row
constexpr float kSideX = 610;  // the side tiles
constexpr float kTileScale = 1.0f;  // of ChestRewardItem::kTileSize
constexpr float kFrameSize = 200 * kTileScale;
constexpr float kHeaderY = 372;
constexpr float kButtonsY = -428;
constexpr float kSpinAgainX = -230;
constexpr float kContinueX = 230;

Preferences& Prefs() { return Runtime::Current().prefs(); }

// What crediting a prize changes, read now: the currency count, or the inventory's next
// unique id (an item that was added moved it on).
std::int64_t TargetValue(const ChestReward& reward) {
  switch (reward.type) {
    case ItemType::Gold: return PlayerData::Coin();
    case ItemType::Diamond: return PlayerData::Diamond();
    case ItemType::ManaPotion: return PlayerData::ManaPotion();
    default: return InventorySystem::NextUniqueID();
  }
}

std::optional<ChestPendingRewards::Record> LoadPending() {
  if (!Prefs().HasKey(VictorySpinUI::kPendingKey)) return std::nullopt;
  std::string text = Prefs().GetString(VictorySpinUI::kPendingKey);
  if (auto record = ChestPendingRewards::Parse(text)) return record;
  Log::Error("victory spin: unreadable pending prizes \"{}\"; dropped", Log::StoredText(text));
  Prefs().DeleteKey(VictorySpinUI::kPendingKey);
  Prefs().DeleteKey(VictorySpinUI::kProgressKey);
  return std::nullopt;
}

struct Progress {
  std::size_t index;
  std::int64_t before;
};

std::optional<Progress> ReadProgress() {
  if (!Prefs().HasKey(VictorySpinUI::kProgressKey)) return std::nullopt;
  std::string text = Prefs().GetString(VictorySpinUI::kProgressKey);
  if (std::size_t colon = text.find(':'); colon != std::string::npos) {
    auto index = ParseIntText(std::string_view(text).substr(0, colon));
    auto before = ParseInt64Text(std::string_view(text).substr(colon + 1));
    if (index && before) return Progress{static_cast<std::size_t>(*index), *before};
  }
  Log::Error("victory spin: unreadable credit progress \"{}\"; crediting from the first prize", Log::StoredText(text));
  return std::nullopt;
}

int ClampAmount(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<int>::max()));
}

// Restarts a tween from its beginning, playing forward.
void Replay(UITweener* t) {
  if (!t) return;
  t->PlayForward();
  t->ResetToBeginning();
}

// Back to the beginning and stopped there.
void Rewind(UITweener* t) {
  if (!t) return;
  t->PlayForward();
  t->ResetToBeginning();
  t->SetEnabled(false);
}

}  // namespace

// ---- prize table ----

std::array<ChestReward, VictorySpinUI::kSlotCount> VictorySpinUI::PrizeTable(int level) {
  level = std::max(level, 0);
  const std::int64_t a = static_cast<std::int64_t>(level) + 1;
  const int band = level < 20 ? 0 : level < 60 ? 1 : 2;
  static constexpr int kGold[3][3] = {{30, 40, 50}, {40, 50, 60}, {50, 60, 70}};
  static constexpr int kPotions[3][3] = {{1, 2, 3}, {2, 4, 6}, {10, 15, 20}};
  static constexpr int kDiamonds[3] = {5, 10, 15};

  std::array<ChestReward, kSlotCount> out{};
  for (int i = 0; i < 3; ++i) {
    out[static_cast<std::size_t>(i)] = {ItemType::Gold, 0, ClampAmount(kGold[band][i] * a)};
    out[static_cast<std::size_t>(3 + i)] = {ItemType::ManaPotion, 0, kPotions[band][i]};
  }
  out[6] = {ItemType::Diamond, 0, kDiamonds[band]};

  int bow = GameData::kNoTemplate, outfit = GameData::kNoTemplate, jewel = GameData::kNoTemplate;
  if (const GameData* data = GameData::instance()) {
    if (band == 0) {
      bow = data->GetRandomBowIDByRank(1);
      outfit = data->GetRandomStickmanIDByRank(1, true);
      jewel = data->GetRandomJewelIDByRank(1);
    } else {
      const int rank = band + 1;
      bow = data->GetRandomBowIDByRankEqualOrLower(rank, false);
      outfit = data->GetRandomStickmanIDByRankEqualOrLower(rank, true, false);
      jewel = data->GetRandomJewelIDByRankEqualOrLower(rank, false);
    }
  } else {
    Log::Error("victory spin: no catalogue to pick the item prizes from");
  }
  out[7] = {ItemType::Bow, bow, 0};
  out[8] = {ItemType::Outfit, outfit, 0};
  out[9] = {ItemType::Jewel, jewel, 0};
  return out;
}

Vector2 VictorySpinUI::SlotPosition(int slot) {
  slot = ((slot % kSlotCount) + kSlotCount) % kSlotCount;
  const float top = kRingY + kRowOffset, bottom = kRingY - kRowOffset;
  if (slot < 4) return {(static_cast<float>(slot) - 1.5f) * kColumnStep, top};
  if (slot == 4) return {kSideX, kRingY};
  if (slot < 9) return {(1.5f - static_cast<float>(slot - 5)) * kColumnStep, bottom};
  return {-kSideX, kRingY};
}

// ---- the wheel ----

void VictorySpinUI::SetVictorySpin(int level) {
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  StopAllCoroutines();
  if (HasPendingPrizes()) {
    Log::Warn("victory spin: a new wheel opens over one that was not closed; crediting its prizes first");
    CreditPendingPrizes();
  }
  ++wheelSerial_;
  videoOn_ = false;
  stepping_ = false;
  level_ = std::max(level, 0);

  if (choose) choose->SetActive(false);
  if (stopBurst_) stopBurst_->SetActive(false);
  if (goodLuck_) goodLuck_->SetActive(false);
  prize1 = -1;
  prize2 = -1;
  ShowButton(SpinAgain.get(), spinAgainTap_.get(), false);
  ShowButton(Continue.get(), continueTap_.get(), false);
  if (continueHolder_) continueHolder_->transform().SetLocalPosition({kContinueX, kButtonsY, 0});
  if (ItemChoose) ItemChoose->Clo();
  for (const auto& mark : wonMarks_)
    if (mark) mark->SetActive(false);

  cRewards = PrizeTable(level_);
  for (std::size_t i = 0; i < items.size() && i < cRewards.size(); ++i)
    if (ChestRewardItem* tile = items[i].get()) tile->SetItem(cRewards[i]);

  Replay(entrance_.get());
  StartCoroutine(showSpinSlot());
  Spin(kFirstSpinWait);
}

void VictorySpinUI::Spin(float waitBefore) { StartCoroutine(cSpin(waitBefore)); }

Coroutine VictorySpinUI::WhileGameHeld() {
  // An advertisement opens over the result screen in the same frame as the wheel; the wheel
  // plays only once the player can see it, from its beginning.
  co_await NextFrame{};
  while (runtime().time().held()) co_await NextFrame{};
}

Coroutine VictorySpinUI::showSpinSlot() {
  for (const auto& ref : items)
    if (ChestRewardItem* tile = ref.get()) Rewind(tile->taph.get());
  co_await WhileGameHeld();
  for (const auto& ref : items) {
    if (ChestRewardItem* tile = ref.get()) {
      if (tile->taph) tile->taph->PlayForward();
      Replay(tile->tpop.get());
    }
    co_await WaitForSecondsRealtime{kFadeInterval};
  }
}

Coroutine VictorySpinUI::cSpin(float waitBefore) {
  stepping_ = true;
  if (goodLuck_) goodLuck_->SetActive(true);
  const int steps = Random::Range(kMinSteps, kMaxSteps + 1);
  int pos = Random::Range(0, kSlotCount);  // the highlight starts one step before its first tile
  co_await WhileGameHeld();
  if (waitBefore > 0) co_await WaitForSecondsRealtime{waitBefore};
  co_await WaitForSecondsRealtime{kStepSeconds};
  for (int i = 0;;) {
    if (choose) choose->SetActive(true);
    pos = (pos + 1) % kSlotCount;
    MoveChoose(pos);
    if (GameData* data = GameData::instance()) data->PlayClickSpiningSound();
    if (++i >= steps) break;
    co_await WaitForSecondsRealtime{kStepSeconds};
  }
  stepping_ = false;
  if (goodLuck_) goodLuck_->SetActive(false);
  FlashChoose();

  if (prize1 < 0) {
    prize1 = pos;
    MarkSlot(pos);
    StorePrizes();  // seen as won from here on
    co_await WaitForSecondsRealtime{kButtonDelay};
    ShowButton(SpinAgain.get(), spinAgainTap_.get(), true);
    ShowPrize(prize1);
    co_await WaitForSecondsRealtime{kButtonDelay};
    ShowButton(Continue.get(), continueTap_.get(), true);
  } else {
    if (pos == prize1) {
      pos = (pos + 1) % kSlotCount;
      MoveChoose(pos);
    }
    prize2 = pos;
    MarkSlot(pos);
    StorePrizes();
    ShowPrize(prize2);
    // The spin again is spent: the continue button takes the middle alone.
    if (continueHolder_) continueHolder_->transform().SetLocalPosition({0, kButtonsY, 0});
    co_await WaitForSecondsRealtime{kButtonDelay};
    ShowButton(Continue.get(), continueTap_.get(), true);
  }
}

void VictorySpinUI::MoveChoose(int slot) {
  if (!choose) return;
  Vector2 at = SlotPosition(slot);
  choose->transform().SetLocalPosition({at.x, at.y, 0});
  // A flash that is still running must not leave the frame half faded as it moves on.
  if (chooseFlash && chooseFlash->enabled()) {
    chooseFlash->SetEnabled(false);
    chooseFlash->SetValue(1);
  }
  Replay(chooseStep_.get());
}

void VictorySpinUI::FlashChoose() {
  Replay(chooseFlash.get());
  if (!stopBurst_ || !choose) return;
  stopBurst_->transform().SetLocalPosition(choose->transform().localPosition());
  stopBurst_->SetActive(true);
  for (UITweener* t : stopBurst_->GetComponentsInChildren<UITweener>(true)) Replay(t);
}

void VictorySpinUI::MarkSlot(int slot) {
  auto i = static_cast<std::size_t>(slot);
  if (i < items.size() && items[i]) items[i]->TickIt();
  if (i < wonMarks_.size() && wonMarks_[i]) {
    wonMarks_[i]->SetActive(true);
    if (auto* pop = wonMarks_[i]->GetComponent<TweenScale>()) Replay(pop);
  }
}

void VictorySpinUI::ShowPrize(int slot) {
  if (itemsChoose) itemsChoose->SetItem(cRewards[static_cast<std::size_t>(slot)]);
  if (ItemChoose) ItemChoose->Show();
}

void VictorySpinUI::ShowButton(TweenScale* pop, UIButton* tap, bool show) {
  if (pop) {
    if (show)
      pop->PlayForward();
    else
      Rewind(pop);
  }
  if (tap) tap->SetIsEnabled(show);
}

void VictorySpinUI::WatchVideoSpinAgain() {
  if (prize1 < 0 || prize2 >= 0 || stepping_ || videoOn_ || !gameObject().activeInHierarchy()) return;
  if (GameData* data = GameData::instance()) data->PlayClickButtonSound();
  Ref<VictorySpinUI> self(this);
  const std::uint64_t serial = wheelSerial_;
  videoOn_ = true;
  bool shown = ShopServices::ShowRewarAdsVant(
      [self, serial] {
        if (self && self->wheelSerial_ == serial) self->SpinAgainVideoDone();
      },
      [self, serial] {
        if (self && self->wheelSerial_ == serial) self->videoOn_ = false;
      });
  if (!shown) {
    videoOn_ = false;
    Log::Info("victory spin: no rewarded video to spin again");
  }
}

void VictorySpinUI::SpinAgainVideoDone() {
  videoOn_ = false;
  if (prize1 < 0 || prize2 >= 0 || !gameObject().activeInHierarchy()) return;
  StopAllCoroutines();
  Spin(0);
  ShowButton(SpinAgain.get(), spinAgainTap_.get(), false);
  ShowButton(Continue.get(), continueTap_.get(), false);
  // The first prize's popup would hide the ring the player is now watching.
  if (ItemChoose) ItemChoose->Clo();
  ShopServices::LogGameEvent("reward_spin");
}

void VictorySpinUI::CloseSpin() {
  if (prize1 < 0 || !gameObject().activeSelf()) return;
  if (GameData* data = GameData::instance()) data->PlayClickButtonSound();
  ++wheelSerial_;
  videoOn_ = false;
  stepping_ = false;
  StopAllCoroutines();
  int credited = CreditPendingPrizes();
  if (credited == 0) Log::Warn("victory spin: closed with nothing pending (already credited)");
  gameObject().SetActive(false);
  if (CampaignPostGameUI* result = CampaignPostGameUI::instance()) result->AnimText();
  StartSurvivalCountUp();
}

void VictorySpinUI::StartSurvivalCountUp() {
  if (SurvivalPostGameUI* result = SurvivalPostGameUI::instance()) result->AnimText();
}

// ---- pending prizes ----

void VictorySpinUI::StorePrizes() const {
  ChestPendingRewards::Record record;
  record.kind = level_;
  if (prize1 >= 0) record.rewards.push_back(cRewards[static_cast<std::size_t>(prize1)]);
  if (prize2 >= 0) record.rewards.push_back(cRewards[static_cast<std::size_t>(prize2)]);
  // A credit progress only exists while a record is being credited, never while a wheel is
  // open; one left over must not be read against the new record.
  Preferences::Transaction tx(Prefs());
  if (Prefs().HasKey(kProgressKey)) Prefs().DeleteKey(kProgressKey);
  Prefs().SetString(kPendingKey, ChestPendingRewards::Format(record));
  tx.Commit();
}

bool VictorySpinUI::HasPendingPrizes() { return LoadPending().has_value(); }

int VictorySpinUI::CreditPendingPrizes() {
  // The rewards and the removal of their record land together: a process killed part way
  // keeps the whole record to credit again, never a reward without its record gone.
  engine::Preferences::Transaction tx(Prefs());
  std::optional<ChestPendingRewards::Record> record = LoadPending();
  if (!record) {
    if (Prefs().HasKey(kProgressKey)) Prefs().DeleteKey(kProgressKey);  // a clear cut short
    tx.Commit();
    return 0;
  }
  // Same protocol as the chests: before each prize its progress entry is written, then the
  // prize is credited with one write; a prize whose target moved since its entry landed.
  std::size_t next = 0;
  if (auto p = ReadProgress(); p && p->index < record->rewards.size()) {
    bool landed = TargetValue(record->rewards[p->index]) != p->before;
    next = p->index + (landed ? 1 : 0);
  }
  int credited = 0;
  for (std::size_t i = next; i < record->rewards.size(); ++i) {
    const ChestReward& prize = record->rewards[i];
    Prefs().SetString(kProgressKey, std::to_string(i) + ":" + std::to_string(TargetValue(prize)));
    ChestPendingRewards::Credit(prize);
    ++credited;
  }
  Prefs().DeleteKey(kPendingKey);
  Prefs().DeleteKey(kProgressKey);
  tx.Commit();
  return credited;
}

// ---- building ----

namespace {
class VictorySpinScreen final : public ShopRewardScreen {
 public:
  void Create(ShopUI& shop) const override { VictorySpinUI::Create(shop); }
  void CreditPendingPrizes() const override {
    if (int n = VictorySpinUI::CreditPendingPrizes(); n > 0)
      Log::Info("victory spin: credited {} prizes of a wheel that was not closed", n);
  }
};
const VictorySpinScreen kVictorySpinScreen;
}  // namespace

void VictorySpinUI::Register(engine::Runtime& rt) { ShopRewardScreen::Register(rt, kVictorySpinScreen); }

namespace {

// The board: a dark plate with a warm light turning behind the ring.
void BuildBoard(GameObject& go) {
  UISprite* plate = UIFactory::Sprite(go, "Board", "panel_dark", {1540, 860}, {0, -70}, 1);
  plate->type = UISprite::Type::Sliced;
  // The track the highlight runs along, framing the ring.
  UISprite* track =
      UIFactory::Sprite(go, "Track", "panel_dark", {2 * kSideX + 250, 2 * kRowOffset + 250}, {0, kRingY}, 2);
  track->type = UISprite::Type::Sliced;
  track->SetColor({0.55f, 0.6f, 1, 1});
  GameObject* light = UIFactory::Group(go, "Light", {0, kRingY});
  for (int i = 0; i < 2; ++i) {
    // Within 1.5 times the art's natural size (512): larger, turned copies draw wrongly in
    // the software renderer of the screenshots.
    float size = i == 0 ? 740.f : 660.f;
    UISprite* rays = UIFactory::Sprite(*light, i == 0 ? "Rays" : "RaysBack", "ui_rays", {size, size}, {0, 0}, 4 - i);
    rays->SetColor(i == 0 ? Color{1, 0.88f, 0.5f, 0.55f} : Color{1, 0.75f, 0.35f, 0.4f});
    auto* turn = rays->gameObject().AddComponent<TweenRotation>();
    turn->from = i == 0 ? 0.f : 11.f;
    turn->to = i == 0 ? -360.f : 371.f;
    turn->duration = i == 0 ? 16.f : 24.f;
    turn->style = UITweener::Style::Loop;
    turn->PlayForward();
  }
  UISprite* glow = UIFactory::Sprite(*light, "Glow", "ui_glow", {620, 460}, {0, 0}, 5);
  glow->SetColor({1, 0.85f, 0.45f, 0.75f});
  auto* breathe = glow->gameObject().AddComponent<TweenAlpha>();
  breathe->from = 0.55f;
  breathe->to = 0.95f;
  breathe->duration = 1.4f;
  breathe->style = UITweener::Style::PingPong;
  breathe->method = UITweener::Method::EaseInOut;
  breathe->PlayForward();
}

// The title ribbon across the board's top edge, with wings.
void BuildHeader(GameObject& go) {
  // It stays bright over the prize popup's backdrop (it never meets the popup itself).
  UISprite* header = UIFactory::Sprite(go, "Header", "panel_header", {640, 112}, {0, kHeaderY}, 57);
  header->type = UISprite::Type::Sliced;
  ShopStyle::Title(header->gameObject(), "Title", "Victory Spin", 58, {0, 8}, 58);
  UIFactory::Sprite(go, "WingLeft", "ui_wing_left", {196, 133}, {-372, kHeaderY + 6}, 56);
  UIFactory::Sprite(go, "WingRight", "ui_wing_right", {196, 133}, {372, kHeaderY + 6}, 56);
}

}  // namespace

void VictorySpinUI::BuildRing(GameObject& go) {
  for (int i = 0; i < kSlotCount; ++i) {
    Vector2 at = SlotPosition(i);
    GameObject* holder = UIFactory::Group(go, "Slot" + std::to_string(i), at);
    holder->transform().SetLocalScale({kTileScale, kTileScale, 1});
    ChestRewardItem* tile = ChestRewardItem::Create(*holder, "Tile", 20);
    items.emplace_back(tile);
    UISprite* tick = UIFactory::Sprite(*holder, "Won", "Tick_Icon", {64, 64}, {70, 70}, 32);
    auto* tickPop = tick->gameObject().AddComponent<TweenScale>();
    tickPop->from = {0.2f, 0.2f, 1};
    tickPop->to = {1, 1, 1};
    tickPop->duration = 0.35f;
    tickPop->animationCurve = AnimationCurve({{0, 0, 0, 2.6f}, {0.7f, 1.15f, 0, 0}, {1, 1, 0, 0}});
    tickPop->SetEnabled(false);
    tick->gameObject().SetActive(false);
    wonMarks_.emplace_back(&tick->gameObject());
  }
}

void VictorySpinUI::BuildHighlight(GameObject& go) {
  UISprite* frame = UIFactory::Sprite(go, "Choose", "spin_choose", {kFrameSize, kFrameSize}, SlotPosition(0), 30);
  GameObject& frameGo = frame->gameObject();
  auto* flash = frameGo.AddComponent<TweenAlpha>();
  flash->from = 0;
  flash->to = 1;
  flash->duration = 0.9f;
  // Three blinks, then it stays lit on the prize.
  flash->animationCurve = AnimationCurve(
      {{0, 1}, {0.12f, 0.15f}, {0.25f, 1}, {0.37f, 0.15f}, {0.5f, 1}, {0.62f, 0.15f}, {0.75f, 1}, {1, 1}},
      AnimationCurve::Interpolation::Linear);
  flash->SetEnabled(false);
  auto* step = frameGo.AddComponent<TweenScale>();
  step->from = {1.14f, 1.14f, 1};
  step->to = {1, 1, 1};
  step->duration = 0.09f;
  step->method = UITweener::Method::EaseOut;
  step->SetEnabled(false);
  frameGo.SetActive(false);
  choose = &frameGo;
  chooseFlash = flash;
  chooseStep_ = step;
}

void VictorySpinUI::BuildStopBurst(GameObject& go) {
  GameObject* burst = UIFactory::Group(go, "StopBurst", SlotPosition(0));
  UISprite* burstGlow = UIFactory::Sprite(*burst, "Glow", "ui_glow", {340, 340}, {0, 0}, 29);
  burstGlow->SetColor({1, 0.95f, 0.65f, 1});
  auto* burstFade = burstGlow->gameObject().AddComponent<TweenAlpha>();
  burstFade->from = 1;
  burstFade->to = 0;
  burstFade->duration = 0.7f;
  burstFade->method = UITweener::Method::EaseIn;
  burstFade->SetEnabled(false);
  auto* burstGrow = burst->AddComponent<TweenScale>();
  burstGrow->from = {0.4f, 0.4f, 1};
  burstGrow->to = {1.5f, 1.5f, 1};
  burstGrow->duration = 0.7f;
  burstGrow->method = UITweener::Method::EaseOut;
  burstGrow->SetEnabled(false);
  burst->SetActive(false);
  stopBurst_ = burst;
}

void VictorySpinUI::BuildGoodLuck(GameObject& go) {
  UILabel* hint = ShopStyle::Title(go, "GoodLuck", "Good luck!", 50, {0, kButtonsY}, 40, ShopStyle::kGold);
  auto* hintPulse = hint->gameObject().AddComponent<TweenScale>();
  hintPulse->from = {1, 1, 1};
  hintPulse->to = {1.08f, 1.08f, 1};
  hintPulse->duration = 0.6f;
  hintPulse->style = UITweener::Style::PingPong;
  hintPulse->method = UITweener::Method::EaseInOut;
  hintPulse->PlayForward();
  hint->gameObject().SetActive(false);
  goodLuck_ = &hint->gameObject();
}

void VictorySpinUI::BuildButtons(GameObject& go) {
  Ref<VictorySpinUI> self(this);
  // Above the prize popup's backdrop, so they are ready while the prize shows.
  auto again = ShopStyle::Button(
      go, "SpinAgain", "Button_Claim_Yellow", {420, 116}, {kSpinAgainX, kButtonsY}, "Spin again",
      [self] {
        if (self) self->WatchVideoSpinAgain();
      },
      60, "Button_Video", 74);
  auto cont = ShopStyle::Button(
      go, "Continue", "Button_Green", {360, 116}, {kContinueX, kButtonsY}, "Continue",
      [self] {
        if (self) self->CloseSpin();
      },
      60);
  for (auto* parts : {&again, &cont}) {
    auto* pop = parts->sprite->gameObject().AddComponent<TweenScale>();
    pop->from = {0, 0, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.35f;
    pop->animationCurve = AnimationCurve({{0, 0, 0, 2.6f}, {0.7f, 1.12f, 0, 0}, {1, 1, 0, 0}});
    pop->SetEnabled(false);
    parts->sprite->transform().SetLocalScale({0, 0, 1});
    parts->button->SetIsEnabled(false);
  }
  SpinAgain = again.sprite->gameObject().GetComponent<TweenScale>();
  spinAgainTap_ = again.button;
  Continue = cont.sprite->gameObject().GetComponent<TweenScale>();
  continueTap_ = cont.button;
  continueHolder_ = &cont.sprite->gameObject();
}

void VictorySpinUI::BuildPrizePopup(GameObject& go) {
  GameObject* popupAt = UIFactory::Group(go, "Prize", {0, kRingY});
  popupAt->transform().SetLocalScale({0.9f, 0.9f, 1});
  game::ItemChoose* popup = game::ItemChoose::Create(*popupAt, "ItemChoose", 50);
  UISprite* backdrop = ShopStyle::Dim(popup->gameObject(), "Backdrop", 48, {0.01f, 0.01f, 0.05f, 0.62f});
  // The popup's own plate lets the tiles show through; a solid one under it keeps it clean.
  UISprite* base = UIFactory::Sprite(popup->gameObject(), "Base", "white", {530, 440}, {0, -10}, 49);
  base->SetColor({0.043f, 0.063f, 0.157f, 1});
  Ref<game::ItemChoose> popupRef(popup);
  backdrop->gameObject().AddComponent<UIButton>()->onClick.Subscribe([popupRef] {
    if (popupRef) popupRef->Clo();
  });
  ItemChoose = popup;
  itemsChoose = popup->itemChoose;
}

VictorySpinUI* VictorySpinUI::Create(ShopUI& shop) {
  GameObject* parent = shop.rewardScreens.get();
  if (!parent) parent = &shop.gameObject();
  UIPanel* panel = UIFactory::Panel(*parent, "VictorySpin", kRewardScreensDepth);
  GameObject& go = panel->gameObject();
  auto* spin = go.AddComponent<VictorySpinUI>();
  spin->entrance_ = ShopStyle::FadeIn(go, 0.3f);
  go.AddComponent<engine::UIFitWidth>()->width = 1560;  // the board
  ShopStyle::Dim(go, "Dim", 0, {0.02f, 0.02f, 0.08f, 0.82f});
  BuildBoard(go);
  BuildHeader(go);
  spin->BuildRing(go);
  // The highlight frame with its step pulse and flash; the burst of light where it stops.
  spin->BuildHighlight(go);
  spin->BuildStopBurst(go);
  // Where the buttons will be, a word while the highlight runs.
  spin->BuildGoodLuck(go);
  // The buttons, hidden until their moment.
  spin->BuildButtons(go);
  // The prize popup over the middle of the ring, on a backdrop that sets it apart from the
  // tiles; a tap on the backdrop closes it early, as a tap on the popup does.
  spin->BuildPrizePopup(go);

  go.SetActive(false);
  shop.victorySpinUI = &go;
  Ref<VictorySpinUI> self(spin);
  // The back key does what the continue button does, once it is up; the wheel plays on before.
  engine::UIBackHandler::Add(go, [self] {
    VictorySpinUI* w = self.get();
    if (w && w->continueTap_ && w->continueTap_->isEnabled()) w->CloseSpin();
  });
  shop.onShowVictorySpin = [self](int level) {
    if (self) self->SetVictorySpin(level);
  };
  return spin;
}

}  // namespace game
