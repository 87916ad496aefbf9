/*
 * Shows the collected holiday boxes, draws a prize for each and credits the prizes when the panel
 * closes. Create builds the hidden panel and hooks ShowRewardBox into the shop; from there the
 * path is the fade-in, OpenBox, the reveal, an optional second opening for a video, then Close.
 * Drawn prizes are written to the preferences before the reveal and credited only from that
 * record, so a panel that was never closed can be settled later. opened_ counts the openings of
 * one showing and decides which buttons act, while serial_ tells late video callbacks that their
 * showing is over.
 */
#include "modes/HollidayBoxRewardUI.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIBackHandler.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "menus/ChestPendingRewards.h"
#include "menus/ChestRewardItem.h"
#include "menus/ShopLayer.h"
#include "menus/ShopRewardScreen.h"
#include "menus/ShopServices.h"
#include "menus/ShopStyle.h"
#include "menus/ShopUI.h"
#include "profile/GameData.h"

namespace game {

using namespace engine;

namespace {

// Layout (virtual pixels, the panel's origin at the screen centre): two rows of five boxes.
constexpr float kColumnStep = 250, kTopRow = 140, kBottomRow = -140;
constexpr float kButtonsY = -400;

Preferences& Prefs() { return Runtime::Current().prefs(); }

// Box 0 lands at (-500, 140) and box 7, in column 2 of the lower row, at (0, -140).
Vector2 BoxPosition(int i) {
  const int column = i % 5;
  return {(static_cast<float>(column) - 2) * kColumnStep, i < 5 ? kTopRow : kBottomRow};
}

int ClampAmount(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<int>::max()));
}

// The direction is set before the rewind, so the tween restarts from its forward beginning even
// after an earlier run.
void Replay(UITweener* t) {
  if (!t) return;
  t->PlayForward();
  t->ResetToBeginning();
}

// Empty when there is no record. Text that does not parse is logged, its key is deleted, and the
// caller sees nothing pending.
std::optional<ChestPendingRewards::Record> LoadPending() {
  if (!Prefs().HasKey(HollidayBoxRewardUI::kPendingKey)) return std::nullopt;
  std::string text = Prefs().GetString(HollidayBoxRewardUI::kPendingKey);
  if (auto record = ChestPendingRewards::Parse(text)) return record;
  Log::Error("holiday boxes: unreadable pending prizes \"{}\"; dropped", Log::StoredText(text));
  Prefs().DeleteKey(HollidayBoxRewardUI::kPendingKey);
  return std::nullopt;
}

}  // namespace

// ---- rules ----

std::array<ChestReward, HollidayBoxRewardUI::kBoxCount> HollidayBoxRewardUI::PrizeTable(int level) {
  level = std::max(level, 0);
  // Held in 64 bits so the gold product below cannot overflow before ClampAmount limits it to the
  // int range.
  const std::int64_t a = static_cast<std::int64_t>(level) + 1;
  // The bands of level / 20: 0 and 1 share the first column, 2 the second, 3 and on the third.
  const int band = level / 20;
  // Level 45 is band 2, so column 1; with a = 46 its gold prizes are 1840, 2300 and 2760, its
  // potions 2, 4 and 6, and its diamonds 10.
  const int column = band <= 1 ? 0 : band == 2 ? 1 : 2;
  static constexpr int kGold[3][3] = {{30, 40, 50}, {40, 50, 60}, {50, 60, 70}};
  static constexpr int kPotions[3][3] = {{1, 2, 3}, {2, 4, 6}, {10, 15, 20}};
  static constexpr int kDiamonds[3] = {5, 10, 15};
  std::array<ChestReward, kBoxCount> out{};
  for (int i = 0; i < 3; ++i) {
    out[static_cast<std::size_t>(i)] = {ItemType::Gold, 0, ClampAmount(kGold[column][i] * a)};
    out[static_cast<std::size_t>(3 + i)] = {ItemType::ManaPotion, 0, kPotions[column][i]};
  }
  out[6] = {ItemType::Diamond, 0, kDiamonds[column]};
  // Without a catalogue the ids keep kNoTemplate, and entries 7 to 9 are still filled in.
  int bow = GameData::kNoTemplate, outfit = GameData::kNoTemplate, jewel = GameData::kNoTemplate;
  if (const GameData* data = GameData::instance()) {
    // The first column asks for rank 1 exactly. The others allow lower ranks too: column 1 goes up
    // to rank 2, column 2 up to rank 3.
    if (column == 0) {
      bow = data->GetRandomBowIDByRank(1);
      outfit = data->GetRandomStickmanIDByRank(1, true);
      jewel = data->GetRandomJewelIDByRank(1);
    } else {
      const int rank = column + 1;
      bow = data->GetRandomBowIDByRankEqualOrLower(rank, false);
      outfit = data->GetRandomStickmanIDByRankEqualOrLower(rank, true, false);
      jewel = data->GetRandomJewelIDByRankEqualOrLower(rank, false);
    }
  } else {
    Log::Error("holiday boxes: no catalogue to pick the item prizes from");
  }
  out[7] = {ItemType::Bow, bow, 0};
  out[8] = {ItemType::Outfit, outfit, 0};
  out[9] = {ItemType::Jewel, jewel, 0};
  return out;
}

