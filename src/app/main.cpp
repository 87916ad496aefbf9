#include <cstdio>

#include "engine/core/Runtime.h"
#include "scenes/Scenes.h"

int main() {
  engine::Runtime rt;
  game::RegisterScenes(rt);
  rt.RunFrames(10);
  std::printf("ok\n");
  return 0;
}
