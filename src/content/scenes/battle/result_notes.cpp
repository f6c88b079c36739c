/*
 * Writes the explanatory line on the loss and win screens. Each frame ResultNotes gathers what the
 * player has done so far, and when a result canvas first shows it composes the text once, through
 * loss_tip or win_note, and puts it on the labels. The level noted on the first update is later
 * compared with the current one to tell a first clear from a repeat. add_result_notes connects all
 * this and needs the screens to exist already.
 */
#include "content/scenes/battle/result_notes.h"

#include <algorithm>
#include <string>

#include "content/ui/key_names.h"
#include "content/ui/ui_kit.h"
#include "engine/engine.h"
#include "game/arena/Arena_Controller.h"
#include "game/player/PlayerController.h"
#include "game/stage/GameController.h"
#include "game/ui/LevelController.h"

namespace content {

namespace {

using engine::Key;

// Under the reward rows of a result panel (640 x 420), over the level row.
constexpr engine::Rect kLossTip{24, 188, 592, 72};
// Between the title ribbon and the reward rows.
constexpr engine::Rect kWinNote{24, 26, 592, 24};
constexpr engine::Color kNoteColor = engine::Color::rgb(0xFFF0C0);
// A hit that takes this share of the health or more is worth an armour upgrade.
constexpr int kHeavyHitPerMille = 20;
// Indexed by the arena's rank less one: rank 1 reads B and rank 4 reads SS.
constexpr const char* kRanks[] = {"B", "A", "S", "SS"};

// What the player did in the battle, as far as a tip needs it.
struct Seen {
  // These only ever turn from false to true, so one use anywhere in the battle counts.
  bool skill = false;
  bool transformed = false;
  bool dashed = false;
};

// Room for the longest note: notes are written on the frame their screen opens,
// into kept buffers, so that frame allocates nothing either.
constexpr size_t kNoteChars = 200;

// Numbers and key names are short enough for a string's own buffer: appending them copies only.
void add(std::string& out, int64_t n) { out += std::to_string(n); }

// Appends a phrase that fits in the middle of the caller's sentence. Touch players get the given
// words; others get the bound key or pad name, or a pointer to Settings when the action has no
// binding.
void add_press(std::string& out, engine::Engine& engine, Key action, const char* touch_words) {
  if (engine.input().last_kind() == engine::InputKind::Touch) return void(out += touch_words);
  const std::string name =
      bound_name(engine.settings().bindings, action, pad_in_use(engine.input()));
  if (name.empty()) return void(out += "bind it in Settings");
  out += "press ";
  out += name;
}

// The checks run in order of priority and the first that applies returns, so moving one changes
// which advice wins. Health comes first, general advice last.
void loss_tip(std::string& out, engine::Engine& engine, const game::GameController& battle,
              const Seen& seen) {
  out.clear();
  const game::PlayerController* player = battle.player_Con;
  const bool boss = battle.boss_Object && battle.boss_Object->active_self();
  const bool arena = game::Arena_Controller::is_Boss_Or_Monter_Level(engine);
  // Outside the arena the larger of the two damages counts, and a boss that is absent or inactive
  // adds 0.
  const int32_t hit =
      arena ? battle.boss_Dame : std::max(battle.enemy_Dame, boss ? battle.boss_Dame : 0);
  const int32_t defence = game::PlayerController::current_Defe_Player(engine);
  // At least 1, so that a zero health can't make a harmless hit pass the test below.
  const int32_t health = player ? std::max(1, player->total_Hp_Value) : 1;
  // Widened before subtracting and multiplying, so large values don't overflow. With a hit of 400
  // and a defence of 100 the cost is 100; against 5000 health that is 100000 on both sides, just
  // enough for the tip. A defence above the hit gives zero or less and never passes.
  const int64_t cost = (static_cast<int64_t>(hit) - defence) / 3;
  if (cost * 1000 >= static_cast<int64_t>(health) * kHeavyHitPerMille) {
    out += "Hits of ";
    add(out, hit);
    out += " get past your defence of ";
    add(out, defence);
    out += ": upgrade Armor in the menu.";
    return;
  }
  // A player whose super_Ninja_Level is 0 is not told to transform.
  if (player && player->super_Ninja_Level > 0 && !seen.transformed) {
    out += "You never transformed: ";
    add_press(out, engine, Key::T, "tap the transform button");
    out += " to grow stronger for the rest of the battle.";
    return;
  }
  if (!seen.skill) {
    out += "You never used a skill: ";
    constexpr Key kSkills[] = {Key::H, Key::J, Key::K, Key::L};
    // Touch is tested first so that no key names are appended for it. The general wording also
    // serves when add_bound_names reports false.
    if (engine.input().last_kind() == engine::InputKind::Touch ||
        !add_bound_names(out, engine.settings().bindings, kSkills, pad_in_use(engine.input()), " "))
      out += "the four buttons round attack";
    out += " hit hardest.";
    return;
  }
  if (!seen.dashed) {
    out += "Enemies come from both sides: ";
    add_press(out, engine, Key::Space, "tap dash");
    out += " to slip through them, and keep moving.";
    return;
  }
  // Only for ordinary levels with one before them: losing level 5 suggests level 4.
  if (!arena && battle.ladder_step == 0 && battle.currentLevel > 1) {
    out += "Level ";
    add(out, battle.currentLevel - 1);
    out += " pays gold again: win it, then upgrade your gear in the menu.";
    return;
  }
  out += "Upgrade your gear and skills in the menu, then try again.";
}

// `brief` leaves out the reminder, so one line holds the note with the reward setting's.
void add_bonus_note(std::string& out, const game::GameController& battle, int32_t level_at_start,
                    bool brief) {
  // The arena is tested before the ladder and the levels, so its wording wins whatever the other
  // fields hold.
  engine::Engine& engine = battle.engine();
  if (game::Arena_Controller::is_Boss_Or_Monter_Level(engine)) {
    const int r = game::Arena_Controller::set_Do_Kho_Game(engine);
    if (r < 1 || r > 4) return void(out += "The bonus is the arena's.");
    out += "The bonus is the arena's for rank ";
    out += kRanks[r - 1];
    out += '.';
    return;
  }
  if (battle.ladder_step > 0) {
    out += "Step ";
    add(out, battle.ladder_step);
    out += " of the ladder won.";
    return;
  }
  // A current level above the one noted at the start is taken as a first clear: started at 7 and
  // now 8 gives the x4 line, still 7 gives the plain one.
  if (battle.currentLevel > level_at_start)
    return void(out += "First clear: the bonus gold is x4.");
  out += brief ? "Won before: the plain bonus."
               : "Won before: the plain bonus (a first clear pays x4).";
}

// Every figure on the panel is already multiplied: the player is told why they are larger.
void win_note(std::string& out, const game::GameController& battle, int32_t level_at_start) {
  out.clear();
  // A factor of 1 or less goes unmentioned. A factor of 2 puts "Generous rewards x2." in front of
  // the short form of the bonus note.
  if (battle.reward_factor <= 1) return add_bonus_note(out, battle, level_at_start, false);
  out += "Generous rewards x";
  add(out, battle.reward_factor);
  out += ". ";
  add_bonus_note(out, battle, level_at_start, true);
}

// Only reads the battle. Its pointers are assigned after the component is added; without a battle
// it does nothing, and a null label is skipped.
class ResultNotes : public engine::Behaviour {
 public:
  game::GameController* battle = nullptr;
  engine::Text* loss = nullptr;
  engine::Text* level_win = nullptr;
  engine::Text* arena_win = nullptr;

