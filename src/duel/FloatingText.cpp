#include "duel/FloatingText.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"

namespace game {

using namespace engine;

namespace {
constexpr int kTextOrder = 10;  // on "Upper"; the outline one below
// Fade: fully visible for a while, gone at the end of a one-second text's 1.25 s life.
constexpr float kFadeDelay = 0.7f;
constexpr float kFadeTime = 0.5f;
constexpr float kPopTime = 0.18f;
const Color kOutline{0.04f, 0.04f, 0.07f, 0.92f};
const Color kLightOutline{0.95f, 0.95f, 0.95f, 0.92f};
}  // namespace

void FloatingText::Build(GameObject& root) {
  auto* self = root.AddComponent<FloatingText>();
  auto* fade = root.AddComponent<TweenAlpha>();
  fade->from = 1;
  fade->to = 0;
  fade->delay = kFadeDelay;
  fade->duration = kFadeTime;
  fade->ignoreTimeScale = false;
  fade->SetEnabled(false);
  auto* pop = root.AddComponent<TweenScale>();
  pop->from = {1.45f, 1.45f, 1};
  pop->to = {1, 1, 1};
  pop->duration = kPopTime;
  pop->method = UITweener::Method::EaseOut;
  pop->ignoreTimeScale = false;
  pop->SetEnabled(false);
  auto* body = root.AddComponent<Rigidbody2D>();
  body->SetBodyType(RigidbodyType2D::Kinematic);
  body->SetMass(1);
  body->SetFixedRotation(true);
  auto* mesh = root.AddComponent<TextMesh>();
  mesh->SetFontSize(kFontSize);
  mesh->SetBold(true);
  mesh->SetSortingLayerName("Upper");
  mesh->sortingOrder = kTextOrder;

  // The outline: eight dark copies around the fill and a deeper drop shadow.
  auto copy = [&](Vector2 offset, Color color) {
    GameObject* go = root.runtime().CreateGameObject("Outline", &root.transform());
    go->transform().SetLocalPosition({offset.x, offset.y, 0});
    auto* tm = go->AddComponent<TextMesh>();
    tm->SetFontSize(kFontSize);
    tm->SetBold(true);
    tm->color = color;
    tm->sortingLayer = mesh->sortingLayer;
    tm->sortingOrder = kTextOrder - 1;
  };
  copy({kOutlineWidth * 0.8f, -kOutlineWidth * 1.9f}, {0, 0, 0, 0.5f});
  for (int k = 0; k < 8; ++k) {
    const float a = 45.f * static_cast<float>(k) * Mathf::Deg2Rad;
    copy({std::cos(a) * kOutlineWidth, std::sin(a) * kOutlineWidth}, kOutline);
  }

  self->tAlpha = fade;
  self->tScale = pop;
  self->rb2d = body;
  self->text = mesh;
}

void FloatingText::Awake() {
  // The outline copies are the text meshes of the children.
  std::vector<TextMesh*> meshes;
  for (Transform* child : transform().children()) child->gameObject().GetComponents<TextMesh>(meshes);
  outline_.reserve(meshes.size());
  outlineAlpha_.reserve(meshes.size());
  for (TextMesh* m : meshes) {
    outline_.push_back(Ref<TextMesh>(m));
    outlineAlpha_.push_back(m->color.a);
  }
}

Color FloatingText::tint() const {
  const TextMesh* t = text.get();
  return t ? t->color : Color::white();
}

void FloatingText::SetTint(Color c) {
  if (TextMesh* t = text.get()) t->color = c;
  for (std::size_t i = 0; i < outline_.size(); ++i)
    if (TextMesh* o = outline_[i].get()) o->color.a = outlineAlpha_[i] * c.a;
}

void FloatingText::ShowText(const std::string& content, Color color, float /*duration*/, Vector3 position) {
  transform().SetPosition(position);
  TextMesh* mesh = text.get();
  if (mesh) {
    mesh->SetText(content);
    mesh->SetSortingLayerName("Upper");
    mesh->sortingOrder = kTextOrder;
  }
  // A dark outline under light text; a light one under dark text (the black "Lethal").
  const bool darkFill = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b < 0.3f;
  const Color rim = darkFill ? kLightOutline : kOutline;
  for (std::size_t i = 0; i < outline_.size(); ++i)
    if (TextMesh* m = outline_[i].get()) {
      m->SetText(content);
      if (i > 0) m->color = {rim.r, rim.g, rim.b, m->color.a};  // copy 0 is the drop shadow
    }
  SetTint(color);

  if (TweenAlpha* fade = tAlpha.get()) {
    fade->ResetToBeginning();
    fade->PlayForward();
  }
  if (TweenScale* pop = tScale.get()) {
    pop->ResetToBeginning();
    pop->PlayForward();
  }

  if (Rigidbody2D* body = rb2d.get()) {
    RandomGenerator& random = runtime().random();
    const float s = Mathf::Sign(random.Range(-1.f, 1.f));
    const float a = random.Range(5.f, 8.f);
    const float b = random.Range(15.f, 20.f);
    body->SetBodyType(RigidbodyType2D::Dynamic);
    body->SetGravityScale(kGravityScale);
    // A reused text must not keep the last one's fall.
    body->SetVelocity({0, 0});
    body->AddForce({s * a, b}, ForceMode2D::Impulse);
  }
}

}  // namespace game
