/*
 * Throws the pieces of a burst body, freezes them and gathers them again. Waking puts the pieces
 * at the object's own position and dresses them in the chosen skin. A burst then makes the bodies
 * dynamic and pushes each up and sideways, freezing makes them kinematic and still, and a reset
 * only moves the pieces home, so the freeze belongs before it.
 */
#include "game/enemy/Enemy_Exploy.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/sprite.h"
#include "engine/time.h"

namespace game {

namespace {

// Piece i wears skin sprite kSkinMap[i]: the paired limbs share a sprite.
constexpr int kSkinMap[Enemy_Exploy::kPieceCount] = {0, 1, 2, 3, 2, 3, 4, 5, 4, 5};

struct ForcePattern {
  float low, high;
};
// Horizontal force by random_Number; each piece moves the pattern on by one.
constexpr ForcePattern kPatterns[4] = {{400, 800}, {-800, -400}, {1, 300}, {-300, -1}};
constexpr float kLiftLow = 1200, kLiftHigh = 2000;

}  // namespace

void Enemy_Exploy::awake() {
  random_Number = 0;
  gather_pieces();
  Add_Skin_Enemy();
}

// Stacks the pieces on the burst's current world position, each with its own random tilt, so they
// start from one point but look scattered. Velocity and the kinematic state are left as they are.
void Enemy_Exploy::gather_pieces() {
  auto& random = engine().random();
  engine::Vec3 home = game_object().world_position();
  for (auto* piece : enemy_Object) {
    if (!piece) continue;
    piece->set_world_position(home);
    piece->transform.rotation_z = static_cast<float>(random.range(0, 180));
  }
}

void Enemy_Exploy::Add_Skin_Enemy() {
  const Skin* skins[kSkinCount] = {&enemy_Skin_1, &enemy_Skin_2, &enemy_Skin_3, &enemy_Skin_4,
                                   &enemy_Skin_5, &enemy_Skin_6, &enemy_Skin_7};
  // Skins count from 1 and the array from 0, so this test must come before the lookup: 7 reads
  // skins[6], while 0 or 8 returns with the sprites unchanged.
  if (score_Enemy_Skin < 1 || score_Enemy_Skin > kSkinCount) return;
  const Skin& skin = *skins[score_Enemy_Skin - 1];
  for (int i = 0; i < kPieceCount; ++i)
    if (enemy_Sprite_Render[i]) enemy_Sprite_Render[i]->set_sprite(skin[kSkinMap[i]]);
}

void Enemy_Exploy::Add_fore_Enemy_Exploy() {
  auto& random = engine().random();
  for (auto* body : rb) {
    if (!body) continue;
    // The body has to be dynamic before the push, because a kinematic body does not respond to
    // forces.
    body->set_kinematic(false);
    const ForcePattern& p = kPatterns[random_Number & 3];
    // Steps through 0, 1, 2, 3 and back to 0, so neighbouring pieces fly to opposite sides. Null
    // bodies do not use up a step. Ten bodies starting at 0 leave it at 2, where the next burst
    // begins.
    random_Number = (random_Number + 1) & 3;
    number_Fore = {random.range(p.low, p.high), random.range(kLiftLow, kLiftHigh)};
    // A force held for one physics step, not an impulse.
    body->add_force(number_Fore * engine::Time::kFixedStep);
  }
}

void Enemy_Exploy::Add_Iskimetic_Enemy() {
  for (auto* body : rb) {
    if (!body) continue;
    body->set_kinematic(true);
    // A kinematic body would keep gliding at its last velocity.
    body->set_velocity({0, 0});
  }
}

void Enemy_Exploy::Reset_Enemy_Exploy() { gather_pieces(); }

void Enemy_Exploy::inspect(engine::Inspector& out) const {
  out.field("score_Enemy_Skin", score_Enemy_Skin);
  out.field("random_Number", random_Number);
  out.field("number_Fore.x", number_Fore.x);
  out.field("number_Fore.y", number_Fore.y);
  out.field("active", game_object().active_in_hierarchy());
  auto p = game_object().world_position();
  out.field("position.x", p.x);
  out.field("position.y", p.y);
}

}  // namespace game
