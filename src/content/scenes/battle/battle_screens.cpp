/*
 * Builds the canvases laid over a battle: the controls with the boss bar, the banners, the pause
 * screen and the three result screens. add_battle_screens() makes them all up front, mostly
 * hidden, and stores their labels, roots and titles in the GameController, which reaches them
 * through those pointers. Canvas order decides what covers what: controls at 10, banners at 20,
 * full screens at 40. The banners play controllers that register_banners() adds to the engine's
 * resources under the same names. Two small behaviours run each frame, one for the screens' glow
 * and one for the pause key.
 */
#include "content/scenes/battle/battle_screens.h"
#include "content/ui/menu_palette.h"

#include <cmath>
#include <string>

#include "content/scenes/replay/replay_button.h"
#include "content/scenes/settings/settings_screen.h"
#include "content/ui/screen_parts.h"
#include "content/ui/ui_kit.h"
#include "engine/engine.h"
#include "game/stage/GameController.h"
#include "game/stage/Set_Begin_Stage.h"
#include "game/ui/UIButton.h"

namespace content {

namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;

constexpr float kW = engine::kCanvasWidth;
constexpr float kH = engine::kCanvasHeight;
// Shared by both banners: the stage banner's time on screen, and the moment the opening banner
// fires its event.
constexpr float kBannerSeconds = 2.0f;
using menu_palette::kGold;
constexpr Color kCyan = Color::rgb(0x70E0F0);
constexpr Color kDuel = Color::rgb(0xE08AF0);

// Result and pause screens stand over a frozen battle, so their glow runs in real time.
class ScreenGlow : public engine::Behaviour {
 public:
  engine::Image* ribbon = nullptr;
  engine::Image* dim = nullptr;

  std::string_view class_name() const override { return "ScreenGlow"; }
  // Restarting the count makes the dim fade in afresh each time the screen is shown.
  void on_enable() override { shown_ = 0; }
  void update(float) override {
    const float real = engine().time().unscaled_delta_time;
    shown_ += real;
    const double t = engine().time().unscaled_time;
    if (ribbon) {
      // Swings between 0.70 and 1.00, so the ribbon is never brighter than its own picture.
      const float glow = 0.85f + 0.15f * static_cast<float>(std::sin(t * 3.0));
      ribbon->tint = {glow, glow, glow, 1};
    }
    // Reaches full strength in 0.3 s: at 0.15 s the alpha is 0.3, and from 0.3 s on it stays at
    // 0.6.
    if (dim) dim->tint.a = 0.6f * std::min(1.0f, shown_ / 0.3f);
  }

