#pragma once
// The jewel an archer wears: an equipment piece that adds its stats and effects and nothing
// else. Made as a child of its archer.
#include "engine/core/Component.h"
#include "profile/Equipment.h"

namespace game {

class Jewel : public engine::Component, public Equipment {};

}  // namespace game
