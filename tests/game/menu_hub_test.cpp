/*
 * Drives the real Menu scene with finger presses and checks its counters, equipment rows, panels,
 * character choice and notices. Most tests call menu, which loads the scene, puts chosen values
 * over the first-launch defaults and loads again, since the hub reads the store on loading. They
 * then press buttons by handler name and compare the labels with the store. One test carries
 * purchases on into a battle to compare the numbers there. References into the hub last until the
 * next scene load, so tests fetch the hub again after one.
 */
#include <map>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "engine/engine.h"
#include "game/player/PlayerController.h"
#include "game/shop/Character_Ablity_Controller.h"
#include "game/shop/Skill_Upgrades.h"
#include "game/shop/Tranform_Upgrades.h"
#include "game/shop/Upgrades_Shop.h"

namespace {

using Shop = game::Upgrades_Shop;
using Overrides = std::vector<std::pair<std::string, int>>;

// What a component publishes to the runner's dump, as text.
class Fields : public engine::Inspector {
 public:
  // Values are kept by name as text; a name published twice keeps the later value, since the map
  // entry is overwritten.
  void field(std::string_view n, int64_t v) override { values[std::string(n)] = std::to_string(v); }
  // std::to_string writes a double with six decimals, so 0.5 is kept as 0.500000.
  void field(std::string_view n, double v) override { values[std::string(n)] = std::to_string(v); }
  void field(std::string_view n, bool v) override { values[std::string(n)] = v ? "true" : "false"; }
  void field(std::string_view n, std::string_view v) override { values[std::string(n)] = v; }
  void field_null(std::string_view n) override { values[std::string(n)] = "null"; }
  std::map<std::string, std::string> values;
};

class MenuHub : public BattleFixture {
 protected:
  // A fresh install's first Menu, then the overrides, then the Menu again.
  Shop& menu(const Overrides& overrides = {}) {
    // This load comes before the overrides because it writes the first-launch defaults; on an
    // empty store they would otherwise be written over the chosen values.
    load("Menu");
    frames(1);
    if (!overrides.empty()) {
      for (const auto& [key, value] : overrides) prefs->set(key, value);
      // The hub took its values during the first load, so it has to be built again to see the
      // overrides.
      load("Menu");
      frames(1);
    }
    return shop();
  }
  // Looks the hub up in the current scene each time and dereferences it, so the Menu has to be
  // open.
  Shop& shop() { return *engine->scene()->find_object_of_type<Shop>(); }
  game::Character_Ablity_Controller& roster() {
    return *engine->scene()->find_object_of_type<game::Character_Ablity_Controller>();
  }

