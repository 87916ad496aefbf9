#pragma once
// What the autoplay driver does with the shop and the offers. By default it plays a player who
// never pays: the automatic offer of the run (a pack, the deal of the day) and any shop panel
// left open are closed. With `--store` on the command line it plays a spending player: when
// energy runs out it buys 30 energy for diamonds, buying a diamond pack through the store first
// when the diamonds are short (its gold stays for the rest); it buys the pack it is offered and
// the deal of the day whenever its gold pays for it. Every purchase that went through is listed in the next
// match line: "bought":["qivo_quorvel_diamond_499","deal_of_the_day"].
//
// Taps go through the driver (`tap`: true when the widget could be tapped); the decisions read
// the profile and the screens.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace game {

class ShopAutoplay {
 public:
  static constexpr const char* kDiamondPack = "qivo_quorvel_diamond_499";
  static constexpr const char* kDealName = "deal_of_the_day";

  std::function<bool(const char* path)> tap;

  // `--store` was given.
  bool spending(engine::Runtime& rt) const;
  // An offer, a pack, the shop panel or the purchase sheet is up: handles it (true) or not.
  bool HandleOffers(engine::Runtime& rt);
  // On the main menu: true when it tapped something of its own (the deal of the day).
  bool HandleMainMenu(engine::Runtime& rt);
  // Energy ran out and the gold does not buy 6: true when it took the diamond route (bought
  // 30 energy, or set off to buy diamonds); false: the caller waits a day as before.
  bool HandleEnergyShort(engine::Runtime& rt);
  // A new day: the store may be tried again.
  void NewDay() { storeRefused_ = false; }
  // The match line with "bought":[...] added (spending runs only); empties the list.
  std::string Decorate(engine::Runtime& rt, std::string line);
  const std::vector<std::string>& bought() const { return bought_; }

 private:
  void Listen(engine::Runtime& rt);
  bool WantsDeal(engine::Runtime& rt) const;

  std::vector<std::string> bought_;
  bool listening_ = false;
  bool wantDiamonds_ = false;
  bool storeRefused_ = false;  // the store declined today: no more tries until tomorrow
  bool dealTapped_ = false;
  bool packTapped_ = false;  // Buy was tapped on the pack panel now showing
};

}  // namespace game
