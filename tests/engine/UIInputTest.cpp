// Pointer routing: which touch area a press goes to, capture, clicks, drag surfaces and the
// world fallback.
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/ui/UIDragSurface.h"
#include "engine/ui/UIPointerHandler.h"

using namespace engine;
using uitest::UIFixture;

namespace {

// Records the pointer callbacks its object's touch area delivers.
struct PointerProbe : Component, UIPointerHandler {
  std::vector<std::string> log;
  void OnPointerDown(const UIPointerEventData& e) override { log.push_back("down" + std::to_string(e.pointerId)); }
  void OnPointerDrag(const UIPointerEventData& e) override { log.push_back("drag" + std::to_string(e.pointerId)); }
  void OnPointerUp(const UIPointerEventData& e, bool over) override {
    log.push_back((over ? "up-over" : "up-out") + std::to_string(e.pointerId));
  }
  void OnPointerCancel(const UIPointerEventData& e) override { log.push_back("cancel" + std::to_string(e.pointerId)); }
};

class UIInputTest : public UIFixture {};

TEST_F(UIInputTest, TopmostTouchAreaTakesThePress) {
  // Two overlapping buttons, each in its own panel: the one drawn last wins.
  struct Case {
    int panelA, depthA, panelB, depthB;
    const char* winner;
  };
  const Case cases[] = {
      {0, 0, 0, 1, "B"},  // same panel: widget depth
      {0, 5, 0, 1, "A"}, {1, 0, 0, 9, "A"},  // panel depth before widget depth
      {0, 9, 1, 0, "B"}, {0, 0, 0, 0, "B"},  // full tie: hierarchy order, later is on top
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.panelA) + "/" + std::to_string(c.depthA) + " vs " + std::to_string(c.panelB) + "/" +
                 std::to_string(c.depthB));
    UIPanel* pa = UIFactory::Panel(rootObject(), "PA", c.panelA);
    UIPanel* pb = UIFactory::Panel(rootObject(), "PB", c.panelB);
    int clicksA = 0, clicksB = 0;
    Button("A", {0, 0}, {200, 100}, &clicksA, &pa->gameObject(), c.depthA);
    Button("B", {50, 0}, {200, 100}, &clicksB, &pb->gameObject(), c.depthB);
    Tap({60, 10});
    EXPECT_EQ(clicksA, std::string(c.winner) == "A" ? 1 : 0);
    EXPECT_EQ(clicksB, std::string(c.winner) == "B" ? 1 : 0);
    // Outside the overlap each gets its own.
    Tap({-90, 0});
    EXPECT_EQ(clicksA, std::string(c.winner) == "A" ? 2 : 1);
    rt.DestroyImmediate(&pa->gameObject());
    rt.DestroyImmediate(&pb->gameObject());
  }
}

TEST_F(UIInputTest, DisabledButtonKeepsShowingAndLetsTheTapThrough) {
  AddSprite("Button_Green", {200, 100});
  AddSprite("Button_Gray", {200, 100});
  int below = 0, top = 0;
  Button("Below", {0, 0}, {400, 200}, &below, nullptr, 0);
  auto upper = Button("Top", {0, 0}, {200, 100}, &top, nullptr, 1);
  upper.button->disabledSprite = "Button_Gray";

  Tap({0, 0});
  EXPECT_EQ(top, 1);
  EXPECT_EQ(below, 0);

  upper.button->SetIsEnabled(false);
  EXPECT_FALSE(upper.button->isEnabled());
  EXPECT_EQ(upper.sprite->spriteName(), "Button_Gray");
  Tap({0, 0});
  EXPECT_EQ(top, 1);
  EXPECT_EQ(below, 1);
  // Still drawn: it is only its touch area that is off.
  auto order = rt.ui().DrawOrder();
  EXPECT_NE(std::find(order.begin(), order.end(), upper.sprite), order.end());

  upper.button->SetIsEnabled(true);
  EXPECT_EQ(upper.sprite->spriteName(), "Button_Green");
  Tap({0, 0});
  EXPECT_EQ(top, 2);
  EXPECT_EQ(below, 1);
}

