/*
 * Puts world renderers into the UI by gathering those below the widget, giving them a matrix that
 * ends at the widget's own place on the target, and then rewriting what they added to the draw
 * list. Draw runs Adopt first, so renderers_ holds pointers gathered in the same call. Sort key,
 * clip and alpha are applied afterwards, to the new commands and vertices.
 */
#include "engine/ui/UIRendererView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace engine {

void UIRendererView::Adopt() {
  renderers_.clear();
  for (Transform* child : transform().children())
    child->gameObject().GetComponentsInChildren<Renderer>(renderers_, true);
  for (Renderer* r : renderers_) r->drawnByUI = true;
}

void UIRendererView::Draw(DrawList& list, const RenderContext& ctx, const UIDrawState& state) {
  Adopt();
  if (renderers_.empty()) return;
  // The renderers' world space -> target pixels, through this widget's own place in the UI.
  RenderContext local = ctx;
  local.worldToPixels = state.toPixels * transform().worldToLocal();
  // The determinant is an area scale, negative where y is flipped, so the root of its absolute
  // value is the length scale: axis scales of 2 and -2 give -4, hence 2 pixels per unit.
  local.pixelsPerWorldUnit = std::sqrt(std::fabs(local.worldToPixels.Determinant()));
  // Their own layer and order decide among them; submitted in that order, they keep it under
  // the one key of this widget.
  std::stable_sort(renderers_.begin(), renderers_.end(), [](const Renderer* a, const Renderer* b) {
    if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
    return a->sortingOrder < b->sortingOrder;
  });
  // Entries before these two sizes came from earlier drawing and must stay untouched by the loops
  // below.
  const std::size_t firstCommand = list.commands().size();
  const std::size_t firstVertex = list.vertices().size();
  for (Renderer* r : renderers_)
    if (r->isActiveAndEnabled() && !r->destroyRequested()) r->Draw(list, local);
  auto& commands = list.commands();
  for (std::size_t i = firstCommand; i < commands.size(); ++i) {
    DrawCommand& c = commands[i];
    c.key.pass = state.key.pass;
    c.key.layer = state.key.layer;
    c.key.order = state.key.order;
    if (state.clip) {
      if (c.clipped) {
        const float x0 = std::max(c.clip.x, state.clip->x), y0 = std::max(c.clip.y, state.clip->y);
        const float x1 = std::min(c.clip.x + c.clip.w, state.clip->x + state.clip->w);
        const float y1 = std::min(c.clip.y + c.clip.h, state.clip->y + state.clip->h);
        // Disjoint clips would give a negative size, held at 0 here: x spans 0..10 and 20..30 give
        // x 20, width 0.
        c.clip = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
      } else {
        c.clipped = true;
        c.clip = *state.clip;
      }
    }
  }
  const float alpha = DrawColor(state.alpha).a;
  if (alpha < 1) {
    auto& vertices = list.mutableVertices();
    for (std::size_t i = firstVertex; i < vertices.size(); ++i)
      vertices[i].color.a = static_cast<std::uint8_t>(std::lround(vertices[i].color.a * alpha));
  }
}

}  // namespace engine
