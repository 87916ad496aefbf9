#pragma once
// The screen a windowed start shows instead of the game when its content is broken: a plain
// dark screen that says so and names the file and the entry (the content check's one line).
// Nothing else is built: no catalogue, no profile, no services.
#include <string>

namespace engine {
class Runtime;
}

namespace game {

// Registers the scene "content-error" showing `problem` ("<file>: <entry>: <what>").
void RegisterContentErrorScene(engine::Runtime& rt, const std::string& problem);

}  // namespace game
