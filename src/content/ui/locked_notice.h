#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// Why a press on something locked did nothing: a line over the screen for a moment.
namespace content {

/// How long the line stays up, in seconds of the player's time.
inline constexpr float kLockedNoticeSeconds = 2.0f;

/// "Win level N to open it"; "" when no level opens it (N below 1).
std::string locked_message(int32_t level_to_win);

/// The line itself, on a plate of its own; hidden until shown.
class LockedNotice : public engine::Behaviour {
 public:
  engine::GameObject* plate = nullptr;
  engine::Text* text = nullptr;

  std::string_view class_name() const override { return "LockedNotice"; }
  void inspect(engine::Inspector& out) const override;
  void update(float dt) override;
  /// Shows `message` afresh for kLockedNoticeSeconds; "" shows nothing.
  void show(std::string_view message);
  bool showing() const;

 private:
  float left_ = 0;
};

/// Sits on a locked button: a press on it while it cannot be pressed tells
/// which level opens it.
class LockedPress : public engine::Behaviour {
 public:
  int32_t level_to_win = 0;
  LockedNotice* notice = nullptr;

  std::string_view class_name() const override { return "LockedPress"; }
  const engine::HandlerTable& handlers() const override;
  void tell_locked();
};

/// The notice on `canvas`, centred at `centre`, above the screen's other widgets.
LockedNotice& add_locked_notice(engine::GameObject& canvas, engine::Vec2 centre);
/// Makes a press on `button` while it is locked show the notice for `level_to_win`.
void tell_when_locked(engine::Button& button, LockedNotice& notice, int32_t level_to_win);

}  // namespace content
