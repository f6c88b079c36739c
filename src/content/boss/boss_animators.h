#pragma once

namespace engine {
class Engine;
}

namespace content::boss {

/// Every boss's controller and its clones', the hit flash and the shots'.
void register_boss_animators(engine::Engine& engine);

}  // namespace content::boss