  std::string_view class_name() const override { return "ResultNotes"; }

  void update(float) override {
    if (!battle) return;
    // Done here rather than on creation because the battle and labels are assigned later. The
    // level must be noted before a win can raise it.
    if (!started_) {
      started_ = true;
      level_at_start_ = battle->currentLevel;
      loss_tip_.reserve(kNoteChars);
      win_note_.reserve(kNoteChars);
      for (engine::Text* t : {loss, level_win, arena_win})
        if (t) t->reserve(kNoteChars);
    }
    // The player may be null, so it is fetched anew each frame. Old values are OR-ed in because
    // these states can end long before the result screen opens.
    if (const game::PlayerController* p = battle->player_Con) {
      seen_.skill = seen_.skill || p->isTime_Skill_1 || p->isTime_Skill_2 || p->isTime_Skill_3 ||
                    p->isTime_Skill_4;
      seen_.transformed = seen_.transformed || p->current_Super_Ninja_Level > 0;
      seen_.dashed = seen_.dashed || p->is_Dash_Active_Skill;
    }
    // The flag keeps the tip from being rewritten on later frames. Actions were gathered just
    // above, so those of this very frame still count.
    if (!written_loss_ && shown(battle->gameoverCanvas)) {
      written_loss_ = true;
      loss_tip(loss_tip_, engine(), *battle, seen_);
      if (loss) loss->set_text(loss_tip_);
    }
    // One canvas is watched, but both win labels get the text, so either panel can carry it.
    if (!written_win_ && shown(battle->levelCompoleteCanvas)) {
      written_win_ = true;
      win_note(win_note_, *battle, level_at_start_);
      for (engine::Text* t : {level_win, arena_win})
        if (t) t->set_text(win_note_);
    }
  }

  // Both strings stay empty until their screen has opened.
  void inspect(engine::Inspector& out) const override {
    out.field("loss_tip", loss_tip_);
    out.field("win_note", win_note_);
  }

 private:
  static bool shown(const engine::GameObject* o) { return o && o->active_self(); }

  Seen seen_;
  std::string loss_tip_, win_note_;
  int32_t level_at_start_ = 0;
  bool started_ = false, written_loss_ = false, written_win_ = false;
};

// Gives null when the screen or its Panel is not there, which ResultNotes accepts. The label
// starts empty.
engine::Text* note(engine::Scene& scene, const char* screen, engine::Rect at, float size) {
  engine::GameObject* root = scene.find(screen);
  engine::GameObject* panel = root ? root->find_child("Panel") : nullptr;
  if (!panel) return nullptr;
  return &ui::label(*panel, "Note", at, size, "", kNoteColor);
}

}  // namespace

// Call it after add_battle_screens, since the screens are found by name. The battle is kept by
// address and must stay alive as long as the notes update.
void add_result_notes(engine::Scene& scene, game::GameController& battle) {
  auto& notes = scene.create("Result_Notes").add_component<ResultNotes>();
  notes.battle = &battle;
  notes.loss = note(scene, "GameOver_Canvas", kLossTip, 24);
  notes.level_win = note(scene, "LevelComplete_Canvas", kWinNote, 17);
  notes.arena_win = note(scene, "ArenaComplete_Canvas", kWinNote, 17);
}

}  // namespace content