std::string HollidayBoxRewardUI::CountLine(int num) { return "You got " + std::to_string(num) + "/10 holliday boxes!"; }

// Keeps the count within the prize table and the built slots, so 12 becomes kBoxCount and -1
// becomes 0, each with a warning.
int HollidayBoxRewardUI::ClampCount(int num) {
  const int clamped = std::clamp(num, 0, kBoxCount);
  if (clamped != num)
    Log::Warn("holiday boxes: a count of {} boxes is outside 0..{}; {} are shown", num, kBoxCount, clamped);
  return clamped;
}

// ---- the panel ----

void HollidayBoxRewardUI::ShowRewardBox(int num, int level) {
  StopAllCoroutines();
  // A video started in an earlier showing still holds the old number, so its callbacks do nothing
  // to this one.
  ++serial_;
  videoOn_ = false;
  opened_ = 0;
  // The next opening writes its record under the same key, which would overwrite prizes that are
  // still waiting.
  if (HasPendingPrizes()) {
    Log::Warn("holiday boxes: a new panel opens over one that was not closed; crediting its prizes first");
    CreditPendingPrizes();
  }
  numItem = ClampCount(num);
  if (numItem == 0) {
    gameObject().SetActive(false);
    return;
  }
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  level_ = std::max(level, 0);
  // Cleared per showing and not per opening, so the second opening adds to the prizes of the
  // first.
  listRewards.clear();
  // Both openings of this showing draw from this one table, so the item prizes picked here stay
  // the same.
  cRewards = PrizeTable(level_);
  if (UILabel* l = gotNumber.get()) l->SetText(CountLine(numItem));
  StartCoroutine(ShowPanelBoxes());
}

// Hides whatever the last showing left, then fades the boxes in one at a time. With 4 collected,
// boxes 0 to 3 fade to full and the rest to kUncollectedAlpha. The waits run in real time, as the
// tweens do, so a changed time scale does not hold them up.
Coroutine HollidayBoxRewardUI::ShowPanelBoxes() {
  ShowButton(OpenButton.get(), false);
  ShowButton(OpenAgainButton.get(), false);
  ShowButton(ContinueButton.get(), false);
  for (auto& item : items)
    if (item) item->gameObject().SetActive(false);
  for (auto& fx : effectOpens)
    if (fx) fx->SetActive(false);
  for (auto& box : boxes)
    if (box) box->gameObject().SetActive(false);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (TweenAlpha* fade = boxes[i].get()) {
      fade->to = static_cast<int>(i) < numItem ? 1.f : kUncollectedAlpha;
      fade->gameObject().SetActive(true);
      Replay(fade);
    }
    co_await WaitForSecondsRealtime{kBoxInterval};
  }
  co_await WaitForSecondsRealtime{kOpenButtonDelay};
  ShowButton(OpenButton.get(), true);
}

void HollidayBoxRewardUI::OpenBox() {
  // Only the first opening goes through here; the second comes from OpenAgain.
  if (opened_ != 0 || numItem <= 0) return;
  if (GameData* data = GameData::instance()) data->PlayClickButtonSound();
  OpenNow(true);
}

// Draws one prize per collected box, records them and starts the reveal. The result is fixed
// before any animation, so stopping the reveal loses nothing. canAgain is true for the first
// opening only.
void HollidayBoxRewardUI::OpenNow(bool canAgain) {
  // Ends a fade-in or an earlier reveal that is still waiting, which would otherwise pop its
  // button up in the middle of this one.
  StopAllCoroutines();
  ShowButton(OpenButton.get(), false);
  ShowButton(OpenAgainButton.get(), false);
  ShowButton(ContinueButton.get(), false);
  for (int i = 0; i < numItem; ++i) {
    // Each draw is made from the full table, so the same prize can come up more than once.
    const ChestReward prize = cRewards[static_cast<std::size_t>(Random::Range(0, kBoxCount))];
    if (static_cast<std::size_t>(i) < items.size())
      if (ChestRewardItem* tile = items[static_cast<std::size_t>(i)].get()) tile->SetItem(prize);
    // Added even when the slot has no tile, so the record does not depend on what can be
    // displayed.
    listRewards.push_back(prize);
  }
  ++opened_;
  StorePrizes();  // kept before anything is shown as won
  StartCoroutine(ShowSpinSlot(canAgain));
}

