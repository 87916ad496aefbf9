/*
 * Assembles an archer figure for display, or works out its totals without making one. Both paths
 * look up the same three templates and give up before creating anything when the catalogue or a
 * template is absent. Building then instantiates body, bow and jewel, sets their levels, equips
 * them so that the sums are made, and only then scales, places and switches the figure to display
 * mode. Under a UI root, the parent's view adopts the finished figure as the last step.
 */
#include "duel/PreviewArcher.h"

#include "duel/ArcherPrefab.h"
#include "duel/Bow.h"
#include "duel/BowPrefab.h"
#include "duel/DuelPrefabs.h"
#include "duel/Jewel.h"
#include "duel/Stickman.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UIRendererView.h"
#include "engine/ui/UIRoot.h"
#include "profile/GameData.h"

namespace game {

namespace {
// Whether `t` lies under a UI root (the figure must then be drawn by the UI).
bool UnderUI(engine::Transform& t) {
  // The walk starts at `t` itself, so a parent that carries the UI root counts too.
  for (engine::Transform* p = &t; p; p = p->parent())
    if (p->gameObject().GetComponent<engine::UIRoot>()) return true;
  return false;
}
}  // namespace

Stickman* PreviewArcher::Build(engine::Runtime& rt, engine::Transform& parent, const ArcherLoadout& gear, float scale,
                               engine::Vector3 localPosition) {
  const GameData* data = GameData::instance();
  if (!data) {
    engine::Log::Error("preview archer: no catalogue");
    return nullptr;
  }
  const OutfitTemplate* outfit = data->GetStickmanPrefab(gear.outfit.id, true);
  const BowTemplate* bowTemplate = data->GetBowPrefab(gear.bow.id);
  const JewelTemplate* jewelTemplate = data->GetJewelPrefab(gear.jewel.id);
  if (!outfit || !bowTemplate || !jewelTemplate) {
    engine::Log::Error("preview archer: no template for outfit {}, bow {} or jewel {}", gear.outfit.id, gear.bow.id,
                       gear.jewel.id);
    return nullptr;
  }
  // Stays null outside the UI, which is what skips the adoption at the end.
  engine::UIRendererView* view = nullptr;
  if (UnderUI(parent)) {
    view = parent.gameObject().GetComponent<engine::UIRendererView>();
    if (!view) {
      view = parent.gameObject().AddComponent<engine::UIRendererView>();
      // About the figure's extent at the usual scales, so a clipping panel culls it sensibly.
      view->SetSize(8 * scale, 14 * scale);
    }
  }

  engine::GameObject* go = rt.Instantiate(ArcherPrefab::Build(*outfit, true), "PreviewArcher", {}, 0, &parent, true);
  auto* stick = go->GetComponent<Stickman>();
  // The levels go in before EquipPlayer, which looks up the base health by `Level`.
  stick->Level = gear.outfit.level;
  // A display bow shoots nothing: it needs no arrows.
  engine::GameObject* bowGo = rt.Instantiate(BowPrefab::Build(*bowTemplate, {}), "Bow", {}, 0, &go->transform(), true);
  Bow* bow = bowGo->GetComponent<Bow>();
  bow->Level = gear.bow.level;
  engine::GameObject* jewelGo =
      rt.Instantiate(DuelPrefabs::JewelOf(*jewelTemplate), "Jewel", {}, 0, &go->transform(), true);
  Jewel* jewel = jewelGo->GetComponent<Jewel>();
  jewel->Level = gear.jewel.level;
  stick->SetSide(Player_Side::Left);
  stick->EquipPlayer(bow, jewel);
  // Has to follow SetSide, which sets the local scale to (1, 1, 1) and would wipe the display
  // scale.
  go->transform().SetLocalScale({scale, scale, scale});
  go->transform().SetLocalPosition(localPosition);
  stick->SetDummyMode();
  // Comes last, once all three objects exist and SetDummyMode has changed their layers and
  // sorting.
  if (view) view->Adopt();
  return stick;
}

std::optional<PreviewArcher::Totals> PreviewArcher::TotalsOf(const ArcherLoadout& gear) {
  const GameData* data = GameData::instance();
  if (!data) return std::nullopt;
  const OutfitTemplate* outfit = data->GetStickmanPrefab(gear.outfit.id, true);
  const BowTemplate* bowTemplate = data->GetBowPrefab(gear.bow.id);
  const JewelTemplate* jewelTemplate = data->GetJewelPrefab(gear.jewel.id);
  if (!outfit || !bowTemplate || !jewelTemplate) return std::nullopt;
  // Copies, so that levels can be set without touching the catalogue's templates.
  Equipment o = *outfit, b = *bowTemplate, j = *jewelTemplate;
  o.Level = gear.outfit.level;
  b.Level = gear.bow.level;
  j.Level = gear.jewel.level;
  // A level health of 100 with items giving 20, 10 and 5 makes 135; damage has no level base.
  return Totals{data->GetPlayerHealth(o.Level) + o.Health() + b.Health() + j.Health(),
                o.Damage() + b.Damage() + j.Damage()};
}

}  // namespace game
