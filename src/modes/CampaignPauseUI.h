#pragma once
// The campaign's pause screen: back to the match (the mode's ResumeGame) or to the menu (the
// match is abandoned: no result, no reward). The back key resumes (registered by the scene).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class CampaignMode;
class Game;

class CampaignPauseUI : public engine::Component {
 public:
  engine::Ref<CampaignMode> campaign;

  // Buttons.
  void Resume();
  void ToMenu();

 protected:
  // The match this screen pauses: `campaign` here; the survival twin's own mode there.
  virtual Game* Mode() const;

 private:
  bool leaving_ = false;
};

}  // namespace game