TEST_F(UIInputTest, PressedAreaCapturesThePointerAndClicksOnlyWhenReleasedOverIt) {
  int clicksA = 0, clicksB = 0;
  auto a = Button("A", {-300, 0}, {200, 100}, &clicksA);
  Button("B", {300, 0}, {200, 100}, &clicksB);
  auto* probeA = a.sprite->gameObject().AddComponent<PointerProbe>();

  // Press on A, drag across B and release there: B hears nothing, A does not click.
  Drag({-300, 0}, {300, 0}, 3);
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(clicksB, 0);
  EXPECT_EQ(probeA->log, (std::vector<std::string>{"down0", "drag0", "drag0", "drag0", "up-out0"}));

  // Leaving and coming back before the release still clicks.
  probeA->log.clear();
  Down({-300, 0});
  rt.Frame();
  Move({300, 0});
  rt.Frame();
  Move({-290, 10});
  rt.Frame();
  Up({-290, 10});
  rt.Frame();
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 0);
  EXPECT_EQ(probeA->log.back(), "up-over0");
}

TEST_F(UIInputTest, PressesOnNoTouchAreaGoToTheWorld) {
  int clicks = 0;
  Button("A", {0, 0}, {200, 100}, &clicks);
  UIFactory::Label(rootObject(), "Caption", "not touchable", 40, {0, 300});
  std::vector<PointerEvent> world;
  rt.ui().onWorldPointer.Subscribe([&](const PointerEvent& e) { world.push_back(e); });

  Drag({0, 300}, {0, 0}, 2, 3);  // starts on the label: no touch area there
  ASSERT_EQ(world.size(), 4u);
  EXPECT_EQ(world[0].phase, PointerPhase::Down);
  EXPECT_EQ(world[0].pointerId, 3);
  EXPECT_EQ(world[0].position, Screen({0, 300}));
  EXPECT_EQ(world[3].phase, PointerPhase::Up);
  EXPECT_EQ(clicks, 0);  // the world owned that pointer even over the button

  world.clear();
  Tap({0, 0});
  EXPECT_TRUE(world.empty());
  EXPECT_EQ(clicks, 1);

  // A hovering mouse (moves without a press) reaches nobody.
  Move({10, 10});
  rt.Frame();
  EXPECT_TRUE(world.empty());
}

TEST_F(UIInputTest, TwoDragSurfacesEachKeepTheirOwnPointer) {
  auto* left = UIFactory::DragSurface(rootObject(), "Left", UIDragSurface::Coverage::LeftHalf);
  auto* right = UIFactory::DragSurface(rootObject(), "Right", UIDragSurface::Coverage::RightHalf);
  std::vector<std::string> log;
  auto record = [&](const char* who, const char* what) {
    return [&log, who, what](int id, Vector2) { log.push_back(std::string(who) + what + std::to_string(id)); };
  };
  left->onPress.Subscribe(record("L", "press"));
  left->onDrag.Subscribe(record("L", "drag"));
  left->onRelease.Subscribe(record("L", "release"));
  right->onPress.Subscribe(record("R", "press"));
  right->onDrag.Subscribe(record("R", "drag"));
  right->onRelease.Subscribe(record("R", "release"));
  Vector2 lastLeft;
  left->onDrag.Subscribe([&](int, Vector2 p) { lastLeft = p; });

  Down({-500, 0}, 1);
  Down({500, 0}, 2);
  rt.Frame();
  // Both fingers cross the middle line: each stays with the surface it pressed.
  Move({400, 100}, 1);
  Move({-400, -100}, 2);
  rt.Frame();
  EXPECT_EQ(left->pressedCount(), 1);
  EXPECT_TRUE(right->IsPressed(2));
  Up({400, 100}, 1);
  rt.Frame();
  Up({-400, -100}, 2);
  rt.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"Lpress1", "Rpress2", "Ldrag1", "Rdrag2", "Lrelease1", "Rrelease2"}));
  EXPECT_EQ(lastLeft, Screen({400, 100}));
  EXPECT_EQ(left->pressedCount(), 0);
  EXPECT_EQ(right->pressedCount(), 0);
}