Coroutine HollidayBoxRewardUI::ShowSpinSlot(bool canAgain) {
  // A first pass swaps every collected box for its tile, held at the start of its taph tween, so
  // the second pass can reveal them one by one. Boxes past numItem stay in view.
  for (int i = 0; i < numItem && static_cast<std::size_t>(i) < items.size(); ++i) {
    if (TweenAlpha* box =
            static_cast<std::size_t>(i) < boxes.size() ? boxes[static_cast<std::size_t>(i)].get() : nullptr)
      box->gameObject().SetActive(false);
    if (ChestRewardItem* tile = items[static_cast<std::size_t>(i)].get()) {
      tile->gameObject().SetActive(true);
      if (tile->taph) {
        tile->taph->PlayForward();
        tile->taph->ResetToBeginning();
        tile->taph->SetEnabled(false);
      }
    }
  }
  for (int i = 0; i < numItem && static_cast<std::size_t>(i) < items.size(); ++i) {
    if (ChestRewardItem* tile = items[static_cast<std::size_t>(i)].get()) {
      if (tile->taph) tile->taph->PlayForward();
      Replay(tile->tpop.get());
    }
    if (static_cast<std::size_t>(i) < effectOpens.size())
      if (GameObject* fx = effectOpens[static_cast<std::size_t>(i)].get()) {
        fx->SetActive(true);
        // The effect objects are reused by the second opening, so their tweens have to be rewound
        // each time.
        for (UITweener* t : fx->GetComponentsInChildren<UITweener>(true)) Replay(t);
      }
    co_await WaitForSecondsRealtime{kBoxInterval};
  }
  // The offer appears first and Continue follows after kContinueDelay; after the second opening
  // Continue comes at once.
  if (canAgain) {
    ShowButton(OpenAgainButton.get(), true);
    co_await WaitForSecondsRealtime{kContinueDelay};
  }
  ShowButton(ContinueButton.get(), true);
}

void HollidayBoxRewardUI::OpenAgain() {
  // Needs exactly one opening so far, so a showing gives one extra round at most, and no video
  // already running.
  if (opened_ != 1 || videoOn_ || !gameObject().activeInHierarchy()) return;
  if (GameData* data = GameData::instance()) data->PlayClickButtonSound();
  Ref<HollidayBoxRewardUI> self(this);
  const std::uint64_t serial = serial_;
  // Set before the call, so a callback that runs inside it is not overwritten afterwards.
  videoOn_ = true;
  const bool shown = ShopServices::ShowRewarAdsVant(
      [self, serial] {
        if (!self || self->serial_ != serial) return;
        self->videoOn_ = false;
        // Checked again because the panel may have been closed or hidden while the video ran.
        if (self->opened_ == 1 && self->gameObject().activeInHierarchy()) self->OpenNow(false);
      },
      [self, serial] {
        if (self && self->serial_ == serial) self->videoOn_ = false;
      });
  // No video was shown, so the flag is released here and the button can be tried again.
  if (!shown) {
    videoOn_ = false;
    Log::Info("holiday boxes: no rewarded video to open the boxes again");
  }
}

// Does nothing until a box has been opened. It may cut a running reveal short, since the prizes
// are already in the record, and it credits them before hiding the panel.
void HollidayBoxRewardUI::Close() {
  if (opened_ == 0 || !gameObject().activeSelf()) return;
  if (GameData* data = GameData::instance()) data->PlayClickButtonSound();
  // Makes a video still running for this showing end without effect.
  ++serial_;
  videoOn_ = false;
  StopAllCoroutines();
  if (CreditPendingPrizes() == 0) Log::Warn("holiday boxes: closed with nothing pending (already credited)");
  gameObject().SetActive(false);
}

// Showing plays the pop from the tween's current position. Hiding rewinds it to scale 0 and
// switches the tween off last, so it stays there. The button's enabled state follows, so a hidden
// button takes no press.
void HollidayBoxRewardUI::ShowButton(TweenScale* pop, bool show) {
  if (!pop) return;
  if (show) {
    pop->PlayForward();
  } else {
    pop->PlayForward();
    pop->ResetToBeginning();
    pop->SetEnabled(false);
  }
  if (auto* b = pop->gameObject().GetComponent<UIButton>()) b->SetIsEnabled(show);
}

