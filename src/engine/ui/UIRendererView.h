#pragma once
// A widget that shows world drawables inside the UI: every Renderer on the objects below this
// widget's object (a stick figure built under a screen, say) is drawn in the UI pass at this
// widget's panel and depth, clipped and faded with it, instead of in the world pass below the
// whole UI. Their transforms are read as they are: under a UI root, one world unit of theirs is
// one virtual pixel, so a figure built in world units is scaled up by its own transform.
//
// The renderers below keep their own sorting layers and orders among themselves. A renderer
// that joins the subtree later is picked up at the next LateUpdate (before that frame draws);
// one that leaves it keeps being skipped by the world pass (drawnByUI) until it is put back.
// The widget's own rectangle (SetSize) only decides whether a clipping panel culls it.
#include <vector>

#include "engine/ui/UIWidget.h"

namespace engine {

class Renderer;

class UIRendererView : public UIWidget {
 public:
  // Marks every renderer below as drawn by this view (called by LateUpdate; call it after
  // building the figure to have it right on the very next frame).
  void Adopt();

  void LateUpdate() override { Adopt(); }
  void Draw(DrawList& list, const RenderContext& ctx, const UIDrawState& state) override;

 private:
  std::vector<Renderer*> renderers_;  // reused between frames
};

}  // namespace engine
