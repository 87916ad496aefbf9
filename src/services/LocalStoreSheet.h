#pragma once
// The local store's purchase sheet: the card a phone's store slides up over the game when a
// purchase starts (the product, its price, the account, Buy and Cancel). One persistent object
// "LocalStore" per runtime holds it (LocalStoreSheet::Of creates it); LocalStore drives it.
//
// It draws in the overlay pass above the game, swallows every tap and holds the game's scaled
// time (engine::UIGamePause) while it is up. Headless
// runs answer by themselves `headlessAnswerSeconds` after it shows (Buy, or Cancel in the
// store's `cancel` mode), so unattended runs and scripts can buy.
//
// Object paths for scripts: "LocalStore/Sheet/Card/Buy", "LocalStore/Sheet/Card/Cancel".
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Runtime;
class GameObject;
}  // namespace engine

namespace game {

struct LocalStoreSheetRequest {
  std::string title;  // the product as the store lists it
  std::string price;  // "$4.99"
  bool headlessBuys = true;  // what a headless run answers
  float headlessAnswerSeconds = 1;
  std::function<void(bool bought)> onAnswered;  // runs once: Buy (true) or Cancel (false)
};

class LocalStoreSheet : public engine::Component {
 public:
  static LocalStoreSheet& Of(engine::Runtime& rt);

  // False (nothing shown) while another purchase is up.
  bool Show(LocalStoreSheetRequest request);
  bool showing() const { return static_cast<bool>(sheet_); }
  // The buttons.
  void Buy() { Answer(true); }
  void Cancel() { Answer(false); }

  void Update() override;

 private:
  void Build();
  void Answer(bool bought);

  LocalStoreSheetRequest request_;
  double shownFor_ = 0;
  engine::Ref<engine::GameObject> sheet_;
};

}  // namespace game