// ---- pending prizes ----

void HollidayBoxRewardUI::StorePrizes() const {
  // Rewrites the whole record from listRewards: 4 boxes opened twice leave 8 prizes in it, not
  // just the last 4.
  ChestPendingRewards::Record record;
  record.kind = level_;
  record.rewards = listRewards;
  Prefs().SetString(kPendingKey, ChestPendingRewards::Format(record));
}

// Not a pure query: an unreadable record is logged and its key deleted on the way.
bool HollidayBoxRewardUI::HasPendingPrizes() { return LoadPending().has_value(); }

int HollidayBoxRewardUI::CreditPendingPrizes() {
  // Every prize and the removal of their record land together: a process killed part way keeps
  // the whole record to credit again, never a prize without its record gone.
  Preferences::Transaction tx(Prefs());
  std::optional<ChestPendingRewards::Record> record = LoadPending();
  if (!record) return 0;
  for (const ChestReward& prize : record->rewards) ChestPendingRewards::Credit(prize);
  Prefs().DeleteKey(kPendingKey);
  tx.Commit();
  // A result of 0 is how Close notices that the prizes had already been credited.
  return static_cast<int>(record->rewards.size());
}

// ---- building ----

namespace {
// Lets the shop build this panel and settle its leftover prizes through the general
// ShopRewardScreen interface.
class HollidayBoxScreen final : public ShopRewardScreen {
 public:
  void Create(ShopUI& shop) const override { HollidayBoxRewardUI::Create(shop); }
  void CreditPendingPrizes() const override {
    if (int n = HollidayBoxRewardUI::CreditPendingPrizes(); n > 0)
      Log::Info("holiday boxes: credited {} prizes of a panel that was not closed", n);
  }
};
// Has static lifetime, so a reference to it stays valid for the whole run.
const HollidayBoxScreen kHollidayBoxScreen;
}  // namespace

void HollidayBoxRewardUI::Register(Runtime& rt) { ShopRewardScreen::Register(rt, kHollidayBoxScreen); }

// Each slot gets a box, an effect and a prize tile, appended together, so index i means the same
// slot in boxes, effectOpens and items. All three start inactive.
void HollidayBoxRewardUI::BuildBoxes(GameObject& go) {
  for (int i = 0; i < kBoxCount; ++i) {
    const Vector2 at = BoxPosition(i);
    GameObject* slot = UIFactory::Group(go, "Slot" + std::to_string(i), at);
    // The box: a red gift with a gold ribbon, faded in as a whole.
    GameObject* box = UIFactory::Group(*slot, "Box");
    box->AddComponent<UIPanel>()->depth = kRewardScreensDepth + 1;
    UIFactory::Sprite(*box, "Gift", "white", {150, 130}, {0, -10}, 10)->SetColor({0.82f, 0.14f, 0.2f, 1});
    UIFactory::Sprite(*box, "Lid", "white", {170, 40}, {0, 62}, 11)->SetColor({0.92f, 0.2f, 0.26f, 1});
    UIFactory::Sprite(*box, "RibbonV", "white", {30, 170}, {0, 0}, 12)->SetColor({1, 0.84f, 0.2f, 1});
    UIFactory::Sprite(*box, "Knot", "ring", {80, 44}, {0, 94}, 12)->SetColor({1, 0.84f, 0.2f, 1});
    auto* fade = box->AddComponent<TweenAlpha>();
    fade->from = 0;
    // Only a starting value; ShowPanelBoxes sets the target again for each box.
    fade->to = 1;
    fade->duration = 0.25f;
    fade->ignoreTimeScale = true;
    fade->SetEnabled(false);
    boxes.emplace_back(fade);
    box->SetActive(false);
    // The burst when it opens.
    GameObject* fx = UIFactory::Group(*slot, "Effect");
    UISprite* glow = UIFactory::Sprite(*fx, "Glow", "ui_glow", {300, 300}, {0, 0}, 9);
    glow->SetColor({1, 0.9f, 0.5f, 1});
    auto* glowFade = glow->gameObject().AddComponent<TweenAlpha>();
    glowFade->from = 1;
    glowFade->to = 0;
    glowFade->duration = 0.7f;
    glowFade->ignoreTimeScale = true;
    glowFade->SetEnabled(false);
    auto* grow = fx->AddComponent<TweenScale>();
    grow->from = {0.4f, 0.4f, 1};
    grow->to = {1.4f, 1.4f, 1};
    grow->duration = 0.7f;
    grow->ignoreTimeScale = true;
    grow->SetEnabled(false);
    fx->SetActive(false);
    effectOpens.emplace_back(fx);
    // The prize in its place once opened.
    GameObject* holder = UIFactory::Group(*slot, "Prize");
    holder->transform().SetLocalScale({1.1f, 1.1f, 1});
    ChestRewardItem* tile = ChestRewardItem::Create(*holder, "Tile", 20);
    tile->gameObject().SetActive(false);
    items.emplace_back(tile);
  }
}

