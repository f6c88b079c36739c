#include "content/scenes/battle/battle_hints.h"

#include <array>
#include <cmath>
#include <string>

#include "content/player/player_content.h"
#include "content/ui/key_names.h"
#include "content/ui/menu_palette.h"
#include "content/ui/ui_kit.h"
#include "engine/bindings.h"
#include "engine/engine.h"
#include "game/stage/GameController.h"

namespace content {

namespace {

using engine::Key;
using engine::Rect;
using engine::TouchButton;

// Over the controls, under the banners and the pause and result screens.
constexpr int kHintSortOrder = 15;
// Below the player's bars and the boss bar, above the banners.
constexpr Rect kPlate{190, 146, 900, 84};
constexpr Rect kSkip{724, 16, 160, 52};
constexpr float kGapSeconds = 0.8f;  // between one hint going and the next
constexpr float kMarkerSize = 56;

enum class Hands : uint8_t { Keyboard, Pad, Touch };

// One hint: what it is about, the actions that do it (presses needed), and its
// touch button with the words for a finger.
struct HintRow {
  const char* topic;
  std::array<Key, 4> keys;
  size_t key_count;
  int presses;
  const char* keys_words;  // after the key names
  TouchButton touch;
  const char* touch_words;
};

constexpr Key kNone = Key::Count;
constexpr HintRow kHints[] = {
    {"Move",
     {Key::A, Key::D, kNone, kNone},
     2,
     1,
     " (hold)",
     TouchButton::Left,
     "Move: hold the arrows"},
    {"Attack",
     {Key::O, kNone, kNone, kNone},
     1,
     2,
     ", tap again to chain the combo",
     TouchButton::Attack,
     "Attack: tap here, again to chain the combo"},
    {"Dash",
     {Key::Space, kNone, kNone, kNone},
     1,
     1,
     "",
     TouchButton::Dash,
     "Dash: tap here to slip past a hit"},
    {"Skills",
     {Key::H, Key::J, Key::K, Key::L},
     4,
     1,
     "",
     TouchButton::Skill1,
     "Skills: the four buttons round attack"},
    {"Transform",
     {Key::T, kNone, kNone, kNone},
     1,
     1,
     " (stronger forms in the menu)",
     TouchButton::Transformation,
     "Transform: tap here"},
    {"Pause",
     {Key::Escape, kNone, kNone, kNone},
     1,
     1,
     "",
     TouchButton::Count,
     "Pause: the button top right"},
};
constexpr size_t kHintCount = std::size(kHints);
constexpr size_t kPauseHint = kHintCount - 1;

// Room for the longest hint: its words are made on frames, into kept buffers.
constexpr size_t kHintChars = 160;

// Written into `out`, whose room is kept: only key names shorter than a
// string's own buffer are made, so a frame that rewords allocates nothing.
void hint_text(const HintRow& row, Hands hands, const engine::Bindings& b, std::string& out) {
  out.clear();
  if (hands == Hands::Touch) return void(out = row.touch_words);
  const bool pad = hands == Hands::Pad;
  if (pad && row.keys[0] == Key::A) return void(out = "Move: the stick or the d-pad");
  out += row.topic;
  out += ": ";
  if (!add_bound_names(out, b, std::span(row.keys.data(), row.key_count), pad,
                       row.key_count == 2 ? " / " : "  "))
    out += "unbound (see Settings)";
  out += row.keys_words;
}

class BattleHints : public engine::Behaviour {
 public:
  game::GameController* battle = nullptr;
  engine::GameObject* panel = nullptr;
  engine::GameObject* plate = nullptr;
  engine::Text* text = nullptr;
  engine::Text* marker = nullptr;

  std::string_view class_name() const override { return "BattleHints"; }
  const engine::HandlerTable& handlers() const override {
    static const engine::HandlerTable table{ENGINE_HANDLER(BattleHints, Skip_Tips)};
    return table;
  }

  void Skip_Tips() { finish(); }

  void start() override {
    for (size_t i = 0; i < engine::kTouchButtonCount; ++i)
      if (panel)
        if (auto* o = panel->find_child(player::touch_button_object(static_cast<TouchButton>(i))))
          buttons_[i] = o->get_component<engine::Button>();
    words_.reserve(kHintChars);
    text->reserve(kHintChars);
    show(false);
  }

  void update(float) override {
    const auto& s = engine().settings();
    if (!s.tips_show || s.tips_done || current_ >= kHintCount) return show(false);
    watch();
    while (current_ < kHintCount && presses_[current_] >= kHints[current_].presses) {
      ++current_;
      gap_ = kGapSeconds;
    }
    if (current_ >= kHintCount) return finish();
    if (!running()) return show(false);
    if (gap_ > 0) {
      gap_ -= engine().time().unscaled_delta_time;
      return show(false);
    }
    word(current_);
    show(true);
  }

  void inspect(engine::Inspector& out) const override {
    out.field("hint", shown_ ? std::string_view(text->text()) : std::string_view());
  }

 private:
  bool running() const {
    return battle && !battle->isLost_Win && !battle->is_Wait_To_win_Game &&
           engine().time().time_scale > 0 && battle->uiCanvas && battle->uiCanvas->active_self();
  }

