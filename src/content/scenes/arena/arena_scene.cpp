#include <string>
#include <vector>

#include "content/boss/bosses.h"
#include "content/scenes/arena/arena_animations.h"
#include "content/scenes/arena/portrait_reel.h"
#include "content/scenes/scenes.h"
#include "content/ui/backdrop.h"
#include "content/ui/menu_palette.h"
#include "content/ui/screen_parts.h"
#include "content/ui/ui_kit.h"
#include "engine/engine.h"
#include "game/arena/Arena_Controller.h"
#include "game/arena/Set_Fun_Arena_Animation.h"
#include "game/stage/Arena_Table.h"
#include "game/ui/UIButton.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;

constexpr float kW = engine::kCanvasWidth;
constexpr Color kCream = Color::rgb(0xF4E9D0);
constexpr Color kMuted = Color::rgb(0xC8C0B0);
using menu_palette::kGold;
constexpr Color kCyan = Color::rgb(0x70E0F0);
constexpr Color kDuel = Color::rgb(0xF08AA0);

// Both panels share one place under the title.
constexpr Rect kPanelRect{190, 236, 900, 490};
constexpr float kPortraitSize = 250;
// The plate grows through these fractions of its width; a texture for each
// band is made before the first frame.
constexpr float kPlateBands[] = {0.09f, 0.2f, 0.45f};

engine::Image& plate(GameObject& parent, const char* name, Rect rect, Color tint) {
  return ui::image(parent, name, rect, "", tint);
}

// A counter: its icon and the amount, on a dark plate.
GameObject& counter(GameObject& parent, const char* name, float x, const char* icon, Color color,
                    engine::Text*& value) {
  auto& group = ui::group(parent, name, {x, 22, 240, 76});
  plate(group, "Plate", {0, 0, 240, 76}, Color{0, 0, 0, 0.55f});
  ui::image(group, "Icon", {6, 6, 64, 64}, icon);
  value = &ui::label(group, "Value", {78, 0, 154, 76}, 34, "0", color);
  value->align = engine::Text::Align::Left;
  return group;
}

// A reward line: an icon and the amount beside it.
engine::Text& reward_line(GameObject& parent, const char* name, Rect rect, const char* icon,
                          std::string_view amount, Color color, float size) {
  auto& row = ui::group(parent, name, rect);
  ui::image(row, "Icon", {0, (rect.h - size) / 2, size, size}, icon);
  auto& text = ui::label(row, "Amount", {size + 8, 0, rect.w - size - 8, rect.h}, size * 0.85f,
                         amount, color);
  text.align = engine::Text::Align::Left;
  return text;
}

// Hidden at rest; the panel's clips show it once the plate has grown, and let
// its buttons take presses only in the states where a choice may be made.
GameObject& panel(GameObject& canvas, const char* name) {
  auto& root = ui::group(canvas, name, kPanelRect);
  const Rect full{0, 0, kPanelRect.w, kPanelRect.h};
  auto& backing = ui::image(root, "Plate", full, "UI/Panel");
  backing.raycast_target = true;  // presses on the panel never reach what is behind it
  auto& content = ui::group(root, "Content", full);
  content.add_component<engine::WidgetGroup>().interactable = false;
  content.set_active(false);
  return root;
}

// The controller's animator, set once the children it keys and the behaviour
// its clips call exist; the panel starts from the small scale its opening
// grows out of (the whole panel follows its object's scale).
engine::Animator& animate(GameObject& root, const char* controller) {
  auto& animator = root.add_component<engine::Animator>();
  animator.set_controller(controller);
  root.transform.scale = {0.1f, 0.1f, 1};
  return animator;
}

