#pragma once

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace content {

/// A "Watch replay" button under a result screen's panel (`screen` is the screen's
/// canvas). It watches the battle just played through the engine's replay shelf, and
/// can be pressed only while the shelf can show it: never where no shelf is installed,
/// as on the engine a replay itself plays on.
engine::Button& add_watch_replay_button(engine::GameObject& screen);

}  // namespace content
