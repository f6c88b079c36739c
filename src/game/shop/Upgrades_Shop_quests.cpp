/*
 * Loads the shop's quests, draws their progress and pays out their rewards. Set_Quest_Start fills
 * quest_Level and quest_Value from the save and the menu's own fields, then show_quest picks each
 * target, draws text and bar, and hands over to show_claim_group. That step leaves the payable
 * amount in quest_Clam_Value, which claim_quest adds to the gold or gem total before it raises the
 * tier and draws the quest again. A quest must therefore be shown before it is claimed.
 */
#include <optional>
#include <string>

#include "engine/engine.h"
#include "game/save/Save_Keys.h"
#include "game/shop/Quest_Table.h"
#include "game/shop/Upgrades_Shop.h"
#include "game/wrap32.h"

namespace game {

namespace {

constexpr int kUpgradeClip = 0;

int32_t read(engine::Engine& e, std::string_view key) { return e.prefs().get(std::string(key)); }

// The quest's saved tier key for the selected character; none for a roster value outside 1..3.
std::optional<std::string> tier_key(const QuestRow& q, int32_t character_selected) {
  // Shared quests use their plain key, so they load even when no valid character is selected.
  if (!q.per_character) return std::string(q.tier_key);
  return keys::for_character(character_selected, q.tier_key);
}

// The claim group of quest `index` with last tier `last`, paying `per_tier` times the tier.
void show_claim_group(Upgrades_Shop& hub, int index, int32_t last, int32_t per_tier) {
  const int32_t tier = hub.quest_Level[index];
  const int32_t target = hub.need_Quest_Value[index];
  engine::GameObject* group = hub.quest_Clam_Object[index];
  const bool reached = hub.quest_Value[index] >= target;
  // With 50 per tier, tier 3 pays 150. Below the target the old amount stays, but the group is
  // hidden.
  if (reached) hub.quest_Clam_Value[index] = mul32(per_tier, tier);
  if (group) group->set_active(reached && tier <= last);
  if (reached && hub.quest_Clam_Text[index])
    hub.quest_Clam_Text[index]->set_text(std::to_string(hub.quest_Clam_Value[index]));
  if (tier <= last) return;
  if (hub.quest_Text[index]) hub.quest_Text[index]->set_text("Max");
  if (engine::Bar* bar = hub.quest_Slider[index]) {
    bar->max_value = static_cast<float>(target);
    bar->set_value(static_cast<float>(target));
  }
  if (hub.quest_Slider_Text[index]) hub.quest_Slider_Text[index]->set_text("Max/Max");
}

}  // namespace

void Upgrades_Shop::Set_Quest_Start() {
  auto& e = engine();
  const auto table = quest_table();
  // Levels and counters are read for the whole table before anything is drawn. A skipped quest
  // keeps its old numbers and is still drawn below.
  for (int i = 0; i < kQuests; ++i) {
    const QuestRow& q = table[i];
    auto key = tier_key(q, character_Selected);
    // Per-character quests stay as they were without a character.
    if (!key) continue;
    quest_Level[i] = e.prefs().get(*key);
    switch (q.counter) {
      case QuestCounter::MonstersKilled:
        quest_Value[i] = read(e, keys::MONTER_KILLED);
        break;
      case QuestCounter::VideosWatched:
        quest_Value[i] = watch_Video_Ads;
        break;
      case QuestCounter::HelmetLevel:
        quest_Value[i] = helmet_Level;
        break;
      case QuestCounter::ArmorLevel:
        quest_Value[i] = armor_Level;
        break;
      case QuestCounter::RingLevel:
        quest_Value[i] = ring_Level;
        break;
      case QuestCounter::NeckLevel:
        quest_Value[i] = neck_Level;
        break;
      case QuestCounter::GemsSpent:
        quest_Value[i] = spend_Gem;
        break;
      case QuestCounter::ArenaWins:
        quest_Value[i] = read(e, keys::BATTLE_ARENA);
        break;
      case QuestCounter::LevelsPassed:
        // The save holds the level reached, not the count passed, so a saved 6 counts as five.
        quest_Value[i] = sub32(read(e, keys::LEVELS), 1);
        break;
      case QuestCounter::PlayerLevel:
        quest_Value[i] = player_level;
        break;
    }
  }
  for (int i = 0; i < kQuests; ++i) show_quest(i);
}

void Upgrades_Shop::show_quest(int index) {
  const QuestRow& q = quest_table()[index];
  const int32_t tier = quest_Level[index];
  // Tiers count from 1 and targets from 0, so tier 2 reads targets[1]. Once the tier is past the
  // last, the former target stays and serves the full bar.
  if (tier >= 1 && tier <= q.last_tier()) need_Quest_Value[index] = q.targets[tier - 1];
  const int32_t target = need_Quest_Value[index];
  const int32_t value = quest_Value[index];

  // Characters 1..3 become columns 0..2 of text_before. Without a valid character a shared quest
  // uses column 0, while a per-character quest keeps its old text.
  const int roster = sub32(character_Selected, 1);
  const bool has_character = roster >= 0 && roster < 3;
  if (quest_Text[index] && (!q.per_character || has_character))
    quest_Text[index]->set_text(std::string(q.text_before[has_character ? roster : 0]) +
                                std::to_string(target) + std::string(q.text_after));

  // Only the display is capped: a count of 130 against 100 shows 100/100, and quest_Value keeps
  // 130 for the next tier.
  const int32_t shown = value > target ? target : value;
  if (engine::Bar* bar = quest_Slider[index]) {
    bar->max_value = static_cast<float>(target);
    bar->set_value(static_cast<float>(shown));
  }
  if (quest_Slider_Text[index])
    quest_Slider_Text[index]->set_text(std::to_string(shown) + "/" + std::to_string(target));

  // This must come last, because for a finished quest it replaces the text and bar set above with
  // the Max display.
  if (q.currency == QuestCurrency::Gold)
    Gold_Check_Active_Quest_Button(index, q.last_tier());
  else
    Gem_Check_Active_Quest_Button(index, q.last_tier(), q.reward_per_tier);
}

void Upgrades_Shop::Gold_Check_Active_Quest_Button(int32_t b, int32_t c) {
  if (b < 0 || b >= kQuests) return;
  show_claim_group(*this, b, c, quest_table()[b].reward_per_tier);
}

void Upgrades_Shop::Gem_Check_Active_Quest_Button(int32_t g, int32_t h, int32_t d) {
  if (g < 0 || g >= kQuests) return;
  show_claim_group(*this, g, h, d);
}

void Upgrades_Shop::Check_Have_Quest_Done() {
  if (z_Have_Quest) z_Have_Quest->set_active(false);
  Set_Quest_Start();
  bool waiting = false;
  const auto table = quest_table();
  // A finished quest can still have its value at or above its target, so the tier test keeps it
  // from lighting the marker.
  for (int i = 0; i < kQuests; ++i)
    waiting = waiting ||
              (quest_Value[i] >= need_Quest_Value[i] && quest_Level[i] <= table[i].last_tier());
  if (z_Have_Quest && waiting) z_Have_Quest->set_active(true);
}

void Upgrades_Shop::claim_quest(int index) {
  const QuestRow& q = quest_table()[index];
  auto& prefs = engine().prefs();
  const bool gold = q.currency == QuestCurrency::Gold;
  if (gold) {
    // The amount has to be taken before show_quest runs below, since that call can replace it with
    // the next tier's reward.
    total_Gold_Value = add32(total_Gold_Value, quest_Clam_Value[index]);
    show_gold();
  } else {
    total_Gem_Value = add32(total_Gem_Value, quest_Clam_Value[index]);
    show_gems();
  }
  // Raising the tier first makes show_quest pick the next target. With targets 50, 100 and 200 and
  // a count of 120, claiming tier 1 leaves tier 2 claimable at once.
  quest_Level[index] = add32(quest_Level[index], 1);
  show_quest(index);
  // Not flushed: the claim becomes durable with the menu's next flush.
  if (auto key = tier_key(q, character_Selected)) prefs.set(*key, quest_Level[index]);
  if (gold)
    prefs.set(std::string(keys::TOTAL_GOLD), total_Gold_Value);
  else
    prefs.set(std::string(keys::TOTAL_GEM), total_Gem_Value);
  play_clip(kUpgradeClip);
}

void Upgrades_Shop::Check_Quest_1() { show_quest(0); }
void Upgrades_Shop::Check_Quest_2() { show_quest(1); }
void Upgrades_Shop::Check_Quest_3() { show_quest(2); }
void Upgrades_Shop::Check_Quest_4() { show_quest(3); }
void Upgrades_Shop::Check_Quest_5() { show_quest(4); }
void Upgrades_Shop::Check_Quest_6() { show_quest(5); }
void Upgrades_Shop::Check_Quest_7() { show_quest(6); }
void Upgrades_Shop::Check_Quest_8() { show_quest(7); }
void Upgrades_Shop::Check_Quest_9() { show_quest(8); }
void Upgrades_Shop::Check_Quest_10() { show_quest(9); }

void Upgrades_Shop::Quest_1_Clam_Button() { claim_quest(0); }
void Upgrades_Shop::Quest_2_Clam_Button() { claim_quest(1); }
void Upgrades_Shop::Quest_3_Clam_Button() { claim_quest(2); }
void Upgrades_Shop::Quest_4_Clam_Button() { claim_quest(3); }
void Upgrades_Shop::Quest_5_Clam_Button() { claim_quest(4); }
void Upgrades_Shop::Quest_6_Clam_Button() { claim_quest(5); }
void Upgrades_Shop::Quest_7_Clam_Button() { claim_quest(6); }
void Upgrades_Shop::Quest_8_Clam_Button() { claim_quest(7); }
void Upgrades_Shop::Quest_9_Clam_Button() { claim_quest(8); }
void Upgrades_Shop::Quest_10_Clam_Button() { claim_quest(9); }

}  // namespace game
