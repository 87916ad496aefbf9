#pragma once
// The local game services' leaderboard screen, on a persistent object "LocalLeaderboard": one
// row a board with its title, the player's best and the date it was reached ("not yet" without
// one). The close button and the back key close it; it swallows every tap while up.
//
// Object paths for scripts: "LocalLeaderboard/Screen/Card/Close", ".../Card/Row<i>/Value",
// ".../Card/Row<i>/Date".
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/GameServicesService.h"

namespace engine {
class Runtime;
class GameObject;
}  // namespace engine

namespace game {

class LocalLeaderboardPanel : public engine::Component {
 public:
  static LocalLeaderboardPanel& Of(engine::Runtime& rt);

  // Builds the screen from the entries now stored (replacing one that is up).
  void Show(const std::vector<GameServicesService::Board>& boards, const GameServicesService& service);
  bool showing() const { return static_cast<bool>(screen_); }
  void Close();

 private:
  engine::Ref<engine::GameObject> screen_;
};

}  // namespace game