void HollidayBoxRewardUI::BuildButtons(GameObject& go) {
  Ref<HollidayBoxRewardUI> self(this);
  // tap and pop are pointers to members, so one loop can wire each button to its handler and store
  // its tween in the matching field.
  struct ButtonLook {
    const char* name;
    const char* sprite;
    const char* caption;
    float x, width;
    const char* icon;
    void (HollidayBoxRewardUI::*tap)();
    Ref<TweenScale> HollidayBoxRewardUI::*pop;
  } buttons[] = {
      {"Open", "Button_Green", "Open", 0, 360, "", &HollidayBoxRewardUI::OpenBox, &HollidayBoxRewardUI::OpenButton},
      {"OpenAgain", "Button_Claim_Yellow", "Open again", -230, 420, "Button_Video", &HollidayBoxRewardUI::OpenAgain,
       &HollidayBoxRewardUI::OpenAgainButton},
      {"Continue", "Button_Green", "Continue", 230, 360, "", &HollidayBoxRewardUI::Close,
       &HollidayBoxRewardUI::ContinueButton},
  };
  for (const ButtonLook& s : buttons) {
    // Copied out of the table, which is gone once this method returns, while the handler lives on
    // with the button.
    auto tap = s.tap;
    auto parts = ShopStyle::Button(
        go, s.name, s.sprite, {s.width, 116}, {s.x, kButtonsY}, s.caption,
        [self, tap] {
          if (self) (self.get()->*tap)();
        },
        60, s.icon, *s.icon ? 74.f : 0.f);
    auto* pop = parts.sprite->gameObject().AddComponent<TweenScale>();
    pop->from = {0, 0, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.35f;
    pop->ignoreTimeScale = true;
    // Overshoots to 1.12 at 70 % of the 0.35 seconds, about 0.245, then settles at 1.
    pop->animationCurve = AnimationCurve({{0, 0, 0, 2.6f}, {0.7f, 1.12f, 0, 0}, {1, 1, 0, 0}});
    pop->SetEnabled(false);
    // The same hidden state that ShowButton restores: scale 0 and no presses.
    parts.sprite->transform().SetLocalScale({0, 0, 1});
    parts.button->SetIsEnabled(false);
    this->*(s.pop) = pop;
  }
}

// Builds the panel under the shop's reward screen holder, or under the shop itself when there is
// none, and leaves it inactive until the shop's callback asks for it.
HollidayBoxRewardUI* HollidayBoxRewardUI::Create(ShopUI& shop) {
  GameObject* parent = shop.rewardScreens.get();
  if (!parent) parent = &shop.gameObject();
  UIPanel* panel = UIFactory::Panel(*parent, "HollidayBoxes", kRewardScreensDepth);
  GameObject& go = panel->gameObject();
  auto* ui = go.AddComponent<HollidayBoxRewardUI>();
  ShopStyle::Dim(go, "Dim", 0, {0.02f, 0.02f, 0.08f, 0.82f});
  UISprite* plate = UIFactory::Sprite(go, "Board", "panel_dark", {1420, 820}, {0, -40}, 1);
  plate->type = UISprite::Type::Sliced;
  UISprite* header = UIFactory::Sprite(go, "Header", "panel_header", {680, 112}, {0, 372}, 57);
  header->type = UISprite::Type::Sliced;
  ShopStyle::Title(header->gameObject(), "Title", "Holiday Boxes", 58, {0, 8}, 58);
  ui->gotNumber = ShopStyle::Title(go, "GotNumber", CountLine(0), ShopStyle::kBodySize, {0, 280}, 40, ShopStyle::kGold);
  ui->BuildBoxes(go);
  ui->BuildButtons(go);
  go.SetActive(false);
  shop.hollidayBoxUI = &go;
  Ref<HollidayBoxRewardUI> self(ui);
  // The back key closes the panel as its close button does (not before a box was opened).
  engine::UIBackHandler::Add(go, [self] {
    if (self) self->Close();
  });
  // The Ref is tested on each call, so the callback does nothing once the panel has been
  // destroyed.
  shop.onShowHollidayBox = [self](int count, int level) {
    if (self) self->ShowRewardBox(count, level);
  };
  return ui;
}

}  // namespace game
