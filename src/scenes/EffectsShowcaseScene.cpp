// The effects showcase ("effects-showcase"): all fifteen fight effects side by side on stand-in
// archers at true arena scale, each replayed every few seconds with its name under it, plus
// the floating texts and health bars they come with. Every loop is timed so that 1.5 s into
// the scene (frame 90) each effect is at its most telling moment, which makes one screenshot
// a review of the whole set.
#include "scenes/EffectsShowcaseScene.h"

#include <string>

#include "duel/EffectPrefabs.h"
#include "duel/FloatingHPBar.h"
#include "duel/FloatingTextController.h"
#include "duel/ParticlesController.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace game {

using namespace engine;

namespace {

// Fills a grid with one posed figure, one name and one ShowcaseCell per effect, all driven by a
// table. A cell runs a coroutine that delays its first play so that the effect's peak lands on the
// common showcase moment, then plays again after a full period. What a play does, and what follows
// it, depends on the cell's kind. Effects and floating texts go through the two controllers
// created at the start of the build. All cells stay in step as long as the waits after a play add
// up to kPeriod.
constexpr float kPeriod = 3;  // seconds between replays
constexpr float kShowcaseAt = 1.5f;  // every effect peaks here (and every kPeriod after)
// The build loop indexes the plan table up to kColumns * kRows, here 15, so the table needs a row
// for each cell.
constexpr int kColumns = 5, kRows = 3;

// These two colours also decide the side: the platform art is chosen by comparing with kBlue, and
// a figure faces left when its colour equals kRed. A plan with another shade would get the red
// platform and face right.
const Color kBlue = Color32{19, 46, 163, 255};
const Color kRed = Color32{163, 34, 19, 255};

// A stick figure about 11.5 units tall standing at its object's position (its feet).
struct Figure {
  GameObject* root = nullptr;  // at the feet
  GameObject* body = nullptr;  // everything drawn of the archer
  GameObject* hips = nullptr;  // the spine's parent
  GameObject* chest = nullptr;  // the body the head is joined to
  GameObject* platform = nullptr;  // the ground platform
  Vector3 head, neck, spine;  // world points
};

void Limb(GameObject& parent, const char* name, std::initializer_list<Vector2> points, float width, Color color,
          int order) {
  GameObject* go = parent.runtime().CreateGameObject(name, &parent.transform());
  auto* lr = go->AddComponent<LineRenderer>();
  // Points are relative to the parent, so a limb moves and mirrors with its figure.
  lr->useWorldSpace = false;
  lr->startWidth = lr->endWidth = width;
  lr->startColor = lr->endColor = color;
  lr->roundCaps = true;
  lr->sortingOrder = order;
  std::vector<Vector3> pts;
  for (Vector2 p : points) pts.push_back({p.x, p.y, 0});
  lr->SetPositions(pts);
}

Figure MakeFigure(Runtime& rt, Vector2 feet, Color team, bool withHead, bool facingLeft) {
  Figure f;
  f.root = rt.CreateGameObject("Archer");
  f.root->transform().SetPosition(feet);
  // Facing left is a mirror in x on the root, which its children and the points computed through
  // it inherit.
  if (facingLeft) f.root->transform().SetLocalScale({-1, 1, 1});

  f.platform = rt.CreateGameObject("Ground", &f.root->transform());
  const char* platformArt = team == kBlue ? "platform_blue" : "platform_red";
  // Without the platform art a plain white sprite tinted dark grey stands in; with it, the white
  // tint leaves the colours of the art as they are.
  auto* plat = f.platform->AddComponent<SpriteRenderer>(rt.sprites().Has(platformArt) ? platformArt : "white");
  plat->size = {7, 1.2f};
  // The pivot is at the middle of the top edge, so the surface is level with the feet and the slab
  // hangs below.
  plat->pivot = {0.5f, 1};
  plat->color = rt.sprites().Has(platformArt) ? Color::white() : Color{0.28f, 0.3f, 0.36f, 1};
  plat->sortingOrder = 10;

  GameObject* bar = rt.Instantiate(&FloatingHPBar::Build, "HPBar", {0, -1.8f, 0}, 0, &f.platform->transform(), true);
  bar->transform().SetLocalScale({3.5f, 3.5f, 1});
  // A random fill between a quarter and full shows the bars at different levels; it has no link to
  // the effect shown.
  bar->GetComponent<FloatingHPBar>()->ShowHP(rt.random().Range(0.25f, 1.f));

  // Kept apart from the platform so that the flash cells can hide the archer while the ground and
  // health bar stay.
  f.body = rt.CreateGameObject("Body", &f.root->transform());
  const Color limb{team.r * 0.8f, team.g * 0.8f, team.b * 0.8f, 1};
  f.hips = rt.CreateGameObject("Hips", &f.body->transform());
  // Five units up is where legs and spine meet in the lines below; the chest is a further 3.3
  // above it, at 8.3.
  f.hips->transform().SetLocalPosition({0, 5, 0});
  f.chest = rt.CreateGameObject("Chest", &f.hips->transform());
  f.chest->transform().SetLocalPosition({0, 3.3f, 0});
  // One line draws both legs: foot, knee, hip, knee, foot.
  Limb(*f.body, "Legs", {{-1.5f, 0.1f}, {-0.6f, 2.6f}, {0, 5}, {0.7f, 2.6f}, {1.4f, 0.1f}}, 0.6f, limb, 100);
  Limb(*f.body, "Spine", {{0, 5}, {0, 9}}, 0.75f, team, 110);
  Limb(*f.body, "BackArm", {{0, 8.4f}, {1.4f, 7.6f}, {2.8f, 8.2f}}, 0.5f, limb, 105);
  Limb(*f.body, "FrontArm", {{0, 8.4f}, {2.1f, 8.5f}, {4.1f, 8.6f}}, 0.5f, limb, 120);
  Limb(*f.body, "Bow", {{3.6f, 11.4f}, {4.5f, 10}, {4.8f, 8.6f}, {4.5f, 7.2f}, {3.6f, 5.8f}}, 0.32f,
       {0.45f, 0.3f, 0.15f, 1}, 125);
  Limb(*f.body, "String", {{3.6f, 11.4f}, {2.8f, 8.2f}, {3.6f, 5.8f}}, 0.08f, {0.9f, 0.9f, 0.9f, 1}, 124);
  if (withHead) {
    GameObject* head = rt.CreateGameObject("Head", &f.body->transform());
    head->transform().SetLocalPosition({0, 10.3f, 0});
    auto* sr = head->AddComponent<SpriteRenderer>("circle");
    sr->size = {2.6f, 2.6f};
    sr->color = {0.96f, 0.84f, 0.68f, 1};
    sr->sortingOrder = 130;
  }
  // Taken once, after the root has its position and mirror; they do not follow later moves. The
  // head point is filled even for a figure without a head.
  f.head = f.root->transform().TransformPoint({0, 10.3f, 0});
  f.neck = f.root->transform().TransformPoint({0, 9.1f, 0});
  f.spine = f.root->transform().TransformPoint({0, 7, 0});
  return f;
}

void Label(Runtime& rt, Vector2 at, const char* text) {
  // The first pass draws a dark copy, slightly right and down, as a shadow; the second draws the
  // white text one sorting step above it.
  for (int i = 0; i < 2; ++i) {
    GameObject* go = rt.CreateGameObject("Label");
    go->transform().SetPosition(at + (i == 0 ? Vector2{0.12f, -0.14f} : Vector2{}));
    auto* tm = go->AddComponent<TextMesh>(text);
    tm->SetFontSize(1.45f);
    tm->SetBold(true);
    tm->color = i == 0 ? Color{0, 0, 0, 0.7f} : Color{1, 1, 1, 1};
    tm->sortingOrder = 500 + i;
  }
}

// Replays one effect on its figure every kPeriod seconds.
class ShowcaseCell : public Component {
 public:
  // Timed plays and expires by destroyTime. Kept is removed and started again each period. Shield
  // is started once and left standing. ShieldBreak swaps a standing shield for a burst and raises
  // a new one later. The two flash kinds also hide and show the body.
  enum class Kind { Timed, Kept, Shield, ShieldBreak, FlashOut, FlashIn };

