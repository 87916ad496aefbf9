// The duel sandbox: one blue archer that the player drags to shoot, against one computer
// archer of level --ai-level (default 10), both in rank-1 gear, in rounds. A round ends when
// one of them dies (the match state goes to PostGame, then back to Ingame for the next round
// 3 s later, with new gear). The bottom of the screen holds the four skill buttons with their
// costs and the potion button; the top the round score and the mana of the blue archer.
// With --autoplay the autoplay bot plays the blue archer.
#include "scenes/DuelSandboxScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "duel/AutoplayBot.h"
#include "duel/DragScreen.h"
#include "duel/DuelArt.h"
#include "duel/FloatingTextController.h"
#include "duel/Game.h"
#include "duel/GameBounder.h"
#include "duel/ParticlesController.h"
#include "duel/PlayerController.h"
#include "duel/SpawnGrid.h"
#include "duel/Stickman.h"
#include "duel/StickmanAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "profile/GameData.h"
#include "profile/LaunchSettings.h"
#include "profile/PlayerData.h"

namespace game {

using namespace engine;

namespace {

// Runs an endless series of duels on one Game subclass and draws a HUD over it. The scene builder
// creates camera, arena, match, controller and HUD and links them; the match then spawns two fresh
// archers per round, points the controller and the AI at them, and counts the result when one
// dies. A coroutine bridges the pause to the next round. The HUD holds no state of the fight: it
// reads the match and its current archer on each update, so it copes with archers being replaced.
// Buttons act on the controller, which outlives the rounds.
void Backdrop(Runtime& rt, Vector2 half) {
  SpriteLibrary& lib = rt.sprites();
  // Registration is skipped when the name is already in the library, so a second build of the
  // scene reuses the sprite.
  if (!lib.Has("sandbox_sky"))
    lib.RegisterProcedural("sandbox_sky", 8, 256, [](Vector2 uv, float) {
      const Color top{0.33f, 0.55f, 0.82f, 1}, bottom{0.78f, 0.88f, 0.95f, 1};
      return DuelArt::Mix(top, bottom, uv.y);
    });
  GameObject* sky = rt.CreateGameObject("Sky");
  auto* s = sky->AddComponent<SpriteRenderer>("sandbox_sky");
  // Two units larger than the view in both directions, so the sky reaches one unit past each edge.
  s->size = {half.x * 2 + 2, half.y * 2 + 2};
  s->sortingOrder = -1000;
  GameObject* grass = rt.CreateGameObject("Grass");
  // The strip is 1.2 high and centred 0.6 above the lower edge, so it sits exactly on it: with a
  // half height of 32 it spans -32 to -30.8.
  grass->transform().SetPosition({0, -half.y + 0.6f, 0});
  auto* g = grass->AddComponent<SpriteRenderer>("white");
  g->size = {half.x * 2 + 2, 1.2f};
  g->color = {0.36f, 0.6f, 0.28f, 1};
  g->sortingOrder = -900;
}

// Owns the round cycle: NewRound, then a death, then NextRound, which leads back to NewRound. The
// win counters live here and survive the rounds, while the archers do not.
class DuelSandbox : public Game {
 public:
  static constexpr float kNextRoundDelay = 3;

  Ref<PlayerController> controller;
  int aiLevel = 10;
  int playerWins = 0, computerWins = 0;

  Stickman* player() const { return player_.get(); }
  Stickman* computer() const { return computer_.get(); }

  // PrepareGame runs once for the whole session; later rounds go through NewRound alone.
  void Start() override {
    PrepareGame();
    NewRound();
  }

 protected:
  void StickmanDie(Stickman* s, Stickman* /*k*/, bool /*headshot*/) override {
    // One round yields one point. If blue dies first, the computer scores and Endgame leaves the
    // Ingame state, so an arrow that kills red during the pause returns here without scoring or
    // starting a second NextRound.
    if (GameState() != Gameplay_State::Ingame) return;
    if (s == player_.get()) ++computerWins;
    if (s == computer_.get()) ++playerWins;
    Endgame();
    StartCoroutine(NextRound());
  }

