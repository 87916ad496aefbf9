/*
 * Keeps one list of reward screens per runtime, as a service of that runtime, which Register fills
 * and Registered hands out by reference.
 */
#include "menus/ShopRewardScreen.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace game {

namespace {
struct RewardScreens {
  std::vector<const ShopRewardScreen*> list;
};
}  // namespace

void ShopRewardScreen::Register(engine::Runtime& rt, const ShopRewardScreen& screen) {
  auto& list = rt.Service<RewardScreens>().list;
  // Compared by address: a second registration of the same object changes nothing, and it keeps
  // its first place.
  if (std::find(list.begin(), list.end(), &screen) == list.end()) list.push_back(&screen);
}

const std::vector<const ShopRewardScreen*>& ShopRewardScreen::Registered(engine::Runtime& rt) {
  return rt.Service<RewardScreens>().list;
}

}  // namespace game