  // Points to a field of ParticlesController, so the prefab is looked up on the live controller at
  // the moment of play.
  Prefab ParticlesController::*effect = nullptr;
  Kind kind = Kind::Timed;
  // Used by the plays that expire on their own. Kept and Shield ignore it, which is why their
  // plans pass 0.
  float destroyTime = 5;
  float peak = 0.3f;  // seconds after a play when the effect looks most like itself
  Ref<GameObject> parent;  // kept effects follow it
  Ref<GameObject> body;  // hidden during a phase shift
  Vector3 at;  // where the effect is played (world)
  // Where the floating text appears; for ShieldBreak it is also where the burst is played.
  Vector3 textAt;
  std::string text;  // floating text shown with each play (empty: none)
  Color textColor = Color::white();
  float textEvery = 0;  // > 0: repeat the text this often

  void Start() override {
    StartCoroutine(Loop());
    // Texts on their own rhythm get a separate coroutine; the others are shown by Loop with each
    // play, so a cell uses one way or the other.
    if (!text.empty() && textEvery > 0) StartCoroutine(Texts());
  }

 private:
  Coroutine Loop() {
    // Heal peaks 0.6 s after its start, so it first plays at 0.9 and peaks at 1.5. A peak of 2
    // would give -0.5, which the loop below moves on by one period to 2.5, peaking at 4.5.
    float first = kShowcaseAt - peak;
    while (first < 0) first += kPeriod;
    // The first break needs a shield to break, so one is raised before the wait.
    if (kind == Kind::ShieldBreak)
      if (ParticlesController* pc = ParticlesController::instance())
        live_ = pc->PlayParticleAndFollow(pc->Shield, &parent->transform(), at, false);
    co_await WaitForSeconds{first};
    while (true) {
      ParticlesController* pc = ParticlesController::instance();
      if (!pc) co_return;
      const Prefab& fx = pc->*effect;
      switch (kind) {
        case Kind::Timed: pc->PlayParticle(fx, at, destroyTime); break;
        case Kind::Kept:
          // The old instance goes first, otherwise a new one would pile up on it each period.
          if (live_) pc->DestroyEffect(live_.get());
          live_ = pc->PlayParticleAndFollow(fx, &parent->transform(), at, false);
          break;
        case Kind::Shield:
          if (!live_) live_ = pc->PlayParticleAndFollow(fx, &parent->transform(), at, false);
          break;
        case Kind::ShieldBreak:
          // The bubble disappears in the same step in which the burst starts, so the burst seems
          // to replace it.
          if (live_) pc->DestroyEffect(live_.get());
          pc->PlayParticle(fx, textAt, destroyTime);
          break;
        case Kind::FlashOut: pc->PlayParticle(fx, at, destroyTime); break;
        case Kind::FlashIn:
          // The place must be empty when the arrival effect starts; Aftermath brings the body
          // back.
          body->SetActive(false);
          pc->PlayParticle(fx, at, destroyTime);
          break;
      }
      if (!text.empty() && textEvery <= 0)
        if (auto* ft = FloatingTextController::instance()) ft->ShowFloatingText(text, textColor, 1, textAt);
      // This is the loop's one wait between plays. A path through Aftermath without a wait would
      // make the loop spin.
      co_await Aftermath(*pc);
    }
  }

