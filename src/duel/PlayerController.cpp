/*
 * Turns screen drags into aiming and shooting for one archer, and passes skill requests on to it
 * while it lives. Start subscribes to the dragger's four events, and their handlers keep the drag
 * in the line renderer. Its point count is the state: below two nothing has been aimed, at two a
 * release shoots, with a strength measured between the points.
 */
#include "duel/PlayerController.h"

#include "duel/DragScreen.h"
#include "duel/MatchShop.h"
#include "duel/Stickman.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "profile/ItemType.h"
#include "profile/PlayerData.h"

namespace game {

using engine::Vector3;

namespace {
// The look of the drag when the scene gives none: above the archers and their effects.
constexpr float kLineWidth = 0.42f;
constexpr float kStartCircle = 3.4f, kEndCircle = 2.4f;  // diameters, world units
constexpr int kLineOrder = 20;
}  // namespace

Vector3 PlayerController::ScreenToWorld(Vector3 screen) {
  // The z is replaced before converting, whatever the event carried. With no main camera the
  // screen coordinates serve as world ones, at z 0.
  screen.z = kScreenZ;
  if (const engine::Camera* cam = engine::Camera::main()) return cam->ScreenToWorldPoint(screen);
  return {screen.x, screen.y, 0};
}

void PlayerController::Awake() {
  engine::Runtime& rt = runtime();
  if (!line) {
    engine::GameObject* go = rt.CreateGameObject("DragLine", &transform());
    auto* lr = go->AddComponent<engine::LineRenderer>();
    lr->useWorldSpace = true;
    lr->startWidth = kLineWidth * 0.5f;
    lr->endWidth = kLineWidth;
    lr->startColor = {1, 1, 1, 0.5f};
    lr->endColor = {1, 1, 1, 0.9f};
    lr->roundCaps = true;
    lr->SetSortingLayerName("Upper");
    lr->sortingOrder = kLineOrder;
    line = lr;
  }
  // The circles ride on the line's object, so hiding the line hides them too.
  // Each circle is a ring (coloured in Start) over a faint disc of the same colour.
  auto circle = [&](const char* name, float d, float fill, int order) {
    engine::GameObject* go = rt.CreateGameObject(name, &line->transform());
    auto* sr = go->AddComponent<engine::SpriteRenderer>("ring");
    sr->size = {d, d};
    sr->SetSortingLayerName("Upper");
    // The ring sits one step above its disc: the start circle uses orders 21 and 22, the end
    // circle 23 and 24, with the line below them at 20.
    sr->sortingOrder = order + 1;
    engine::GameObject* disc = rt.CreateGameObject("Fill", &go->transform());
    auto* f = disc->AddComponent<engine::SpriteRenderer>("circle");
    f->size = {d * fill, d * fill};
    f->color = {circleColor.r, circleColor.g, circleColor.b, 0.3f};
    f->SetSortingLayerName("Upper");
    f->sortingOrder = order;
    return sr;
  };
  if (!startCircle) startCircle = circle("StartCircle", kStartCircle, 0.9f, kLineOrder + 1);
  if (!endCircle) endCircle = circle("EndCircle", kEndCircle, 0.55f, kLineOrder + 3);
  line->SetPositionCount(0);
  ShowLine(false);
}

void PlayerController::Start() {
  if (DragScreen* d = dragger.get()) {
    startId_ = d->onDragStart.Subscribe(this, [this](Vector3 p) { OnDragStart(p); });
    dragId_ = d->onDragging.Subscribe(this, [this](Vector3 p) { OnDrag(p); });
    endId_ = d->onDragEnd.Subscribe(this, [this] { OnDragEnd(); });
    cancelId_ = d->onDragCancel.Subscribe(this, [this] { OnDragCancel(); });
    // Remembers which dragger the ids belong to, so OnDestroy unsubscribes from that one even if
    // the dragger field has changed since.
    subscribed_ = d;
  } else {
    engine::Log::Warn("PlayerController '{}': no dragger; it hears no drags", gameObject().name);
  }
  // Set here as well as at creation, so circles supplied by the scene take the colour too.
  if (auto* s = startCircle.get()) s->color = circleColor;
  if (auto* e = endCircle.get()) e->color = circleColor;
}

void PlayerController::OnDestroy() {
  if (DragScreen* d = subscribed_.get()) {
    d->onDragStart.Unsubscribe(startId_);
    d->onDragging.Unsubscribe(dragId_);
    d->onDragEnd.Unsubscribe(endId_);
    d->onDragCancel.Unsubscribe(cancelId_);
  }
}

void PlayerController::ShowLine(bool show) {
  if (engine::LineRenderer* l = line.get()) l->gameObject().SetActive(show);
}

// Reads the drag back from the line, so both points must be up to date before the call. Half of
// kFullDrawLength gives 0.5; the full length or more gives 1.
float PlayerController::DraggingForce() const {
  const engine::LineRenderer* l = line.get();
  if (!l || l->positionCount() < 2) return 0;
  const float length = Vector3::Distance(l->GetPosition(0), l->GetPosition(1));
  return engine::Mathf::Clamp(length / kFullDrawLength, 0.f, 1.f);
}

void PlayerController::OnDragStart(Vector3 screenPosition) {
  engine::LineRenderer* l = line.get();
  if (!l) return;
  const Vector3 p = ScreenToWorld(screenPosition);
  ShowLine(true);
  // Cutting back to one point discards the end of the previous drag, which a release leaves in
  // place. Without this a plain tap would shoot with a strength measured to that old point.
  l->SetPositionCount(1);
  l->SetPosition(0, p);
  if (auto* s = startCircle.get()) s->transform().SetPosition(p);
  if (auto* e = endCircle.get()) e->transform().SetPosition(p);
}

void PlayerController::OnDrag(Vector3 screenPosition) {
  engine::LineRenderer* l = line.get();
  if (!l || l->positionCount() < 1) return;  // a drag without its press (the surface was reset)
  const Vector3 p = ScreenToWorld(screenPosition);
  l->SetPositionCount(2);
  l->SetPosition(1, p);
  const Vector3 p0 = l->GetPosition(0);
  if (auto* s = startCircle.get()) s->transform().SetPosition(p0);
  if (auto* e = endCircle.get()) e->transform().SetPosition(p);
  // The aim is opposite to the pull: pressing at (0, 0) and dragging to (-3, -1) aims along (3,
  // 1). The force is read from the line, so point 1 has to be set before this.
  if (Stickman* a = archer.get()) a->Aim(p0 - p, DraggingForce());
}

void PlayerController::OnDragEnd() {
  engine::LineRenderer* l = line.get();
  if (l && l->positionCount() > 1)
    if (Stickman* a = archer.get()) a->Attack(DraggingForce());
  ShowLine(false);
}

void PlayerController::OnDragCancel() {
  engine::LineRenderer* l = line.get();
  // Taken before the points are cleared, because the bow is lowered only if the drag had begun to
  // aim it. With no points left, further moves are ignored until a new press.
  const bool aimed = l && l->positionCount() > 1;
  if (l) l->SetPositionCount(0);
  ShowLine(false);
  if (aimed)
    if (Stickman* a = archer.get()) a->LowerBow();
}

Stickman* PlayerController::LivingArcher() const {
  Stickman* a = archer.get();
  return a && a->IsAlive() ? a : nullptr;
}

void PlayerController::RestoreHealth() {
  if (Stickman* a = LivingArcher()) a->HealUp();
}

void PlayerController::OpenShield() {
  if (Stickman* a = LivingArcher()) a->ShieldUp();
}

void PlayerController::RainArrow() {
  if (Stickman* a = LivingArcher()) a->ArrowShower();
}

void PlayerController::Flash() {
  if (Stickman* a = LivingArcher()) a->Flash();
}

void PlayerController::RestoreMana() {
  Stickman* a = LivingArcher();
  if (!a) return;
  // A potion is used before coins are spent. Without one, coins equal to the price are enough; any
  // fewer only flashes the gold counter, if there is a shop, and returns before mana is restored
  // or OnUseMana is raised.
  if (PlayerData::ManaPotion() <= 0) {
    if (PlayerData::Coin() < kPotionPrice) {
      if (MatchShop* shop = MatchShop::instance(runtime())) shop->TingTing(ItemType::Gold);
      return;
    }
    PlayerData::SetCoin(engine::SaturatingSub(PlayerData::Coin(), kPotionPrice));
  } else {
    PlayerData::SetManaPotion(engine::SaturatingSub(PlayerData::ManaPotion(), 1));
  }
  a->ManaUp();
  OnUseMana.Invoke();
}

}  // namespace game