 private:
  // A catalogue without rank-1 templates gives the starting gear.
  static int OrStarter(int id) { return id < 0 ? 0 : id; }

  void NewRound() {
    // Clears out the last round completely, a surviving winner included. On the first call the
    // list has nobody to remove.
    for (auto& ref : sticks)
      if (Stickman* s = ref.get()) runtime().Destroy(&s->gameObject());
    sticks.clear();
    const GameData* data = GameData::instance();
    // Fills all three ids for one side; the side matters for the outfit but not for bow or jewel.
    // Without GameData the ids are 0, and a negative id from the catalogue becomes 0 later through
    // OrStarter.
    auto gear = [data](bool blue, int& outfit, int& bow, int& jewel) {
      outfit = data ? data->GetRandomStickmanIDByRank(1, blue) : 0;
      bow = data ? data->GetRandomBowIDByRank(1) : 0;
      jewel = data ? data->GetRandomJewelIDByRank(1) : 0;
    };
    int o = 0, b = 0, j = 0;
    gear(true, o, b, j);
    player_ = SpawnStickman({.name = "Blue",
                             .position = GetSpawnPosition(true, {40, 10}),
                             .side = Player_Side::Left,
                             .team = 0,
                             .loadout = {{OrStarter(o), 0}, {OrStarter(b), 0}, {OrStarter(j), 0}}});
    gear(false, o, b, j);
    computer_ = SpawnStickman({.name = "Red",
                               .position = GetSpawnPosition(false, {0, 0}),
                               .side = Player_Side::Right,
                               .team = 1,
                               .loadout = {{OrStarter(o), 0}, {OrStarter(b), 0}, {OrStarter(j), 0}}});
    // Blue has to be spawned before this point, because the AI takes it as its target. The AI is
    // enabled last, once level and target are set.
    if (Stickman* c = computer_.get()) {
      auto* ai = c->gameObject().GetComponent<StickmanAI>();
      ai->SetLevel(aiLevel);
      ai->SetTarget(player_.get());
      ai->SetEnabled(true);
      c->PlayShowAudio();
    }
    // The controller still refers to the archer of the previous round, so it must be given the new
    // one or the input would move nobody.
    if (PlayerController* pc = controller.get()) pc->archer = player_;
    // Comes after spawning and wiring, so the round begins with both archers and the controls in
    // place.
    StartGame();
  }

  Coroutine NextRound() {
    co_await WaitForSeconds{kNextRoundDelay};
    NewRound();
  }

  // Refs and not plain pointers, since NewRound destroys the archers; readers such as the HUD must
  // expect null.
  Ref<Stickman> player_, computer_;
};

// The blue archer's buttons and numbers: costs on the skill buttons, unaffordable skills dimmed,
// the potion count (or its gold price), the mana and the round score.
class SandboxHud : public Component {
 public:
  struct Skill {
    Ref<UIButton> button;
    Ref<UILabel> cost;
    // Names the field to read and not its value, so the cost is taken from whichever archer is
    // current.
    int Stickman::*costField;
  };
  Ref<DuelSandbox> match;
  std::vector<Skill> skills;
  Ref<UILabel> potion, mana, score;
  Ref<UISprite> manaFill;