  // A finger down and up on the button, as a player presses it.
  void press(engine::Button* b) {
    // The assertion ends just this helper on a null button, before its rectangle is read.
    ASSERT_NE(b, nullptr);
    tap(b->canvas_rect().centre());
  }
  void press(const std::string& handler) {
    // Asks for a usable button, so a grey one fails here. To press a grey button on purpose, tests
    // pass the result of shown_button without that flag to the other overload.
    auto* b = shown_button(handler, true);
    ASSERT_NE(b, nullptr) << "no button for " << handler;
    press(b);
  }
  std::map<std::string, std::string> dump(const engine::Behaviour& b) {
    Fields f;
    b.inspect(f);
    return f.values;
  }
  // Reads the four labels in array order. For an equipment row these are level, flat bonus,
  // percentage and price; for the totals they are damage, defence, health and crit.
  static std::vector<std::string> texts(const std::array<engine::Text*, 4>& labels) {
    std::vector<std::string> out;
    out.reserve(labels.size());
    for (auto* t : labels) out.push_back(t->text());
    return out;
  }
  // 0.5 has an exact binary form, so comparing the tint with == works here.
  static bool grey(const engine::Image* i) { return i->tint.r == 0.5f && i->tint.g == 0.5f; }
  static bool white(const engine::Image* i) { return i->tint.r == 1 && i->tint.g == 1; }
};

using Texts = std::vector<std::string>;

TEST_F(MenuHub, AFreshInstallShowsTheCountersRowsAndTotals) {
  auto& s = menu();
  EXPECT_EQ(s.total_Gold_Text->text(), "25000");
  EXPECT_EQ(s.total_Gem_Text->text(), "1200");
  EXPECT_EQ(s.duel_point_Text->text(), "100");
  EXPECT_EQ(s.open_panel(), "");
  press("Open_Character");
  EXPECT_EQ(s.open_panel(), "character");
  EXPECT_EQ(texts(s.helmet_Text), (Texts{"Lv.1", "Dmg: +50", "+0.5% Dmg", "150"}));
  EXPECT_EQ(texts(s.armor_Text), (Texts{"Lv.1", "Def: +30", "+0.5% Def", "150"}));
  EXPECT_EQ(texts(s.ring_Text), (Texts{"Lv.1", "Hp: +100", "+0.5% Hp", "150"}));
  EXPECT_EQ(texts(s.neck_Text), (Texts{"Lv.1", "Dmg: +20", "+0.5% Crit", "150"}));
  // 25000 gold covers the price of 150 in every slot, so none of the buttons may be grey.
  for (int i = 0; i < Shop::kSlots; ++i) {
    EXPECT_TRUE(s.update_Button[i]->interactable);
    EXPECT_TRUE(white(s.update_Image[i]));
  }
  auto& r = roster();
  EXPECT_EQ(r.player_Level_Text->text(), "Lv. 1");
  EXPECT_EQ(texts(r.total_Ablity_Text),
            (Texts{"+ 165 Dmg", "+ 70 Def", "+ 251 Hp", "+ 3.5% Crit"}));
  // Book 1 owned and in use, the others locked.
  const char* books[] = {"UI/Book_Viewed", "UI/Book_Locked", "UI/Book_Locked", "UI/Book_Locked"};
  for (int b = 0; b < 4; ++b) EXPECT_EQ(r.book_image_Unlock[b]->shown_sprite_name(), books[b]);
}

TEST_F(MenuHub, BuyingAHelmetLevelPaysWritesFlushesAndRaisesTheTotals) {
  auto& s = menu();
  press("Open_Character");
  // Level 1 costs 150, so 25000 becomes 24850, and the price of the next level goes up by 50 to
  // 200.
  press("Helmet_Update_Button");
  EXPECT_EQ(s.total_Gold_Text->text(), "24850");
  EXPECT_EQ(texts(s.helmet_Text), (Texts{"Lv.2", "Dmg: +70", "+1% Dmg", "200"}));
  EXPECT_EQ(prefs->get("R_HELMET_LEVELS"), 2);
  EXPECT_EQ(prefs->get("TOTAL_GOLD"), 24850);
  // The purchase must flush by itself, as nothing else in the test does.
  EXPECT_FALSE(prefs->has_pending());
  EXPECT_EQ(roster().total_Ablity_Text[0]->text(), "+ 186 Dmg");
  EXPECT_EQ(s.audi->clip, "Level_Up");
}

TEST_F(MenuHub, AButtonOnlyBuysWhatTheGoldCovers) {
  struct Case {
    int gold;
    bool buyable;
  };
  // One gold either side of the limit: at level 2 a slot costs 200, so 199 leaves it grey and
  // exactly 200 is enough.
  for (Case c : {Case{199, false}, Case{200, true}}) {
    auto& s = menu({{"TOTAL_GOLD", c.gold},
                    {"R_HELMET_LEVELS", 2},
                    {"R_ARMOR_LEVELS", 2},
                    {"R_RING_LEVELS", 2},
                    {"R_NECK_LEVELS", 2}});
    press("Open_Character");
    for (int i = 0; i < Shop::kSlots; ++i) {
      EXPECT_EQ(s.need_Gold_Update[i], 200);
      EXPECT_EQ(s.update_Button[i]->interactable, c.buyable) << "gold " << c.gold;
      EXPECT_EQ(grey(s.update_Image[i]), !c.buyable) << "gold " << c.gold;
    }
    if (c.buyable) continue;
    // shown_button is called without the usable flag, so it also returns grey buttons and the
    // finger really lands on them.
    for (const char* h : {"Helmet_Update_Button", "Armor_Update_Button", "Ring_Update_Button",
                          "Neck_Update_Button"})
      press(shown_button(h));
    EXPECT_EQ(s.total_Gold_Value, 199);
    // Four slots still at level 2 add up to 8, so none of the presses bought a level.
    EXPECT_EQ(s.helmet_Level + s.armor_Level + s.ring_Level + s.neck_Level, 8);
  }
}

TEST_F(MenuHub, EquipmentStopsAtLevel120) {
  // Both slots start one level below the cap, with gold for both purchases: 2 * 6050 = 12100 out
  // of 20000.
  auto& s = menu({{"R_HELMET_LEVELS", 119}, {"R_NECK_LEVELS", 119}, {"TOTAL_GOLD", 20000}});
  press("Open_Character");
  // The price starts at 150 and rises by 50 a level: 150 + 118 * 50 = 6050 at level 119.
  EXPECT_EQ(s.helmet_Text[3]->text(), "6050");
  press("Helmet_Update_Button");
  // The flat bonus grows by 20 a level from 50, so level 120 gives 50 + 119 * 20 = 2430, and half
  // a percent a level gives 60%. The necklace grows by 5 from 20, to 615.
  EXPECT_EQ(texts(s.helmet_Text), (Texts{"Lv.120", "Dmg: +2430", "+60% Dmg", "Max"}));
  // At the cap the price gives way to a marker value, and the button goes grey however much gold
  // is left.
  EXPECT_EQ(s.need_Gold_Update[0], Shop::kNoPrice);
  EXPECT_FALSE(s.update_Button[0]->interactable);
  EXPECT_EQ(s.total_Gold_Value, 20000 - 6050);
  press("Neck_Update_Button");
  EXPECT_EQ(texts(s.neck_Text), (Texts{"Lv.120", "Dmg: +615", "+60% Crit", "Max"}));
  // A store already at the cap shows it from the start.
  load("Menu");
  frames(1);
  EXPECT_EQ(shop().helmet_Text[3]->text(), "Max");
  EXPECT_FALSE(shop().update_Button[0]->interactable);
}

TEST_F(MenuHub, TheMenuFigureIsTheSelectedCharacter) {
  // Pairs of the stored character and the index of the figure shown. 0 leaves the store empty, so
  // the first launch picks character 1 and figure 0 shows; 9 names no character, and -1 matches
  // none of the figures.
  const std::pair<int, int> cases[] = {{0, 0}, {2, 1}, {3, 2}, {9, -1}};
  for (auto [selected, shown] : cases) {
    make_engine(engine::Prefs::open_in_memory());
    if (selected) {
      // Marks both blocks of defaults as already granted, so the launch does not replace the
      // chosen character with 1.
      prefs->set("FIRST_LOG_GAME", 1);
      prefs->set("NEXT_SAVE", 1);
      prefs->set("CHARACTER_SELECTED", selected);
    }
    load("Menu");
    frames(1);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(shop().ryko_Veyd_Menu[i]->active_self(), i == shown)
          << "selected " << selected << ", figure " << i;
  }
}

TEST_F(MenuHub, SwitchingCharacterReloadsThePanelsAndKeepsTheCurrencies) {
  // Values unlike the defaults, so labels still showing the first character's numbers would be
  // noticed.
  auto& s = menu({{"V_HELMET_LEVELS", 7}, {"V_RING_LEVELS", 3}, {"V_SUPER_NINJA_LEVEL", 2}});
  press("Open_Character");
  press("Veydo_Character_Chose");
  EXPECT_EQ(prefs->get("CHARACTER_SELECTED"), 2);
  EXPECT_FALSE(prefs->has_pending());
  EXPECT_EQ(s.character_Selected, 2);
  EXPECT_EQ(s.helmet_Text[0]->text(), "Lv.7");
  EXPECT_EQ(s.ring_Text[0]->text(), "Lv.3");
  // Gold, gems and duel points carry no character prefix, so they stay the same across the switch.
  EXPECT_EQ(s.total_Gold_Text->text(), "25000");
  EXPECT_EQ(s.total_Gem_Text->text(), "1200");
  EXPECT_EQ(s.duel_point_Text->text(), "100");
  auto& r = roster();
  // The chosen character's own button goes grey while another one stays open to choose.
  EXPECT_FALSE(r.veydo_Button_Select->interactable);
  EXPECT_TRUE(grey(r.veydo_Image_Select));
  EXPECT_TRUE(r.rykon_Button_Select->interactable);
  EXPECT_TRUE(white(r.rykon_Image_Select));
  EXPECT_EQ(r.super_Ninja_Level, 2);
  EXPECT_EQ(r.total_Ablity_Text[0]->text(), "+ " + std::to_string(r.total_Dame_Value) + " Dmg");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s.ryko_Veyd_Menu[i]->active_self(), i == 1);
  // The book and transformation panels keep a character number of their own, which has to follow
  // the switch or they would go on working for the first one.
  auto* books = engine->scene()->find_object_of_type<game::Skill_Upgrades>();
  auto* tiers = engine->scene()->find_object_of_type<game::Tranform_Upgrades>();
  EXPECT_EQ(books->character_Choose_begin, 2);
  EXPECT_EQ(tiers->character_Chose_Begin, 2);
  EXPECT_EQ(tiers->super_Ninja_Level, 2);
  EXPECT_EQ(s.audi->clip, "Click");
}

