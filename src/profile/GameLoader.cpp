#include "profile/GameLoader.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "profile/ContentLoader.h"
#include "profile/PlayerData.h"
#include "profile/RuntimeLocal.h"
#include "scenes/LaunchSettings.h"

namespace game {

namespace {
struct GameLoaderSlot {
  engine::Ref<GameLoader> instance;
};
}  // namespace

GameLoader* GameLoader::instance() { return RuntimeLocal<GameLoaderSlot>().instance.get(); }

void GameLoader::Start() {
  auto& slot = RuntimeLocal<GameLoaderSlot>();
  if (slot.instance && slot.instance.get() != this) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  slot.instance = this;
  engine::GameObject::DontDestroyOnLoad(&gameObject());
  if (tipPool.empty() && !runtime().contentDir().empty()) {
    std::string path = ContentLoader::PathIn(runtime().contentDir(), ContentLoader::kTipsFile), text, error;
    if (!ContentLoader::ReadTextFile(path, text))
      engine::Log::Error("content: {}: cannot be read", path);
    else if (auto tips = ContentLoader::ParseTips(text, path, error))
      tipPool = std::move(*tips);
    else
      engine::Log::Error("content: {}", error);
  }
  // "menu" unless the command line asked for another first scene (--scene).
  LoadScene(runtime().Service<LaunchSettings>().firstScene);
}

void GameLoader::LoadScene(const std::string& sceneName) {
  if (routine_) StopCoroutine(routine_);
  routine_ = StartCoroutine(LoadRoutine(sceneName));
}

int GameLoader::BarWidthFor(float progress) {
  return static_cast<int>(engine::Mathf::RoundHalfEven(static_cast<double>(progress) * kFullBarWidth));
}

std::string GameLoader::ProgressLabelFor(float progress) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%05.2f%%", static_cast<double>(progress) * 100.0);
  return buf;
}

std::string GameLoader::ChooseTip() const {
  if (tipPool.empty()) return {};
  if (tipPool.size() == 1 || (PlayerData::LevelSurvival() <= 4 && PlayerData::IsCampaignUnlocked(0, 5)))
    return tipPool.front();
  return tipPool[static_cast<std::size_t>(engine::Random::Range(1, static_cast<int>(tipPool.size())))];
}

void GameLoader::ShowProgress(float progress) {
  progressBarWidth = BarWidthFor(progress);
  progressLabel = ProgressLabelFor(progress);
}

engine::Coroutine GameLoader::LoadRoutine(std::string sceneName) {
  panelShown = true;
  std::shared_ptr<engine::AsyncOperation> op = runtime().scenes().LoadSceneAsync(sceneName);
  std::string tip = ChooseTip();
  tipLabel = tip.empty() ? std::string() : "TIP: " + tip;
  if (!op) {
    // The scene manager logged the unknown name; do not leave the player behind a panel.
    panelShown = false;
    co_return;
  }
  while (!op->isDone()) {
    ShowProgress(op->progress());
    co_await engine::NextFrame{};
  }
  panelShown = false;
}

}  // namespace game