  // What follows a play within its period.
  Coroutine Aftermath(ParticlesController& pc) {
    // Each branch must last kPeriod in total, or its cell drifts away from the others: 1.2 + 1.8,
    // 0.05 + 1.2 + 1.75 and 0.38 + 2.62 all give 3.
    switch (kind) {
      case Kind::ShieldBreak:
        co_await WaitForSeconds{1.2f};
        // The new bubble stands for the remaining 1.8 s, until the next play breaks it.
        live_ = pc.PlayParticleAndFollow(pc.Shield, &parent->transform(), at, false);
        co_await WaitForSeconds{kPeriod - 1.2f};
        break;
      case Kind::FlashOut:
        // The body stays for a moment, so the effect already covers it when it vanishes.
        co_await WaitForSeconds{0.05f};
        body->SetActive(false);
        co_await WaitForSeconds{1.2f};
        body->SetActive(true);
        co_await WaitForSeconds{kPeriod - 1.25f};
        break;
      case Kind::FlashIn:
        // The body returns at 0.38 s, shortly before the effect's peak at 0.45, so it is visible
        // at the showcase moment.
        co_await WaitForSeconds{0.38f};
        body->SetActive(true);
        co_await WaitForSeconds{kPeriod - 0.38f};
        break;
      default: co_await WaitForSeconds{kPeriod}; break;
    }
  }