// Whatever was bought, the next battle starts with the panel's numbers.
TEST_F(MenuHub, ThePanelAndTheBattleAgree) {
  for (int character : {1, 2, 3}) {
    // A new store for each character, so purchases and levels from one round do not count in the
    // next.
    make_engine(engine::Prefs::open_in_memory());
    add_stand_ins();
    auto& s = menu({{"TOTAL_GEM", 20000}});
    press("Open_Character");
    const char* choose[] = {"Rykon_Character_Chose", "Veydo_Character_Chose",
                            "Malvek_Character_Chose"};
    // Character 1 is already selected on a fresh store and its button is grey, so a press that
    // asks for a usable one would fail.
    if (character != 1) press(choose[character - 1]);
    for (const char* h : {"Helmet_Update_Button", "Helmet_Update_Button", "Ring_Update_Button",
                          "Neck_Update_Button", "Armor_Update_Button"})
      press(h);
    press("Opent_Skill");
    // Book 3 is not owned at the start, so the same button first buys it and then, on a second
    // press, puts it in use.
    press("Book_3_Choose");
    press("Set_Button_Book_Unlock_Or_Selected");  // buy
    press("Set_Button_Book_Unlock_Or_Selected");  // and use it
    press("Update_Skill_2");
    press("End_All_UI");
    press("Open_Custome");
    press("Upgrades_Super_Ninja");
    press("End_All_UI");
    press("Open_Character");
    // The gem purchases on the way cost 4500 together, which leaves 15500.
    EXPECT_EQ(s.total_Gem_Value, 20000 - 3000 - 1500);
    auto& r = roster();
    // Copied as text now, because the labels go with the Menu when the battle loads.
    const Texts panel = texts(r.total_Ablity_Text);
    EXPECT_EQ(r.player_Book_Selected, 3);
    EXPECT_EQ(r.super_Ninja_Level, 2);
    const float crit = r.total_Crit_Value;  // the panel goes with the Menu

    level(1);
    frames(1);
    auto* p = engine->scene()->find_object_of_type<game::PlayerController>();
    ASSERT_NE(p, nullptr);
    // The panel's text is rebuilt from the player's numbers, so a difference of one point or a
    // different rounding shows.
    EXPECT_EQ(panel[0], "+ " + std::to_string(p->total_Dame_Value) + " Dmg") << character;
    EXPECT_EQ(panel[1], "+ " + std::to_string(p->total_Def_Value) + " Def") << character;
    EXPECT_EQ(panel[2], "+ " + std::to_string(p->total_Hp_Value) + " Hp") << character;
    EXPECT_EQ(p->total_Crit_Value, crit) << character;
    // The battle holds twice the crit percentage as a whole number: 3.5 becomes 7, and a remaining
    // fraction would be cut off.
    EXPECT_EQ(game::PlayerController::crit_Times_Static(*engine), int(2 * crit)) << character;
  }
}