TEST_F(UIInputTest, ButtonsOverADragSurfaceTakeTheirPresses) {
  auto* surface = UIFactory::DragSurface(rootObject(), "Drag");
  int presses = 0, clicks = 0;
  surface->onPress.Subscribe([&](int, Vector2) { ++presses; });
  Button("Skill", {800, -400}, {150, 150}, &clicks);
  Tap({800, -400});
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(presses, 1);
}

TEST_F(UIInputTest, ButtonShrinksAndDarkensWhileHeld) {
  int clicks = 0;
  auto b = Button("B", {0, 0}, {200, 100}, &clicks);
  b.button->pressDuration = 0.05f;
  Transform& t = b.sprite->transform();
  t.SetLocalScale({2, 2, 1});

  Down({0, 0});
  rt.RunFrames(10);
  EXPECT_TRUE(b.button->isPressed());
  EXPECT_NEAR(t.localScale().x, 2 * 0.95f, 1e-4f);
  EXPECT_LT(b.sprite->DrawColor(1).r, 1.f);

  Up({0, 0});
  rt.RunFrames(10);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b.button->isPressed());
  EXPECT_NEAR(t.localScale().x, 2.f, 1e-4f);
  EXPECT_EQ(b.sprite->DrawColor(1), Color::white());
}

TEST_F(UIInputTest, HidingWhatHoldsAPointerEndsItCleanly) {
  int clicks = 0;
  auto b = Button("B", {-400, 0}, {200, 100}, &clicks);
  auto* surface = UIFactory::DragSurface(rootObject(), "Drag", UIDragSurface::Coverage::RightHalf);
  std::vector<Vector2> releases, cancels;
  surface->onRelease.Subscribe([&](int, Vector2 p) { releases.push_back(p); });
  surface->onCancel.Subscribe([&](int, Vector2 p) { cancels.push_back(p); });

  Down({-400, 0}, 1);
  Down({400, 0}, 2);
  rt.Frame();
  Move({450, 50}, 2);
  rt.Frame();
  b.sprite->gameObject().SetActive(false);
  surface->gameObject().SetActive(false);
  EXPECT_FALSE(b.button->isPressed());
  EXPECT_EQ(b.sprite->transform().localScale(), Vector3(1, 1, 1));
  ASSERT_EQ(cancels.size(), 1u);  // the drag does not stay stuck, and was not released
  EXPECT_EQ(cancels[0], Screen({450, 50}));
  EXPECT_TRUE(releases.empty());

  // Shown again, the old pointers' releases do nothing.
  b.sprite->gameObject().SetActive(true);
  surface->gameObject().SetActive(true);
  Up({-400, 0}, 1);
  Up({450, 50}, 2);
  rt.Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(releases.empty());
  EXPECT_EQ(cancels.size(), 1u);
}

TEST_F(UIInputTest, LostReleasesDoNotLeaveAPressBehind) {
  int clicks = 0;
  auto b = Button("B", {0, 0}, {200, 100}, &clicks);
  // A second Down for the same pointer: the first press is cancelled, the new one counts.
  Down({0, 0});
  rt.Frame();
  Down({0, 0});
  rt.Frame();
  Up({0, 0});
  rt.Frame();
  EXPECT_EQ(clicks, 1);

  // The app goes to the background mid-press.
  Down({0, 0});
  rt.Frame();
  rt.SetApplicationPaused(true);
  rt.SetApplicationPaused(false);
  EXPECT_FALSE(b.button->isPressed());
  EXPECT_FALSE(rt.ui().IsPointerDown(0));
  Up({0, 0});
  rt.Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIInputTest, ScaledAwayAndClippedAreasAreNotHit) {
  int clicks = 0;
  auto b = Button("B", {0, 0}, {200, 100}, &clicks);
  b.sprite->transform().SetLocalScale({0, 0, 1});  // a scale tween's hidden state
  Tap({0, 0});
  EXPECT_EQ(clicks, 0);
  b.sprite->transform().SetLocalScale({1, 1, 1});

  // Inside a clipping panel, the part outside the clip does not take presses.
  UIPanel* panel = UIFactory::Panel(rootObject(), "Clip", 1);
  panel->SetClipping({0, 300}, {400, 100});
  int clipped = 0;
  Button("Half", {0, 250}, {200, 100}, &clipped, &panel->gameObject());  // spans y 200..300
  Tap({0, 220});  // on the button but outside the clip (y 250..350)
  EXPECT_EQ(clipped, 0);
  Tap({0, 280});
  EXPECT_EQ(clipped, 1);
  EXPECT_EQ(rt.ui().TouchAreaAt({0, 220}), nullptr);
}

