/*
 * Turns GameData's record of the day's loan into what the overlay shows, and turns its buttons
 * into changes of that record. Enabling the overlay clears the message and calls Refresh, which
 * sets the buttons and labels from the clamped count and claim flag. Starting a try and claiming
 * the chest both pass SameDay first, so a record from an earlier day is renewed before anything is
 * taken from it.
 */
#include "menus/TodayTryUI.h"

#include <algorithm>

#include "duel/PreviewArcher.h"
#include "duel/Stickman.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"
#include "menus/MenuBridge.h"
#include "profile/GameData.h"
#include "profile/GameUtils.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

int TodayTryUI::TryCount() {
  const GameData* data = GameData::instance();
  return data ? std::clamp(data->TryCount(), 0, kTriesPerDay) : 0;
}

int TodayTryUI::TryClaim() {
  const GameData* data = GameData::instance();
  return data ? std::clamp(data->TryClaim(), 0, 1) : 0;
}

void TodayTryUI::OnEnable() {
  starting_ = false;
  Say("");
  Refresh();
}

void TodayTryUI::Say(const std::string& text) {
  if (engine::UILabel* l = lbMessage.get()) l->SetText(text);
}

void TodayTryUI::Refresh() {
  GameData* data = GameData::instance();
  const int outfit = data ? data->TryOutfit() : -1;
  const int bow = data ? data->TryBow() : -1;
  // The pair is compared with the one last shown, so a refresh after a claim or a refused try
  // leaves the archer standing and touches only the buttons below.
  if (outfit != shownOutfit_ || bow != shownBow_) {
    shownOutfit_ = outfit;
    shownBow_ = bow;
    ++rebuilds_;
    if (Stickman* old = dummyStickman.get()) runtime().Destroy(&old->gameObject());
    // Cleared before the build, because the build may be skipped; the test for a figure further
    // down must then find none and bring up the two sprites.
    dummyStickman = nullptr;
    if (engine::GameObject* at = dummy.get(); at && outfit >= 0 && bow >= 0)
      dummyStickman =
          PreviewArcher::Build(runtime(), at->transform(), {{outfit, 0}, {bow, 0}, {0, 0}}, kPreviewScale, {0, -25, 0});
    // Without a figure (nothing to lend, a template missing): the outfit's portrait and the bow.
    auto art = [this](const std::string& name, const char* fallback) {
      return runtime().sprites().Has(name) ? name : std::string(fallback);
    };
    const bool figure = static_cast<bool>(dummyStickman);
    if (engine::UISprite* s = dummyOutfit.get()) {
      s->gameObject().SetActive(!figure);
      s->SetSpriteName(art("char" + std::to_string(outfit), "char0"));
    }
    if (engine::UISprite* s = dummyBow.get()) {
      s->gameObject().SetActive(!figure);
      s->SetSpriteName(art("bow" + std::to_string(bow), "bow0"));
    }
  }
  // With a count of 0 the free button shows. From 1 to 4 the video button is green and can be
  // touched; at 5 it stays visible but gray and untouchable, with 0 left.
  const int count = TryCount();
  const int claim = TryClaim();
  Show(FreeTryButton, count == 0);
  Show(VideoTryButton, count > 0);
  if (engine::UITouchArea* t = videoTryTouch.get()) t->SetEnabled(count < kTriesPerDay);
  if (engine::UISprite* s = sprVideoTry.get())
    s->SetSpriteName(count > kTriesPerDay - 1 ? "Button_Gray" : "Button_Green");
  Show(ClaimRewardButton, claim == 0 && count > 0);
  if (engine::UILabel* l = lbVideoLeft.get())
    l->SetText("Today's left: " + std::to_string(std::clamp(kTriesPerDay - count, 0, kTriesPerDay)));
  if (engine::UILabel* l = lbClaimDesc.get())
    l->SetText(count == 0 ? "Try once to get this gift" : claim == 1 ? "Comeback tomorrow for more" : "");
}

bool TodayTryUI::SameDay() {
  GameData* data = GameData::instance();
  if (!data) return false;
  const std::int64_t today = engine::DateTicks(GameUtils::GetTicksNow());
  // A record dated today or later counts as the same day, so setting the clock back does not renew
  // the tries.
  if (today <= data->ReadTryRecord().date.Ticks()) return true;
  data->CheckAndSetupNewTodayTry();
  Refresh();
  Say("A new day: here is today's gear");
  return false;
}

void TodayTryUI::TryThisLoadout() {
  GameData* data = GameData::instance();
  if (!data || starting_) return;
  if (!SameDay()) return;
  const int count = TryCount();
  if (count >= kTriesPerDay) {
    Refresh();
    Say("No tries left today");
    return;
  }
  if (data->TryOutfit() < 0 || data->TryBow() < 0) {
    engine::Log::Warn("today's try: nothing to lend today");
    Say("Nothing to lend today");
    return;
  }
  // Set only after the checks have passed, so a refused try leaves the button usable. From here a
  // second tap does nothing until OnEnable clears the flag.
  starting_ = true;
  // The try is counted before the match is loaded. The check above keeps the stored count at 5 or
  // less.
  data->ModifyTryDate(count + 1, TryClaim());
  data->LoadGame(3, 0, 0);
}

void TodayTryUI::WatchVideoToTryThisLoadout() {
  if (TryCount() > kTriesPerDay - 1) return;
  // The reward arrives through a callback, so it goes through a reference that is tested there
  // instead of a bare pointer to this overlay.
  engine::Ref<TodayTryUI> self(this);
  MenuBridge::ShowRewarAdsVant(
      [self] {
        if (TodayTryUI* ui = self.get()) ui->TryThisLoadout();
      },
      {});
}

void TodayTryUI::ClaimReward() {
  GameData* data = GameData::instance();
  if (!data || TryClaim() != 0 || TryCount() == 0) return;
  if (!SameDay()) return;
  // The flag and the chest's rewards are one grant: never a chest twice, nor a flag without it.
  engine::Preferences::Transaction claim(runtime().prefs());
  if (!MenuBridge::OpenChest(0)) {
    engine::Log::Warn("today's try: no chest could be opened; the claim stays open");
    return;
  }
  // Written only once a chest has opened, and before the commit, so that flag and rewards belong
  // to the same transaction.
  data->ModifyTryDate(TryCount(), 1);
  claim.Commit();
  Refresh();
}

void TodayTryUI::Close() { gameObject().SetActive(false); }

}  // namespace game
