/*
 * Takes the player from picking a rank to an arena battle, with one payment on the way. awake
 * loads the balances and draws the boss; a rank handler stores the rank, and Set_Chon_Do_Kho_End
 * then swaps the panels and shows the reward. Set_Touch_To_Play charges the duel points and locks
 * the way back, after which Set_Chon_Boss_End copies the boss and rank into the per-engine values
 * and loads "Play". The handlers share paid_, do_Kho_Game and random_Enemy_Boss, so they rely on
 * running in that order.
 */
#include "game/arena/Arena_Controller.h"

#include <string>

#include "engine/engine.h"
#include "game/arena/Boss_Chanller_Controller.h"
#include "game/save/Save_Keys.h"

namespace game {

namespace {

// The keys are built once as strings, and awake and the payment use the same kDuelPoint, so the
// balance is read from and written to one place.
const std::string kTotalGold(keys::TOTAL_GOLD);
const std::string kTotalGem(keys::TOTAL_GEM);
const std::string kDuelPoint(keys::DUEL_POINT);

// A label the scene leaves unset is skipped, so callers can pass the fields without checking them.
void show(engine::Text* label, std::string_view text) {
  if (label) label->set_text(text);
}

void set_active(engine::GameObject* object, bool active) {
  if (object) object->set_active(active);
}

void fire(engine::Animator* animator, engine::AnimatorParam trigger) {
  if (animator) animator->set_trigger(trigger);
}

// A missing text is reported as null, which keeps it apart from a text that is present but empty.
void label(engine::Inspector& out, std::string_view name, const engine::Text* text) {
  if (text)
    out.field(name, std::string_view(text->text()));
  else
    out.field_null(name);
}

void shown(engine::Inspector& out, std::string_view name, const engine::GameObject* object) {
  if (object)
    out.field(name, object->active_self());
  else
    out.field_null(name);
}

void state(engine::Inspector& out, std::string_view name, const engine::Animator* animator) {
  if (animator)
    out.field(name, std::string_view(animator->current_state()));
  else
    out.field_null(name);
}

}  // namespace

const ArenaRank* arena_rank(int32_t do_Kho_Game) {
  // Iterates by reference, so the returned address points into kArenaRanks itself and stays valid
  // for the whole run. The search goes by the stored number, not the position: 3 finds the "S"
  // row, while 0, the value before a choice, finds nothing.
  for (const ArenaRank& rank : kArenaRanks)
    if (rank.do_Kho_Game == do_Kho_Game) return &rank;
  return nullptr;
}

const engine::HandlerTable& Arena_Controller::handlers() const {
  // Built on the first call and shared by every instance, so the returned reference stays valid.
  static const engine::HandlerTable table{
      ENGINE_HANDLER(Arena_Controller, Rank_B),
      ENGINE_HANDLER(Arena_Controller, Rank_A),
      ENGINE_HANDLER(Arena_Controller, Rank_S),
      ENGINE_HANDLER(Arena_Controller, Rank_SS),
      ENGINE_HANDLER(Arena_Controller, Set_Touch_To_Play),
      ENGINE_HANDLER(Arena_Controller, Return_Chon_Do_Kho_Game),
      ENGINE_HANDLER(Arena_Controller, Set_Chon_Do_Kho_End),
      ENGINE_HANDLER(Arena_Controller, Set_Chon_Boss_Random),
      ENGINE_HANDLER(Arena_Controller, Set_Chon_Boss_Image),
      ENGINE_HANDLER(Arena_Controller, Set_Disable_Gem_Gold_Object),
      ENGINE_HANDLER(Arena_Controller, Set_Chon_Boss_End),
  };
  return table;
}

void Arena_Controller::awake() {
  auto& e = engine();
  // Restores normal speed, whatever value an earlier scene left behind.
  e.time().time_scale = 1;
  end_chanller_ = e.resources().animator_param("End_Chanller");
  touch_play_ = e.resources().animator_param("Touch_Play");
  end_chose_enemy_ = e.resources().animator_param("End_Chose_Enemy");

  // The payment tests and subtracts this field, not kPrice, so the check and the charge use one
  // number.
  need_Duel_Point_To_Fight_Boss = kPrice;
  // The boss is fixed now; the selection animation only reveals it.
  random_Enemy_Boss = e.random().range(0, static_cast<int>(sprite_enemy_Boss.size()));

  const engine::Prefs& prefs = e.prefs();
  total_Gem_Value = prefs.get(kTotalGem);
  total_Gold_Value = prefs.get(kTotalGold);
  // Set_Touch_To_Play subtracts from this copy and writes the result back whole, so the copy has
  // to match the saved balance until then.
  total_Duel_Point_Value = prefs.get(kDuelPoint);
  show(gem_Value_text, std::to_string(total_Gem_Value));
  show(gold_Value_text, std::to_string(total_Gold_Value));
  show(duel_Point_Value_text, std::to_string(total_Duel_Point_Value));
}

// Stores the rank and starts the closing animation only; the panels change in Set_Chon_Do_Kho_End.
// Until the player pays, a later choice simply replaces the earlier one.
void Arena_Controller::choose_rank(int32_t rank) {
  do_Kho_Game = rank;
  fire(chon_Do_Kho_Animator, end_chanller_);
}

// The numbers must match the first column of kArenaRanks: Rank_S stores 3, which later shows
// "+150", "+1000" and "S".
void Arena_Controller::Rank_B() { choose_rank(1); }
void Arena_Controller::Rank_A() { choose_rank(2); }
void Arena_Controller::Rank_S() { choose_rank(3); }
void Arena_Controller::Rank_SS() { choose_rank(4); }

void Arena_Controller::Set_Chon_Do_Kho_End() {
  set_active(chon_Do_Kho_Object, false);
  set_active(chon_Enemy_Object, true);
  // The panels have already been swapped, so an unknown rank still opens the boss panel but leaves
  // its texts and colour as they were.
  const ArenaRank* rank = arena_rank(do_Kho_Game);
  if (!rank) return;
  show(reward_Gem_Value_text, rank->gem_Reward);
  show(reward_Ggold_Value_text, rank->gold_Reward);
  show(boss_Ranking_Text, rank->letter);
  if (boss_Ranking_Text) boss_Ranking_Text->color = rank->color;
}

// With a price of 50, a balance of 120 becomes 70 and a balance of exactly 50 becomes 0, while 49
// changes nothing.
void Arena_Controller::Set_Touch_To_Play() {
  // One payment per fight, and never on credit: a double tap or a press
  // below the price must not take duel points.
  if (paid_ || total_Duel_Point_Value < need_Duel_Point_To_Fight_Boss) return;
  // Set before anything else happens, so a second call stops at the test above. Nothing in this
  // class clears it again.
  paid_ = true;
  fire(chon_Enemy_Animator, touch_play_);
  // The emptiness test protects the [0] access; only the first entry is hidden.
  if (!return_Home_Object.empty()) set_active(return_Home_Object[0], false);

  total_Duel_Point_Value -= need_Duel_Point_To_Fight_Boss;
  show(duel_Point_Value_text, std::to_string(total_Duel_Point_Value));
  auto& prefs = engine().prefs();
  prefs.set(kDuelPoint, total_Duel_Point_Value);
  // A failed flush is logged and does not stop the fight: the trigger has fired and the lower
  // balance is already on screen.
  if (!prefs.flush())
    engine().log("Arena_Controller: the payment is not saved yet: " + prefs.last_error());
  // The selection shows for a few seconds: time enough to get the battle's art ready.
  engine().expect_scene("Play");
}

void Arena_Controller::Return_Chon_Do_Kho_Game() {
  // Once paid, the selection runs to the battle: going back would strand the
  // player with the way home already hidden.
  if (paid_) return;
  // Undoes the panel swap of Set_Chon_Do_Kho_End, so another rank can be picked.
  set_active(chon_Do_Kho_Object, true);
  set_active(chon_Enemy_Object, false);
  // Leaves the panel at a tenth of its width and height for its next opening.
  if (chon_Enemy_Rect) chon_Enemy_Rect->scale = {0.1f, 0.1f, 1};
}

// Draws nothing itself: random_Enemy_Boss dates from awake, and this only fires the trigger that
// ends the selection animation.
void Arena_Controller::Set_Chon_Boss_Random() { fire(chon_Enemy_Animator, end_chose_enemy_); }

void Arena_Controller::Set_Chon_Boss_Image() {
  // The size is cast to a signed type so the comparison stays signed. With an empty list every
  // index fails the test, and the icon keeps its picture.
  if (!enemy_Boss_Icon_Image || random_Enemy_Boss < 0 ||
      random_Enemy_Boss >= static_cast<int32_t>(sprite_enemy_Boss.size()))
    return;
  // The same index goes to the battle in Set_Chon_Boss_End, so the order of the sprites has to
  // follow the battle's boss numbers.
  enemy_Boss_Icon_Image->set_sprite(sprite_enemy_Boss[random_Enemy_Boss]);
}

void Arena_Controller::Set_Disable_Gem_Gold_Object() {
  set_active(total_Gold_Object, false);
  set_active(total_Gem_Object, false);
  set_active(total_Duel_Point_Object, false);
}

// Everything the battle needs is written before load_scene, into values held per engine instead of
// in this object.
void Arena_Controller::Set_Chon_Boss_End() {
  // Boss_Controller also reads this flag: it summons clones only while it is true.
  is_Boss_Or_Monter_Level(engine()) = true;
  // A ladder fight before this one must not leave its narrow field to the arena battle.
  Boss_Chanller_Controller::is_Boss_Or_Monter_Level(engine()) = false;
  // Until this point the per-engine boss and rank still hold the values of an earlier choice,
  // which is why inspect lists them beside the fields of this screen.
  enemy_Boss_Number_Chose(engine()) = random_Enemy_Boss;
  set_Do_Kho_Game(engine()) = do_Kho_Game;
  engine().load_scene("Play");
}

// Reads state without changing it. References that are not set appear as null, so a missing object
// can be told from a hidden one.
void Arena_Controller::inspect(engine::Inspector& out) const {
  shown(out, "chon_Do_Kho_Object", chon_Do_Kho_Object);
  state(out, "chon_Do_Kho_Animator", chon_Do_Kho_Animator);
  shown(out, "chon_Enemy_Object", chon_Enemy_Object);
  state(out, "chon_Enemy_Animator", chon_Enemy_Animator);
  if (chon_Enemy_Rect) {
    out.field("chon_Enemy_Rect.scale.x", chon_Enemy_Rect->scale.x);
    out.field("chon_Enemy_Rect.scale.y", chon_Enemy_Rect->scale.y);
  } else {
    out.field_null("chon_Enemy_Rect");
  }
  out.field("sprite_enemy_Boss", static_cast<int64_t>(sprite_enemy_Boss.size()));
  if (enemy_Boss_Icon_Image) {
    out.field("enemy_Boss_Icon_Image", enemy_Boss_Icon_Image->shown_sprite_name());
    out.field("enemy_Boss_Icon_Image.active",
              enemy_Boss_Icon_Image->game_object().active_in_hierarchy());
  } else {
    out.field_null("enemy_Boss_Icon_Image");
  }
  out.field("random_Enemy_Boss", random_Enemy_Boss);
  out.field("enemy_Boss_Number_Chose", enemy_Boss_Number_Chose(engine()));
  out.field("set_Do_Kho_Game", set_Do_Kho_Game(engine()));
  out.field("do_Kho_Game", do_Kho_Game);
  // The list may be empty, so a null pointer stands in for its first entry.
  shown(out, "return_Home_Object[0]", return_Home_Object.empty() ? nullptr : return_Home_Object[0]);
  label(out, "reward_Gem_Value_text", reward_Gem_Value_text);
  label(out, "reward_Ggold_Value_text", reward_Ggold_Value_text);
  shown(out, "total_Gold_Object", total_Gold_Object);
  out.field("total_Gold_Value", total_Gold_Value);
  label(out, "gold_Value_text", gold_Value_text);
  shown(out, "total_Gem_Object", total_Gem_Object);
  out.field("total_Gem_Value", total_Gem_Value);
  label(out, "gem_Value_text", gem_Value_text);
  shown(out, "total_Duel_Point_Object", total_Duel_Point_Object);
  out.field("total_Duel_Point_Value", total_Duel_Point_Value);
  label(out, "duel_Point_Value_text", duel_Point_Value_text);
  out.field("need_Duel_Point_To_Fight_Boss", need_Duel_Point_To_Fight_Boss);
  label(out, "boss_Ranking_Text", boss_Ranking_Text);
  if (boss_Ranking_Text) {
    const engine::Color c = boss_Ranking_Text->color;
    out.field("boss_Ranking_Text.color.r", c.r);
    out.field("boss_Ranking_Text.color.g", c.g);
    out.field("boss_Ranking_Text.color.b", c.b);
    out.field("boss_Ranking_Text.color.a", c.a);
  }
  out.field("is_Boss_Or_Monter_Level", is_Boss_Or_Monter_Level(engine()));
  out.field("paid", paid_);
}

}  // namespace game