TEST_F(MenuHub, TheTransformationPanelHidesTheHubUntilEverythingCloses) {
  // Character 3 uses index 2 in the figure arrays below.
  auto& s = menu({{"CHARACTER_SELECTED", 3}});
  press("Open_Custome");
  EXPECT_EQ(s.open_panel(), "transformation");
  for (auto* o : s.buton_Object_SetActive) EXPECT_FALSE(o->active_self());
  EXPECT_FALSE(s.Menu_Panel_Object->active_self());
  EXPECT_TRUE(s.custome_Canvas->active_self());
  EXPECT_TRUE(s.custome_Object->active_self());
  // The selected figure is moved into view while the others stay parked far off at -100, -100.
  EXPECT_EQ(s.ryko_Veyd_Custome[2]->transform.position, (engine::Vec3{-3, -1, 0}));
  EXPECT_EQ(s.ryko_Veyd_Custome[0]->transform.position, (engine::Vec3{-100, -100, 0}));
  EXPECT_EQ(s.button_Selected_Image[3]->tint.a, 1);
  // With its group hidden the quest button cannot be found, so a press cannot reach the hub from
  // behind the panel.
  EXPECT_EQ(shown_button("Opent_Quest", true), nullptr);

  press("End_All_UI");
  EXPECT_EQ(s.open_panel(), "");
  for (auto* o : s.buton_Object_SetActive) EXPECT_TRUE(o->active_self());
  EXPECT_FALSE(s.custome_Canvas->active_self());
  EXPECT_FALSE(s.custome_Object->active_self());
  // Closing swaps the two back: the transformation figure is parked again and the menu figure
  // stands in its place.
  EXPECT_EQ(s.ryko_Veyd_Custome[2]->transform.position, (engine::Vec3{-100, -100, 0}));
  EXPECT_EQ(s.ryko_Veyd_Menu[2]->transform.position, (engine::Vec3{-4.5f, -1.1f, 0}));
  for (auto* tab : s.button_Selected_Image) EXPECT_EQ(tab->tint.a, 0);
  EXPECT_NE(shown_button("Opent_Quest", true), nullptr);
}

