/*
 * Builds the settings screen on top of the scene that asked for it and runs it until it is closed.
 * open_settings_screen() assembles the widgets on a sleeping canvas, hands their pointers to one
 * behaviour, fills them and wakes the canvas. Button handlers, raw key presses and pointer events
 * then change the engine's live settings, and refresh() redraws the widgets from them. Rebinding
 * goes through a capture that is idle, waiting for a press or offering a swap. close() only raises
 * a flag; late_update() saves the settings and destroys the canvas.
 */
#include "content/scenes/settings/settings_screen.h"
#include "content/ui/menu_palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "content/player/player_content.h"
#include "content/scenes/settings/touch_editor.h"
#include "content/ui/ui_kit.h"
#include "engine/bindings.h"
#include "engine/engine.h"

namespace content {

namespace {

using engine::BindingCapture;
using engine::BindingSlot;
using engine::Color;
using engine::Key;
using engine::Rect;
using engine::Vec2;

constexpr float kW = engine::kCanvasWidth;
constexpr float kH = engine::kCanvasHeight;
constexpr Rect kPanel{90, 30, 1100, 708};
constexpr Color kMark = menu_palette::kGold;  // what is chosen
constexpr Color kSoft = Color::rgb(0xC8C0B0);
constexpr Color kPlain{1, 1, 1, 1};
constexpr float kVolumeStep = 0.1f;
constexpr float kSliderReach = 14;  // around the bar, where a finger still takes it

// The controls list, in panel pixels.
constexpr float kRowTop = 118, kRowStep = 44, kRowHeight = 40;
constexpr float kSlotX[] = {670, 790, 910};
constexpr float kSlotW[] = {110, 110, 146};
constexpr size_t kSlotsPerAction = std::size(kSlotX);
// Slots are numbered row by row: slot i belongs to action i / 3 and column i % 3. Slot 7 is action
// 2, column 1, its second key. The handler names, the widgets and refresh() all rely on this
// order.
constexpr size_t kSlotCount = engine::kActionCount * kSlotsPerAction;

// The switches and buttons under the volumes, in panel pixels.
constexpr float kRowsTop = 290, kLeftRowHeight = 44, kLeftRowStep = 48;

// The volume rows: the bars, in panel pixels.
constexpr Rect kMusicBar{120, 150, 220, 26};
constexpr Rect kEffectsBar{120, 250, 220, 26};

Rect on_canvas(Rect r) { return {r.x + kPanel.x, r.y + kPanel.y, r.w, r.h}; }
// With on_canvas() this makes a slider's reach: the music bar {120, 150, 220, 26} becomes {210,
// 180, 220, 26} on the canvas and {196, 166, 248, 54} once grown by 14.
Rect grown(Rect r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

// "bind_attack_key1", "bind_attack_key2", "bind_attack_pad", ... in slot order.
const std::array<std::string, kSlotCount>& slot_handler_names() {
  // Built once and kept for the whole run, because the handler table is given c_str() pointers
  // into these strings.
  static const auto names = [] {
    constexpr const char* kSuffix[] = {"_key1", "_key2", "_pad"};
    std::array<std::string, kSlotCount> n;
    for (size_t i = 0; i < kSlotCount; ++i)
      n[i] = "bind_" + std::string(engine::action_id(static_cast<Key>(i / kSlotsPerAction))) +
             kSuffix[i % kSlotsPerAction];
    return n;
  }();
  return names;
}

// The live screen. Its public pointers are filled in by open_settings_screen() and used unchecked,
// so all of them must be set before the first refresh(). Handlers change a setting or the capture
// and then redraw everything, rather than patching single widgets.
class SettingsScreen : public engine::Behaviour {
 public:
  struct Slider {
    engine::Bar* bar = nullptr;
    engine::Text* value = nullptr;
    Rect reach;  // canvas pixels
  };
  Slider music, effects;
  engine::Text* fullscreen_caption = nullptr;
  engine::Text* shake_caption = nullptr;
  engine::Text* touch_controls_caption = nullptr;
  engine::Text* tips_caption = nullptr;
  engine::Text* rewards_caption = nullptr;
  engine::Text* prompt = nullptr;
  engine::GameObject* swap_buttons = nullptr;
  engine::GameObject* clear_button = nullptr;
  std::array<engine::Text*, kSlotCount> slot_text{};
  std::array<engine::Image*, kSlotCount> slot_look{};

  std::string_view class_name() const override { return "SettingsScreen"; }
  const engine::HandlerTable& handlers() const override {
    // One table serves every instance, since it holds names and methods but no object.
    static const engine::HandlerTable table = make_table(std::make_index_sequence<kSlotCount>());
    return table;
  }

  void close() {
    // Only a request: the screen stays whole for the rest of update() and goes in late_update().
    // While the touch editor is open the request is dropped.
    if (!editor_open()) closing_ = true;
  }
  void music_down() { step(settings().music_volume, -kVolumeStep); }
  void music_up() { step(settings().music_volume, kVolumeStep); }
  void effects_down() { step(settings().effects_volume, -kVolumeStep); }
  void effects_up() { step(settings().effects_volume, kVolumeStep); }
  void toggle_fullscreen() {
    settings().fullscreen = !settings().fullscreen;
    changed();
  }
  void toggle_screen_shake() {
    settings().screen_shake = !settings().screen_shake;
    refresh();
  }
  void cycle_touch_controls() {
    using engine::TouchControls;
    auto& mode = settings().touch_controls;
    // Goes round Auto, Always, Never and back to Auto.
    mode = mode == TouchControls::Auto     ? TouchControls::Always
           : mode == TouchControls::Always ? TouchControls::Never
                                           : TouchControls::Auto;
    changed();
  }
  void toggle_tips() {
    settings().tips_show = !settings().tips_show;
    changed();
  }
  void toggle_battle_rewards() {
    using engine::BattleRewards;
    auto& r = settings().battle_rewards;
    r = r == BattleRewards::Standard ? BattleRewards::Generous : BattleRewards::Standard;
    changed();
  }
  void open_touch_layout() {
    // update() reads no presses while the editor is open, so a capture left waiting would catch
    // the first key after it.
    capture_.cancel();
    // The pointer is kept so that update() can tell when the editor has gone.
    editor_ = &open_touch_editor(scene());
    refresh();
  }
  void reset_defaults() {
    capture_.cancel();
    // The hints once done are a record, not a preference: they do not come back.
    const bool tips_done = settings().tips_done;
    // Replaces everything at once, bindings and touch layout included, so whatever must survive
    // has to be copied out before this line and put back after it.
    settings() = engine::Settings{};
    settings().tips_done = tips_done;
    apply_layout_to_battle();
    // Followed by refresh(), not changed(): the capture is idle by now, so changed() would
    // overwrite this message with the hint.
    prompt_text_ = "Every setting is back to its default.";
    refresh();
  }
  void accept_swap() {
    // Both are read before the swap is carried out, so the message does not depend on what the
    // capture still holds afterwards.
    const Key other = capture_.swap_action();
    const std::string key = capture_.offered();
    capture_.accept_swap(settings().bindings);
    prompt_text_ = label_of(key) + " now plays " + std::string(engine::action_label(action_)) +
                   "; " + std::string(engine::action_label(other)) + " took the old one.";
    refresh();
  }
  // Serves both the Keep button and an Esc or pad B pressed while the swap is offered.
  void decline_swap() {
    capture_.cancel();
    prompt_text_ = "Nothing changed.";
    refresh();
  }
  void clear_binding() {
    // The slot is the one the capture is waiting on; refresh() shows the Unbind button only in
    // that state.
    capture_.clear_slot(settings().bindings);
    prompt_text_ = "Unbound.";
    refresh();
  }

  // Handlers take no arguments, so the slot number is part of the method itself, one instance per
  // slot. capture_slot<5> starts a capture for action 1, column 2, the pad column.
  template <size_t I>
  void capture_slot() {
    if (editor_open()) return;
    action_ = static_cast<Key>(I / kSlotsPerAction);
    capture_.begin(action_, static_cast<BindingSlot>(I % kSlotsPerAction));
    // begin() can leave the capture idle; no press is then awaited, and the prompt tells the
    // player why.
    if (capture_.state() == BindingCapture::State::Idle)
      prompt_text_ = "Esc always pauses; the second key is free to change.";
    else
      prompt_text_ =
          std::string("Press a ") + (capture_.slot() == BindingSlot::Pad ? "pad button" : "key") +
          " for " + std::string(engine::action_label(action_)) +
          (capture_.slot() == BindingSlot::Pad ? " (Esc cancels)" : " (Esc or pad B cancels)");
    refresh();
  }

  void update(float) override {
    if (closing_) return;
    if (editor_open()) {
      // A finger's release would go unseen while the editor is open, so the slider is let go here;
      // otherwise it could still be held on return.
      grabbed_.reset();
      return;
    }
    if (editor_) {
      // Back from the editor: it changed the layout in the settings.
      editor_ = nullptr;
      changed();
    }
    const auto& input = engine().input();
    // Taken before the presses are handled. An Esc that cancels a capture leaves it idle, and
    // testing the state afterwards would let the same press close the whole screen.
    const bool capturing = capture_.state() != BindingCapture::State::Idle;
    // A capture waiting for its key hears every key of its frame: none of them
    // also moves the focus. A swap offered is answered on its buttons.
    if (capture_.state() == BindingCapture::State::Waiting && !input.raw_presses().empty())
      engine().focus().take_keys();
    for (const engine::RawPress& press : input.raw_presses()) {
      // Once a press has ended the capture, later presses of the same frame cannot bind anything.
      if (capture_.state() == BindingCapture::State::Idle) break;
      const bool back = press.pad ? press.name == "b" : press.name == engine::kFixedPauseKey;
      if (capture_.state() == BindingCapture::State::SwapOffered) {
        if (back) {
          // The press is claimed from the focus so that it counts once, as the answer to the swap.
          engine().focus().take_back();
          decline_swap();
        }
        // Other keys do nothing to an offered swap.
        continue;
      }
      // A pad's B cannot fill a key slot: it leaves the capture, as Esc does.
      if (back && press.pad && capture_.slot() != BindingSlot::Pad) {
        // On a pad slot B is not caught here and goes on to press_pad() like any other button.
        capture_.cancel();
        heard(BindingCapture::Outcome::Cancelled, press);
        continue;
      }
      auto& b = settings().bindings;
      // Chosen by the device pressed, not by the slot. A key pressed for a pad slot is still
      // passed on, and heard() words the refusal.
      const auto outcome =
          press.pad ? capture_.press_pad(b, press.name) : capture_.press_key(b, press.name);
      heard(outcome, press);
    }
    // Keys reach the game behind as nothing while this screen is up, so Esc comes raw.
    if (!capturing)
      for (const engine::RawPress& press : input.raw_presses())
        if (!press.pad && press.name == engine::kFixedPauseKey) {
          engine().focus().take_back();
          close();
        }
    for (const engine::PointerEvent& e : input.pointer_events()) pointer(e);
  }

  // These two must stay a pair: without the release the game would go on getting no actions after
  // the screen has gone.
  void on_enable() override { engine().input().set_actions_blocked(true); }
  void on_disable() override { engine().input().set_actions_blocked(false); }

  void late_update(float) override {
    // closed_ keeps a second call from saving and destroying again.
    if (!closing_ || closed_) return;
    closed_ = true;
    capture_.cancel();
    // The settings were changed in place as the player went along; this class asks for them to be
    // saved only here.
    engine().save_settings();
    scene().destroy(game_object());
  }

  // Draws every widget from the settings and the capture and changes no setting, so it may be
  // called at any time once the pointers are set. The one thing it may write is prompt_text_, when
  // a swap is on offer.
  void refresh() {
    const auto& s = settings();
    show(music, s.music_volume);
    show(effects, s.effects_volume);
    fullscreen_caption->set_text(s.fullscreen ? "Full screen: On" : "Full screen: Off");
    shake_caption->set_text(s.screen_shake ? "Screen shake: On" : "Screen shake: Off");
    static constexpr const char* kTouchControls[] = {
        "Touch controls: Auto", "Touch controls: Always", "Touch controls: Never"};
    // Indexed by the enum's value, so the captions must stay in the order of the modes.
    touch_controls_caption->set_text(kTouchControls[static_cast<size_t>(s.touch_controls)]);
    tips_caption->set_text(s.tips_show ? "Tips: On" : "Tips: Off");
    rewards_caption->set_text(s.battle_rewards == engine::BattleRewards::Generous
                                  ? "Battle rewards: Generous"
                                  : "Battle rewards: Standard");
    for (size_t i = 0; i < kSlotCount; ++i) {
      const auto action = static_cast<Key>(i / kSlotsPerAction);
      const auto slot = static_cast<BindingSlot>(i % kSlotsPerAction);
      const auto& b = s.bindings[action];
      const bool pad = slot == BindingSlot::Pad;
      // The keys are read only for columns 0 and 1; column 2 takes the pad binding instead, so the
      // index never reaches past the second key.
      slot_text[i]->set_text(engine::binding_label(pad ? b.pad : b.keys[i % kSlotsPerAction], pad));
      const bool busy = capture_.state() != BindingCapture::State::Idle &&
                        capture_.action() == action && capture_.slot() == slot;
      slot_look[i]->tint = busy ? kMark : kPlain;
    }
    const bool offered = capture_.state() == BindingCapture::State::SwapOffered;
    const bool waiting = capture_.state() == BindingCapture::State::Waiting;
    // Asking here means the question appears whichever path led to the offer, replacing any
    // earlier prompt.
    if (offered)
      prompt_text_ = label_of(capture_.offered()) + " plays " +
                     std::string(engine::action_label(capture_.swap_action())) + ". Swap them?";
    prompt->set_text(prompt_text_);
    // The two groups share the same strip of the panel, x 580 to 1000 and 690 to 890 at y 606.
    // They cannot show together, because the capture is in one state at a time.
    swap_buttons->set_active(offered);
    clear_button->set_active(waiting);
  }

 private:
  // Expands to one entry per slot, pairing names[I] with capture_slot<I>. controls_list() gives
  // slot i's button the same names[i], which is how a click finds its slot.
  template <size_t... I>
  static engine::HandlerTable make_table(std::index_sequence<I...>) {
    const auto& names = slot_handler_names();
    return engine::HandlerTable{
        ENGINE_HANDLER(SettingsScreen, close),
        ENGINE_HANDLER(SettingsScreen, music_down),
        ENGINE_HANDLER(SettingsScreen, music_up),
        ENGINE_HANDLER(SettingsScreen, effects_down),
        ENGINE_HANDLER(SettingsScreen, effects_up),
        ENGINE_HANDLER(SettingsScreen, toggle_fullscreen),
        ENGINE_HANDLER(SettingsScreen, toggle_screen_shake),
        ENGINE_HANDLER(SettingsScreen, cycle_touch_controls),
        ENGINE_HANDLER(SettingsScreen, toggle_tips),
        ENGINE_HANDLER(SettingsScreen, toggle_battle_rewards),
        ENGINE_HANDLER(SettingsScreen, open_touch_layout),
        ENGINE_HANDLER(SettingsScreen, reset_defaults),
        ENGINE_HANDLER(SettingsScreen, accept_swap),
        ENGINE_HANDLER(SettingsScreen, decline_swap),
        ENGINE_HANDLER(SettingsScreen, clear_binding),
        engine::HandlerEntry{names[I].c_str(), static_cast<engine::HandlerMethod>(
                                                   &SettingsScreen::capture_slot<I>)}...};
  }

  engine::Settings& settings() { return engine().settings(); }
  // A destroyed editor counts as closed although editor_ still points to it; update() uses that
  // difference to notice the return.
  bool editor_open() const { return editor_ && !editor_->is_destroyed(); }
  static std::string label_of(const std::string& name) {
    // The capture gives back a bare name without its device. A name that is valid for both is
    // labelled as a key.
    const bool pad = engine::canonical_pad_button(name) && !engine::canonical_key(name);
    return engine::binding_label(name, pad);
  }

  void step(float& volume, float by) {
    // Rounds to whole tenths, so a value set by dragging joins the grid: 0.37 goes up to 0.5 and
    // down to 0.3. The clamp holds it at 0 and 1.
    volume = std::clamp(std::round((volume + by) * 10) / 10, 0.0f, 1.0f);
    changed();
  }

  // Another setting changed: the last answer about the controls is old news.
  void changed() {
    // While a capture is running the prompt still tells the player what to press, so it is left
    // alone.
    if (capture_.state() == BindingCapture::State::Idle) prompt_text_ = kHint;
    refresh();
  }

  static void show(Slider& s, float volume) {
    s.bar->set_value(volume);
    // Rounded before the cast, which would otherwise cut a product just under a whole percent down
    // to the one below.
    s.value->set_text(std::to_string(static_cast<int>(std::lround(volume * 100))) + "%");
  }

  // Puts the result of one press into words. It reads the capture's state and slot as they stand
  // after that press.
  void heard(BindingCapture::Outcome outcome, const engine::RawPress& press) {
    using Outcome = BindingCapture::Outcome;
    const std::string name = engine::binding_label(press.name, press.pad);
    switch (outcome) {
      case Outcome::Bound:
        prompt_text_ = name + " now plays " + std::string(engine::action_label(action_)) + ".";
        break;
      case Outcome::Cancelled:
        prompt_text_ = "Cancelled.";
        break;
      case Outcome::Refused: {
        // The question already on the prompt stays.
        if (capture_.state() == BindingCapture::State::SwapOffered) return;
        const bool wants_pad = capture_.slot() == BindingSlot::Pad;
        // The wrong device is checked first, since naming the slot's kind helps more than saying
        // the key is not allowed.
        if (press.pad != wants_pad)
          prompt_text_ = std::string("This slot takes a ") + (wants_pad ? "pad button" : "key") +
                         (wants_pad ? " (Esc cancels)" : " (Esc or pad B cancels)");
        else
          prompt_text_ = name + " cannot be bound here (the d-pad's sides always move)";
        break;
      }
      case Outcome::SwapOffered:
      // Neither needs words here: refresh() writes the swap question, and an ignored press leaves
      // the prompt as it was.
      case Outcome::Ignored:
        break;
    }
    refresh();
  }

  void pointer(const engine::PointerEvent& e) {
    auto volume_at = [](const Slider& s, Vec2 p) {
      // Takes the margin off again, so that the bar's own ends read as 0 and 1. The music reach
      // starts at 196 and is 248 wide, giving 210 and 220: a finger at x 320 means 110 / 220 =
      // 0.5, and one at x 200 is clamped to 0.
      const Rect r = {s.reach.x + kSliderReach, s.reach.y, s.reach.w - 2 * kSliderReach, 0};
      // Whole percents, as shown and as the file keeps them.
      return std::round(std::clamp((p.x - r.x) / r.w, 0.0f, 1.0f) * 100) / 100;
    };
    auto set = [&](Slider& s, Vec2 p) {
      (&s == &music ? settings().music_volume : settings().effects_volume) = volume_at(s, p);
      changed();
    };
    switch (e.phase) {
      case engine::PointerPhase::Down:
        // The first finger keeps its slider; a second one is ignored until it lifts.
        if (grabbed_) return;
        for (Slider* s : {&music, &effects}) {
          if (!s->reach.contains(e.position)) continue;
          grabbed_ = std::pair{e.id, s};
          set(*s, e.position);
        }
        break;
      case engine::PointerPhase::Move:
        // The reach is not tested again, so a drag may wander off the bar and still set the
        // volume, clamped at the ends.
        if (grabbed_ && grabbed_->first == e.id) set(*grabbed_->second, e.position);
        break;
      case engine::PointerPhase::Up:
        if (grabbed_ && grabbed_->first == e.id) grabbed_.reset();
        break;
    }
  }

  // Moves the touch buttons already standing in this scene, found by their tag. In a scene without
  // any it does nothing.
  void apply_layout_to_battle() {
    for (engine::GameObject* o : scene().objects())
      if (o->tag == "Set_UI" && !o->is_destroyed())
        player::apply_touch_layout(*o, settings().touch_layout);
  }

  BindingCapture capture_;
  // The action of the last slot clicked. It outlives the capture's run because the messages name
  // it afterwards; Key::Count stands for none yet.
  Key action_ = Key::Count;
  static constexpr const char* kHint = "Click a slot, then press the key or pad button for it.";
  // Kept here because refresh() rewrites the prompt's widget each time from this text.
  std::string prompt_text_ = kHint;
  // The finger holding a slider and which one; it points at this object's own music or effects.
  std::optional<std::pair<int64_t, Slider*>> grabbed_;
  engine::GameObject* editor_ = nullptr;
  // closing_ means the close was asked for, closed_ that it has been carried out.
  bool closing_ = false, closed_ = false;
};

// Builds one volume row around its bar and returns the parts the screen needs. The minus button
// has a fixed x: it ends at 110, 10 pixels before a bar at 120, so a bar placed elsewhere needs
// that number changed too. The names in down and up must be in the screen's handler table.
SettingsScreen::Slider volume_row(engine::GameObject& panel, const char* name, const char* title,
                                  Rect bar_rect, SettingsScreen& screen, const char* down,
                                  const char* up) {
  auto& title_text =
      ui::label(panel, std::string(name) + "_Title", {60, bar_rect.y - 56, 400, 40}, 30, title);
  title_text.align = engine::Text::Align::Left;
  auto& minus = ui::wide_button(panel, std::string(name) + "_Down", {60, bar_rect.y - 10, 50, 46},
                                "-", screen, down, 34);
  auto& o = panel.scene().create(std::string(name) + "_Volume", &panel);
  auto& bar = o.add_component<engine::Bar>();
  bar.rect = bar_rect;
  bar.fill = kMark;
  bar.raycast_target = true;  // the screen reads the finger on it itself
  auto& plus =
      ui::wide_button(panel, std::string(name) + "_Up",
                      {bar_rect.x + bar_rect.w + 10, bar_rect.y - 10, 50, 46}, "+", screen, up, 34);
  // One stop for the focus: Left and Right on the bar press - and +.
  auto& slider = o.add_component<engine::Button>();
  slider.rect = bar_rect;
  slider.left_step = &minus;
  slider.right_step = &plus;
  minus.focusable = plus.focusable = false;
  auto& value = ui::label(panel, std::string(name) + "_Value",
                          {bar_rect.x + bar_rect.w + 64, bar_rect.y - 8, 100, 42}, 26);
  // The bar is placed in panel pixels but pointer events are compared on the canvas, hence the
  // conversion.
  return {&bar, &value, grown(on_canvas(bar_rect), kSliderReach)};
}

void controls_list(engine::GameObject& panel, SettingsScreen& screen) {
  const std::pair<float, const char*> heads[] = {
      {510, "Action"}, {kSlotX[0] + 8, "Key"}, {kSlotX[1] + 8, "Key 2"}, {kSlotX[2] + 8, "Pad"}};
  for (auto [x, text] : heads) {
    auto& head = ui::label(panel, std::string("Head_") + text, {x, 74, 150, 40}, 26, text, kSoft);
    head.align = engine::Text::Align::Left;
  }
  const auto& names = slot_handler_names();
  for (size_t a = 0; a < engine::kActionCount; ++a) {
    const auto action = static_cast<Key>(a);
    // One row per action: action 2 stands at 118 + 2 * 44 = 206.
    const float y = kRowTop + kRowStep * static_cast<float>(a);
    auto& label = ui::label(panel, std::string(engine::action_label(action)),
                            {510, y, 160, kRowHeight}, 26, engine::action_label(action));
    label.align = engine::Text::Align::Left;
    for (size_t k = 0; k < kSlotsPerAction; ++k) {
      const size_t i = a * kSlotsPerAction + k;
      const Rect r{kSlotX[k], y, kSlotW[k], kRowHeight};
      // The same string names the object and its handler.
      auto& b = ui::button(panel, names[i], r, "UI/Button_Wide", "", screen, names[i]);
      screen.slot_look[i] = b.game_object().get_component<engine::Image>();
      screen.slot_text[i] = &ui::label(b.game_object(), "Caption", {0, 0, r.w, r.h}, 20);
    }
  }
}

// Answers the Settings button of a screen that is not itself the settings screen.
class SettingsOpener : public engine::Behaviour {
 public:
  std::string_view class_name() const override { return "SettingsOpener"; }
  const engine::HandlerTable& handlers() const override {
    static const engine::HandlerTable table{ENGINE_HANDLER(SettingsOpener, open_settings)};
    return table;
  }
  void open_settings() {
    // Opening does not itself look for a screen already up, so the check is made here; a second
    // press opens nothing.
    if (!settings_screen_open(scene())) open_settings_screen(scene());
  }
};

}  // namespace

// Does not check for another settings screen: call settings_screen_open() first. The canvas
// returned belongs to the scene, and the screen destroys it by itself when it closes.
engine::GameObject& open_settings_screen(engine::Scene& scene) {
  auto& canvas = ui::canvas(scene, "Settings_Canvas", kSettingsSortOrder);
  canvas.set_active(false);  // woken once every widget is in place
  auto& screen = canvas.add_component<SettingsScreen>();
  // Takes every finger, so nothing under the screen hears them.
  ui::image(canvas, "Dim", {0, 0, kW, kH}, "", Color{0, 0, 0, 0.7f}).raycast_target = true;
  auto& panel = ui::group(canvas, "Panel", kPanel);
  ui::image(panel, "Plate", {0, 0, kPanel.w, kPanel.h}, "UI/Panel");
  ui::label(panel, "Title", {0, 12, kPanel.w, 62}, 44, "Settings", kMark);

  screen.music = volume_row(panel, "Music", "Music", kMusicBar, screen, "music_down", "music_up");
  screen.effects =
      volume_row(panel, "Effects", "Effects", kEffectsBar, screen, "effects_down", "effects_up");
  // The left column under the volumes: one row each, top to bottom; a switch's
  // caption is filled by refresh().
  struct Row {
    const char* name;
    const char* caption;
    const char* handler;
    engine::Text** shows;
  };
  const Row rows[] = {
      {"Fullscreen", "", "toggle_fullscreen", &screen.fullscreen_caption},
      {"Screen_Shake", "", "toggle_screen_shake", &screen.shake_caption},
      {"Touch_Controls", "", "cycle_touch_controls", &screen.touch_controls_caption},
      {"Tips", "", "toggle_tips", &screen.tips_caption},
      {"Battle_Rewards", "", "toggle_battle_rewards", &screen.rewards_caption},
      {"Touch_Layout", "Touch layout", "open_touch_layout", nullptr},
      {"Reset", "Reset to defaults", "reset_defaults", nullptr},
  };
  // Seven rows take y from 290 to 626, so Close stands at 636 and ends at 688 inside the 708 high
  // panel. One more row would push it over the edge.
  float y = kRowsTop;
  for (const Row& row : rows) {
    auto& b = ui::wide_button(panel, row.name, {60, y, 400, kLeftRowHeight}, row.caption, screen,
                              row.handler, 24);
    // Writes the caption's pointer into the screen's own member; the two plain buttons have none
    // to store.
    if (row.shows) *row.shows = b.game_object().get_component_in_children<engine::Text>();
    y += kLeftRowStep;
  }
  ui::wide_button(panel, "Close", {60, y + 10, 400, kLeftRowHeight + 8}, "Close", screen, "close",
                  34)
      .back = true;

  controls_list(panel, screen);
  // Room for two lines: a swap's words are long.
  screen.prompt = &ui::label(panel, "Prompt", {480, 554, 570, 50}, 20, "", kSoft);
  auto& swap = ui::group(panel, "Swap", {580, 606, 420, 56});
  ui::wide_button(swap, "Accept_Swap", {0, 0, 200, 56}, "Swap", screen, "accept_swap", 28);
  ui::wide_button(swap, "Decline_Swap", {220, 0, 200, 56}, "Keep", screen, "decline_swap", 28);
  screen.swap_buttons = &swap;
  auto& clear = ui::group(panel, "Clear", {690, 606, 200, 56});
  // A pointer's: every key and pad button goes to the capture, so the ring
  // stays on the slot waiting for one.
  ui::wide_button(clear, "Clear_Binding", {0, 0, 200, 56}, "Unbind", screen, "clear_binding", 28)
      .focusable = false;
  screen.clear_button = &clear;

  // Needs every pointer above to be set. It fills the empty captions and hides the swap and unbind
  // buttons before the canvas is first seen.
  screen.refresh();
  canvas.set_active(true);
  return canvas;
}

bool settings_screen_open(const engine::Scene& scene) {
  for (const engine::GameObject* o : scene.objects()) {
    const auto* s = o->get_component<SettingsScreen>();
    // A screen already destroyed but still listed does not count, while one that has only been
    // asked to close still does.
    if (s && !o->is_destroyed()) return true;
  }
  return false;
}

engine::Button& add_settings_button(engine::GameObject& parent, const engine::Rect& rect) {
  // The handler lives on a child object of its own, so the parent needs no method for opening
  // settings.
  auto& opener = parent.scene().create("Settings_Opener", &parent).add_component<SettingsOpener>();
  return ui::button(parent, "Settings", rect, "UI/Button_Wide", "Settings", opener,
                    "open_settings");
}

}  // namespace content
