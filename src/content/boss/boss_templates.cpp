/*
 * Turns each row of the boss table into prefabs: the boss, its clone and a shot for each pool that
 * isn't empty. register_bosses() stores builders under names made from the row's look, and
 * build_boss() finds the shot and clone prefabs by those same names. The builders make the object
 * tree with the child names of boss_parts.h, then copy the row's tuning into Boss_Controller.
 * boss_sprites() lists the same art a second time for battles to declare, so it has to change
 * together with the builders.
 */
#include <string>

#include "content/art/art.h"
#include "content/art/figure.h"
#include "content/art/looks.h"
#include "content/boss/boss_animators.h"
#include "content/boss/boss_parts.h"
#include "content/boss/boss_table.h"
#include "content/boss/bosses.h"
#include "content/looks/hit_look.h"
#include "content/scenes/battle/loot.h"
#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "game/boss/Boss_Body_Checker.h"
#include "game/boss/Boss_Buttlets.h"
#include "game/boss/Boss_Controller.h"

namespace content::boss {

namespace {

using engine::GameObject;
using engine::Vec2;

// The player walks x in [-37, 37]; a boss never leaves that stretch.
constexpr float kFieldHalfWidth = 37.0f;
// Bosses enter at this height and keep it: they never leave the ground, so
// they need no gravity, and their feet are placed on the ground's top.
constexpr float kBossY = -1.8f;
constexpr float kFigureTop = 2.4f;  // of the body box, in figure units
// Bosses stand on the ground but pass through the fighters.
constexpr uint16_t kBossCategory = 0x0004;

// The boss's sound table, clip 0..7.
constexpr const char* kSounds[game::Boss_Controller::kSoundCount] = {
    "Hit_Heavy", "Swish", "Fireball", "Hit_Heavy", "Swish", "Hit_Light", "Summon", "Dash"};

// A blue cast, slightly see-through. Only a clone's figure parts get it, not its effects, shadow
// or shots.
const engine::Color kCloneTint{0.62f, 0.66f, 1.0f, 0.78f};

// `skill` is the row's pool, 1 or 2, and not the shot's skill_tag: pool 2 of "Boss_01" gives
// "Boss_01_Shot_2".
std::string shot_template(const BossTuning& row, int skill) {
  return std::string(row.look) + "_Shot_" + std::to_string(skill);
}

std::string clone_template(const BossTuning& row) { return std::string(row.look) + "_Clone"; }

// Sets up what stays the same for every shot of a pool. Start position, speed and size are not
// applied here; they reach Boss_Controller through fill_shot().
void build_shot(GameObject& root, const ShotTuning& shot) {
  root.tag = "Boss_Skill_" + std::to_string(shot.skill_tag);
  auto& area = root.add_component<engine::Collider>();
  area.shape = engine::Collider::Shape::Circle;
  area.radius = 0.45f;
  area.is_trigger = true;
  auto& sprite = root.scene().create("Sprite", &root);
  auto& drawn = sprite.add_component<engine::SpriteRenderer>();
  drawn.set_sprite(shot_sprite(shot.look));
  drawn.set_sorting_layer("Projectiles");
  auto& flight = root.add_component<game::Boss_Buttlets>();
  flight.is_Pellor_Nomar_Butllet = shot.impact;
  root.add_component<engine::Animator>().set_controller(kShotController);
  root.set_active(false);  // waits hidden until a skill fires it
}

// A trigger area switched on by the clips; sizes in world units at the boss's scale.
void add_area(GameObject& root, const char* name, const char* tag, float scale, float from,
              float to) {
  auto& o = root.scene().create(name, &root);
  o.tag = tag;
  auto& c = o.add_component<engine::Collider>();
  c.is_trigger = true;
  // The root's scale multiplies x back, so it is divided out here: 1.5 to 15 at scale 1.5 gives
  // width 9 and centre 5.5, local 1 to 10, which is 1.5 to 15 in the world. The height isn't
  // divided, so it grows with the boss.
  c.size = {(to - from) / scale, 4.2f};
  c.offset = {(from + to) * 0.5f / scale, 0};
  o.set_active(false);
}

// `at` and `size` are in the root's local units, so an effect grows with the boss: size 2 on a
// boss of scale 1.5 shows at 3.
void add_fx(GameObject& root, const char* name, const char* sprite, Vec2 at, float size) {
  auto& o = root.scene().create(name, &root);
  o.transform.position = {at.x, at.y, 0};
  o.transform.scale = {size, size, 1};
  auto& r = o.add_component<engine::SpriteRenderer>();
  r.set_sprite(sprite);
  r.set_sorting_layer("Effects");
  o.set_active(false);
}

void fill_shot(const ShotTuning& shot, const engine::Prefab* prefab, int32_t& total,
               engine::Vec3& spawn, float& speed, float& size, const engine::Prefab*& out) {
  total = shot.pool;
  // Not a point in space: x is the forward offset, y and z are the lowest and highest start
  // heights.
  spawn = {shot.forward, shot.low, shot.high};
  speed = shot.speed;
  size = shot.size;
  out = prefab;
}

// Builds the boss or, with `clone` set, its clone from the same row, so a clone has the same
// areas, shots and tuning.
void build_boss(GameObject& root, const BossTuning& row, bool clone) {
  engine::Scene& scene = root.scene();
  const art::FigureLook* look = art::find_look(row.look);
  // A row with an unknown look fails here, when the boss is built, before anything is added to the
  // root; boss_sprites() returns an empty list for it instead.
  if (!look) throw engine::ContentError(std::string("no boss look named ") + row.look);
  const float s = row.scale;
  root.tag = clone ? "Boss_Clone" : "Boss";
  root.transform.scale = {s, s, 1};

  // Local height of the ground's top under a boss standing at kBossY.
  const float ground = (art::kGroundTop - kBossY) / s;
  // Both values are local, hence the division by s above: a ground top 1.2 below kBossY at scale
  // 1.5 gives ground = -0.8. The figure's centre then sits half a figure higher, which puts its
  // feet on the ground.
  const float lift = ground + art::kFigureHalfHeight;

  auto& body = root.add_component<engine::Rigidbody>();
  body.mass = 40;
  body.gravity_scale = 0;
  auto& feet = root.add_component<engine::Collider>();
  // Spans from 0.02 above the ground's top up to kFigureTop. With ground = -0.8 the height is 3.18
  // and the centre 0.81, so the box runs from -0.78 to 2.4.
  feet.size = {1.2f, kFigureTop - ground - 0.02f};
  feet.offset = {0, (kFigureTop + ground + 0.02f) * 0.5f};
  feet.category = kBossCategory;
  feet.mask = kGroundCategory;
  root.add_component<engine::AudioSource>();

  auto& hurt = scene.create(kHurtBox, &root);
  hurt.transform.position = {0, lift, 0};
  hurt.tag = "Enemy_Collider";  // the player's stopping shots stop on it
  auto& hurt_area = hurt.add_component<engine::Collider>();
  hurt_area.is_trigger = true;
  hurt_area.size = {1.8f, 4.6f};
  // The root carries the boss's size, so the figure is drawn at 1.
  art::build_figure(hurt, *look, "Boss", clone ? 20 : 0).transform.scale = {1, 1, 1};
  // Slots this figure has no part for, or whose part has no sprite renderer, are skipped.
  if (clone)
    for (const auto& slot : art::figure_rig())
      if (auto* part = hurt.find_child(slot.path))
        if (auto* r = part->get_component<engine::SpriteRenderer>()) r->color = kCloneTint;

  // Reaches 0.8 world units beyond the distance_attack given to the controller below, so a target
  // right at that distance is still inside.
  add_area(root, kAttackArea, "Boss_Attack", s, 0, row.distance_attack + 0.8f);
  add_area(root, kDashArea, "Boss_Attack", s, -0.8f, 2.4f);
  add_area(root, kSkillArea[0], "Boss_Skill_1", s, 0, 7.5f);
  add_area(root, kSkillArea[1], "Boss_Skill_2", s, -5.5f, 5.5f);
  add_area(root, kSkillArea[2], "Boss_Skill_3", s, 1.5f, 15.0f);
  add_fx(root, kFxSlash, "Effect/Slash", {1.4f, 0.6f}, 1.4f);
  add_fx(root, kFxDust, "Effect/Dust", {1.2f, ground + 0.2f}, 1.6f);
  add_fx(root, kFxSummon, "Effect/Summon", {0, ground + 0.1f}, 1.5f);
  add_fx(root, kFxBurst, "Effect/Hit_Spark_Heavy", {1.8f, 0}, 2.0f);
  auto& shadow = scene.create("Shadow", &root);
  shadow.transform.position = {0, ground, 0};
  auto& shade = shadow.add_component<engine::SpriteRenderer>();
  shade.set_sprite("Effect/Shadow");
  shade.set_sorting_layer("Boss");
  shade.order_in_layer = -1;

  auto& boss = root.add_component<game::Boss_Controller>();
  for (int i = 0; i < game::Boss_Controller::kSoundCount; ++i) boss.clip[i] = kSounds[i];
  boss.distance_Attack = row.distance_attack;
  boss.time_Need_To_Skill = row.time_need_to_skill;
  boss.scale_A_B = s;
  boss.random_Meele_Skill = {row.melee_skills[0], row.melee_skills[1]};
  boss.random_Range_Skill = {row.range_skills[0], row.range_skills[1]};
  // An empty pool has no registered prefab, so it must yield null rather than be looked up.
  auto shot_prefab = [&](const ShotTuning& shot, int skill) -> const engine::Prefab* {
    return shot.pool > 0 ? &scene.engine().resources().prefab(shot_template(row, skill)) : nullptr;
  };
  fill_shot(row.shot_1, shot_prefab(row.shot_1, 1), boss.total_Range_Skill_Spawm_1,
            boss.pos_Spawm_Range_Skill_1, boss.speed_Range_Skill_1, boss.scale_Range_Skill_1,
            boss.pet_Butllet_preafabs_1);
  fill_shot(row.shot_2, shot_prefab(row.shot_2, 2), boss.total_Range_Skill_Spawm_2,
            boss.pos_Spawm_Range_Skill_2, boss.speed_Range_Skill_2, boss.scale_Range_Skill_2,
            boss.pet_Butllet_preafabs_2);
  boss.is_This_Clone = clone;
  // A clone gets no clone prefab, count or offsets. For the boss all kMaxClones offsets are
  // copied, even when row.clones is smaller.
  if (!clone) {
    boss.clone_Boss_Value = row.clones;
    boss.clone_Boss_perfabs = &scene.engine().resources().prefab(clone_template(row));
    boss.clone_Boss_Summon_Position_Array.assign(row.clone_offsets, row.clone_offsets + kMaxClones);
  }
  boss.knock_back_drag = row.drag;
  boss.field_min_x = -kFieldHalfWidth;
  boss.field_max_x = kFieldHalfWidth;

  auto& checker = hurt.add_component<game::Boss_Body_Checker>();
  checker.bos_Con = &boss;
  // A second animator, apart from the one on the root, so a hit flash runs beside the boss's
  // current clip instead of replacing it.
  auto& flash = hurt.add_component<engine::Animator>();
  flash.set_controller(kHitFlashController);
  boss.hit_Ani = &flash;
  looks::HitLook::add(hurt, looks::HitLook::Kind::Boss);
  root.add_component<engine::Animator>().set_controller(controller_path(row.look, clone));
}

}  // namespace

// The look doubles as the name the boss's prefab is registered under. The bound is kBossCount, so
// the table must hold that many rows.
std::string boss_template(int index) {
  if (index < 0 || index >= kBossCount) return {};
  return boss_table()[static_cast<size_t>(index)].look;
}

// An index out of range stays "" and doesn't turn into a bare "UI/Portrait_".
std::string boss_portrait(int index) {
  const std::string name = boss_template(index);
  return name.empty() ? name : "UI/Portrait_" + name;
}

// The figure's size is divided by look->scale to cancel the look's own scale: row.scale 1.5 with a
// look of 1.2 passes 1.25, and 1.25 * 1.2 is 1.5 again.
std::vector<engine::SceneSprite> boss_sprites(int index) {
  const auto table = boss_table();
  if (index < 0 || static_cast<size_t>(index) >= table.size()) return {};
  const BossTuning& row = table[static_cast<size_t>(index)];
  const art::FigureLook* look = art::find_look(row.look);
  if (!look) return {};
  // The root carries the boss's size and the figure under it is drawn at 1.
  std::vector<engine::SceneSprite> out = art::figure_sprites(*look, 0, 0, row.scale / look->scale);
  // These are the sprites build_boss() gives to its effects and shadow; one added there needs an
  // entry here too.
  for (const char* fx :
       {"Effect/Slash", "Effect/Dust", "Effect/Summon", "Effect/Hit_Spark_Heavy", "Effect/Shadow"})
    out.push_back({fx, row.scale * 1.5f});
  for (const ShotTuning* shot : {&row.shot_1, &row.shot_2})
    if (shot->pool > 0) out.push_back({shot_sprite(shot->look), shot->size});
  return out;
}

void register_bosses(engine::Engine& engine) {
  register_boss_animators(engine);
  engine::Resources& resources = engine.resources();
  for (const BossTuning& row : boss_table()) {
    // The builders keep this pointer, not a copy of the row, so the table's rows must outlive the
    // registered prefabs.
    const BossTuning* r = &row;
    if (row.shot_1.pool > 0)
      resources.add_prefab(
          {shot_template(row, 1), [r](GameObject& o) { build_shot(o, r->shot_1); }});
    if (row.shot_2.pool > 0)
      resources.add_prefab(
          {shot_template(row, 2), [r](GameObject& o) { build_shot(o, r->shot_2); }});
    // Registered even for a row with no clones, because build_boss() looks the clone prefab up for
    // every boss.
    resources.add_prefab({clone_template(row), [r](GameObject& o) { build_boss(o, *r, true); }});
    resources.add_prefab({row.look, [r](GameObject& o) { build_boss(o, *r, false); }});
  }
}

}  // namespace content::boss