TEST_F(MenuHub, EachTabOpensItsPanelAndTheDumpNamesIt) {
  struct Case {
    const char* handler;
    const char* name;
    int highlight;  // -1: none
    bool backdrop;
  };
  // The order matches the panels list below index by index, and the loop relies on that.
  // Open_Character comes last because it leaves the backdrop as the panel before it had set it.
  const Case cases[] = {
      {"Opent_Quest", "quests", 1, true},
      {"Opent_Skill", "skills", 2, true},
      {"Open_Play_Game", "play", -1, true},
      {"Open_Boss_Changeller_Game", "boss", -1, true},
      {"Active_Like_Video_Object", "follow", -1, true},
      {"Opent_Shop_Store", "store", -1, true},
      {"Open_Character", "character", 0, true},  // keeps the backdrop of the panel before
  };
  auto& s = menu();
  std::vector<engine::GameObject*> panels = {
      s.quest_Object,           s.skill_Object,
      s.play_Game_Image_Object, s.boss_Changelle_Image_Object,
      s.like_Video_Object,      s.shop_Store_Object,
      s.character_Menu};
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Nothing is closed between rounds, so each opener also has to put away the panel that was
    // open before.
    press(cases[i].handler);
    EXPECT_EQ(dump(s)["open_panel"], cases[i].name);
    for (size_t p = 0; p < panels.size(); ++p)
      EXPECT_EQ(panels[p]->active_self(), p == i) << cases[i].handler << " panel " << p;
    EXPECT_EQ(s.Menu_Panel_Object->active_self(), cases[i].backdrop) << cases[i].handler;
    // Tabs are compared only where the case names one; -1 skips the check.
    if (cases[i].highlight >= 0) {
      for (int t = 0; t < Shop::kTabs; ++t)
        EXPECT_EQ(s.button_Selected_Image[t]->tint.a, t == cases[i].highlight ? 1 : 0);
    }
  }
  press("End_All_UI");
  EXPECT_EQ(dump(s)["open_panel"], "");
  for (auto* p : panels) EXPECT_FALSE(p->active_self());
  EXPECT_FALSE(s.Menu_Panel_Object->active_self());
}