 private:
  float shown_ = 0;
};

// Esc and a pad's Start pause the battle, and press resume on the pause screen.
class PauseKey : public engine::Behaviour {
 public:
  game::GameController* battle = nullptr;
  std::string_view class_name() const override { return "PauseKey"; }
  void update(float) override {
    if (!battle || !engine().input().get_key_down(engine::Key::Escape)) return;
    // Over the pause screen the settings screen takes Escape: the battle stays paused.
    if (settings_screen_open(scene())) return;
    // Read from the pause canvas itself, not from a flag kept here, so the key agrees with a pause
    // or resume made by the buttons.
    const bool paused = battle->pauseConvas && battle->pauseConvas->active_self();
    // On a result screen Escape is the focus's way Home; otherwise it is the battle's.
    if (paused || !(battle->isLost_Win || battle->is_Wait_To_win_Game))
      engine().focus().take_back();
    if (paused)
      battle->ResumeGame();
    else
      battle->PauseGame();
  }
};

// The parts of a built screen that its caller fills or hands to the battle: the root shows the
// whole screen, the panel takes the contents, and the title can be switched by itself.
struct Screen {
  engine::GameObject* root;
  engine::GameObject* panel;
  engine::GameObject* title;
};

// Makes the frame shared by the pause and result screens. It is returned inactive, so the caller
// can go on adding to the panel before anything shows.
Screen screen(engine::Scene& scene, const char* name, const char* title_text, Color title_color) {
  auto& root = ui::canvas(scene, name, 40);
  auto& glow = root.add_component<ScreenGlow>();
  glow.dim = &ui::image(root, "Dim", {0, 0, kW, kH}, "", Color{0, 0, 0, 0.6f});
  glow.dim->raycast_target = true;  // the battle's controls under it stay untouched
  auto& panel = ui::group(root, "Panel", ui::centred({kW / 2, kH / 2 + 30}, {640, 420}));
  ui::image(panel, "Plate", {0, 0, 640, 420}, "UI/Panel");
  auto& title = ui::group(root, "Title", ui::centred({kW / 2, 150}, {820, 140}));
  glow.ribbon = &ui::image(title, "Ribbon", {0, 0, 820, 140}, "UI/Banner");
  ui::label(title, "Text", {0, 0, 820, 140}, 64, title_text, title_color);
  root.set_active(false);
  return {&root, &panel, &title};
}

// A reward row: icon, what the battle earned, and the bonus beside it.
void reward_row(engine::GameObject& panel, const char* name, float y, const char* icon, Color color,
                engine::Text*& earned, engine::Text*& bonus) {
  auto& row = ui::group(panel, name, {60, y, 520, 64});
  ui::image(row, "Icon", {0, 0, 64, 64}, icon);
  // `earned` and `bonus` are references to the caller's pointers, so this assignment puts the new
  // label straight into the battle's own field.
  earned = &ui::label(row, "Earned", {80, 0, 200, 64}, 40, "+0", color);
  earned->align = engine::Text::Align::Left;
  ui::label(row, "Bonus_Caption", {280, 0, 120, 64}, 26, "Bonus", Color::rgb(0xC8C0B0));
  bonus = &ui::label(row, "Bonus", {400, 0, 120, 64}, 40, "+0", color);
  bonus->align = engine::Text::Align::Left;
}

// The slot picks the entry in each of the battle's label arrays: 0 for defeat, 1 for the level
// victory, 2 for the arena victory.
void result_labels(engine::GameObject& panel, game::GameController& battle, size_t slot) {
  reward_row(panel, "Gold", 40, "UI/Icon_Gold", kGold, battle.earn_Gold_Boss_Enemy[slot],
             battle.bouns_Gold_Boss_Enemy_Text[slot]);
  reward_row(panel, "Gem", 120, "UI/Icon_Gem", kCyan, battle.earn_Gem_Boss_Enemy[slot],
             battle.bouns_Gem_Boss_Enemy_Text[slot]);
}

// The main button takes the focus first. Escape and pad B press Home on a result
// screen; on the pause screen they resume (Home there would leave the battle).
void two_buttons(engine::GameObject& panel, const char* caption, engine::Behaviour& target,
                 const char* handler, game::UIButton& navigation, bool home_is_back = true) {
  auto& home = ui::button(panel, "Home", ui::centred({160, 360}, {260, 80}), "UI/Button_Wide",
                          "Home", navigation, "ReturnHome");
  // This and main.back below are always opposites, so exactly one of the two buttons answers the
  // back key.
  home.back = home_is_back;
  auto& main = ui::button(panel, caption, ui::centred({480, 360}, {260, 80}), "UI/Button_Wide",
                          caption, target, handler);
  main.focus_priority = 1;
  main.back = !home_is_back;
}

void add_boss_bar(engine::GameObject& controls, game::GameController& battle) {
  // Right of the player's bars (top left) and left of the pause button.
  auto& bar = ui::group(controls, "Boss_Health", {530, 18, 600, 110});
  ui::image(bar, "Portrait_Frame", {0, 0, 110, 110}, "UI/Portrait_Frame");
  battle.icon_Boss_Image = &ui::image(bar, "Portrait", {7, 7, 96, 96}, "");
  auto& gauge_object = bar.scene().create("Gauge", &bar);
  auto& gauge = gauge_object.add_component<engine::Bar>();
  gauge.rect = {120, 40, 470, 34};
  gauge.raycast_target = false;
  gauge.fill = Color::rgb(0xC02828);
  // The frame reaches 6 pixels past the gauge on every side: 114 against 120 across, 34 against 40
  // down, and 12 more in width and height.
  ui::image(bar, "Frame", {114, 34, 482, 46}, "UI/Bar_Frame_Boss");
  battle.boss_Slider = &gauge;
  battle.boss_Text_Health = &ui::label(bar, "Figures", {120, 40, 470, 34}, 24, "");
  battle.boss_Slider_Object = &bar;
  // Hidden until boss_Slider_Object is activated, so a battle with no boss need not show an empty
  // bar.
  bar.set_active(false);
}

engine::GameObject& banner(engine::GameObject& canvas, const char* name, engine::Text*& text) {
  auto& root = ui::group(canvas, name, ui::centred({kW / 2, kH / 2 - 80}, {820, 140}));
  // The ribbon and text hang under a separate plate because the clips switch "Plate" on and off.
  // The root, which carries the animator, stays active throughout; if the clips hid the root, they
  // would hide their own player.
  auto& plate = ui::group(root, "Plate", {0, 0, 820, 140});
  ui::image(plate, "Ribbon", {0, 0, 820, 140}, "UI/Banner");
  text = &ui::label(plate, "Text", {0, 0, 820, 140}, 60, "", Color::rgb(0xFFF0C0));
  return root;
}

}  // namespace

