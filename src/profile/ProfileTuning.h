#pragma once
// The profile's tuning in one place: what a match costs in energy. The modes' results (energy
// back on a win, replay pay) are in modes/ModesTuning.h.
namespace game {

struct ProfileTuning {
  ProfileTuning() = delete;

  // Energy a campaign or survival match takes when it starts; a start needs at least this much,
  // otherwise the energy shop opens with the start as its success action.
  static constexpr int kMatchEnergyCost = 3;
};

}  // namespace game
