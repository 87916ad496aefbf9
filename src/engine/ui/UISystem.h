#pragma once
// The UI toolkit's per-runtime state (rt.ui()): the roots, pointer routing, drawing, and the
// conversions between screen pixels and the virtual screen.
//
// Pointer routing (ProcessInput, called by the runtime at the start of every frame, before
// Start and Update): a Down goes to the topmost active, enabled touch area under the pointer
// (topmost = drawn last), which captures that pointer: its Move and Up events go to the same
// area wherever they happen. A Down inside a scroll view is also shown to the scroll view;
// once the pointer has moved `dragThreshold` virtual pixels along the view's movement the
// scroll view takes the pointer and the area's handlers get OnPointerCancel (so a drag over a
// list of buttons scrolls and clicks nothing). A Down on a scroll view that is still moving
// only stops (and holds) the list. A Down that hits no touch area goes to
// `onWorldPointer`, and so do that pointer's Move and Up. Moves of pointers that are not
// down (a hovering mouse) are ignored. A Cancel (the input was taken away: focus lost, a
// finger lifted outside the window) ends the capture with OnPointerCancel instead of an Up,
// so no button clicks and no drag acts on it.
//
// Drawing (DrawUI): walks every active root depth first, collects the widgets that draw,
// sorts them by (pass, panel depth, widget depth, hierarchy order) and asks each one to
// append its geometry. Pass 1 is the UI; pass 2 is for widgets under an overlay panel.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/platform/Input.h"
#include "engine/render/DrawList.h"

namespace engine {

class Runtime;
class GameObject;
class Transform;
class Fonts;
struct Sprite;
struct RenderContext;
class UIRoot;
class UIWidget;
class UITouchArea;
class UIScrollView;
class UIBackHandler;
struct UIPointerEventData;

class UISystem {
 public:
  explicit UISystem(Runtime& rt);
  ~UISystem();
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  // How far (virtual pixels) a pointer pressed inside a scroll view moves before the scroll
  // view takes it and the press stops being a tap.
  float dragThreshold = 10;

  // Pointers that pressed on no touch area: Down, and then that pointer's Move and Up.
  Event<const PointerEvent&> onWorldPointer;

  // Runtime hook, start of a frame: routes this frame's pointer events, then a press of the
  // back key (Escape, Back) to the back stack.
  void ProcessInput();

  // ---- the back-key stack (see UIBackHandler) ----
  // The entry the back key would go to now, or null.
  UIBackHandler* BackTop() const;
  // What the back key does: runs the top entry's action. False when the stack is empty.
  bool Back();
  // Called by UIBackHandler as it becomes active and inactive; returns its opening order.
  std::uint64_t OpenBackEntry(UIBackHandler& entry);
  void CloseBackEntry(UIBackHandler& entry);

  // Appends the whole UI to `list`. `ctx.uiToPixels` maps the virtual screen to the target;
  // text uses fonts() (the fonts labels are laid out with), not ctx.fonts.
  void DrawUI(DrawList& list, const RenderContext& ctx);
  // The widgets DrawUI would draw, in drawing order (tests, tools).
  std::vector<UIWidget*> DrawOrder();
  // The touch area a press at this virtual point would go to, or null.
  UITouchArea* TouchAreaAt(Vector2 virtualPoint);

  // ---- virtual screen ----
  // (1080 * width / height, 1080) for the current screen size.
  Vector2 virtualSize() const;
  // Screen pixels (origin lower-left) <-> virtual screen (origin centre, 1080 high).
  Vector2 ScreenToVirtual(Vector2 screenPixels) const;
  Vector2 VirtualToScreen(Vector2 virtualPoint) const;
  // Virtual screen -> target pixels (origin top-left, y down) for a target of that size.
  static Matrix2D UIToPixels(Vector2 targetSize);
  // A render context for drawing the UI into a target of that size (tests, screenshots).
  RenderContext MakeRenderContext(Vector2 targetSize);
  // An object's local space -> virtual screen, through the UIRoot above it.
  static Matrix2D LocalToVirtual(const Transform& t);

