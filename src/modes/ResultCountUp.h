#pragma once
// The result screens' count-up: each label in turn counts from 0 to its target in `timeRun`
// seconds (on physics steps, so a pause holds it), then a pause of 0.1 s. Shared by the
// campaign and survival result screens; run it with the screen's StartCoroutine, or co_await
// it from one of the screen's routines.
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class Runtime;
class UILabel;
}  // namespace engine

namespace game {

engine::Coroutine CountUpLabels(engine::Runtime& rt, std::vector<engine::Ref<engine::UILabel>> labels,
                                std::vector<float> targets, float timeRun);

}  // namespace game