  Coroutine Texts() {
    // Runs apart from kPeriod. With a repeat of 0.6 the texts come at 0.4, 1.0 and 1.6, so at 1.5
    // s the second one is half a second old.
    co_await WaitForSeconds{0.4f};
    while (true) {
      if (auto* ft = FloatingTextController::instance()) ft->ShowFloatingText(text, textColor, 1, textAt);
      co_await WaitForSeconds{textEvery};
    }
  }

  // The standing effect of a Kept, Shield or ShieldBreak cell; the other kinds leave it empty.
  Ref<GameObject> live_;
};

// The table rows below are filled by position, so a change in the order of these fields must be
// made there too.
struct CellPlan {
  const char* name;
  Prefab ParticlesController::*effect;
  ShowcaseCell::Kind kind;
  float destroyTime;
  float peak;
  Color team;
  const char* text;
  Color textColor;
  float textEvery;
};

}  // namespace

void BuildEffectsShowcaseScene(Runtime& rt) {
  GameObject* cam = rt.CreateGameObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 32;
  camera->backgroundColor = {0.45f, 0.62f, 0.76f, 1};
  const Vector2 half = camera->halfSize();

  rt.CreateGameObject("ParticlesController")->AddComponent<ParticlesController>();
  rt.CreateGameObject("FloatingTextController")->AddComponent<FloatingTextController>();

  // With a half height of 32 a cell is about 21.3 high, room for a figure of 11.5 and the burst
  // above it.
  const float cellW = 2 * half.x / kColumns, cellH = 2 * half.y / kRows;
  // Cells alternate a lighter and a darker ground so every effect is seen on both.
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      GameObject* go = rt.CreateGameObject("Cell");
      go->transform().SetPosition({-half.x + cellW * (c + 0.5f), half.y - cellH * (r + 0.5f), 0});
      auto* sr = go->AddComponent<SpriteRenderer>("white");
      sr->size = {cellW, cellH};
      sr->color = (r + c) % 2 ? Color{0.16f, 0.2f, 0.3f, 1} : Color{0.55f, 0.7f, 0.8f, 1};
      sr->sortingOrder = -100;
    }

  using K = ShowcaseCell::Kind;
  // The colour for plans whose text is empty; it is not drawn.
  const Color white = Color::white(), none{};
  const CellPlan cells[] = {
      // Top row: effects that stay low.
      {"Heal", &ParticlesController::Heal, K::Timed, 3, 0.6f, kBlue, "", none, 0},
      {"Mana", &ParticlesController::Mana, K::Timed, 3, 0.6f, kBlue, "", none, 0},
      {"Freeze", &ParticlesController::Freeze, K::Kept, 0, 0.9f, kRed, "Critical", {1, 0, 0, 1}, 0},
      {"Shield", &ParticlesController::Shield, K::Shield, 0, 1.4f, kBlue, "", none, 0},
      {"Creep_Appear", &ParticlesController::Creep_Appear, K::Timed, 5, 0.3f, kRed, "Dodge", white, 0},
      // Middle row.
      {"Hit_Blood", &ParticlesController::Hit_Blood, K::Timed, 8, 0.2f, kRed, "24", white, 0},
      {"Tear_Blood", &ParticlesController::Tear_Blood, K::Kept, 0, 0.55f, kRed, "", none, 0},
      {"Fire_Burn", &ParticlesController::Fire_Burn, K::Kept, 0, 1.4f, kRed, "10", Color32{255, 127, 39, 255}, 0.6f},
      {"Poison_Toxic", &ParticlesController::Poison_Toxic, K::Kept, 0, 1.4f, kRed, "8", {0, 1, 0, 1}, 0.6f},
      {"Shield_Break", &ParticlesController::Shield_Break, K::ShieldBreak, 5, 0.15f, kBlue, "Blocked", white, 0},
      // Bottom row: the big bursts, with room above them.
      {"Headshot", &ParticlesController::Headshot, K::Timed, 5, 0.4f, kRed, "96", {1, 0, 0, 1}, 0},
      {"Flash_Out", &ParticlesController::Flash_Out, K::FlashOut, 5, 0.12f, kBlue, "", none, 0},
      {"Flash_In", &ParticlesController::Flash_In, K::FlashIn, 5, 0.45f, kBlue, "", none, 0},
      {"Respawn", &ParticlesController::Respawn, K::Kept, 0, 0.55f, kBlue, "", none, 0},
      {"Boss_Appear", &ParticlesController::Boss_Appear, K::Timed, 5, 0.35f, kRed, "Lethal", Color::black(), 0},
  };

  for (int i = 0; i < kRows * kColumns; ++i) {
    const CellPlan& plan = cells[i];
    // Fills row by row from the top left: index 7 gives row 1, column 2, which is Fire_Burn.
    const int r = i / kColumns, c = i % kColumns;
    const Vector2 centre{-half.x + cellW * (c + 0.5f), half.y - cellH * (r + 0.5f)};
    // Feet stand 4.6 above the lower edge of the cell and the name 1.3 above it, which leaves room
    // for the platform and health bar between them.
    const Vector2 feet = centre + Vector2{-1.2f, -cellH * 0.5f + 4.6f};
    const std::string name = plan.name;
    // The names are keys as well as captions: the placements below compare against them, so a
    // renamed plan falls back to the default position.
    const bool headless = name == "Tear_Blood";
    Figure f = MakeFigure(rt, feet, plan.team, !headless, plan.team == kRed);
    if (headless) {
      // The head lies where it fell.
      GameObject* head = rt.CreateGameObject("FallenHead");
      head->transform().SetPosition(feet + Vector2{5.2f, 1.3f});
      auto* sr = head->AddComponent<SpriteRenderer>("circle");
      sr->size = {2.6f, 2.6f};
      sr->color = {0.96f, 0.84f, 0.68f, 1};
      sr->sortingOrder = 130;
    }
    Label(rt, {centre.x, centre.y - cellH * 0.5f + 1.3f}, plan.name);

    // Start reads the kind, peak and text, so the fields set below must be in place before it
    // runs.
    auto* cell = rt.CreateGameObject(std::string("Show_") + plan.name)->AddComponent<ShowcaseCell>();
    cell->effect = plan.effect;
    cell->kind = plan.kind;
    cell->destroyTime = plan.destroyTime;
    cell->peak = plan.peak;
    cell->body = f.body;
    cell->text = plan.text;
    cell->textColor = plan.textColor;
    cell->textEvery = plan.textEvery;
    const Vector3 ground = f.platform->transform().position();
    cell->textAt = f.root->transform().TransformPoint({0, 7.5f, 0});
    // By default an effect belongs to the platform and plays at ground level; the cases below move
    // those that belong to the body.
    cell->parent = f.platform;
    cell->at = ground;
    // The offset of 0.3 goes through the root, so it lies on the side the archer faces.
    if (name == "Hit_Blood") cell->at = f.root->transform().TransformPoint({0.3f, 7.5f, 0});
    if (name == "Tear_Blood") {
      // The effect hangs from the chest but starts at the neck, where the head of this figure is
      // left out.
      cell->parent = f.chest;
      cell->at = f.neck;
    }
    if (name == "Headshot") {
      // The head has a radius of 1.3, so the burst sits 1.2 above its top, while the text stays on
      // the head itself.
      cell->at = f.head + Vector3{0, 2.5f, 0};
      cell->textAt = f.head;
    }
    if (name == "Freeze") cell->at = ground + Vector3{0, 3, 0};
    // Both cells show the same bubble, since a ShieldBreak cell also raises a shield at this
    // point, so they share parent and position.
    if (name == "Shield" || name == "Shield_Break") {
      cell->parent = f.hips;
      cell->at = f.hips->transform().position();
    }
    if (name == "Shield_Break") {
      // Where an enemy arrow from the right meets the bubble.
      cell->textAt = f.hips->transform().position() +
                     Vector3{EffectPrefabs::kShieldRadius * 0.8f, EffectPrefabs::kShieldCenterY + 2.5f, 0};
    }
    // Departure and arrival use the same height, 7 units above the feet, in the middle of the body
    // and not on the ground.
    if (name == "Flash_Out" || name == "Flash_In") cell->at = f.spine;
  }
}

}  // namespace game