  // ---- for the script runner ----
  // Centre of a widget (or of a sized touch area) on the virtual screen; nullopt otherwise.
  std::optional<Vector2> VirtualCenterOf(GameObject& go) const;
  // {raw text, plain text} of the label on the object, or else of the first active label
  // below it (a button's caption); nullopt when there is none.
  std::optional<std::pair<std::string, std::string>> LabelTextOf(GameObject& go) const;

  // ---- resources ----
  // Fonts used for laying out and drawing text: the override, else the graphics fonts.
  Fonts& fonts();
  // Tests and tools may lay text out with other fonts; null restores the default. Not owned.
  void SetFonts(Fonts* fonts) { fontsOverride_ = fonts; }
  // The sprite with that name: the lookup override, else the context's sprite library, else
  // the runtime's. Null for an unknown name.
  const Sprite* FindSprite(std::string_view name, const RenderContext* ctx = nullptr);
  void SetSpriteLookup(std::function<const Sprite*(std::string_view)> lookup) { spriteLookup_ = std::move(lookup); }

  // ---- roots and pointers (toolkit internals) ----
  UIRoot* firstRoot() const;
  void AddRoot(UIRoot& root);
  void RemoveRoot(UIRoot& root);
  // Cancels the pointers an area holds (it was switched off or hidden); when `notify`, its
  // handlers hear OnPointerCancel.
  void CancelPointers(UITouchArea& area, bool notify = true);
  void CancelAllPointers();
  bool IsPointerDown(int pointerId) const;

 private:
  struct WalkState {
    float alpha = 1;
    std::uint8_t pass = 1;
    int layer = 0;
    int clip = -1;
  };
  struct DrawItem {
    UIWidget* widget;
    Matrix2D toVirtual;
    float alpha;
    DrawKey key;
    std::uint32_t index;
    int clip;
  };
  struct TouchItem {
    UITouchArea* area;
    Matrix2D toVirtual;
    DrawKey key;
    std::uint32_t index;
    int clip;
  };
  struct Capture {
    int pointerId = 0;
    Ref<UITouchArea> area;
    Ref<UIScrollView> scroll;
    bool world = false;
    bool scrolling = false;  // the scroll view took the pointer
    Vector2 pressScreen, pressVirtual;
  };

  void Collect(bool draws, bool touches);
  void Walk(Transform& t, const Matrix2D& rootInverse, WalkState state, bool draws, bool touches);
  UITouchArea* HitTest(Vector2 virtualPoint);
  void HandleDown(const PointerEvent& e);
  void HandleMove(const PointerEvent& e);
  void HandleUp(const PointerEvent& e);
  void HandleCancel(const PointerEvent& e);
  Capture* FindCapture(int pointerId);
  void EraseCapture(int pointerId);
  UIPointerEventData MakeData(const Capture& c, const PointerEvent& e, UITouchArea* area) const;
  bool IsOverArea(UITouchArea& area, Vector2 virtualPoint) const;

  Runtime& rt_;
  std::vector<Ref<UIRoot>> roots_;
  // Scratch lists of one walk; the pointers are valid only inside the call that filled them.
  std::vector<DrawItem> drawItems_;
  std::vector<TouchItem> touchItems_;
  std::vector<Rect> clips_;  // virtual screen
  std::vector<Rect> pixelClips_;  // target pixels, same indices
  std::uint32_t walkIndex_ = 0;
  std::vector<Capture> captures_;
  std::vector<Ref<UIBackHandler>> backStack_;
  std::uint64_t backOpenings_ = 0;
  Fonts* fontsOverride_ = nullptr;
  std::function<const Sprite*(std::string_view)> spriteLookup_;
  ListenerId drawHook_ = 0;
};

}  // namespace engine
