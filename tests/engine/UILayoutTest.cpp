// Layout helpers: grids, anchors, inherited alpha and widget geometry.
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIFitWidth.h"
#include "engine/ui/UIGrid.h"

using namespace engine;
using uitest::UIFixture;

namespace {

class UILayoutTest : public UIFixture {};

TEST_F(UILayoutTest, GridRepositionPlacesActiveChildrenInCells) {
  struct Case {
    const char* name;
    UIGrid::Arrangement arrangement;
    int maxPerLine;
    UIPivot pivot;
    std::vector<Vector2> expected;  // children 0, 1, 3, 4 (2 is inactive), cells 100 x 50
  };
  using A = UIGrid::Arrangement;
  const Case cases[] = {
      {"one row", A::Horizontal, 0, UIPivot::TopLeft, {{0, 0}, {100, 0}, {200, 0}, {300, 0}}},
      {"rows of three", A::Horizontal, 3, UIPivot::TopLeft, {{0, 0}, {100, 0}, {200, 0}, {0, -50}}},
      {"columns of two", A::Vertical, 2, UIPivot::TopLeft, {{0, 0}, {0, -50}, {100, 0}, {100, -50}}},
      {"one column", A::Vertical, 0, UIPivot::TopLeft, {{0, 0}, {0, -50}, {0, -100}, {0, -150}}},
      {"centred", A::Horizontal, 2, UIPivot::Center, {{-50, 25}, {50, 25}, {-50, -25}, {50, -25}}},
      {"bottom right", A::Horizontal, 0, UIPivot::BottomRight, {{-300, 0}, {-200, 0}, {-100, 0}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIGrid* grid = UIFactory::Grid(rootObject(), "Grid", 100, 50, c.maxPerLine, {0, 0}, c.arrangement);
    grid->pivot = c.pivot;
    std::vector<GameObject*> kids;
    for (int i = 0; i < 5; ++i) {
      kids.push_back(rt.CreateGameObject("Item" + std::to_string(i), &grid->transform()));
      kids.back()->transform().SetLocalPosition({999, 999, 0.5f});
    }
    kids[2]->SetActive(false);
    grid->Reposition();
    const int placed[] = {0, 1, 3, 4};
    for (std::size_t k = 0; k < 4; ++k) {
      Vector3 p = kids[static_cast<std::size_t>(placed[k])]->transform().localPosition();
      EXPECT_NEAR(p.x, c.expected[k].x, 1e-4f) << "child " << placed[k];
      EXPECT_NEAR(p.y, c.expected[k].y, 1e-4f) << "child " << placed[k];
      EXPECT_EQ(p.z, 0.5f);  // depth in z is kept
    }
    EXPECT_EQ(kids[2]->transform().localPosition(), Vector3(999, 999, 0.5f));  // skipped
    rt.DestroyImmediate(&grid->gameObject());
  }
}

TEST_F(UILayoutTest, GridSortsByNameAndRepositionsWhenAsked) {
  UIGrid* grid = UIFactory::Grid(rootObject(), "Grid", 100, 100, 0);
  grid->sorting = UIGrid::Sorting::Alphabetic;
  GameObject* c = rt.CreateGameObject("c", &grid->transform());
  GameObject* a = rt.CreateGameObject("a", &grid->transform());
  GameObject* b = rt.CreateGameObject("b", &grid->transform());
  int repositions = 0;
  grid->onReposition.Subscribe([&] { ++repositions; });
  rt.Frame();  // Start lays out once
  EXPECT_EQ(repositions, 1);
  EXPECT_EQ(a->transform().localPosition().x, 0);
  EXPECT_EQ(b->transform().localPosition().x, 100);
  EXPECT_EQ(c->transform().localPosition().x, 200);

  a->SetActive(false);
  rt.Frame();
  EXPECT_EQ(repositions, 1);  // only on request
  grid->repositionNow = true;
  rt.Frame();
  EXPECT_EQ(repositions, 2);
  EXPECT_FALSE(grid->repositionNow);
  EXPECT_EQ(b->transform().localPosition().x, 0);
  EXPECT_EQ(c->transform().localPosition().x, 100);
}

TEST_F(UILayoutTest, AnchorsFollowTheScreenSides) {
  struct Case {
    UIAnchor::Side side;
    Vector2 offset;
    Vector2 at169, at209;  // 1920 x 1080 and 2400 x 1080 pixels; virtual width 1920 and 2400
  };
  using S = UIAnchor::Side;
  const Case cases[] = {
      {S::TopLeft, {60, -40}, {-900, 500}, {-1140, 500}}, {S::TopRight, {-60, -40}, {900, 500}, {1140, 500}},
      {S::Bottom, {0, 80}, {0, -460}, {0, -460}},         {S::Right, {-100, 0}, {860, 0}, {1100, 0}},
      {S::Center, {10, 20}, {10, 20}, {10, 20}},          {S::BottomLeft, {0, 0}, {-960, -540}, {-1200, -540}},
  };
  // Anchors under a moved parent still land on the screen point.
  GameObject* holder = UIFactory::Group(rootObject(), "Holder", {300, -200});
  std::vector<UIAnchor*> anchors;
  for (const Case& c : cases) anchors.push_back(UIFactory::Anchor(*holder, "A", c.side, c.offset));
  auto check = [&](bool wide) {
    for (std::size_t i = 0; i < anchors.size(); ++i) {
      SCOPED_TRACE(std::to_string(i) + (wide ? " at 20:9" : " at 16:9"));
      Vector2 want = wide ? cases[i].at209 : cases[i].at169;
      Vector2 got = UISystem::LocalToVirtual(anchors[i]->transform()).Apply({0, 0});
      EXPECT_NEAR(got.x, want.x, 1e-3f);
      EXPECT_NEAR(got.y, want.y, 1e-3f);
    }
  };
  check(false);
  rt.SetScreenSize(2400, 1080);
  rt.Frame();
  check(true);
  // The same aspect at another pixel size is the same virtual screen.
  rt.SetScreenSize(1280, 720);
  rt.Frame();
  check(false);
  // The parent moves: the anchors follow the screen, not the parent.
  holder->transform().SetLocalPosition({-100, 50, 0});
  rt.Frame();
  check(false);
}

// From 4:3 to 21:9: a window too wide for the screen scales down to its safe width, an anchor
// with a narrow variant moves aside only on narrow screens, and anchors inside a scaled holder
// still keep to their screen sides; the world camera never shows less width than 16:9.
TEST_F(UILayoutTest, NarrowScreensScaleWindowsDownAndMoveNarrowAnchors) {
  GameObject* window = UIFactory::Group(rootObject(), "Window");
  auto* fit = window->AddComponent<UIFitWidth>();
  fit->width = 1660;
  fit->margin = 20;
  UIAnchor* corner = UIFactory::Anchor(*window, "Corner", UIAnchor::Side::TopLeft, {50, -50});
  UIAnchor* bar = UIFactory::Anchor(rootObject(), "Bar", UIAnchor::Side::Top, {0, -60});
  bar->narrowBelow = 1700;
  bar->narrowSide = UIAnchor::Side::TopRight;
  bar->narrowOffset = {-400, -60};
  auto* cam = rt.CreateGameObject("cam")->AddComponent<Camera>();
  cam->minimumAspect = 16.f / 9.f;
  struct Case {
    int w, h;
    float scale;  // of the window
    Vector2 barAt;
    float viewHalfWidth;
  };
  const float kHalf169 = 32.f * 16 / 9;
  const Case cases[] = {
      {1024, 768, 1400.f / 1660, {320, 480}, kHalf169},  // 4:3: 1440 virtual wide
      {1440, 900, 1, {0, 480}, kHalf169},  // 16:10: 1728 wide, room enough for both
      {1280, 720, 1, {0, 480}, kHalf169},
      {2560, 1080, 1, {0, 480}, 32.f * 2560 / 1080},  // 21:9 shows more, never less
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    rt.SetScreenSize(c.w, c.h);
    rt.Frame();
    EXPECT_NEAR(window->transform().localScale().x, c.scale, 1e-3f);
    EXPECT_NEAR(window->transform().localScale().y, c.scale, 1e-3f);
    const Vector2 half = rt.ui().virtualSize() * 0.5f;
    const Vector2 cornerAt = UISystem::LocalToVirtual(corner->transform()).Apply({0, 0});
    EXPECT_NEAR(cornerAt.x, -half.x + 50, 1e-2f);
    EXPECT_NEAR(cornerAt.y, half.y - 50, 1e-2f);
    const Vector2 barAt = UISystem::LocalToVirtual(bar->transform()).Apply({0, 0});
    EXPECT_NEAR(barAt.x, c.barAt.x, 1e-2f);
    EXPECT_NEAR(barAt.y, c.barAt.y, 1e-2f);
    EXPECT_NEAR(cam->halfSize().x, c.viewHalfWidth, 1e-3f);
    EXPECT_GE(cam->halfSize().y, 32.f - 1e-4f);
  }
}

TEST_F(UILayoutTest, ScreenPixelsAndTheVirtualScreen) {
  struct Case {
    int w, h;
    Vector2 px, virt;
  };
  const Case cases[] = {
      {1920, 1080, {0, 0}, {-960, -540}},  // lower-left corner
      {1920, 1080, {1920, 1080}, {960, 540}},
      {1280, 720, {640, 360}, {0, 0}},  // 16:9 at another size: the same virtual screen
      {1280, 720, {1280, 0}, {960, -540}},
      {2400, 1080, {2400, 1080}, {1200, 540}},  // 20:9 phone: wider, not taller
      {2400, 1080, {300, 540}, {-900, 0}},
  };
  for (const Case& c : cases) {
    rt.SetScreenSize(c.w, c.h);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(rt.ui().ScreenToVirtual(c.px), c.virt);
    EXPECT_EQ(rt.ui().VirtualToScreen(c.virt), c.px);
    EXPECT_FLOAT_EQ(rt.ui().virtualSize().y, 1080);
    EXPECT_FLOAT_EQ(root->virtualSize().x, 1080.f * static_cast<float>(c.w) / static_cast<float>(c.h));
    // Target pixels have their origin at the top-left: the virtual top-left corner lands on 0, 0.
    Vector2 half = rt.ui().virtualSize() * 0.5f;
    EXPECT_EQ(UISystem::UIToPixels({static_cast<float>(c.w), static_cast<float>(c.h)}).Apply({-half.x, half.y}),
              Vector2(0, 0));
  }
}

TEST_F(UILayoutTest, AlphaMultipliesDownThroughWidgetsAndPanels) {
  UIPanel* panel = UIFactory::Panel(rootObject(), "Panel", 0);
  panel->SetAlpha(0.5f);
  UISprite* frame = UIFactory::Sprite(panel->gameObject(), "Frame", "white", {400, 400}, {});
  frame->SetAlpha(0.5f);
  GameObject* group = UIFactory::Group(frame->gameObject(), "Group");
  UILabel* label = UIFactory::Label(*group, "Text", "hi", 30, {});
  label->SetAlpha(0.8f);
  UIPanel* inner = UIFactory::Panel(*group, "Inner", 1);
  UISprite* icon = UIFactory::Sprite(inner->gameObject(), "Icon", "white", {50, 50}, {});

  EXPECT_FLOAT_EQ(label->finalAlpha(), 0.5f * 0.5f * 0.8f);
  EXPECT_FLOAT_EQ(icon->finalAlpha(), 0.25f);  // nested panels multiply too
  EXPECT_FLOAT_EQ(label->DrawColor(label->finalAlpha()).a, 0.2f);

  // The alpha handed to Draw is the same product, and a widget at 0 is not drawn at all.
  auto order = rt.ui().DrawOrder();
  EXPECT_EQ(order.size(), 3u);
  frame->SetAlpha(0);
  order = rt.ui().DrawOrder();
  EXPECT_TRUE(order.empty());  // its children faded with it
  frame->SetAlpha(1);
  label->SetEnabled(false);
  order = rt.ui().DrawOrder();
  EXPECT_EQ(order, (std::vector<UIWidget*>{frame, icon}));
  inner->gameObject().SetActive(false);
  order = rt.ui().DrawOrder();
  EXPECT_EQ(order, (std::vector<UIWidget*>{frame}));

  // Tintable: tweens reach the widget's colour and alpha separately, and a panel's alpha.
  Tintable* t = icon;
  t->SetTint({1, 0, 0, 1});
  t->SetAlpha(0.3f);
  EXPECT_EQ(icon->color(), Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(icon->alpha(), 0.3f);
  static_cast<Tintable*>(panel)->SetAlpha(0.1f);
  EXPECT_FLOAT_EQ(panel->alpha(), 0.1f);
}

TEST_F(UILayoutTest, WidgetCornersFollowPivotAndTransform) {
  UISprite* w = UIFactory::Sprite(rootObject(), "W", "white", {200, 100}, {100, 50});
  w->pivot = UIPivot::TopLeft;
  auto corners = w->localCorners();
  EXPECT_EQ(corners[0], Vector2(0, -100));  // bottom-left
  EXPECT_EQ(corners[2], Vector2(200, 0));  // top-right
  EXPECT_EQ(w->worldCenter(), Vector2(200, 0));
  w->transform().SetLocalScale({2, 2, 1});
  EXPECT_EQ(w->worldCenter(), Vector2(300, -50));
  // The root is the virtual screen; a widget outside every root is neither drawn nor touched.
  GameObject* loose = rt.CreateGameObject("Loose");
  auto* stray = loose->AddComponent<UISprite>();
  stray->SetSpriteName("white");
  auto order = rt.ui().DrawOrder();
  EXPECT_EQ(std::find(order.begin(), order.end(), stray), order.end());
  EXPECT_EQ(UIRoot::Find(), root);
}

}  // namespace
