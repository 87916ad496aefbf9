#pragma once
// Today's try: the menu overlay that lends the day's premium outfit and bow for a survival
// match. The first try of the day is free, up to four more cost a rewarded video each, and after
// the first try the day's common chest can be claimed once. The day's pair, the count and the
// claim flag are GameData's "TodayTryData" record (a new day brings a new pair and a zero count).
//
// The lent gear shows on a preview archer, rebuilt only when the day's pair changes. Opening
// the overlay (its object enabled) refreshes it.
//
// A try started with no tries left, or after the day changed while the menu stayed open, starts
// nothing: the overlay renews the day's record when the day changed, refreshes, and says why.
// The count and the claim flag are read clamped (0..5, 0..1), so a damaged record or a clock set
// back or forward never shows or stores a count outside them.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class UILabel;
class UISprite;
class UITouchArea;
}  // namespace engine

namespace game {

class Stickman;

class TodayTryUI : public engine::Component {
 public:
  static constexpr int kTriesPerDay = 5;

  // ---- scene references ----
  static constexpr float kPreviewScale = 45;
  engine::Ref<engine::GameObject> dummy;  // parent of the preview archer
  engine::Ref<Stickman> dummyStickman;  // the preview archer in the lent gear, or none
  // The outfit's portrait and the bow's icon, shown when no preview could be built.
  engine::Ref<engine::UISprite> dummyOutfit, dummyBow;
  engine::Ref<engine::GameObject> FreeTryButton;
  engine::Ref<engine::GameObject> VideoTryButton;
  engine::Ref<engine::UITouchArea> videoTryTouch;  // the video button's touch area
  engine::Ref<engine::GameObject> ClaimRewardButton;
  engine::Ref<engine::UILabel> lbClaimDesc;
  engine::Ref<engine::UILabel> lbVideoLeft;
  engine::Ref<engine::UISprite> sprVideoTry;
  engine::Ref<engine::UILabel> lbMessage;  // why a try did not start (empty otherwise)

  // Tries used today and the claim flag, clamped.
  static int TryCount();
  static int TryClaim();

  void OnEnable() override;
  void Refresh();

  // Buttons.
  void TryThisLoadout();
  void WatchVideoToTryThisLoadout();
  void ClaimReward();
  void Close();

  // The outfit and bow now shown (-1 before the first refresh).
  int shownOutfit() const { return shownOutfit_; }
  int shownBow() const { return shownBow_; }
  // How many times the shown gear was rebuilt (a refresh on the same day keeps it).
  int rebuilds() const { return rebuilds_; }

 private:
  // False (and the overlay renewed and refreshed) when the day changed since the record.
  bool SameDay();
  void Say(const std::string& text);

  int shownOutfit_ = -1, shownBow_ = -1;
  int rebuilds_ = 0;
  bool starting_ = false;
};

}  // namespace game
