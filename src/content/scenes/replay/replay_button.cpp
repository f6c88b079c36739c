/*
 * Puts a button on a result screen that plays back the battle just fought. The builder hangs a
 * behaviour on a child object, ties the button to it by handler name and hands it the widgets to
 * drive. From then on the behaviour asks the engine's replay shelf on every update whether the
 * battle can be watched, and dims or wakes the button to match.
 */
#include "content/scenes/replay/replay_button.h"

#include "content/ui/menu_palette.h"
#include "content/ui/ui_kit.h"
#include "engine/engine.h"

namespace content {

namespace {

// Centred under the result panel (which ends at y 624), clear of its buttons.
constexpr engine::Rect kButton{480, 646, 320, 72};
constexpr engine::Rect kNote{240, 722, 800, 40};

class WatchReplayButton : public engine::Behaviour {
 public:
  engine::Button* button = nullptr;
  engine::Text* caption = nullptr;
  engine::Text* note = nullptr;

  std::string_view class_name() const override { return "WatchReplayButton"; }
  const engine::HandlerTable& handlers() const override {
    static const engine::HandlerTable table{ENGINE_HANDLER(WatchReplayButton, watch_replay)};
    return table;
  }

  void on_enable() override {
    note->set_text("");
    refresh();
  }
  // The shelf may change its mind while the screen shows (the battle's file written, say).
  void update(float) override { refresh(); }

  void watch_replay() {
    engine::ReplayShelf& shelf = engine().replays();
    // Asked again at the press, as the shelf's answer may have changed since the last update.
    if (!shelf.can_watch_current()) return refresh();
    if (!shelf.watch_current()) note->set_text(shelf.last_error());
    refresh();
  }

 private:
  void refresh() {
    const bool can = engine().replays().can_watch_current();
    button->interactable = can;
    caption->color = can ? menu_palette::kPale : menu_palette::kOff;
  }
};

}  // namespace

engine::Button& add_watch_replay_button(engine::GameObject& screen) {
  auto& holder = screen.scene().create("Watch_Replay_Button", &screen);
  auto& watcher = holder.add_component<WatchReplayButton>();
  auto& button = ui::button(holder, "Watch_Replay", kButton, "UI/Button_Wide", "Watch replay",
                            watcher, "watch_replay");
  // on_enable(), update() and the handler use these pointers unchecked, so they must be set before
  // the first of them runs.
  watcher.button = &button;
  watcher.caption = button.game_object().get_component_in_children<engine::Text>();
  watcher.note = &ui::label(holder, "Note", kNote, 22, "", menu_palette::kNote);
  return button;
}

}  // namespace content