  void Update() override {
    DuelSandbox* m = match.get();
    if (!m) return;
    const Stickman* p = m->player();
    for (Skill& s : skills) {
      const int cost = p ? p->*s.costField : 0;
      // Compares the exact mana, not the rounded figure on the label: with a cost of 40 and 39.9
      // mana the button stays dimmed. A dead or absent archer dims all the skills, and an absent
      // one also shows cost 0.
      const bool affordable = p && p->IsAlive() && p->PlayerCurrentMana >= static_cast<float>(cost);
      if (UILabel* l = s.cost.get()) SetIfChanged(*l, std::to_string(cost));
      if (UIButton* b = s.button.get())
        if (UIWidget* w = b->widget()) w->SetColor(affordable ? Color{1, 1, 1, 1} : Color{0.45f, 0.45f, 0.5f, 0.85f});
    }
    if (UILabel* l = potion.get()) {
      // With three potions the label reads "x3"; with none it shows the gold price followed by
      // "g".
      const auto count = PlayerData::ManaPotion();
      SetIfChanged(*l, count > 0 ? "x" + std::to_string(count) : std::to_string(PlayerController::kPotionPrice) + "g");
    }
    // Without an archer the mana text and bar keep their last values. The text rounds down, so it
    // does not promise mana that is not there yet, and a maximum of 0 gives an empty bar instead
    // of a division by zero.
    if (p) {
      if (UILabel* l = mana.get())
        SetIfChanged(*l, "Mana " + std::to_string(static_cast<int>(std::floor(p->PlayerCurrentMana))) + "/" +
                             std::to_string(static_cast<int>(p->PlayerMaxMana)));
      if (UISprite* f = manaFill.get())
        f->fillAmount = p->PlayerMaxMana > 0 ? p->PlayerCurrentMana / p->PlayerMaxMana : 0;
    }
    if (UILabel* l = score.get())
      SetIfChanged(*l, "[7FB2FFFF]You " + std::to_string(m->playerWins) + "[-]  :  [FF8A7AFF]" +
                           std::to_string(m->computerWins) + " Computer[-] (level " + std::to_string(m->aiLevel) + ")");
  }

