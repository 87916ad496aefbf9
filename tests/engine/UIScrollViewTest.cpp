// Scroll views: positioning (reset, drag amount, centring), dragging with momentum and spring,
// and the hand-off between a tap on an item and a drag of the list.
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"

using namespace engine;
using uitest::UIFixture;

namespace {

// A 600 x 400 vertical list at the centre of the screen (view y -200..200) holding ten
// 500 x 90 buttons, one per 100-pixel row. The first row's centre is at content y 150, so the
// content spans y 195 .. -795 and its position may range over 5 .. 595.
class UIScrollViewTest : public UIFixture {
 protected:
  UIScrollViewTest() {
    scroll = UIFactory::ScrollView(rootObject(), "List", {600, 400}, {0, 0}, 5);
    grid =
        UIFactory::Grid(scroll->content()->gameObject(), "Grid", 500, 100, 0, {0, 150}, UIGrid::Arrangement::Vertical);
    grid->pivot = UIPivot::Top;
    for (int i = 0; i < 10; ++i) {
      auto b = UIFactory::Button(grid->gameObject(), "Item" + std::to_string(i), "Button_Green", {500, 90}, {}, "",
                                 [this, i] { clicked.push_back(i); });
      items.push_back(&b.sprite->transform());
    }
    grid->Reposition();
    scroll->ResetPosition();
  }
  float contentY() const { return scroll->content()->localPosition().y; }

