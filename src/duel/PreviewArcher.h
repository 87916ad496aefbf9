#pragma once
// The archer shown on menu and result screens: a display figure dressed in an outfit, holding a
// bow and wearing a jewel, each at its own level, equipped (so its health and damage totals are
// the ones a match would give) and in display mode (Stickman::SetDummyMode).
//
// Under a UI object the figure is drawn by a UIRendererView on that object (added at depth 0
// when it has none: a screen that draws a backdrop at that depth adds its own view first), in
// the UI at the view's depth, so a screen can show it over its own backdrop; its
// units are then virtual pixels, hence the large scales the screens use (45 to 50: the figure
// stands about 11 units tall). Elsewhere it is drawn in the world as any archer.
#include <optional>

#include "duel/ArcherDefinition.h"
#include "engine/core/Math.h"

namespace engine {
class Runtime;
class Transform;
}  // namespace engine

namespace game {

class Stickman;

class PreviewArcher {
 public:
  PreviewArcher() = delete;

  // Builds the figure as a child of `parent` at `localPosition`, local scale `scale` on every
  // axis: the blue outfit `gear.outfit`, the bow and the jewel. Null (logged, nothing built)
  // when the catalogue is not loaded or one of the three templates does not exist.
  static Stickman* Build(engine::Runtime& rt, engine::Transform& parent, const ArcherLoadout& gear, float scale,
                         engine::Vector3 localPosition);

  // The health and damage totals such a figure shows (Stickman::EquipPlayer's sums), without
  // building it; nullopt when the catalogue is not loaded or a template is missing.
  struct Totals {
    float health = 0, damage = 0;
  };
  static std::optional<Totals> TotalsOf(const ArcherLoadout& gear);
};

}  // namespace game
