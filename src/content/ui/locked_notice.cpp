#include "content/ui/locked_notice.h"

#include "content/ui/ui_kit.h"
#include "engine/engine.h"

namespace content {

namespace {
constexpr engine::Vec2 kPlateSize{560, 60};
constexpr float kTextSize = 30;
}  // namespace

std::string locked_message(int32_t level_to_win) {
  if (level_to_win < 1) return {};
  return "Win level " + std::to_string(level_to_win) + " to open it";
}

void LockedNotice::inspect(engine::Inspector& out) const {
  out.field("showing", showing());
  out.field("text", text ? std::string_view(text->text()) : "");
}

bool LockedNotice::showing() const { return plate && plate->active_self(); }

void LockedNotice::show(std::string_view message) {
  if (message.empty() || !plate || !text) return;
  text->set_text(message);
  plate->set_active(true);
  left_ = kLockedNoticeSeconds;
}

// The player's time: a screen left paused by a result screen still counts down.
void LockedNotice::update(float) {
  if (!showing()) return;
  left_ -= engine().time().unscaled_delta_time;
  if (left_ <= 0) plate->set_active(false);
}

const engine::HandlerTable& LockedPress::handlers() const {
  static const engine::HandlerTable table{ENGINE_HANDLER(LockedPress, tell_locked)};
  return table;
}

void LockedPress::tell_locked() {
  if (notice) notice->show(locked_message(level_to_win));
}

LockedNotice& add_locked_notice(engine::GameObject& canvas, engine::Vec2 centre) {
  auto& notice = canvas.scene().create("Locked_Notice", &canvas).add_component<LockedNotice>();
  auto& plate = ui::image(canvas, "Locked_Notice_Plate", ui::centred(centre, kPlateSize), "",
                          engine::Color{0.05f, 0.05f, 0.08f, 0.85f});
  plate.raycast_target = false;  // the screen under it stays pressable
  notice.plate = &plate.game_object();
  notice.text = &ui::label(plate.game_object(), "Text", {0, 0, kPlateSize.x, kPlateSize.y},
                           kTextSize, "", engine::Color::rgb(0xFFE6A0));
  notice.plate->set_active(false);
  return notice;
}

void tell_when_locked(engine::Button& button, LockedNotice& notice, int32_t level_to_win) {
  auto& press = button.game_object().add_component<LockedPress>();
  press.level_to_win = level_to_win;
  press.notice = &notice;
  button.bind_refused(press, "tell_locked");
}

}  // namespace content
