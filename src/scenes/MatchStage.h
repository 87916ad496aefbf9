#pragma once
// What the campaign and survival scenes build alike, made in CampaignScene.cpp: the camera, the
// long-lived layers a scene opened first needs, the arena (walls, spawn grid, moving bar), the
// fight's effects, the screens' root with the human control's drag surface; the in-match and
// pause screens and the match's banners; and the few layout helpers their screens share.
//
// Use: BuildMatchStage, then the mode and its screens under `ui`, then FinishMatchStage (which
// wires the mode to the arena and the control, adds the autoplay bot when asked, and closes the
// batch BuildMatchStage opened).
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Runtime;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class CampaignIngameUI;
class CampaignPauseUI;
class PlayerController;
class SoloMode;
class SpawnGrid;

struct MatchStage {
  engine::GameObject* ui = nullptr;  // the screens' root
  engine::GameObject* controllerObject = nullptr;
  PlayerController* controller = nullptr;
  SpawnGrid* grid = nullptr;
  engine::GameObject* bar = nullptr;  // the moving bar (hidden)
};

MatchStage BuildMatchStage(engine::Runtime& rt, const char* uiRootName);
void FinishMatchStage(engine::Runtime& rt, const MatchStage& stage, SoloMode* mode);

// The in-match and pause screens; `add` adds the screen's component (the campaign's or its
// survival twin) to the panel object and wires it to its mode.
CampaignIngameUI* BuildMatchIngame(engine::Runtime& rt, engine::GameObject& root, PlayerController* controller,
                                   const std::function<CampaignIngameUI*(engine::GameObject&)>& add);
CampaignPauseUI* BuildMatchPause(engine::GameObject& root,
                                 const std::function<CampaignPauseUI*(engine::GameObject&)>& add);
// The boss announcement and the win and lose effects over the arena.
void BuildMatchEffects(engine::GameObject& root, SoloMode* mode);

// Layout helpers of the match screens.
engine::UISprite* MatchSliced(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                              engine::Vector2 size, engine::Vector2 pos, int depth);
engine::UILabel* MatchLeftText(engine::GameObject& parent, const std::string& name, std::string_view text, float size,
                               engine::Vector2 pos, int depth);
// The window pops in each time it is shown.
void MatchPopWhenShown(engine::GameObject& window, float duration = 0.35f, float from = 0.7f);

}  // namespace game
