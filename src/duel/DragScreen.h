#pragma once
// The drag input of one human archer: turns the pointers pressed on its engine::UIDragSurface
// into the three drag events PlayerController listens to. Positions are screen pixels with the
// origin at the lower-left corner (as engine::Input reports them), z 0.
//
// One drag at a time, owned by the pointer that started it: another finger pressed on the same
// surface meanwhile (a third finger in a two-player match, a palm) is ignored for its whole
// life, its moves and its release included, so it can neither bend nor fire someone's shot.
// The owner's release ends the drag (onDragEnd: the shot); the owner's cancel (focus lost, the
// surface hidden, a finger lifted outside the window) ends it with onDragCancel and no shot.
// Several DragScreens can share the screen (two players): each surface covers its own area and
// only hears the pointers that went down on it.
//
// Lives on the surface's object under a UIRoot; Create builds both. The handlers run during
// the UI's input pass at the start of a frame.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UIDragSurface.h"

namespace engine {
class GameObject;
}

namespace game {

class DragScreen : public engine::Component {
 public:
  engine::Ref<engine::UIDragSurface> surface;  // on this object unless set before Awake
  engine::Vector3 startDrag{};  // screen pixels of the press
  engine::Vector3 endDrag{};  // screen pixels of the latest drag point
  bool dragging = false;  // a press is in progress
  int dragPointer = -1;  // the pointer that owns the drag; -1 when none

  engine::Event<engine::Vector3> onDragStart;  // the press position
  engine::Event<engine::Vector3> onDragging;  // every drag position
  engine::Event<> onDragEnd;  // the drag ended by a release (once per drag)
  engine::Event<> onDragCancel;  // the drag was taken away (once per drag, instead of onDragEnd)

  // A drag surface with a DragScreen, as a child of `uiParent` (under a UIRoot). `depth` below
  // the screen's buttons so that they keep their presses.
  static DragScreen* Create(engine::GameObject& uiParent, std::string name,
                            engine::UIDragSurface::Coverage coverage = engine::UIDragSurface::Coverage::FullScreen,
                            int depth = -100);

  // The pointer handlers (the surface calls them; tests may too).
  void PointerPressed(int pointerId, engine::Vector2 screenPosition);
  void PointerDragged(int pointerId, engine::Vector2 screenPosition);
  void PointerReleased(int pointerId);
  void PointerCancelled(int pointerId);

  // The part of the screen whose presses this surface takes, in screen pixels (lower-left
  // origin); what a bot presses on.
  engine::Rect ScreenArea() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::ListenerId pressId_ = 0, dragId_ = 0, releaseId_ = 0, cancelId_ = 0;
};

}  // namespace game
