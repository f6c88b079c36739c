/*
 * Shows changes in the player's state: a flash, spark and shake on losing health, a burst of ring
 * and rays on reaching a higher step, and an aura to match the step. add creates the effect
 * objects and picks sprites and colours, and start takes the first readings. late_update compares
 * health, level and worn sprite with the last ones seen; differences trigger hurt, burst and
 * dress_aura, and the timers these reset drive the animation further down. The controller's values
 * are read, not changed.
 */
#include "content/looks/player_look.h"

#include <algorithm>
#include <cmath>

#include "content/art/effect_sprites.h"
#include "content/art/figure.h"
#include "content/art/palette.h"
#include "content/art/shapes.h"
#include "content/looks/screen_shake.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "game/player/PlayerController.h"
#include "game/stage/GameController.h"

namespace content::looks {

using namespace art::effects;

namespace {

constexpr float kFlash = 0.14f, kSparkLife = 0.22f;
// The burst swells through the "Super_Ninja" clip and is brightest when the
// new look goes on, half-way through.
constexpr float kBurstLife = 1.0f;
constexpr float kBossBlowKick = 0.7f, kHardBlowKick = 0.45f;
// Lower steps have no aura sprite: add fills the table from here up, and dress_aura ignores
// anything below.
constexpr int kFirstAuraStep = 3;

}  // namespace

PlayerLook& PlayerLook::add(engine::GameObject& root, const art::FigureLook& look) {
  engine::Scene& scene = root.scene();
  auto& me = root.add_component<PlayerLook>();
  for (int step = kFirstAuraStep; step <= art::kMaxStep; ++step)
    me.aura_sprites_[size_t(step)] = art::part_sprite(look.name, art::Part::Aura, step);
  // An aura colour of 0 counts as unset and the eye colour stands in. The top step is gold either
  // way.
  const engine::Color aura = engine::Color::rgb(look.aura ? look.aura : look.eye);
  for (int step = 0; step <= art::kMaxStep; ++step)
    me.glow_[size_t(step)] = step >= art::kMaxStep ? art::palette::kGold : aura;

  auto& burst = scene.create("Transform_Burst", &root);
  // The orders stack the effects: rays at 10 behind the ring at 11, the hurt spark at 40 over
  // both.
  auto layer = [](engine::SpriteRenderer& r, int order) {
    r.set_sorting_layer("Effects");
    r.order_in_layer = order;
  };
  auto& rays = scene.create("Rays", &burst);
  me.rays_sprite_ = &rays.add_component<engine::SpriteRenderer>();
  me.rays_sprite_->set_sprite(kTransformRaysSprite);
  layer(*me.rays_sprite_, 10);
  auto& ring = scene.create("Ring", &burst);
  me.ring_sprite_ = &ring.add_component<engine::SpriteRenderer>();
  me.ring_sprite_->set_sprite(kTransformRingSprite);
  layer(*me.ring_sprite_, 11);
  burst.set_active(false);
  me.burst_ = &burst, me.ring_ = &ring, me.rays_ = &rays;

  auto& spark = scene.create("Hurt_Spark", &root);
  me.spark_sprite_ = &spark.add_component<engine::SpriteRenderer>();
  me.spark_sprite_->set_sprite(kPlayerSparkSprite);
  layer(*me.spark_sprite_, 40);
  spark.set_active(false);
  me.spark_ = &spark;
  return me;
}

// Without a PlayerController on this object player_ stays null and late_update does nothing.
void PlayerLook::start() {
  player_ = game_object().get_component<game::PlayerController>();
  if (!player_) return;
  figure_ = player_->player_Set_SpriteRender_When_Tranform;
  if (auto* aura = game_object().find_child(art::slot(art::Part::Aura).path))
    aura_ = aura->get_component<engine::SpriteRenderer>();
  // First readings, so the health and step the player begins with do not pass for a loss or a
  // rise.
  health_ = player_->current_Player_Health;
  step_ = player_->current_Super_Ninja_Level;
  body_dress_ = figure_.empty() || !figure_[0] ? nullptr : figure_[0]->recipe();
  shake_ = ScreenShake::of(scene());
}

void PlayerLook::hurt(int32_t loss) {
  flash_left_ = kFlash;
  spark_->set_active(true);
  spark_->transform.position = {0.3f, 0.6f, 0};
  // health_ still holds the value from before the blow, which makes the angle vary from blow to
  // blow: 95 gives 3515 % 360 = 275 degrees.
  spark_->transform.rotation_z = float((int64_t{health_} * 37) % 360);
  spark_age_ = 0;
  if (!shake_) return;
  // A wave enemy's blow costs about this much; more came from a boss (or a
  // blow hard enough to shake anyway).
  const int64_t enemy_loss =
      player_->gameControll ? (int64_t{player_->gameControll->enemy_Dame} -
                               game::PlayerController::current_Defe_Player(player_->engine())) /
                                  3
                            : 0;
  // An eighth of total health is hard: out of 100, a loss of 13 counts (104 >= 100) and 12 does
  // not (96).
  const bool hard = int64_t{loss} * 8 >= int64_t{std::max(1, player_->total_Hp_Value)};
  // With enemy_Dame 40 and defence 10, enemy_loss is 10, so a loss of 12 gets the boss kick and 11
  // does not. The inner floor of 1 covers a defence above the damage, where enemy_loss would be
  // zero or negative.
  if (loss > std::max<int64_t>(enemy_loss, 1) + 1)
    shake_->kick(kBossBlowKick);
  else if (hard)
    shake_->kick(kHardBlowKick);
}

void PlayerLook::burst(int32_t step) {
  const size_t s = size_t(std::clamp(step, 0, art::kMaxStep));
  burst_->set_active(true);
  burst_age_ = 0;
  // Higher steps burst larger: step 3 gives 0.8 + 0.36 = 1.16.
  burst_size_ = 0.8f + 0.12f * float(s);
  engine::Color c = glow_[s];
  ring_sprite_->color = c;
  rays_sprite_->color = art::lighten(c, 0.45f);
}

// Steps outside the filled range leave the sprite as it is, which also keeps the index within the
// table.
void PlayerLook::dress_aura(int32_t step) {
  if (!aura_ || step < kFirstAuraStep || step > art::kMaxStep) return;
  aura_->set_sprite(aura_sprites_[size_t(step)]);
}

void PlayerLook::late_update(float dt) {
  if (!player_) return;
  const int32_t health = player_->current_Player_Health;
  // hurt must run before health_ is updated, as it uses the old value. A gain just moves the
  // baseline, and damage and healing between two frames are seen as their net.
  if (health < health_) hurt(health_ - health);
  health_ = health;

  const int32_t step = player_->current_Super_Ninja_Level;
  if (step > step_) burst(step);
  step_ = step;
  // The step's look goes on with its sprite set: the aura changes with it.
  const engine::SpriteRecipe* dress =
      figure_.empty() || !figure_[0] ? nullptr : figure_[0]->recipe();
  // The level can rise before the sprites change, so a new recipe on the first figure renderer
  // marks the moment. Following the level instead would put the new aura on the old look.
  if (dress != body_dress_) {
    body_dress_ = dress;
    dress_aura(step);
  }

  if (flash_left_ > 0) {
    // The clamp makes the last pass write exactly 0, so no tint stays on the figure.
    flash_left_ = std::max(0.0f, flash_left_ - dt);
    const float f = 0.8f * flash_left_ / kFlash;
    for (engine::SpriteRenderer* r : figure_)
      if (r) r->flash = f;
  }
  if (spark_age_ < kSparkLife) {
    spark_age_ += dt;
    const float t = std::min(1.0f, spark_age_ / kSparkLife);
    const float s = 0.7f + 0.7f * std::sqrt(t);
    spark_->transform.scale = {s, s, 1};
    spark_sprite_->color = {1, 1, 1, 1 - t * t};
    if (t >= 1) spark_->set_active(false);
  }
  if (burst_age_ < kBurstLife) {
    burst_age_ += dt;
    const float t = std::min(1.0f, burst_age_ / kBurstLife);
    // The ring gathers in, then bursts out when the look changes.
    const float ring = t < 0.5f ? 1.1f - 0.8f * (t / 0.5f) : 0.3f + 1.5f * ((t - 0.5f) / 0.5f);
    // Brightness climbs from 0.5 to 1 half-way, then falls to 0. Both halves of the ring formula
    // give 0.3 at the middle, so the ring does not jump there; it ends at 1.8.
    const float fade = t < 0.5f ? 0.5f + t : 1.0f - (t - 0.5f) / 0.5f;
    ring_->transform.scale = {ring * burst_size_, ring * burst_size_ * 0.9f, 1};
    ring_sprite_->color.a = std::clamp(fade, 0.0f, 1.0f);
    rays_sprite_->enabled = t >= 0.5f;
    // The division applies to the max term alone: 0.3 up to half-way, 0.8 at t = 0.75, 1.3 at the
    // end.
    const float rays = 0.3f + 1.0f * std::max(0.0f, t - 0.5f) / 0.5f;
    rays_->transform.scale = {rays * burst_size_, rays * burst_size_, 1};
    rays_->transform.rotation_z = 90 * t;
    // The factor 1.2 with the clamp holds the rays at full alpha a little past the middle, until
    // about t = 0.58.
    rays_sprite_->color.a = std::clamp(fade * 1.2f, 0.0f, 1.0f);
    if (t >= 1) burst_->set_active(false);
  }
}

}  // namespace content::looks