// A panel drawn over the hub's own buttons keeps presses from reaching them.
TEST_F(MenuHub, AnOpenPanelCoversTheButtonsBeneathIt) {
  menu();
  // Both pointers are kept for the whole test, which works because the Menu is not loaded again.
  engine::Button* settings = shown_button("open_settings", true);
  engine::Button* replays = shown_button("open_replays", true);
  ASSERT_TRUE(settings && replays);
  engine::UiRouter router;
  // Asks which widget lies on top at the button's centre and whether a press there would go to
  // this button.
  auto reached = [&](engine::Button* b) {
    engine::Widget* w = router.hit_test(*engine->scene(), b->canvas_rect().centre());
    return w && engine::button_for(*w) == b;
  };
  // Both have to be reachable first, or the later checks would pass without a panel doing
  // anything.
  EXPECT_TRUE(reached(settings) && reached(replays));
  for (const char* opener :
       {"Opent_Quest", "Opent_Skill", "Open_Play_Game", "Open_Boss_Changeller_Game",
        "Active_Like_Video_Object", "Opent_Shop_Store", "Open_Character"}) {
    press(opener);
    EXPECT_FALSE(reached(settings)) << opener;
    EXPECT_FALSE(reached(replays)) << opener;
    // Closing first means each panel is tested alone, not together with the one before it.
    press("End_All_UI");
  }
}

TEST_F(MenuHub, ThePlayAndBossPanelsLeaveTheMenu) {
  const std::pair<const char*, const char*> ways[] = {
      {"Load_Map", "Map"}, {"Load_Level_Game", "Level"}, {"Load_Arena_Chanller", "Arena"}};
  for (auto [handler, scene] : ways) {
    // The round before ended in another scene, so the Menu is loaded again.
    menu();
    // The way out must not be on offer until its panel opens.
    EXPECT_EQ(shown_button(handler, true), nullptr);
    press("Open_Play_Game");
    press(handler);
    frames(1);
    EXPECT_EQ(engine->scene()->name(), scene);
  }
  menu();
  press("Open_Boss_Changeller_Game");
  press("Load_Boss");
  frames(1);
  EXPECT_EQ(engine->scene()->name(), "Boss_Level");
}

TEST_F(MenuHub, NoticesCycleThroughThePool) {
  auto& s = menu();
  ASSERT_EQ(s.notice_Text_Text.size(), 4u);
  const int order[] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1};
  for (int n = 0; n < 10; ++n) {
    const std::string text = "+ " + std::to_string(n) + " Gold";
    engine->dispatch([&] { s.show_notice(text); });
    frames(1);
    EXPECT_EQ(s.notice_Text_Text[order[n]]->text(), text) << n;
    EXPECT_EQ(s.notice_Text_Ani[order[n]]->current_state(), "Active") << n;
    EXPECT_EQ(s.score_notice_Text, (order[n] + 1) % 4) << n;
  }
  // The clip shows the notice, then hides it again.
  EXPECT_TRUE(s.notice_Text_Text[1]->game_object().active_in_hierarchy());
  run(2);
  EXPECT_FALSE(s.notice_Text_Text[1]->game_object().active_in_hierarchy());
}

// A gem payment counts toward quest 7; the one-flush form leaves the flush to its caller.
TEST_F(MenuHub, GemPaymentsAreCountedAsSpent) {
  auto& s = menu();
  // This form flushes itself: 1200 - 300 = 900 gems, and 300 counted as spent.
  engine->dispatch([&] { s.Set_Total_Gem_Func(300); });
  EXPECT_EQ(s.total_Gem_Text->text(), "900");
  EXPECT_EQ(prefs->get("TOTAL_GEM"), 900);
  EXPECT_EQ(prefs->get("SPEND_GEM"), 300);
  EXPECT_FALSE(prefs->has_pending());
  // Brings the gems to 800 and the count to 400, both in memory, and leaves the write pending.
  engine->dispatch([&] { s.pay_gems(100); });
  EXPECT_EQ(prefs->get("SPEND_GEM"), 400);
  EXPECT_EQ(s.spend_Gem, 400);
  EXPECT_TRUE(prefs->has_pending());
  engine->dispatch([&] { s.pay_gold(500); });
  EXPECT_EQ(s.total_Gold_Text->text(), "24500");
  EXPECT_EQ(prefs->get("TOTAL_GOLD"), 24500);
  // Reloaded, the hub reads what was spent.
  prefs->flush();
  load("Menu");
  frames(1);
  EXPECT_EQ(shop().spend_Gem, 400);
  // The inspector has to publish the new total as well: 900 - 100 = 800.
  EXPECT_EQ(dump(shop())["total_Gem_Text"], "800");
}

}  // namespace

