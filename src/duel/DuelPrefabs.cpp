/*
 * Makes build functions that fill a root object with components and child objects when they are
 * run. Nothing is created when a prefab is requested, so sprite registration, which needs the
 * runtime, happens inside the build function. Drawing goes mostly through DuelArt::Sprite, whose
 * picture lands one sorting order above the number passed in.
 */
#include "duel/DuelPrefabs.h"

#include <string>

#include "duel/DuelArt.h"
#include "duel/DuelLayers.h"
#include "duel/FloatingHPBar.h"
#include "duel/GuideLineDrawer.h"
#include "duel/Jewel.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"

namespace game {

using engine::Color;
using engine::GameObject;

engine::Prefab DuelPrefabs::GuideLine() {
  return [](GameObject& root) {
    engine::Runtime& rt = root.runtime();
    auto* drawer = root.AddComponent<GuideLineDrawer>();
    for (int i = 0; i < GuideLineDrawer::kDotCount; ++i) {
      GameObject* dot = rt.CreateGameObject("Dot" + std::to_string(i), &root.transform());
      auto* sr = dot->AddComponent<engine::SpriteRenderer>("circle");
      // Dots get smaller and fainter along the guide: dot 0 is 0.5 wide with alpha 0.92, dot 19 is
      // 0.272 wide with alpha 0.54. A much higher dot count would drive these formulas below zero.
      const float size = 0.5f - 0.012f * static_cast<float>(i);
      sr->size = {size, size};
      sr->color = {1, 1, 1, 0.92f - 0.02f * static_cast<float>(i)};
      sr->sortingOrder = 60;
      dot->SetActive(false);  // until a guide is shown
      // Kept in creation order, so the index in the list matches the size and fade above.
      drawer->dots.emplace_back(dot);
    }
  };
}

engine::Prefab DuelPrefabs::HPBar() {
  return [](GameObject& root) {
    DuelArt::RegisterSprites(root.runtime());
    auto* bar = root.AddComponent<FloatingHPBar>();
    // Inside the bar's own space (scaled 3.5 by the spawn): below the platform's slab.
    const float y = -0.5f, w = FloatingHPBar::kFullWidth, h = FloatingHPBar::kHeight;
    // Sprite adds one to the order, so the frame is drawn at 301 and the back at 302, both under
    // the fill at 303.
    DuelArt::Sprite(root, "Frame", DuelArt::kRoundRect, {0, y}, {w + 0.07f, h + 0.07f}, DuelArt::kInk, 300, 0);
    DuelArt::Sprite(root, "Back", "white", {0, y}, {w, h}, Color{0.32f, 0.08f, 0.08f, 1}, 301, 0);
    GameObject* fillGo = root.runtime().CreateGameObject("Fill", &root.transform());
    fillGo->transform().SetLocalPosition({-w / 2, y, 0});
    auto* fill = fillGo->AddComponent<engine::SpriteRenderer>("white");
    // The pivot is the middle of the left edge and the object sits at -w / 2, so a change of width
    // moves just the right end.
    fill->pivot = {0, 0.5f};
    fill->size = {w, h};
    fill->color = Color{0.36f, 0.86f, 0.3f, 1};
    fill->sortingOrder = 303;
    bar->sprRend = fill;
  };
}

engine::Prefab DuelPrefabs::HollidayBox() {
  return [](GameObject& root) {
    DuelArt::RegisterSprites(root.runtime());
    root.layer = DuelLayers::kLoose;
    auto* rb = root.AddComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(2.5f);
    rb->SetAngularDrag(0.5f);
    root.AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
    // With its outline this takes orders 40 and 41; the ribbons and bow land on 43, above both.
    DuelArt::Sprite(root, "Box", "white", {0, 0}, {2, 2}, Color{0.85f, 0.16f, 0.2f, 1}, 40);
    DuelArt::Sprite(root, "RibbonV", "white", {0, 0}, {0.45f, 2}, Color{1, 0.84f, 0.2f, 1}, 42, 0);
    DuelArt::Sprite(root, "RibbonH", "white", {0, 0}, {2, 0.45f}, Color{1, 0.84f, 0.2f, 1}, 42, 0);
    DuelArt::Sprite(root, "Bow", "ring", {0, 1.2f}, {1.1f, 0.6f}, Color{1, 0.84f, 0.2f, 1}, 42, 0);
  };
}

engine::Prefab DuelPrefabs::MovingBar() {
  return [](GameObject& root) {
    DuelArt::RegisterSprites(root.runtime());
    root.tag = "Ground";
    auto* rb = root.AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    root.AddComponent<engine::BoxCollider2D>()->SetSize({1.4f, 12});
    // The round bar picture lies flat, so it is drawn 12 x 1.4 and turned by 90 degrees to cover
    // the upright 1.4 x 12 collider.
    DuelArt::Sprite(root, "Bar", DuelArt::kRoundRect, {0, 0}, {12, 1.4f}, Color{0.55f, 0.43f, 0.3f, 1}, 5,
                    DuelArt::kOutline, 90);
    auto* move = root.AddComponent<engine::TweenPosition>();
    move->ignoreTimeScale = false;
    move->style = engine::UITweener::Style::PingPong;
    // Both tweens start disabled, and this one has no end points yet: they must be set before it
    // is enabled.
    move->SetEnabled(false);
    auto* spin = root.AddComponent<engine::TweenRotation>();
    spin->from = 0;
    spin->to = 360;
    spin->style = engine::UITweener::Style::Loop;
    spin->ignoreTimeScale = false;
    spin->SetEnabled(false);
  };
}

engine::Prefab DuelPrefabs::JewelOf(const JewelTemplate& jewel) {
  // The template is copied into the function, so the caller's object may be gone by the time the
  // prefab runs.
  return [jewel](GameObject& root) {
    auto* j = root.AddComponent<Jewel>();
    // Assigns just the Equipment part, which leaves the component side of the new Jewel untouched.
    static_cast<Equipment&>(*j) = static_cast<const Equipment&>(jewel);
  };
}

}  // namespace game
