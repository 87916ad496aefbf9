#pragma once
// One row of the daily missions panel: the mission's icon, description and gold, and on the
// right its state: the progress while it runs ("3/10", the progress rounded down so a mission
// never reads full before it is), a green Claim button once finished, "Completed" once paid.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "profile/DailyMissionType.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class DailyMission;
class DailyMissionUI;

class DailyMissionItem : public engine::Component {
 public:
  enum class State { Running, Claimable, Completed };

  engine::Ref<engine::UILabel> lbDesc, lbReward, lbProgress;
  engine::Ref<engine::UISprite> sprIcon, sprReward;
  engine::Ref<engine::UISprite> sprClaim;  // the claim button's sprite; its touch area follows the state
  engine::Ref<DailyMissionUI> controller;
  int id = 0;  // the mission's position in the day's list

  // The icon of a mission kind ("" for a kind outside the seven).
  static std::string IconFor(DailyMissionType type);
  static State StateOf(bool done, bool collected);
  // The running text: the progress rounded down, "/", the target to the nearest whole number.
  static std::string ProgressText(float progress, float target);

  // Fills the row from `mission` (position `mission.missionOrder`).
  void SetItem(const DailyMission& mission, DailyMissionUI* panel);
  // The claim button: the panel pays this row's mission.
  void CollectPrize();

  State state() const { return state_; }

 private:
  State state_ = State::Running;
};

}  // namespace game
