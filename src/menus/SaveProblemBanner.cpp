/*
 * Turns the preferences' save problem into a message and shows or hides the strip with it, polling
 * on each update but touching the UI only when the problem text changes.
 */
#include "menus/SaveProblemBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UILabel.h"

namespace game {

std::string SaveProblemBanner::MessageFor(const std::string& problem) {
  if (problem.empty()) return {};
  // What the player can do about it; the game saves by itself once it can.
  std::string advice = "Check the device's storage.";
  // The first match wins, so a problem that names several causes gets the advice of the earliest
  // test.
  if (problem.find("full") != std::string::npos)
    advice = "Free some space on this device.";
  else if (problem.find("read-only") != std::string::npos)
    advice = "Let the game write to its data folder.";
  else if (problem.find("another program") != std::string::npos)
    advice = "Close the other program.";
  return "Progress cannot be saved: " + problem + ". " + advice;
}

void SaveProblemBanner::Refresh() {
  const std::string& problem = runtime().prefs().saveProblem();
  // The initial "?" differs from an empty problem, so the first call also hides the strip when all
  // is saved.
  if (problem == shownProblem_) return;
  shownProblem_ = problem;
  if (engine::UILabel* l = label.get()) l->SetText(MessageFor(problem));
  if (engine::GameObject* s = strip.get()) s->SetActive(!problem.empty());
}

}  // namespace game
