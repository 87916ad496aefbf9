// The engine sandbox: a quick look at every engine service working together. Boxes fall on a
// ground, a ragdoll of hinged boxes hangs and swings within its joint limits, a label shows
// colour markup, a sprite ping-pongs, a button plays a synthesised click, and dragging draws
// a line that follows the pointer.
#include "scenes/SandboxScene.h"

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenPosition.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDragSurface.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "profile/SoundLibrary.h"

namespace game {

using namespace engine;

namespace {

// Gives the sprite and the collider the same size, so what is seen is what collides. Returns the
// object so that the caller can tag it or hang joints on it.
GameObject* Box(Runtime& rt, const std::string& name, Vector2 pos, Vector2 size, Color color, RigidbodyType2D type,
                Transform* parent = nullptr) {
  GameObject* go = rt.CreateGameObject(name, parent);
  go->transform().SetPosition(pos);
  auto* sr = go->AddComponent<SpriteRenderer>("white");
  sr->size = size;
  sr->color = color;
  go->AddComponent<Rigidbody2D>()->SetBodyType(type);
  go->AddComponent<BoxCollider2D>()->SetSize(size);
  return go;
}

// Drops a new box every so often so the pile keeps moving.
struct BoxRain : Component {
  // Counts the boxes made so far, and also gives each one its name suffix and its colour.
  int dropped = 0;
  Coroutine Drop() {
    const Color colors[] = {{0.95f, 0.55f, 0.2f}, {0.3f, 0.75f, 0.45f}, {0.85f, 0.3f, 0.35f}, {0.95f, 0.85f, 0.3f}};
    // The first box falls at once and the coroutine ends after the 24th, so with 0.4 s between
    // drops the rain lasts a little over 9 seconds (23 waits of 0.4 s = 9.2 s).
    while (dropped < 24) {
      // This range stays left of the ragdoll, which is built at x = 30.
      float x = runtime().random().Range(-40.f, -5.f);
      float s = runtime().random().Range(2.5f, 5.f);
      // The modulus must match the length of `colors`: box 5 takes index 1, the green.
      Box(runtime(), "Box" + std::to_string(dropped), {x, 34}, {s, s}, colors[dropped % 4], RigidbodyType2D::Dynamic);
      ++dropped;
      co_await WaitForSeconds{0.4f};
    }
  }
  void Start() override { StartCoroutine(Drop()); }
};

// Draws a line from where the pointer went down to where it is now.
struct DragLine : Component {
  // Both references are assigned by BuildSandboxScene after the component is added. Start uses
  // `surface` without a check, so it must not run before that.
  Ref<UIDragSurface> surface;
  Ref<LineRenderer> line;
  // Needs a main camera. The depth that comes back from the conversion is dropped so that the line
  // lies in the plane z = 0.
  Vector3 ToWorld(Vector2 screen) const {
    Vector3 w = Camera::main()->ScreenToWorldPoint({screen.x, screen.y, 0});
    w.z = 0;
    return w;
  }
  void Start() override {
    // Both points start at the pressed place, giving a line of no length. A drag then only has to
    // move point 1, while point 0 stays as the origin.
    surface->onPress.Subscribe(this, [this](int, Vector2 p) {
      line->SetPositionCount(2);
      line->SetPosition(0, ToWorld(p));
      line->SetPosition(1, ToWorld(p));
    });
    surface->onDrag.Subscribe(this, [this](int, Vector2 p) {
      // A drag that arrives while the line has no points, for example after a release, is ignored,
      // because there is no point 1 to move.
      if (line->positionCount() == 2) line->SetPosition(1, ToWorld(p));
    });
    // Dropping to zero points removes the line and also makes the check in the drag handler fail
    // until the next press.
    surface->onRelease.Subscribe(this, [this](int, Vector2) { line->SetPositionCount(0); });
  }
};

// Applies one impulse when the component starts, and does nothing if its object has no body.
struct Push : Component {
  Vector2 impulse;
  void Start() override {
    if (auto* body = gameObject().GetComponent<Rigidbody2D>()) body->AddForce(impulse, ForceMode2D::Impulse);
  }
};

// The torso is the root of the figure: head, thighs and arms hinge on it, and each shin hinges on
// its thigh. Positions are offsets from `at`, chosen with the anchors so that the parts meet at
// their joints; change a size and its offsets and anchors need changing too.
void BuildRagdoll(Runtime& rt, Vector2 at) {
  const Color skin{0.93f, 0.80f, 0.62f}, cloth{0.25f, 0.42f, 0.75f};
  GameObject* torso = Box(rt, "Torso", at, {3, 6}, cloth, RigidbodyType2D::Dynamic);
  // The joint lives on the child, and the anchor is in the child's own space. The parent must
  // already have its Rigidbody2D, so parts are built from the torso outwards.
  auto hinge = [](GameObject* child, GameObject* parent, Vector2 anchorLocal, float lo, float hi) {
    auto* j = child->AddComponent<HingeJoint2D>();
    j->SetConnectedBody(parent->GetComponent<Rigidbody2D>());
    j->SetAnchor(anchorLocal);
    j->SetUseLimits(true);
    j->SetLimits({lo, hi});
  };
  // Built by hand because Box would give it a square collider. The radius of 1.5 is half the
  // sprite's size of 3.
  GameObject* head = rt.CreateGameObject("Head");
  head->transform().SetPosition(at + Vector2{0, 4.8f});
  auto* headSprite = head->AddComponent<SpriteRenderer>("circle");
  headSprite->size = {3, 3};
  headSprite->color = skin;
  head->AddComponent<Rigidbody2D>();
  head->AddComponent<CircleCollider2D>()->SetRadius(1.5f);
  hinge(head, torso, {0, -1.4f}, -20, 20);
  // The step of 2 skips 0, so the body runs for -1 (left) and 1 (right), and `side` mirrors the x
  // offsets.
  for (int side = -1; side <= 1; side += 2) {
    // The thigh's centre is at -4.5 and its anchor 1.5 above that, so the hip lies at -3, the
    // torso's lower edge. In the same way the knee lies at -7.5 + 1.5 = -6, the thigh's lower
    // edge.
    GameObject* upper = Box(rt, side < 0 ? "LeftThigh" : "RightThigh", at + Vector2{side * 0.8f, -4.5f}, {1, 3}, cloth,
                            RigidbodyType2D::Dynamic);
    // The hip limits are mirrored, -60 to 0 on the left and 0 to 60 on the right.
    hinge(upper, torso, {0, 1.5f}, side < 0 ? -60.f : 0.f, side < 0 ? 0.f : 60.f);
    GameObject* lower = Box(rt, side < 0 ? "LeftShin" : "RightShin", at + Vector2{side * 0.8f, -7.5f}, {0.9f, 3}, skin,
                            RigidbodyType2D::Dynamic);
    // Unlike the hips, both knees share one range and bend to one side only.
    hinge(lower, upper, {0, 1.5f}, 0, 90);
    // At x = 1.95 and 0.9 wide, the arm's inner edge is at 1.5, flush with the torso's side. Its
    // anchor puts the shoulder at 1.2 + 1.6 = 2.8, just under the torso's top at 3.
    GameObject* arm = Box(rt, side < 0 ? "LeftArm" : "RightArm", at + Vector2{side * 1.95f, 1.2f}, {0.9f, 3.4f}, skin,
                          RigidbodyType2D::Dynamic);
    hinge(arm, torso, {0, 1.6f}, -90, 90);
  }
  // A push once the simulation has it, so it tumbles onto the ground and the limits show.
  torso->AddComponent<Push>()->impulse = {-18, 6};
}

}  // namespace

void BuildSandboxScene(Runtime& rt) {
  GameObject* cam = rt.CreateGameObject("Main Camera");
  cam->tag = "MainCamera";
  auto* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = {0.16f, 0.22f, 0.33f, 1};

  // The ground is sized from the camera, so the camera has to exist first. Its centre is 3 above
  // the view's lower edge and it is 6 high, so it fills the bottom 6 units across the full width.
  Vector2 half = camera->halfSize();
  Box(rt, "Ground", {0, -half.y + 3}, {half.x * 2, 6}, {0.32f, 0.52f, 0.30f}, RigidbodyType2D::Static)->tag = "Ground";
  rt.CreateGameObject("BoxRain")->AddComponent<BoxRain>();
  BuildRagdoll(rt, {30, 20});

  GameObject* lineObj = rt.CreateGameObject("DragLine");
  auto* line = lineObj->AddComponent<LineRenderer>();
  line->startWidth = 0.6f;
  line->endWidth = 0.2f;
  line->startColor = {1, 1, 1, 0.9f};
  line->endColor = {1, 0.85f, 0.3f, 0.9f};
  line->roundCaps = true;
  line->sortingOrder = 50;

  UIRoot* root = UIFactory::Root(rt);
  GameObject& ui = root->gameObject();
  UILabel* title = UIFactory::Label(ui, "Title", "[FFD700FF]Quorvel[-] engine [7FD4FFFF]sandbox[-]", 64, {0, 440}, 5);
  title->effect = UILabel::Effect::Outline;
  UIFactory::Label(ui, "Hint", "Drag anywhere to draw a line", 32, {0, 370}, 5);

  // A sprite that ping-pongs between two points.
  auto* bouncer = UIFactory::Sprite(ui, "Bouncer", "circle", {90, 90}, {-700, 200}, 4);
  bouncer->SetColor({1, 0.55f, 0.25f, 1});
  auto* tween = bouncer->gameObject().AddComponent<TweenPosition>();
  // Starts where the sprite was placed, so it does not jump when the tween begins.
  tween->from = {-700, 200, 0};
  tween->to = {-300, 200, 0};
  tween->duration = 1.2f;
  tween->style = UITweener::Style::PingPong;
  tween->method = UITweener::Method::EaseInOut;
  tween->PlayForward();

  // A button that plays a synthesised click.
  GameObject* speaker = rt.CreateGameObject("Speaker");
  auto* source = speaker->AddComponent<AudioSource>();
  auto click = rt.Service<SoundLibrary>().EffectClips()[SoundLibrary::kButtonClick];
  // The button's handler holds a Ref and tests it, so a click after the speaker is gone does
  // nothing.
  Ref<AudioSource> sourceRef(source);
  auto button = UIFactory::Button(
      ui, "ClickButton", "white", {300, 110}, {650, 380}, "Click me",
      [sourceRef, click] {
        if (sourceRef) sourceRef->PlayOneShot(click, 1.f);
      },
      6);
  button.sprite->SetColor({0.24f, 0.68f, 0.35f, 1});
  button.label->SetFontSize(40);

  auto* surface = UIFactory::DragSurface(ui, "DragSurface");
  auto* drag = lineObj->AddComponent<DragLine>();
  drag->surface = surface;
  drag->line = line;
}

}  // namespace game
