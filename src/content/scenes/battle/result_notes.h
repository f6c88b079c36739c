#pragma once

namespace engine {
class Scene;
}

namespace game {
class GameController;
}

namespace content {

/// A line on the result screens that explains them: on the loss screen one tip
/// chosen from how the battle went (hits past the defence, a transformation or
/// skills never used, no dash, an earlier level to earn gold on), on the win
/// screens what the bonus was. Reads the battle, changes nothing of it.
/// Publishes `loss_tip` and `win_note`.
void add_result_notes(engine::Scene& scene, game::GameController& battle);

}  // namespace content