TEST_F(UIInputTest, TouchAreaFollowsItsWidgetUnlessSized) {
  auto* w = UIFactory::Sprite(rootObject(), "W", "none", {100, 100}, {0, 0});
  w->pivot = UIPivot::BottomLeft;  // covers 0..100
  auto* area = w->gameObject().AddComponent<UITouchArea>();
  EXPECT_TRUE(area->Contains({50, 50}));
  EXPECT_FALSE(area->Contains({-10, 50}));
  w->SetSize(300, 100);
  EXPECT_TRUE(area->Contains({250, 50}));
  area->SetArea({0, 0}, {20, 20});
  EXPECT_TRUE(area->Contains({-5, 5}));
  EXPECT_FALSE(area->Contains({50, 50}));
  EXPECT_EQ(rt.ui().VirtualCenterOf(w->gameObject()), std::optional<Vector2>(Vector2{150, 50}));
}

}  // namespace

// SDL's finger ids become small pointer ids that live as long as the touch; the mouse keeps 0.
TEST(TouchPointersTest, EachFingerGetsTheLowestFreeIdForItsWholeTouch) {
  TouchPointers fingers;
  const std::int64_t pad = 7, other = 9;
  EXPECT_EQ(fingers.Press(pad, 123456789012345), 1);
  EXPECT_EQ(fingers.Press(pad, 5), 2);
  EXPECT_EQ(fingers.Press(other, 5), 3) << "the same finger id on another device is another finger";
  EXPECT_EQ(fingers.Find(pad, 5), 2);
  EXPECT_EQ(fingers.Press(pad, 5), 2) << "a lost release keeps the id";
  EXPECT_EQ(fingers.Release(pad, 123456789012345), 1);
  EXPECT_EQ(fingers.Find(pad, 123456789012345), -1);
  EXPECT_EQ(fingers.Release(pad, 123456789012345), -1);
  EXPECT_EQ(fingers.Press(pad, 42), 1) << "a freed id is handed out again";
  fingers.Clear();
  EXPECT_EQ(fingers.count(), 0);
  for (int i = 0; i < TouchPointers::kMaxTouches; ++i) EXPECT_EQ(fingers.Press(pad, 100 + i), i + 1);
  EXPECT_EQ(fingers.Press(pad, 999), -1) << "a finger beyond the limit is ignored";
  EXPECT_EQ(fingers.Find(pad, 999), -1);
}

// A Cancel ends a press without a click and a drag without a release.
TEST_F(UIInputTest, ACancelledPointerClicksNothingAndReleasesNothing) {
  int clicks = 0;
  auto b = Button("B", {-400, 0}, {200, 100}, &clicks);
  auto* surface = UIFactory::DragSurface(rootObject(), "Drag", UIDragSurface::Coverage::RightHalf);
  int releases = 0, cancels = 0;
  surface->onRelease.Subscribe([&](int, Vector2) { ++releases; });
  surface->onCancel.Subscribe([&](int id, Vector2) { cancels += id == 2 ? 1 : 100; });
  Down({-400, 0}, 1);
  Down({400, 0}, 2);
  rt.Frame();
  rt.input().PushPointer({1, PointerPhase::Cancel, Screen({-400, 0})});
  rt.input().PushPointer({2, PointerPhase::Cancel, Screen({400, 0})});
  rt.Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b.button->isPressed());
  EXPECT_EQ(releases, 0);
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(rt.ui().IsPointerDown(1));
  EXPECT_FALSE(rt.ui().IsPointerDown(2));
  Up({400, 0}, 2);  // a late release of the cancelled finger does nothing
  rt.Frame();
  EXPECT_EQ(releases, 0);
}
