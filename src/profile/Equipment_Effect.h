#pragma once
// One effect of an equipment piece: its kind and amount (a percentage for most kinds; what the
// amount means for each kind is in the effect rules of the duel).
#include <string>

#include "profile/Equipment_Effect_Type.h"

namespace game {

struct Equipment_Effect {
  Equipment_Effect_Type eType = Equipment_Effect_Type::Life_Steal;
  int Effect_Amount = 0;

  // The description shown in the item screens, with the label colour markup ([RRGGBBAA]...[-])
  // and the amount in plain decimal; empty for a kind outside the nineteen.
  std::string ToString() const;

  bool operator==(const Equipment_Effect&) const = default;
};

}  // namespace game
