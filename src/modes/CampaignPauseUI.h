#pragma once
// The campaign's pause screen: back to the match (the mode's ResumeGame) or to the menu (the
// match is abandoned: no result, no reward). Escape or Back on a keyboard resumes.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class CampaignMode;
class Game;

class CampaignPauseUI : public engine::Component {
 public:
  engine::Ref<CampaignMode> campaign;

  void OnEnable() override;
  void Update() override;

  // Buttons.
  void Resume();
  void ToMenu();

 protected:
  // The match this screen pauses: `campaign` here; the survival twin's own mode there.
  virtual Game* Mode() const;

 private:
  std::int64_t shownFrame_ = -1;  // the key that opened the screen does not also close it
  bool leaving_ = false;
};

}  // namespace game