namespace {

// Climbs from the object through its parents. The root counts as inside itself, and a null object
// gives false.
bool inside(const engine::GameObject* o, const engine::GameObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// Whether an opaque picture shown under `root` covers `p`.
bool covered(const engine::GameObject& root, engine::Vec2 p) {
  // A hidden object hides its whole subtree, so the search stops here.
  if (!root.active_in_hierarchy()) return false;
  const auto* image = root.get_component<engine::Image>();
  // Opacity is judged by the tint alone; an image at 0.95 or below does not count, though its
  // children may still cover the point.
  if (image && image->tint.a > 0.95f && image->canvas_rect().contains(p)) return true;
  for (const engine::GameObject* child : root.children())
    if (covered(*child, p)) return true;
  return false;
}

// An open panel hides the hub's buttons under it whole, and takes every press on them.
TEST_F(MenuHub, AnOpenPanelHidesTheHubButtonsUnderItWhole) {
  // The helpers above answer two separate questions for each point: whether the panel paints over
  // it, and whether a press there goes to the panel. A panel could pass one and fail the other.
  const char* const panels[] = {"Open_Character",
                                "Opent_Quest",
                                "Opent_Skill",
                                "Open_Play_Game",
                                "Open_Boss_Changeller_Game",
                                "Active_Like_Video_Object",
                                "Opent_Shop_Store"};
  Shop& hub = menu();
  engine::UiRouter router;
  for (const char* open : panels) {
    SCOPED_TRACE(open);
    press(shown_button(open, true));
    // Lets the opened panel settle before its rectangles are read.
    frames(2);
    engine::GameObject* panel = nullptr;
    // Picks the panel that is showing, whichever opener was pressed, so the list of openers needs
    // no matching order.
    for (engine::GameObject* p :
         {hub.character_Menu, hub.quest_Object, hub.skill_Object, hub.play_Game_Image_Object,
          hub.boss_Changelle_Image_Object, hub.like_Video_Object, hub.shop_Store_Object})
      if (p->active_in_hierarchy()) panel = p;
    ASSERT_NE(panel, nullptr);
    const engine::Rect area = panel->get_component<engine::Widget>()->canvas_rect();
    for (engine::GameObject* under : hub.buton_Object_SetActive) {
      const engine::Rect r = under->get_component<engine::Widget>()->canvas_rect();
      // y grows downwards, so a widget whose lower edge is at or above the panel's top lies clear
      // of it. Hidden widgets have nothing to cover.
      if (!under->active_in_hierarchy() || r.y + r.h <= area.y) continue;  // the tabs stand above
      // Samples a grid 4 canvas units apart, starting at the top left corner; an 80 by 80 button
      // gives 20 * 20 = 400 points.
      for (float y = r.y; y < r.y + r.h; y += 4)
        for (float x = r.x; x < r.x + r.w; x += 4) {
          const engine::Vec2 p{x, y};
          engine::Widget* hit = router.hit_test(*engine->scene(), p);
          ASSERT_TRUE(covered(*panel, p)) << under->name << " shows at " << x << "," << y;
          // The widget hit must be the panel or one of its descendants; a null hit fails too,
          // because the press would then not be taken by the panel.
          ASSERT_TRUE(hit && inside(&hit->game_object(), panel))
              << under->name << " takes a press at " << x << "," << y;
        }
    }
    // The panel is closed so that the next round finds its opener uncovered and usable.
    press(shown_button("End_All_UI", true));
    frames(2);
  }
}

}  // namespace