// Finds the screens by canvas name, so a canvas renamed in add_battle_screens() must be renamed
// here as well. The pause screen is not a result and is left out.
bool result_screen_up(const engine::Scene& scene) {
  for (const char* name : {"GameOver_Canvas", "LevelComplete_Canvas", "ArenaComplete_Canvas"})
    if (const engine::GameObject* o = scene.find(name); o && o->active_in_hierarchy()) return true;
  return false;
}

void register_banners(engine::Engine& engine) {
  using engine::AnimationClip;
  // The opening banner starts in "Begin" with its plate showing, and its event comes at the end of
  // the 2 seconds. Time alone does not move it on: the trigger Stage_Action leads to "Exit", which
  // keeps the plate for 0.3 s more and then hides it.
  auto& res = engine.resources();
  // The opening banner holds the battle frozen while it shows, then lets it go.
  res.add_animator(
      engine::AnimatorControllerDef(kBeginBannerController)
          .state(AnimationClip("Begin", kBannerSeconds)
                     .active(0, "Plate", true)
                     .event(kBannerSeconds, "Set_Ready_Stage"))
          .state(AnimationClip("Exit", 0.3f).active(0, "Plate", true).active(0.3f, "Plate", false))
          .on_trigger("Begin", "Exit", "Stage_Action"));
  // The stage banner starts hidden instead. Stage_Action shows it for 2 seconds, and the end of
  // "Show" returns it to "Hidden", ready for the next stage's trigger.
  res.add_animator(engine::AnimatorControllerDef(kStageBannerController)
                       .state(AnimationClip("Hidden", 0.1f).active(0, "Plate", false))
                       .state(AnimationClip("Show", kBannerSeconds).active(0, "Plate", true))
                       .on_trigger("", "Show", "Stage_Action")
                       .on_end("Show", "Hidden"));
}