  UIScrollView* scroll = nullptr;
  UIGrid* grid = nullptr;
  std::vector<Transform*> items;
  std::vector<int> clicked;
};

TEST_F(UIScrollViewTest, PositionsFollowTheContentBounds) {
  EXPECT_FLOAT_EQ(contentY(), 5);  // top row flush with the view's top
  auto bounds = scroll->contentBounds();
  ASSERT_TRUE(bounds);
  EXPECT_FLOAT_EQ(bounds->y + bounds->h, 200);
  EXPECT_FLOAT_EQ(bounds->h, 990);

  scroll->SetDragAmount(0, 1);
  EXPECT_FLOAT_EQ(contentY(), 595);  // last row flush with the bottom
  scroll->SetDragAmount(0, 0.5f);
  EXPECT_FLOAT_EQ(contentY(), 300);
  scroll->ResetPosition();
  EXPECT_FLOAT_EQ(contentY(), 5);

  // Fewer items than fit: the content stays at the top whatever the amount.
  for (int i = 3; i < 10; ++i) items[static_cast<std::size_t>(i)]->gameObject().SetActive(false);
  grid->Reposition();
  scroll->SetDragAmount(0, 1);
  EXPECT_FLOAT_EQ(contentY(), 5);
}

TEST_F(UIScrollViewTest, CenterOnBringsAChildToTheMiddle) {
  scroll->CenterOn(*items[4], false);
  EXPECT_FLOAT_EQ(contentY(), 250);  // item 4 sits at content y -250
  EXPECT_NEAR(items[4]->gameObject().GetComponent<UIWidget>()->worldCenter().y, 0, 1e-3f);

  // Animated: on its way after a few frames, there after a second.
  scroll->CenterOn(*items[7], true);
  rt.RunFrames(3);
  EXPECT_GT(contentY(), 250);
  EXPECT_LT(contentY(), 550);
  EXPECT_TRUE(scroll->isMoving());
  rt.RunFor(1.5);
  EXPECT_FLOAT_EQ(contentY(), 550);
  EXPECT_FALSE(scroll->isMoving());

  // The first item cannot come to the middle without showing empty space above it.
  scroll->CenterOn(*items[0], false, true);
  EXPECT_FLOAT_EQ(contentY(), 5);
  scroll->CenterOn(*items[0], false);
  EXPECT_FLOAT_EQ(contentY(), -150);
  scroll->RestrictWithinBounds(true);
  EXPECT_FLOAT_EQ(contentY(), 5);
}

TEST_F(UIScrollViewTest, DragBeyondTheThresholdScrollsInsteadOfClicking) {
  // Press on item 3 and drag the list up by 150 pixels.
  float itemY = items[3]->position().y;
  EXPECT_FLOAT_EQ(itemY, -145);
  auto* item3 = items[3]->gameObject().GetComponent<UIButton>();
  Down({0, itemY});
  rt.Frame();
  EXPECT_TRUE(item3->isPressed());
  for (int step = 1; step <= 10; ++step) {
    Move({0, itemY + 15.f * static_cast<float>(step)});
    rt.Frame();
    if (step == 1) {
      EXPECT_EQ(contentY(), 5) << "the first 15 pixels only recognise the drag";
      EXPECT_TRUE(scroll->isDragging());
      EXPECT_FALSE(item3->isPressed()) << "the list took the pointer from the item";
    }
  }
  EXPECT_FLOAT_EQ(contentY(), 5 + 135);
  Up({0, itemY + 150});
  rt.Frame();
  EXPECT_TRUE(clicked.empty());
  EXPECT_FALSE(scroll->isDragging());
  rt.RunFor(3);
  EXPECT_GE(contentY(), 140);  // coasted on, and stayed within the bounds
  EXPECT_LE(contentY(), 595);

  // A tap that wobbles less than the threshold is still a tap, and moves nothing.
  float before = contentY();
  Vector2 onItem{0, items[5]->position().y};
  Down(onItem);
  rt.Frame();
  Move(onItem + Vector2{3, 4});
  rt.Frame();
  Up(onItem + Vector2{3, 4});
  rt.Frame();
  EXPECT_EQ(clicked, std::vector<int>{5});
  EXPECT_FLOAT_EQ(contentY(), before);
}

TEST_F(UIScrollViewTest, DraggingPastTheEndsStretchesAndSpringsBack) {
  // Pull the top down: the first 10 pixels recognise the drag, the next 180 move it only 90.
  Down({0, 100});
  rt.Frame();
  Move({0, 90});
  rt.Frame();
  for (int step = 1; step <= 9; ++step) {
    Move({0, 90 - 20.f * static_cast<float>(step)});
    rt.Frame();
  }
  EXPECT_NEAR(contentY(), 5 - 90, 1e-3f);
  Up({0, -90});
  rt.Frame();
  rt.RunFor(1.5);
  EXPECT_FLOAT_EQ(contentY(), 5);
  EXPECT_FALSE(scroll->isMoving());
}

TEST_F(UIScrollViewTest, AFlingCoastsAndStopsAtTheEnd) {
  // 100-pixel moves on the empty parts of the view (they scroll as well as the items); the
  // first one only recognises the drag.
  Down({0, -150});
  rt.Frame();
  for (float y : {-50.f, 50.f, 150.f}) {
    Move({0, y});
    rt.Frame();
  }
  EXPECT_FLOAT_EQ(contentY(), 5 + 200);
  Up({0, 150});
  rt.Frame();
  float afterRelease = contentY();
  EXPECT_GT(afterRelease, 205);  // momentum
  rt.RunFrames(5);
  EXPECT_GT(contentY(), afterRelease);
  EXPECT_GT(scroll->velocity().y, 0);
  rt.RunFor(3);
  EXPECT_FLOAT_EQ(contentY(), 595);  // ran into the end and settled on it
  EXPECT_TRUE(clicked.empty());

  // A finger on a coasting list stops it, and does not press the item that slid under it.
  scroll->ResetPosition();
  Drag({0, -150}, {0, 150}, 3);
  rt.RunFrames(3);
  ASSERT_TRUE(scroll->isMoving());
  Down({0, 0});
  rt.Frame();
  float held = contentY();
  auto* under = rt.ui().TouchAreaAt({0, 0});
  ASSERT_NE(under, nullptr);
  auto* item = under->gameObject().GetComponent<UIButton>();
  ASSERT_NE(item, nullptr);  // an item, not the empty view
  rt.RunFrames(10);
  EXPECT_FLOAT_EQ(contentY(), held);
  EXPECT_FALSE(item->isPressed());
  Up({0, 0});
  rt.RunFor(1);
  EXPECT_TRUE(clicked.empty());
  EXPECT_FLOAT_EQ(contentY(), held);
  // Now at rest, the same tap presses the item.
  Tap({0, 0});
  EXPECT_EQ(clicked.size(), 1u);
  EXPECT_TRUE(item->gameObject().name == "Item" + std::to_string(clicked.empty() ? -1 : clicked[0]));
}

TEST_F(UIScrollViewTest, MovesAcrossTheAxisDoNotScrollOrCancel) {
  // A vertical list ignores a sideways wobble: the item keeps its press and clicks.
  Vector2 onItem{0, items[2]->position().y};
  Down(onItem);
  rt.Frame();
  Move(onItem + Vector2{40, 2});
  rt.Frame();
  Up(onItem + Vector2{40, 2});
  rt.Frame();
  EXPECT_EQ(clicked, std::vector<int>{2});
  EXPECT_FLOAT_EQ(contentY(), 5);
}

TEST_F(UIScrollViewTest, ItemsOutsideTheViewAreNeitherDrawnNorTouched) {
  // Item 6 sits at view y -595: clipped away.
  Vector2 item6 = items[6]->position();
  EXPECT_LT(item6.y, -200);
  auto order = rt.ui().DrawOrder();
  auto* w6 = items[6]->gameObject().GetComponent<UIWidget>();
  auto* w0 = items[0]->gameObject().GetComponent<UIWidget>();
  EXPECT_EQ(std::find(order.begin(), order.end(), w6), order.end());
  EXPECT_NE(std::find(order.begin(), order.end(), w0), order.end());
  // A tap below the view finds no item (and no scroll view area) there.
  Tap({0, item6.y});
  EXPECT_TRUE(clicked.empty());
}

}  // namespace