void build_rank_panel(GameObject& canvas, game::Arena_Controller& arena) {
  auto& root = panel(canvas, "Chon_Do_Kho");
  auto& content = *root.find_child("Content");
  const float w = kPanelRect.w;
  ui::label(content, "Heading", {0, 26, w, 60}, 44, "Choose a Rank", kCream);
  ui::label(content, "Price", {0, 84, w, 36}, 26,
            "Each fight costs " + std::to_string(game::Arena_Controller::kPrice) + " duel points",
            kMuted);

  auto& ranks = ui::group(content, "Ranks", {0, 120, w, 220});
  // Each button is named after its handler, in the rank table's order.
  constexpr const char* kButtons[] = {"Rank_B", "Rank_A", "Rank_S", "Rank_SS"};
  for (int i = 0; i < 4; ++i) {
    const game::ArenaRank& rank = game::kArenaRanks[i];
    const float cx = w / 8 + w / 4 * static_cast<float>(i);
    auto& b = ui::button(ranks, kButtons[i], ui::centred({cx, 70}, {140, 140}), "UI/Button_Skill",
                         "", arena, kButtons[i]);
    auto& letter =
        ui::label(b.game_object(), "Letter", {0, 0, 140, 140}, 64, rank.letter, rank.color);
    letter.outline = Color{0, 0, 0, 1};
    auto& reward =
        ui::group(ranks, std::string(kButtons[i]) + "_Reward", ui::centred({cx, 182}, {180, 76}));
    reward_line(reward, "Gem", {12, 0, 168, 36}, "UI/Icon_Gem", rank.gem_Reward, kCyan, 32);
    reward_line(reward, "Gold", {12, 40, 168, 36}, "UI/Icon_Gold", rank.gold_Reward, kGold, 32);
  }

  // The hint sits on a plate; a glow behind it breathes while a rank may be
  // chosen, and a red plate says why none may.
  const Rect hint{w / 2 - 280, 350, 560, 60};
  plate(content, "Hint_Plate", hint, Color{0, 0, 0, 0.45f});
  auto& glow = plate(content, "Hint_Glow", hint, Color::rgb(0xFFD060, 0.25f));
  glow.game_object().set_active(false);
  const Rect refused{hint.x, hint.y, hint.w, 94};
  auto& refusal = ui::group(content, "No_Dp", refused);
  plate(refusal, "Plate", {0, 0, refused.w, refused.h}, Color::rgb(0x8A1A1A, 0.75f));
  plate(refusal, "Glow", {0, 0, refused.w, refused.h}, Color::rgb(0xFF4030, 0.2f));
  ui::label(refusal, "Why", {0, hint.h - 4, refused.w, 36}, 24, "Win battles to earn duel points",
            Color::rgb(0xFFC0B0));
  refusal.set_active(false);
  auto& hint_text = ui::label(content, "Hint", hint, 38, "Tap to Choose", kCream);

  auto& fun = root.add_component<game::Set_Fun_Arena_Animation>();
  auto& animator = animate(root, kRankPanelController);
  fun.arena_Con = &arena;
  fun.ani = &animator;
  fun.check_Dp_Text = &hint_text;

  arena.chon_Do_Kho_Object = &root;
  arena.chon_Do_Kho_Animator = &animator;
}

void build_boss_panel(GameObject& canvas, game::Arena_Controller& arena) {
  auto& root = panel(canvas, "Chon_Enemy");
  auto& content = *root.find_child("Content");

  // Left: the opponent, hidden behind a question mark until it is drawn.
  auto& portrait = ui::group(content, "Portrait", {50, 44, 300, 300});
  const Rect face = ui::centred({150, 150}, {kPortraitSize, kPortraitSize});
  ui::image(portrait, "Disc", face, "UI/Cooldown");
  ui::label(portrait, "Mystery", face, 150, "?", kCream);
  auto& reel_image = ui::image(portrait, "Reel", face, "");
  auto& reel = reel_image.game_object().add_component<PortraitReel>();
  reel.image = &reel_image;
  reel_image.game_object().set_active(false);
  auto& icon = ui::image(portrait, "Icon", face, "");
  icon.game_object().set_active(false);
  ui::image(portrait, "Frame", {0, 0, 300, 300}, "UI/Portrait_Frame");
  plate(portrait, "Flash", face, Color{1, 1, 1, 0.75f}).game_object().set_active(false);
  const Rect status{10, 352, 380, 44};
  ui::label(content, "Status_Wait", status, 28, "Who will you face?", kMuted);
  ui::label(content, "Status_Choosing", status, 28, "Drawing a boss...", kCream)
      .game_object()
      .set_active(false);
  ui::label(content, "Status_Ready", status, 28, "Get ready!", kGold)
      .game_object()
      .set_active(false);

  // Right: the rank and what a win there pays.
  ui::label(content, "Rank_Caption", {380, 36, 210, 44}, 30, "Rank", kMuted);
  auto& letter = ui::label(content, "Rank_Letter", {380, 80, 210, 150}, 120, "", kCream);
  letter.outline = Color{0, 0, 0, 1};
  ui::label(content, "Reward_Caption", {600, 36, 270, 44}, 30, "Win reward", kMuted);
  auto& gem = reward_line(content, "Gem_Reward", {615, 96, 255, 60}, "UI/Icon_Gem", "", kCyan, 52);
  auto& gold =
      reward_line(content, "Gold_Reward", {615, 166, 255, 60}, "UI/Icon_Gold", "", kGold, 52);

  // Bottom right: back to the ranks, or pay and fight.
  const Rect fight = {600, 330, 270, 96};
  ui::image(content, "Fight_Glow", {fight.x - 8, fight.y - 8, fight.w + 16, fight.h + 16},
            "UI/Button_Wide", Color::rgb(0xFFD060, 0.55f))
      .game_object()
      .set_active(false);
  // Escape and pad B go one step back, to the ranks, not all the way Home.
  ui::button(content, "Back", {380, 330, 200, 96}, "UI/Button_Wide", "Back", arena,
             "Return_Chon_Do_Kho_Game")
      .back = true;
  auto& pay = ui::button(content, "Fight", fight, "UI/Button_Wide",
                         "Fight - " + std::to_string(game::Arena_Controller::kPrice) + " DP", arena,
                         "Set_Touch_To_Play");
  pay.focus_priority = 1;

  auto& fun = root.add_component<game::Set_Fun_Arena_Animation>();
  auto& animator = animate(root, kBossPanelController);
  fun.arena_Con = &arena;
  fun.ani = &animator;
  root.set_active(false);

  for (int i = 0; i < game::kArenaBossCount; ++i)
    arena.sprite_enemy_Boss.push_back(boss::boss_portrait(i));
  reel.portraits = arena.sprite_enemy_Boss;
  arena.chon_Enemy_Object = &root;
  arena.chon_Enemy_Animator = &animator;
  arena.chon_Enemy_Rect = &root.transform;
  arena.enemy_Boss_Icon_Image = &icon;
  arena.reward_Gem_Value_text = &gem;
  arena.reward_Ggold_Value_text = &gold;
  arena.boss_Ranking_Text = &letter;
}