engine::GameObject& add_battle_screens(engine::Scene& scene, game::GameController& battle,
                                       game::UIButton& navigation, const ResultButtons& results) {
  auto& controls = ui::canvas(scene, "UI_Canvas", 10);
  // Played, not navigated: the battle's keys are its own while it is fought.
  controls.get_component<engine::Canvas>()->navigable = false;
  ui::button(controls, "Pause", engine::kPauseButtonRect, "UI/Button_Pause", "", battle,
             "PauseGame");
  add_boss_bar(controls, battle);
  battle.uiCanvas = &controls;
  // The key listens from an object of its own, outside the controls' canvas, so hiding uiCanvas
  // does not take the key with it.
  scene.create("Pause_Key").add_component<PauseKey>().battle = &battle;

  auto& banners = ui::canvas(scene, "Banner_Canvas", 20);
  auto& begin = banner(banners, "Begin_Banner", battle.begin_Stage_Text);
  auto& ready = begin.add_component<game::Set_Begin_Stage>();
  ready.gameCon = &battle;
  begin.add_component<engine::Animator>().set_controller(kBeginBannerController);
  auto& stage = banner(banners, "Stage_Banner", battle.stage_Text);
  battle.stage_Ui_Ani = &stage.add_component<engine::Animator>();
  battle.stage_Ui_Ani->set_controller(kStageBannerController);

  Screen pause = screen(scene, "Pause_Canvas", "Paused", Color::rgb(0xF4E9D0));
  ui::label(*pause.panel, "Hint", {0, 60, 640, 110}, 34, "The battle waits for you");
  add_settings_button(*pause.panel, ui::centred({320, 230}, {300, 80}));
  // The last argument makes Resume the back button here, not Home; the result screens below keep
  // the default.
  two_buttons(*pause.panel, "Resume", battle, "ResumeGame", navigation, false);
  add_mute_switch(*pause.panel, {590, 50}, 72);
  battle.pauseConvas = pause.root;

  Screen lost = screen(scene, "GameOver_Canvas", "Defeat", Color::rgb(0xE05050));
  result_labels(*lost.panel, battle, 0);
  two_buttons(*lost.panel, results.lost_caption, navigation, results.lost_handler, navigation);
  add_watch_replay_button(*lost.root);
  battle.gameoverCanvas = lost.root;
  battle.gameover_Object = lost.title;
  // A result title is hidden apart from its root, so showing the canvas does not yet show the
  // title; gameover_Object has to be activated too. The pause screen's title has no such second
  // step.
  lost.title->set_active(false);

  Screen won = screen(scene, "LevelComplete_Canvas", "Victory", kGold);
  result_labels(*won.panel, battle, 1);
  // Only the level victory has this third row. It uses the columns of reward_row() and continues
  // its spacing: Gold at 40, Gem at 120, this at 200.
  auto& duel = ui::group(*won.panel, "Duel_Point", {60, 200, 520, 64});
  ui::image(duel, "Icon", {0, 0, 64, 64}, "UI/Icon_Duel_Point");
  battle.earn_Duel_Point_Text = &ui::label(duel, "Earned", {80, 0, 200, 64}, 40, "+0", kDuel);
  battle.earn_Duel_Point_Text->align = engine::Text::Align::Left;
  ui::label(duel, "Bonus_Caption", {280, 0, 120, 64}, 26, "Bonus", Color::rgb(0xC8C0B0));
  battle.bouns_Duel_Point_Text = &ui::label(duel, "Bonus", {400, 0, 120, 64}, 40, "+0", kDuel);
  battle.bouns_Duel_Point_Text->align = engine::Text::Align::Left;
  two_buttons(*won.panel, results.won_caption, navigation, results.won_handler, navigation);
  add_watch_replay_button(*won.root);
  won.title->set_active(false);

  Screen arena = screen(scene, "ArenaComplete_Canvas", "Arena Victory", kGold);
  result_labels(*arena.panel, battle, 2);
  two_buttons(*arena.panel, results.won_caption, navigation, results.won_handler, navigation);
  add_watch_replay_button(*arena.root);
  arena.title->set_active(false);

  // Index 0 is the level victory and 1 the arena victory. The two lists must keep the same order,
  // or a canvas would be paired with the other screen's title. These indices are one less than the
  // label slots, where 0 is defeat.
  battle.set_LevelCompoleteCanvas_Boss = {won.root, arena.root};
  battle.set_Level_Conpokete_Object_Boss = {won.title, arena.title};
  return controls;
}

}  // namespace content