 private:
  // Update runs all the time, so the text is set again only when it differs.
  static void SetIfChanged(UILabel& l, const std::string& text) {
    if (l.text() != text) l.SetText(text);
  }
};

void BuildHud(Runtime& rt, DuelSandbox& match, PlayerController& pc) {
  UIRoot* root = UIFactory::Root(rt, "DuelUI");
  GameObject& ui = root->gameObject();
  pc.dragger = DragScreen::Create(ui, "DragScreen");

  auto* hud = ui.AddComponent<SandboxHud>();
  hud->match = &match;
  UIAnchor* bottomLeft = UIFactory::Anchor(ui, "BottomLeft", UIAnchor::Side::BottomLeft);
  UIAnchor* bottomRight = UIFactory::Anchor(ui, "BottomRight", UIAnchor::Side::BottomRight);

  Ref<PlayerController> ref(&pc);
  // Ties a button to its art, its cost field and its controller method. A new skill needs a row
  // here and a higher count in the loop below.
  struct Entry {
    const char* name;
    const char* sprite;
    int Stickman::*cost;
    void (PlayerController::*action)();
  } entries[] = {{"Heal", "skill_heal", &Stickman::healthManaCost, &PlayerController::RestoreHealth},
                 {"Shield", "skill_shield", &Stickman::shieldManaCost, &PlayerController::OpenShield},
                 {"Rain", "skill_rain", &Stickman::arrowRainManaCost, &PlayerController::RainArrow},
                 {"Flash", "skill_flash", &Stickman::flashManaCost, &PlayerController::Flash}};
  const float size = 130, gap = 26;
  for (int i = 0; i < 4; ++i) {
    const Entry& e = entries[i];
    // Steps of 156 (130 wide plus a gap of 26) put the centres at 110, 266, 422 and 578 from the
    // left edge.
    const Vector2 at{110 + static_cast<float>(i) * (size + gap), 120};
    auto b = UIFactory::Button(
        bottomLeft->gameObject(), std::string("Skill") + e.name, e.sprite, {size, size}, at, "",
        [ref, action = e.action] {
          if (PlayerController* c = ref.get()) (c->*action)();
        },
        10);
    UILabel* cost = UIFactory::Label(b.button->gameObject(), "Cost", "0", 34, {0, -size * 0.5f - 24}, 12);
    cost->effect = UILabel::Effect::Outline;
    hud->skills.push_back({b.button, cost, e.cost});
  }
  auto potion = UIFactory::Button(
      bottomRight->gameObject(), "Potion", "potion_button", {size, size}, {-110, 120}, "",
      [ref] {
        if (PlayerController* c = ref.get()) c->RestoreMana();
      },
      10);
  UILabel* count = UIFactory::Label(potion.button->gameObject(), "Count", "", 34, {0, -size * 0.5f - 24}, 12);
  count->effect = UILabel::Effect::Outline;
  hud->potion = count;

  UIAnchor* top = UIFactory::Anchor(ui, "Top", UIAnchor::Side::Top);
  UILabel* score = UIFactory::Label(top->gameObject(), "Score", "", 40, {0, -50}, 12);
  score->effect = UILabel::Effect::Outline;
  hud->score = score;
  UIAnchor* topLeft = UIFactory::Anchor(ui, "TopLeft", UIAnchor::Side::TopLeft);
  UISprite* back = UIFactory::Sprite(topLeft->gameObject(), "ManaBack", "bar_bg", {360, 40}, {220, -50}, 10);
  back->type = UISprite::Type::Sliced;
  // Shares its centre with the 360 by 40 frame, which leaves a border of 6 at the sides and 5
  // above and below. Depths 10, 11 and 12 stack frame, fill and text.
  UISprite* fill = UIFactory::Sprite(topLeft->gameObject(), "ManaFill", "bar_fill_mana", {348, 30}, {220, -50}, 11);
  fill->type = UISprite::Type::Filled;
  hud->manaFill = fill;
  UILabel* mana = UIFactory::Label(topLeft->gameObject(), "Mana", "", 28, {220, -50}, 12);
  mana->effect = UILabel::Effect::Outline;
  hud->mana = mana;
  UILabel* hint =
      UIFactory::Label(top->gameObject(), "Hint", "Drag anywhere to aim, release to shoot", 28, {0, -100}, 12);
  hint->effect = UILabel::Effect::Outline;
  hint->SetAlpha(0.8f);
}

}  // namespace

void BuildDuelSandboxScene(Runtime& rt) {
  const LaunchSettings& launch = rt.Service<LaunchSettings>();
  GameObject* cam = rt.CreateGameObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 32;
  camera->backgroundColor = {0.33f, 0.55f, 0.82f, 1};
  // Read after orthographicSize is set, because the backdrop is sized from it.
  const Vector2 half = camera->halfSize();

  // Uses the catalogue already loaded if there is one, so starting the sandbox from the game does
  // not create a second.
  if (!GameData::instance()) rt.CreateGameObject("GameData")->AddComponent<GameData>();

  Backdrop(rt, half);
  rt.CreateGameObject("GameBounder")->AddComponent<GameBounder>();
  auto* grid = rt.CreateGameObject("SpawnGrid")->AddComponent<SpawnGrid>();

  // Match, controller, HUD and bot refer to one another; all these links are made before the batch
  // ends.
  rt.BeginBatch();
  GameObject* feedback = rt.CreateGameObject("Feedback");  // the fight's effects and floating numbers
  feedback->AddComponent<ParticlesController>();
  feedback->AddComponent<FloatingTextController>();
  GameObject* matchGo = rt.CreateGameObject("DuelSandbox");
  auto* match = matchGo->AddComponent<DuelSandbox>();
  match->spwnGrid = grid;
  match->aiLevel = launch.aiLevel;
  GameObject* control = rt.CreateGameObject("PlayerController");
  auto* pc = control->AddComponent<PlayerController>();
  match->controller = pc;
  BuildHud(rt, *match, *pc);
  if (launch.autoplay) {
    // The bot works through the same controller as the buttons, so the HUD is built the same way
    // with or without it.
    auto* bot = control->AddComponent<AutoplayBot>();
    bot->controller = pc;
    bot->game = match;
  }
  rt.EndBatch();
}

}  // namespace game
