/*
 * Builds the object trees for wave enemies, their shots and their damage numbers, and registers
 * them as prefabs by name. register_enemies adds the sprites and animators first, then the number,
 * then walks the tuning table, adding a row's shot ahead of the enemy that fires it. The builders
 * are callbacks that look up sprites and shot prefabs by name, so whatever they name has to be
 * registered before they run. Within an enemy, the controller, burst, body checker and hit look
 * are joined by pointers and by sharing one root.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "content/art/art.h"
#include "content/enemy/enemy_animators.h"
#include "content/enemy/enemy_content.h"
#include "content/enemy/enemy_sprites.h"
#include "content/enemy/enemy_tuning.h"
#include "content/looks/hit_look.h"
#include "content/scenes/battle/loot.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "game/enemy/Enemy_Body_Checker.h"
#include "game/enemy/Enemy_Exploy.h"
#include "game/enemy/Gun_Enemy_Controller.h"
#include "game/enemy/Meele_Enemy_Controller.h"
#include "game/enemy/Suriken_Controller.h"
#include "game/enemy/Ui_Hp_Controller.h"

namespace content::enemy {

namespace {

using engine::GameObject;
using engine::Vec2;

// Enemies and their pieces stand on the ground and pass through everyone else.
constexpr uint16_t kGround = kGroundCategory, kEnemyBody = 0x0004, kPieces = 0x0008;

// Body sizes in world units for a figure of scale 1 (a 5-unit figure).
constexpr Vec2 kBodySize{1.1f, 4.6f};
constexpr float kBodyMass = 1.0f, kPieceMass = 2.0f;
// Pieces are drawn larger than the body part they come from, so a burst reads.
constexpr float kPieceScale = 1.5f;
// The melee blow reaches from the chest to past the attack distance; the
// ranged enemies' close jab is short.
constexpr float kMeleeReach = 3.4f, kGunReach = 1.6f;
// The health bar's height over the top of the head.
constexpr float kBarLift = 0.55f;

// Throws on an unknown name, so an unregistered sprite stops the build instead of leaving a null
// in a skin or digit table.
const engine::SpriteRecipe* sprite(engine::Resources& res, const std::string& name) {
  const auto* r = res.find_sprite(name);
  if (!r) throw engine::ContentError("no sprite named \"" + name + "\"");
  return r;
}

// register_enemies and build_enemy both form the key here; if the two differed, an enemy would not
// find its shot.
std::string shot_template(std::string_view sprite_name) {
  return "Enemy/" + std::string(sprite_name);  // "Enemy/Shot/Knife"
}

GameObject& child(GameObject& parent, const char* name) {
  return parent.scene().create(name, &parent);
}

// Category and mask stay at the collider's defaults, unlike the solid bodies and burst pieces,
// which set both.
engine::Collider& trigger_box(GameObject& o, Vec2 size, Vec2 offset = {}) {
  auto& c = o.add_component<engine::Collider>();
  c.is_trigger = true;
  c.size = size;
  c.offset = offset;
  return c;
}

void build_burst(GameObject& root, game::EnemyBase& enemy, int skin, float scale) {
  auto& res = root.scene().engine().resources();
  auto& fx = child(root, "Exploy");
  auto& burst = fx.add_component<game::Enemy_Exploy>();
  burst.score_Enemy_Skin = skin;
  // The skins are separate fields, so an array of their addresses lets the loops index them. The
  // tables count from 0 but sprite names from 1: s = 2, p = 2 loads "Enemy_Piece/3/Arm".
  std::array<game::Enemy_Exploy::Skin*, game::Enemy_Exploy::kSkinCount> skins{
      &burst.enemy_Skin_1, &burst.enemy_Skin_2, &burst.enemy_Skin_3, &burst.enemy_Skin_4,
      &burst.enemy_Skin_5, &burst.enemy_Skin_6, &burst.enemy_Skin_7};
  for (int s = 0; s < game::Enemy_Exploy::kSkinCount; ++s)
    for (int p = 0; p < game::Enemy_Exploy::kSkinSprites; ++p)
      (*skins[s])[p] = sprite(res, piece_sprite(s + 1, p));
  for (int i = 0; i < game::Enemy_Exploy::kPieceCount; ++i) {
    auto& piece = child(fx, ("Piece_" + std::to_string(i)).c_str());
    piece.transform.scale = {scale * kPieceScale, scale * kPieceScale, 1};
    auto& r = piece.add_component<engine::SpriteRenderer>();
    // Over the crowd, under the damage numbers: a burst is an effect, not a body.
    r.set_sorting_layer("Effects");
    // Rising orders give overlapping pieces a fixed front-to-back sequence: piece 0 draws at 20,
    // piece 3 at 23.
    r.order_in_layer = 20 + i;
    auto& body = piece.add_component<engine::Rigidbody>();
    body.type = engine::BodyType::Kinematic;
    body.mass = kPieceMass;
    body.fixed_rotation = false;
    auto& c = piece.add_component<engine::Collider>();
    c.size = {0.4f, 0.4f};
    c.category = kPieces;
    c.mask = kGround;
    // Entry i of the three lists belongs to the same piece, so a change here has to keep them
    // filled together.
    burst.enemy_Object.push_back(&piece);
    burst.enemy_Sprite_Render[i] = &r;
    burst.rb.push_back(&body);
  }
  fx.set_active(false);
  enemy.enemy_Exploy_Object = &fx;
  enemy.enemy_Exploy_Script = &burst;
}

// Expects t.figure to name an art look and, for a Gun row, the shot's prefab to be registered
// already, because its address is stored in the controller.
void build_enemy(GameObject& root, const EnemyTuning& t) {
  auto& res = root.scene().engine().resources();
  const art::FigureLook& look = *art::find_look(t.figure);
  root.tag = "Enemy";

  game::EnemyBase* enemy = nullptr;
  if (t.kind == Kind::Melee) {
    enemy = &root.add_component<game::Meele_Enemy_Controller>();
  } else {
    auto& gun = root.add_component<game::Gun_Enemy_Controller>();
    gun.arrow_Enemy_Peafabs = &res.prefab(shot_template(t.shot_sprite));
    gun.butllet_Position = t.shot;
    enemy = &gun;
  }
  enemy->speed = t.speed;
  enemy->random_Distance_Attack_A = t.distance_a;
  enemy->random_Distance_Attack_B = t.distance_b;
  enemy->knock_back_drag = kKnockBackDrag;

  auto& body = root.add_component<engine::Rigidbody>();
  body.mass = kBodyMass;
  auto& solid = root.add_component<engine::Collider>();
  solid.size = kBodySize * look.scale;
  solid.category = kEnemyBody;
  solid.mask = kGround;

  // The figure has to be built before the loop, which finds the parts by path. Rig slots this look
  // lacks, or that have no renderer, are skipped. HitLook flashes the renderers gathered here and
  // keeps a view of the list, so the list must not grow or shrink once HitLook has started.
  art::build_figure(root, look, art::enemy_layer(1));
  for (const auto& s : art::figure_rig())
    if (auto* part = root.find_child(s.path))
      if (auto* r = part->get_component<engine::SpriteRenderer>())
        enemy->spoting_layer_Sprite_Render.push_back(r);

  auto& summon = child(root, kSummonFx);
  auto& glow = summon.add_component<engine::SpriteRenderer>();
  glow.set_sprite("Effect/Summon");
  glow.set_sorting_layer("Effects");
  summon.transform.position = {0, -1.6f * look.scale, 0};
  summon.set_active(false);

  // The blow: on only while an attack clip swings.
  auto& area = child(root, kAttackArea);
  area.tag = "Enemy_Attack";
  // The box begins 0.2 in front of the centre whatever the reach: melee is centred at 1.9 and
  // covers 0.2 to 3.6, the largest distance_b among the melee rows, while guns cover 0.2 to 1.8.
  // The height follows the look's scale, the reach does not.
  const float reach = t.kind == Kind::Melee ? kMeleeReach : kGunReach;
  trigger_box(area, {reach, 2.6f * look.scale}, {reach / 2 + 0.2f, 0.3f});
  area.set_active(false);

  // What the player's blows meet.
  auto& hit_area = child(root, "Body_Area");
  hit_area.tag = "Enemy_Collider";
  trigger_box(hit_area, kBodySize * look.scale);
  auto& checker = hit_area.add_component<game::Enemy_Body_Checker>();
  checker.kind_Of_Enemy = t.kind == Kind::Melee ? 1 : 2;
  // The controller's class was picked from t.kind above, and dynamic_cast gives null for the class
  // it is not, so these pointers agree with kind_Of_Enemy.
  checker.meele_Script = dynamic_cast<game::Meele_Enemy_Controller*>(enemy);
  checker.gun_Script = dynamic_cast<game::Gun_Enemy_Controller*>(enemy);

  build_burst(root, *enemy, t.skin, look.scale);
  // HitLook looks for the EnemyBase on its own object when it starts, so it goes on the root and
  // not on the hit area.
  looks::HitLook::add(root, looks::HitLook::Kind::Enemy,
                      art::kFigureHalfHeight * look.scale + kBarLift);

  root.add_component<engine::Animator>().set_controller(t.moves);
}

// The root itself is switched off, so a shot made from this template stays inactive until
// something activates it. It shares its tag with the blow's area.
void build_shot(GameObject& root, std::string_view sprite_name) {
  root.tag = "Enemy_Attack";
  root.add_component<game::Suriken_Controller>();
  auto& r = root.add_component<engine::SpriteRenderer>();
  r.set_sprite(sprite_name);
  r.set_sorting_layer("Projectiles");
  trigger_box(root, {1.0f, 0.35f});
  root.set_active(false);
}

void build_damage_number(GameObject& root) {
  auto& res = root.scene().engine().resources();
  auto& number = root.add_component<game::Ui_Hp_Controller>();
  for (int d = 0; d < 10; ++d) {
    number.number_Sprites_nomar_Dame[d] = sprite(res, digit_sprite(false, d));
    number.number_Sprites_Crit_Dame[d] = sprite(res, digit_sprite(true, d));
  }
  // The lift is where the looks move a number so it never covers another; the
  // pop clip moves the digits inside it.
  auto& lift = child(root, kNumberLift);
  // NumberBoard finds the lift by kNumberLift and the badge by the path "Number/Mark". Without the
  // lift it passes the number over, and without the mark it shows no badge, so names and nesting
  // must stay in step with it.
  auto& digits = child(lift, "Number");
  auto& mark = child(digits, "Mark");
  auto& badge = mark.add_component<engine::SpriteRenderer>();
  badge.set_sprite(kCritMarkSprite);
  badge.set_sorting_layer("Effects");
  // One below the digits' 50, so the badge stays behind them. NumberBoard enables it when a
  // critical number pops.
  badge.order_in_layer = 49;
  badge.enabled = false;
  for (int i = 0; i < game::Ui_Hp_Controller::kSlots; ++i) {
    auto& slot = child(digits, ("Slot_" + std::to_string(i)).c_str());
    // Slots 0 and 1 sit at -0.28 and 0.28, which centres two digits. Slot 2 goes to 0.84, and
    // NumberBoard then moves the lift 0.28 to the left to centre three.
    slot.transform.position = {(static_cast<float>(i) - 0.5f) * kDigitSpacing, 0, 0};
    auto& r = slot.add_component<engine::SpriteRenderer>();
    r.set_sorting_layer("Effects");
    r.order_in_layer = 50;
    r.enabled = false;
    number.number_Render[i] = &r;
  }
  root.add_component<engine::Animator>().set_controller("Ui_Hp/Pop");
}

// The returned views point into a static list, so they outlive the call. The list is filled once
// in table order, which is why index i fits both it and enemy_tunings().
std::vector<std::string_view> names_of(Kind kind) {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> v;
    for (const auto& t : enemy_tunings()) v.emplace_back(t.figure);
    return v;
  }();
  std::vector<std::string_view> out;
  for (size_t i = 0; i < all.size(); ++i)
    if (enemy_tunings()[i].kind == kind) out.push_back(all[i]);
  return out;
}

}  // namespace

// The names are kept in a static because the returned span owns nothing and needs storage that
// outlives the call.
std::span<const std::string_view> melee_templates() {
  static const auto names = names_of(Kind::Melee);
  return names;
}

std::span<const std::string_view> gun_templates() {
  static const auto names = names_of(Kind::Gun);
  return names;
}

void register_enemies(engine::Engine& engine) {
  auto& res = engine.resources();
  for (auto& r : enemy_recipes()) res.add_sprite(std::move(r));
  register_enemy_animators(res);

  res.add_prefab({std::string(kUiHpTemplate), build_damage_number});
  std::vector<std::string_view> shots;
  for (const auto& t : enemy_tunings()) {
    // Rows may share a shot, and its prefab is added once: the four Gun rows name two sprites, so
    // Enemy_Thrower and Enemy_Knifer both use "Enemy/Shot/Knife".
    if (t.kind == Kind::Gun &&
        std::find(shots.begin(), shots.end(), t.shot_sprite) == shots.end()) {
      shots.push_back(t.shot_sprite);
      const std::string_view sprite_name = t.shot_sprite;
      res.add_prefab({shot_template(sprite_name),
                      [sprite_name](GameObject& root) { build_shot(root, sprite_name); }});
    }
    // The callback keeps the row's address, which stays valid because enemy_tunings() spans a
    // static table. Rows from a temporary list would leave it dangling.
    const EnemyTuning* row = &t;
    res.add_prefab({std::string(t.figure), [row](GameObject& root) { build_enemy(root, *row); }});
  }
}

}  // namespace content::enemy
