/*
 * Runs the reveal in three steps: SetShow resets the overlay and fills the tiles, OpenChest starts
 * a coroutine that launches them one after another, and Continue credits the rewards and hides
 * everything. The coroutine handle is the shared state: it is set while tiles are flying and
 * emptied when the continue button comes up. The tiles are display only, so crediting does not
 * depend on how far the reveal got.
 */
#include "menus/CongratsPanelUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "menus/ChestAnimate.h"
#include "menus/ChestPendingRewards.h"
#include "menus/ChestRewardItem.h"
#include "profile/GameData.h"

// The main menu's armory badge is refreshed after a reveal when the menu is part of the build.
#include "menus/OutMenuUI.h"

namespace game {

using namespace engine;

namespace {
const char* ChestTitle(int kind) {
  switch (kind) {
    case 0: return "Common Chest";
    case 1: return "Rare Chest";
    default: return "Epic Chest";
  }
}
}  // namespace

// Relies on SetShow leaving at most one chest active; otherwise the first in this order wins.
ChestAnimate* CongratsPanelUI::shownChest() const {
  for (const auto& c : {commonChest, rareChest, epicChest})
    if (c && c->gameObject().activeSelf()) return c.get();
  return nullptr;
}

bool CongratsPanelUI::revealing() const { return reveal_ && runtime().scheduler().IsRunning(reveal_); }

void CongratsPanelUI::SetShow(const std::vector<ChestReward>& shown, int kind) {
  if (shown.size() > items.size())
    Log::Error("chest: {} rewards but only {} tiles; the rest are credited unseen", shown.size(), items.size());
  rewards = shown;
  kind_ = kind;
  // A reveal still running from before would launch the new tiles and switch the continue button
  // on too early.
  if (reveal_) StopCoroutine(reveal_);
  reveal_ = {};
  if (anhsang) anhsang->SetActive(false);
  // Rewinds the button to the start of its pop-in and holds it there until ShowItemNow plays it.
  if (continueButton) {
    continueButton->PlayForward();
    continueButton->ResetToBeginning();
    continueButton->SetEnabled(false);
  }
  if (continueTap) continueTap->SetIsEnabled(false);
  for (std::size_t i = 0; i < items.size(); ++i) {
    ChestRewardItem* tile = items[i].get();
    if (!tile) continue;
    bool used = i < rewards.size();
    tile->gameObject().SetActive(used);
    if (used) tile->SetItem(rewards[i]);
  }
  // The grid must be laid out after the unused tiles are switched off and before OpenChest,
  // because each tile flies to the place it has at that moment.
  if (gridItem) gridItem->Reposition();
  if (lbTitle) lbTitle->SetText(ChestTitle(kind));
  if (tapHint) tapHint->SetActive(true);
  // Off first, so the chosen chest hears OnEnable (and replays its entrance) even when the
  // same kind was shown last time.
  for (const auto& c : {commonChest, rareChest, epicChest})
    if (c) c->gameObject().SetActive(false);
  // Kinds other than 0 and 1 show the epic chest, in step with ChestTitle.
  const Ref<ChestAnimate>& chosen = kind == 0 ? commonChest : kind == 1 ? rareChest : epicChest;
  if (chosen) chosen->gameObject().SetActive(true);
  if (fadeIn) {
    fadeIn->PlayForward();
    fadeIn->ResetToBeginning();
  }
}

void CongratsPanelUI::OpenChest() {
  if (tapHint) tapHint->SetActive(false);
  if (anhsang) {
    anhsang->SetActive(true);
    if (auto* pop = anhsang->GetComponent<TweenScale>()) {
      pop->PlayForward();
      pop->ResetToBeginning();
    }
  }
  if (reveal_) StopCoroutine(reveal_);
  reveal_ = StartCoroutine(ShowItemNow());
}

Coroutine CongratsPanelUI::ShowItemNow() {
  for (const auto& ref : items) {
    ChestRewardItem* tile = ref.get();
    if (!tile || !tile->gameObject().activeSelf()) continue;
    // Without a light the tiles start from their parent's origin. Otherwise the light's world
    // position is converted to the parent's space, which Run expects.
    Vector3 from{0, 0, 0};
    if (anhsang && tile->transform().parent())
      from = tile->transform().parent()->InverseTransformPoint(anhsang->transform().position());
    tile->Run(from);
    co_await WaitForSecondsRealtime{kTileInterval};
  }
  // The wait between tiles also follows the last one, so three rewards bring the button up after 3
  // * 0.12 + 1 = 1.36 s.
  co_await WaitForSecondsRealtime{kContinueDelay};
  if (continueButton) continueButton->PlayForward();
  if (continueTap) continueTap->SetIsEnabled(true);
  reveal_ = {};
}

void CongratsPanelUI::Continue() {
  if (GameData* data = GameData::instance()) data->PlayClickButtonSound();
  // Crediting comes before the armory check, so the badge is worked out with the new items already
  // in the profile.
  ChestPendingRewards::CreditAll();
  rewards.clear();
  if (OutMenuUI* menu = runtime().FindObjectOfType<OutMenuUI>(true)) menu->CheckArmory();
  gameObject().SetActive(false);
}

}  // namespace game
