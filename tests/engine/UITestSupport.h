#pragma once
// Shared fixture of the UI toolkit tests: a fresh runtime with a 1920 x 1080 screen, a UIRoot,
// pointer helpers in virtual-screen coordinates, fonts that record what they are asked to
// draw, and a sprite table standing in for the atlas.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITouchArea.h"

namespace uitest {

using namespace engine;

// The fallback font's metrics (0.55 em advance, 1.2 em lines, 0.9 em ascent); AppendLine
// records the call and emits one quad per byte, from the baseline up to the ascent.
class RecordingFonts final : public Fonts {
 public:
  struct Call {
    std::string text;
    float size;
    bool bold;
    Color32 color;
    Vector2 pen;
    DrawKey key;
    bool clipped;
  };
  std::vector<Call> calls;
  static constexpr TextureId kGlyphTexture = 77;

  bool available() const override { return true; }
  Vector2 Measure(std::string_view utf8, float size, bool) const override {
    return {static_cast<float>(utf8.size()) * size * 0.55f, size * 1.2f};
  }
  float LineHeight(float size) const override { return size * 1.2f; }
  float Ascent(float size) const override { return size * 0.9f; }
  float Advance(char32_t, float size, bool bold) const override { return size * (bold ? 0.6f : 0.55f); }
  void AppendLine(DrawList& list, DrawKey key, std::string_view utf8, float size, bool bold, Color32 color,
                  const Matrix2D& toPixels, Vector2 pen, const Rect* clip) override {
    calls.push_back({std::string(utf8), size, bold, color, pen, key, clip != nullptr});
    list.Begin(key, kGlyphTexture, clip);
    float adv = Advance(U'x', size, bold);
    for (std::size_t i = 0; i < utf8.size(); ++i) {
      float x0 = pen.x + static_cast<float>(i) * adv, x1 = x0 + adv;
      float y0 = pen.y, y1 = pen.y + Ascent(size);
      list.AddQuad({toPixels.Apply({x0, y1}), color, {0, 0}}, {toPixels.Apply({x1, y1}), color, {1, 0}},
                   {toPixels.Apply({x1, y0}), color, {1, 1}}, {toPixels.Apply({x0, y0}), color, {0, 1}});
    }
  }
};

inline RuntimeOptions ScreenOptions(int width, int height) {
  RuntimeOptions o;
  o.screenWidth = width;
  o.screenHeight = height;
  o.logToStderr = false;
  return o;
}

class UIFixture : public ::testing::Test {
 protected:
  UIFixture() : rt(ScreenOptions(1920, 1080)) {
    root = UIFactory::Root(rt);
    rt.ui().SetSpriteLookup([this](std::string_view name) -> const Sprite* {
      auto it = sprites.find(std::string(name));
      return it == sprites.end() ? nullptr : &it->second;
    });
  }

  GameObject& rootObject() { return root->gameObject(); }
  Sprite& AddSprite(const std::string& name, Vector2 size, TextureId texture = 5, Rect uv = {0, 0, 1, 1}) {
    Sprite& s = sprites[name];
    s.name = name;
    s.size = size;
    s.texture = texture;
    s.uv = uv;
    return s;
  }

  Vector2 Screen(Vector2 v) { return rt.ui().VirtualToScreen(v); }
  void Down(Vector2 v, int id = 0) { rt.input().PushPointer({id, PointerPhase::Down, Screen(v)}); }
  void Move(Vector2 v, int id = 0) { rt.input().PushPointer({id, PointerPhase::Move, Screen(v)}); }
  void Up(Vector2 v, int id = 0) { rt.input().PushPointer({id, PointerPhase::Up, Screen(v)}); }
  // Press and release on two frames, as a finger does.
  void Tap(Vector2 v, int id = 0) {
    Down(v, id);
    rt.Frame();
    Up(v, id);
    rt.Frame();
  }
  // A drag from a to b in `steps` moves, one frame each, then a release.
  void Drag(Vector2 a, Vector2 b, int steps, int id = 0) {
    Down(a, id);
    rt.Frame();
    for (int i = 1; i <= steps; ++i) {
      Move(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)), id);
      rt.Frame();
    }
    Up(b, id);
    rt.Frame();
  }

  DrawList DrawAll(Vector2 target = {1920, 1080}) {
    DrawList list;
    RenderContext ctx = rt.ui().MakeRenderContext(target);
    rt.ui().DrawUI(list, ctx);
    return list;
  }

  UIFactory::ButtonParts Button(const std::string& name, Vector2 pos, Vector2 size, int* clicks,
                                GameObject* parent = nullptr, int depth = 0) {
    return UIFactory::Button(
        parent ? *parent : rootObject(), name, "Button_Green", size, pos, "", [clicks] { ++*clicks; }, depth);
  }

  std::map<std::string, Sprite> sprites;  // outlives the runtime's lookup of it
  Runtime rt;
  UIRoot* root = nullptr;
};

}  // namespace uitest
