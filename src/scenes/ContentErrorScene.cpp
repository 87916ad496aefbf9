#include "scenes/ContentErrorScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIBackHandler.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"

namespace game {

using namespace engine;

namespace {
UILabel* Line(GameObject& parent, const std::string& name, const std::string& text, float size, Vector2 pos,
              Color color) {
  UILabel* label = UIFactory::Label(parent, name, text, size, pos, 1);
  // The file and entry are shown as written: brackets in them are not colour markup.
  label->SetSupportEncoding(false);
  label->SetOverflow(UILabel::Overflow::ShrinkContent);
  label->SetSize(1700, size * 3.2f);
  label->SetColor(color);
  return label;
}
}  // namespace

void RegisterContentErrorScene(Runtime& rt, const std::string& problem) {
  // "<file>: <entry>: <what>": the file on a line of its own, the rest below it.
  const std::size_t cut = problem.find(": ");
  const std::string file = cut == std::string::npos ? problem : problem.substr(0, cut);
  const std::string entry = cut == std::string::npos ? std::string() : problem.substr(cut + 2);
  rt.scenes().Register("content-error", [file, entry](Runtime& r) {
    GameObject* cam = r.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Color{0.08f, 0.08f, 0.10f, 1};
    UIRoot* root = UIFactory::Root(r);
    GameObject& screen = root->gameObject();
    // The back key leaves this screen as closing the window does: a phone has no window to
    // close, and there is nowhere else to go.
    Runtime* quitting = &r;
    UIBackHandler::Add(
        screen, [quitting] { quitting->RequestQuit(3); }, UIBackHandler::Layer::Screen);
    Line(screen, "Title", "The game's content is broken, so the game cannot start.", 52, {0, 220},
         Color{1, 0.82f, 0.35f, 1});
    Line(screen, "File", file, 40, {0, 60}, Color::white());
    Line(screen, "Entry", entry, 40, {0, -90}, Color::white());
    Line(screen, "Hint", "Run quorvel --check-content after fixing the file. Press Back or Esc to quit.", 30, {0, -300},
         Color{0.7f, 0.7f, 0.75f, 1});
  });
}

}  // namespace game
