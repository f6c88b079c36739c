/*
 * Writes the hub's state to an engine::Inspector as named fields, without changing it. Counters
 * are written as numbers, labels as the text they show, and buttons or objects as flags, with
 * small helpers expanding arrays into one field per element.
 */
#include <string>

#include "engine/game_object.h"
#include "engine/ui.h"
#include "game/shop/Upgrades_Shop.h"

namespace game {

namespace {

// Builds the element name, so index 2 of need_Gold_Update becomes "need_Gold_Update[2]".
std::string at(std::string_view name, size_t i) {
  return std::string(name) + "[" + std::to_string(i) + "]";
}

// A missing label is written as a null field, which keeps it distinct from a label whose text is
// empty.
void label(engine::Inspector& out, const std::string& name, const engine::Text* t) {
  if (t)
    out.field(name, std::string_view(t->text()));
  else
    out.field_null(name);
}

template <size_t N>
void numbers(engine::Inspector& out, std::string_view name, const std::array<int32_t, N>& v) {
  for (size_t i = 0; i < N; ++i) out.field(at(name, i), v[i]);
}

// Templated on the whole container because it receives both fixed arrays and the notice_Text_Text
// vector.
template <class Texts>
void labels(engine::Inspector& out, std::string_view name, const Texts& texts) {
  for (size_t i = 0; i < texts.size(); ++i) label(out, at(name, i), texts[i]);
}

// A null object counts as not shown, so the field is still written when nothing is assigned.
bool shown(const engine::GameObject* o) { return o && o->active_self(); }

}  // namespace

void Upgrades_Shop::inspect(engine::Inspector& out) const {
  out.field("open_panel", open_panel());
  out.field("character_Selected", character_Selected);
  out.field("player_level", player_level);
  out.field("total_Gold_Value", total_Gold_Value);
  label(out, "total_Gold_Text", total_Gold_Text);
  out.field("total_Gem_Value", total_Gem_Value);
  label(out, "total_Gem_Text", total_Gem_Text);
  out.field("total_Duel_point", total_Duel_point);
  label(out, "duel_point_Text", duel_point_Text);

  out.field("helmet_Level", helmet_Level);
  out.field("armor_Level", armor_Level);
  out.field("ring_Level", ring_Level);
  out.field("neck_Level", neck_Level);
  numbers(out, "need_Gold_Update", need_Gold_Update);
  labels(out, "helmet_Text", helmet_Text);
  labels(out, "armor_Text", armor_Text);
  labels(out, "ring_Text", ring_Text);
  labels(out, "neck_Text", neck_Text);
  // An unassigned button reads as false, the same as a disabled one.
  for (size_t i = 0; i < update_Button.size(); ++i)
    out.field(at("update_Button", i), update_Button[i] && update_Button[i]->interactable);

  out.field("score_notice_Text", score_notice_Text);
  labels(out, "notice_Text_Text", notice_Text_Text);

  out.field("z_Have_Quest", shown(z_Have_Quest));
  out.field("watch_Video_Ads", watch_Video_Ads);
  out.field("spend_Gem", spend_Gem);
  numbers(out, "quest_Level", quest_Level);
  numbers(out, "quest_Value", quest_Value);
  numbers(out, "need_Quest_Value", need_Quest_Value);
  numbers(out, "quest_Clam_Value", quest_Clam_Value);
  labels(out, "quest_Text", quest_Text);
  labels(out, "quest_Slider_Text", quest_Slider_Text);
  labels(out, "quest_Clam_Text", quest_Clam_Text);
  for (size_t i = 0; i < quest_Clam_Object.size(); ++i)
    out.field(at("quest_Clam_Object", i), shown(quest_Clam_Object[i]));
}

}  // namespace game