// The reel and the reveal show portraits the built scene does not name yet,
// and the plates grow through smaller sizes: have them all ready.
void declare_arena_art(engine::Scene& scene) {
  std::vector<engine::SceneSprite> art;
  art.reserve(size_t(game::kArenaBossCount) + std::size(kPlateBands));
  for (int i = 0; i < game::kArenaBossCount; ++i)
    art.push_back({boss::boss_portrait(i), 1, kPortraitSize, false});
  for (float f : kPlateBands) art.push_back({"UI/Panel", 1, kPanelRect.w * f, false});
  scene.declare_sprites(std::move(art));
}

}  // namespace

void register_arena(engine::Engine& engine) { register_arena_animations(engine); }

void build_arena(engine::Scene& scene) {
  declare_arena_art(scene);
  add_camera(scene);
  add_background(scene, "Arena");

  auto& navigation = scene.create("UI_Button").add_component<game::UIButton>();

  // Inactive until the end of the build, so that it wakes with every widget it fills.
  auto& root = scene.create("Arena_Controller");
  root.set_active(false);
  auto& arena = root.add_component<game::Arena_Controller>();

  auto& canvas = ui::canvas(scene, "Arena_Canvas", 10);
  auto& home = ui::button(canvas, "Home", {20, 22, 190, 76}, "UI/Button_Wide", "Home", navigation,
                          "ReturnHome");
  home.back = true;  // hidden once the fight is paid for
  arena.return_Home_Object = {&home.game_object()};
  arena.total_Gold_Object =
      &counter(canvas, "Gold", 240, "UI/Icon_Gold", kGold, arena.gold_Value_text);
  arena.total_Gem_Object = &counter(canvas, "Gem", 500, "UI/Icon_Gem", kCyan, arena.gem_Value_text);
  arena.total_Duel_Point_Object =
      &counter(canvas, "Duel_Point", 760, "UI/Icon_Duel_Point", kDuel, arena.duel_Point_Value_text);

  auto& title = ui::group(canvas, "Title", ui::centred({kW / 2, 170}, {600, 104}));
  ui::image(title, "Ribbon", {0, 0, 600, 104}, "UI/Banner");
  ui::label(title, "Text", {0, 0, 600, 104}, 54, "Arena", Color::rgb(0xFFF0C0));

  add_mute_switch(canvas, {kW - 70, 62});

  build_rank_panel(canvas, arena);
  build_boss_panel(canvas, arena);
  root.set_active(true);
}

}  // namespace content
