/*
 * Registers the builders that fill an object when a character or a projectile is created. A
 * character gets its body, feet, figure, hit areas and slash effect first, then the controller and
 * the components that are handed pointers to those parts. The child names chosen here are the
 * paths the animation clips address, so the two must stay equal. Hit areas start switched off and
 * wait for a clip.
 */
#include <string>
#include <vector>

#include "content/art/figure.h"
#include "content/art/looks.h"
#include "content/looks/player_look.h"
#include "content/player/player_clips.h"
#include "content/player/player_content.h"
#include "content/player/player_templates.h"
#include "engine/engine.h"
#include "game/player/Pet_Bullet.h"
#include "game/player/PlayerController.h"
#include "game/player/Player_Body_Checker.h"

namespace content::player {

namespace {

using art::Part;

constexpr unsigned kGroundCategory = 0x8000;
constexpr unsigned kPlayerCategory = 0x0002;
constexpr const char* kLayer = "Player";

// Which figure step each of the template's seven sprite sets draws, in the
// order Base 0..3, Transform 1..3, so the steps the transformation walks
// through always brighten. Rykon reaches his sets in another order.
constexpr int kSetSteps[3][7] = {
    {0, 0, 1, 4, 2, 3, 5},
    {0, 0, 1, 2, 3, 4, 5},
    {0, 0, 1, 2, 3, 4, 5},
};

// A hit area: a trigger box in front of the player, off until a clip pulses it.
struct AreaSpec {
  const char* tag;
  engine::Vec2 size;
  // The 3.2 wide attack box centred at 1.8 covers 0.2 to 3.4 in front; skill 4's, 9 wide at 3.5,
  // also reaches 1 unit behind the player.
  float reach;  // centre's distance in front of the player
};

constexpr AreaSpec kAreas[] = {
    {kAttackArea, {3.2f, 3.6f}, 1.8f},   {"Player_Skill_1", {4.5f, 4}, 2.4f},
    {"Player_Skill_2", {5, 4.5f}, 2.6f}, {"Player_Skill_3", {7, 4.5f}, 2.5f},
    {"Player_Skill_4", {9, 5}, 3.5f},    {kEffectArea0, {14, 5}, 0},
    {kEffectArea4, {12, 5}, 4.5f},       {kFallArea, {10, 3}, 2},
};

struct ShotSpec {
  const char* name;
  // One of the hit areas' tags, so a shot and the area of that skill carry the same one.
  const char* tag;
  const char* sprite;
  const char* controller;
  float radius;
  bool stops;  // stops on the first enemy and plays its impact
};

// kCharacterShots refers to these by name, so a renamed entry must change there too.
constexpr ShotSpec kShots[] = {
    {"Rykon_Shuriken", "Player_Skill_1", "Shot/Shuriken", kSpinShotController, 0.45f, true},
    {"Rykon_Shuriken_Big", "Player_Skill_4", "Shot/Shuriken", kSpinShotController, 0.8f, false},
    {"Rykon_Sphere", "Player_Skill_4", "Shot/Sphere", kSpinShotController, 0.6f, false},
    {"Veydo_Shuriken", "Player_Skill_1", "Shot/Shuriken", kSpinShotController, 0.45f, true},
    {"Veydo_Fireball", "Player_Skill_2", "Shot/Fireball", kFireShotController, 0.55f, true},
};

// The projectiles each character's pools are made from: first, second, sphere.
constexpr const char* kCharacterShots[3][3] = {
    {"Rykon_Shuriken", "Rykon_Shuriken_Big", "Rykon_Sphere"},
    {"Veydo_Shuriken", "Veydo_Fireball", ""},
    {"", "", ""},
};

// The same order as the first ten recipes of the sound list, because sounds are picked by index;
// the hurt sound plays from the torso's own source instead.
constexpr const char* kSounds[10] = {
    "Player/Punch",   "Player/Sword", "Player/Throw",    "Player/Skill_2",   "Player/Skill_3",
    "Player/Skill_4", "Player/Whorl", "Player/Ultimate", "Player/Transform", "Player/Dash"};

// Lists one sprite per part in rig order without the aura. build_character collects the renderers
// with the same loop and filter, so entry i of both lists is the same part.
std::vector<std::string> sprite_set(const art::FigureLook& look, int step) {
  std::vector<std::string> set;
  for (const art::PartSlot& s : art::figure_rig())
    if (s.part != Part::Aura) set.push_back(art::part_sprite(look.name, s.part, step));
  return set;
}

void add_area(engine::GameObject& root, const AreaSpec& spec) {
  auto& area = root.scene().create(spec.tag, &root);
  area.tag = spec.tag;
  area.transform.position = {spec.reach, 0, 0};
  auto& box = area.add_component<engine::Collider>();
  box.size = spec.size;
  box.is_trigger = true;
  // Off from the start, so the box touches nothing until pulse opens it.
  area.set_active(false);
}

// Place and scale equal the defaults of Fx in the clips; show_fx sets both again at each showing.
void add_slash(engine::GameObject& root) {
  auto& fx = root.scene().create(kSlashEffect, &root);
  fx.transform.position = {1.6f, 0.3f, 0};
  fx.transform.scale = {1.8f, 1.8f, 1};
  auto& r = fx.add_component<engine::SpriteRenderer>();
  r.set_sprite("Effect/Slash");
  r.set_sorting_layer("Effects");
  fx.set_active(false);
}

void build_character(engine::GameObject& root, int index) {
  const art::FigureLook& look = art::player_looks()[static_cast<size_t>(index)];
  root.tag = "Player";
  auto& body = root.add_component<engine::Rigidbody>();
  // Keeps contacts from tipping the body over; leaning and falling come from the clips.
  body.fixed_rotation = true;
  auto& feet = root.add_component<engine::Collider>();
  feet.size = {1.2f, 2 * art::kFigureHalfHeight * look.scale};
  feet.category = kPlayerCategory;
  // The feet meet only the ground; blows are taken by the trigger box on the torso.
  feet.mask = kGroundCategory;
  root.add_component<engine::Animator>();
  auto& voice = root.add_component<engine::AudioSource>();

  // Must come before the loop below, which looks up the figure's parts by path.
  engine::GameObject& torso = art::build_figure(root, look, kLayer);
  for (auto& spec : kAreas) add_area(root, spec);
  add_slash(root);

  auto& p = root.add_component<game::PlayerController>();
  p.audi = &voice;
  p.clip_Audi.assign(std::begin(kSounds), std::end(kSounds));
  for (const art::PartSlot& s : art::figure_rig())
    if (s.part != Part::Aura)
      p.player_Set_SpriteRender_When_Tranform.push_back(
          root.find_child(s.path)->get_component<engine::SpriteRenderer>());
  std::vector<std::string>* sets[7] = {
      &p.player_Base_Custome_Sprite_0,     &p.player_Base_Custome_Sprite_1,
      &p.player_Base_Custome_Sprite_2,     &p.player_Base_Custome_Sprite_3,
      &p.player_Tranform_Custome_Sprite_1, &p.player_Tranform_Custome_Sprite_2,
      &p.player_Tranform_Custome_Sprite_3};
  // The pointers follow kSetSteps' columns. For Rykon, i = 3 (Base 3) gets step 4 and i = 4
  // (Transform 1) gets step 2.
  for (int i = 0; i < 7; ++i) *sets[i] = sprite_set(look, kSetSteps[index][i]);
  // The portraits in the order the stat pass indexes them: Malvek, Rykon, Veydo.
  const auto looks = art::player_looks();
  p.icon_Player_Sprite = {"UI/Portrait_" + std::string(looks[2].name),
                          "UI/Portrait_" + std::string(looks[0].name),
                          "UI/Portrait_" + std::string(looks[1].name)};
  // What the template holds for a book outside 1..4 (and Veydo's books 1 and 3).
  p.stats.time_Skill = {15, 20, 25, 30};
  p.stats.skill_Dame_Level = {1, 1, 1, 1};
  p.fire_Ball_Scale = 1.15f;
  p.bullets_Peafabs_1 = kCharacterShots[index][0];
  p.bullets_Peafabs_2 = kCharacterShots[index][1];
  p.orbix_Peafabs_3 = kCharacterShots[index][2];

  // The aura: its own animator shows it from the third step on.
  auto* aura = root.find_child(art::slot(Part::Aura).path);
  // Kept active so its animator runs; the Off clip hides it by alpha.
  aura->set_active(true);
  aura->get_component<engine::SpriteRenderer>()->set_sprite(
      art::part_sprite(look.name, Part::Aura, 3));
  auto& glow = aura->add_component<engine::Animator>();
  glow.set_controller(kAuraControllers[index]);
  p.tranform_Ani = &glow;
  looks::PlayerLook::add(root, look);

  // The body takes the hits: its own trigger box, hurt sound and hit flash.
  torso.tag = "Player_Collider";
  // On the torso, so the box leans and drops with the poses.
  auto& hit_box = torso.add_component<engine::Collider>();
  hit_box.size = {1.4f, 4.4f};
  hit_box.is_trigger = true;
  auto& hurt = torso.add_component<engine::AudioSource>();
  hurt.set_clip("Player/Hurt");
  auto& checker = torso.add_component<game::Player_Body_Checker>();
  checker.player_Con = &p;
  checker.audi = &hurt;
  // A separate animator lets the flash tint the parts while the root's goes on playing the move.
  auto& flash = torso.add_component<engine::Animator>();
  flash.set_controller(kHitFlashController);
  checker.ani = &flash;
}

void build_shot(engine::GameObject& root, const ShotSpec& spec) {
  root.tag = spec.tag;
  auto& shape = root.add_component<engine::Collider>();
  shape.shape = engine::Collider::Shape::Circle;
  shape.radius = spec.radius;
  shape.is_trigger = true;
  // The clips spin and swell this child only, so the collider on the root keeps its radius through
  // the impact.
  auto& sprite = root.scene().create(kShotSprite, &root);
  auto& r = sprite.add_component<engine::SpriteRenderer>();
  r.set_sprite(spec.sprite);
  r.set_sorting_layer("Projectiles");
  auto& bullet = root.add_component<game::Pet_Bullet>();
  bullet.is_Pellor_Nomar_Butllet = spec.stops;
  root.add_component<engine::Animator>().set_controller(spec.controller);
}

}  // namespace

void register_player_templates(engine::Engine& engine) {
  auto& res = engine.resources();
  // The index is captured by value, because the builder runs after this loop has moved on.
  for (int i = 0; i < 3; ++i)
    res.add_prefab(
        {kCharacterNames[i], [i](engine::GameObject& root) { build_character(root, i); }});
  for (const ShotSpec& spec : kShots)
    res.add_prefab({spec.name, [spec](engine::GameObject& root) { build_shot(root, spec); }});
}

}  // namespace content::player