  // Counts what the player did, each hint's own way, whether its hint shows or not.
  void watch() {
    const auto& input = engine().input();
    for (size_t h = 0; h < kHintCount; ++h) {
      const HintRow& row = kHints[h];
      for (size_t i = 0; i < row.key_count; ++i)
        if (input.get_key_down(row.keys[i])) ++presses_[h];
    }
    for (size_t i = 0; i < engine::kTouchButtonCount; ++i) {
      const bool down = buttons_[i] && buttons_[i]->pressed();
      if (down && !was_down_[i]) ++presses_[touch_hint(static_cast<TouchButton>(i))];
      was_down_[i] = down;
    }
    if (battle && battle->pauseConvas && battle->pauseConvas->active_self())
      presses_[kPauseHint] = kHints[kPauseHint].presses;
  }

  static size_t touch_hint(TouchButton b) {
    switch (b) {
      case TouchButton::Left:
      case TouchButton::Right:
        return 0;
      case TouchButton::Attack:
        return 1;
      case TouchButton::Dash:
        return 2;
      case TouchButton::Transformation:
        return 4;
      default:
        return 3;
    }
  }

  Hands hands() const {
    const auto kind = engine().input().last_kind();
    if ((kind == engine::InputKind::Touch || kind == engine::InputKind::Mouse) &&
        player::touch_panel_shown(scene()))
      return Hands::Touch;
    return pad_in_use(engine().input()) ? Hands::Pad : Hands::Keyboard;
  }

  // Words are made only when the hint or the hands change: a steady frame allocates nothing.
  void word(size_t hint) {
    const Hands now = hands();
    if (hint != worded_ || now != worded_hands_) {
      worded_ = hint;
      worded_hands_ = now;
      hint_text(kHints[hint], now, engine().settings().bindings, words_);
      text->set_text(words_);
      place_marker(hint, now);
    }
    if (marker->game_object().active_self()) {
      // A slow bob, in real time: it is only a picture.
      const float bob = 6 * static_cast<float>(std::sin(engine().time().unscaled_time * 5));
      marker->rect.y = marker_y_ + bob;
    }
  }

  void place_marker(size_t hint, Hands now) {
    const HintRow& row = kHints[hint];
    bool on = now == Hands::Touch;
    Rect target = engine::kPauseButtonRect;
    bool below = true;
    if (row.touch != TouchButton::Count) {
      const auto* b = buttons_[static_cast<size_t>(row.touch)];
      on = on && b && b->game_object().active_in_hierarchy();
      if (b) target = b->canvas_rect();
      below = false;
    }
    marker->game_object().set_active(on);
    marker->set_text(below ? "\u25B2" : "\u25BC");
    marker->rect.x = target.x + target.w / 2 - kMarkerSize / 2;
    marker_y_ = below ? target.y + target.h + 4 : target.y - kMarkerSize - 4;
    marker->rect.y = marker_y_;
  }

  void show(bool on) {
    shown_ = on;
    if (plate && plate->active_self() != on) plate->set_active(on);
    if (!on && marker && marker->game_object().active_self())
      marker->game_object().set_active(false);
    if (!on) worded_ = kHintCount;  // re-placed when it comes back
  }

  void finish() {
    current_ = kHintCount;
    show(false);
    auto& s = engine().settings();
    if (s.tips_done) return;
    s.tips_done = true;
    engine().save_settings();
  }

  std::string words_;
  std::array<engine::Button*, engine::kTouchButtonCount> buttons_{};
  std::array<bool, engine::kTouchButtonCount> was_down_{};
  std::array<int, kHintCount> presses_{};
  size_t current_ = 0;
  size_t worded_ = kHintCount;
  Hands worded_hands_ = Hands::Keyboard;
  float gap_ = 0;
  float marker_y_ = 0;
  bool shown_ = false;
};

}  // namespace

void add_battle_hints(engine::Scene& scene, game::GameController& battle,
                      engine::GameObject& panel) {
  auto& canvas = ui::canvas(scene, "Hint_Canvas", kHintSortOrder);
  // Played over, not navigated: Space and pad A are the battle's dash and
  // attack, and must never skip the tips through the focus.
  canvas.get_component<engine::Canvas>()->navigable = false;
  auto& hints = canvas.add_component<BattleHints>();
  hints.battle = &battle;
  hints.panel = &panel;
  auto& plate = ui::group(canvas, "Hint", kPlate);
  ui::image(plate, "Plate", {0, 0, kPlate.w, kPlate.h}, "", engine::Color{0.05f, 0.06f, 0.1f, 0.8f})
      .raycast_target = false;
  hints.text = &ui::label(plate, "Text", {20, 0, kSkip.x - 30, kPlate.h}, 26, "",
                          engine::Color::rgb(0xFFF0C0));
  hints.text->align = engine::Text::Align::Left;
  ui::wide_button(plate, "Skip_Tips", kSkip, "Skip tips", hints, "Skip_Tips", 24);
  hints.plate = &plate;
  hints.marker = &ui::label(canvas, "Marker", {0, 0, kMarkerSize, kMarkerSize}, kMarkerSize * 0.75f,
                            "", menu_palette::kGold);
  hints.marker->game_object().set_active(false);
}

}  // namespace content
