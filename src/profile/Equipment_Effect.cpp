/*
 * Builds the display text of an equipment effect by picking a template by kind and putting the
 * amount in place of "{0}". The table is indexed by the numeric value of the kind, so its order
 * must follow Equipment_Effect_Type, and a new kind needs its text at the matching position.
 */
#include "profile/Equipment_Effect.h"

#include <array>
#include <string_view>

namespace game {

namespace {
// Description texts by kind; "{0}" stands for the amount. The three kinds whose amount is not
// used show a fixed text.
constexpr std::array<std::string_view, kEquipmentEffectTypeCount> kTexts = {
    "Life Steal: [C22727FF]{0}[-]%",
    "Mana Steal: [1F7BD1FF]{0}[-]",
    "Critical Chance: [E51111FF]{0}[-]%",
    "Lethal: [000000FF]{0}[-]%",
    "Freeze On Hit: [81B8ECFF]{0}[-]%",
    "Burn target for [FF7F27FF]{0}[-]% weapon damage",
    "Poison target for [00FF00FF]{0}[-]% weapon damage",
    "Damage Reduce: [E3AA7FFF]{0}[-]%",
    "Dodge: [BCE37FFF]{0}[-]%",
    "Life Regenerate: [C22727FF]{0}[-]%",
    "Mana Regenerate: [1F7BD1FF]{0}[-]%",
    "Reduce Mana Cost: [1F7BD1FF]{0}[-]%",
    "Attacker takes [4D3B1CFF]{0}[-]% damage",
    "Resist Fire: [FF7F27FF]{0}[-]%",
    "Resist Poison: [00FF00FF]{0}[-]%",
    "Can't be frozen",
    "Immunue to Lethal",
    "Respawn once each game",
    "Bonus Gold On Kill: [FFFF00FF]{0}[-]%",
};
}  // namespace

std::string Equipment_Effect::ToString() const {
  int v = static_cast<int>(eType);
  // Guards the table access; a kind outside the table gives an empty text.
  if (v < 0 || v >= kEquipmentEffectTypeCount) return {};
  std::string_view text = kTexts[static_cast<std::size_t>(v)];
  std::string out(text);
  // Fixed texts such as "Can't be frozen" have no placeholder and stay unchanged. For Dodge, an
  // amount printed as 5 gives "Dodge: [BCE37FFF]5[-]%".
  if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, std::to_string(Effect_Amount));
  return out;
}

}  // namespace game
