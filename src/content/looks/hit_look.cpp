/*
 * Shows hits on enemies and bosses as a flash, a spark, a screen shake and, for enemies, a health
 * bar. add creates the child objects, start binds to the damage numbers and the figure's
 * renderers, and late_update watches the numbers' pop counters. A changed counter leads to on_hit,
 * which places the spark, restarts the timers and kicks the shake; late_update then plays flash
 * and spark from those timers in the same call. Health and damage are read from EnemyBase and not
 * written.
 */
#include "content/looks/hit_look.h"

#include <algorithm>
#include <cmath>

#include "content/art/effect_sprites.h"
#include "content/art/figure.h"
#include "content/looks/screen_shake.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "game/boss/Boss_Body_Checker.h"
#include "game/enemy/EnemyBase.h"
#include "game/enemy/Ui_Hp_Controller.h"

namespace content::looks {

using namespace art::effects;

namespace {

constexpr float kFlash = 0.12f;     // seconds of the white flash
constexpr float kSparkLife = 0.2f;  // seconds a spark shows
constexpr float kCritKick = 0.55f;  // screen shake of a critical hit
constexpr float kHeavyKick = 0.4f;  // of a blow that takes a quarter of the health or kills
constexpr float kBossKick = 0.3f;   // of any blow on a boss

// Walks the tree depth first. Returning at the aura drops its whole subtree, so the white flash
// leaves it alone.
void collect_renderers(engine::GameObject& o, std::vector<engine::SpriteRenderer*>& out) {
  if (o.name == art::slot(art::Part::Aura).name) return;
  for (const auto& c : o.components())
    if (auto* r = dynamic_cast<engine::SpriteRenderer*>(c.get())) out.push_back(r);
  for (engine::GameObject* child : o.children()) collect_renderers(*child, out);
}

}  // namespace

HitLook& HitLook::add(engine::GameObject& target, Kind kind, float bar_height) {
  engine::Scene& scene = target.scene();
  auto& look = target.add_component<HitLook>();
  look.kind_ = kind;
  auto& spark = scene.create("Hit_Spark", &target);
  look.spark_sprite_ = &spark.add_component<engine::SpriteRenderer>();
  look.spark_sprite_->set_sprite(kSparkSprite);
  look.spark_sprite_->set_sorting_layer("Effects");
  look.spark_sprite_->order_in_layer = 40;
  spark.set_active(false);
  look.spark_ = &spark;
  // A boss gets no bar: the bar pointers stay null and show_bar returns at once.
  if (kind == Kind::Enemy) {
    auto& bar = scene.create("Health_Bar", &target);
    bar.transform.position = {0, bar_height, 0};
    auto& back = bar.add_component<engine::SpriteRenderer>();
    back.set_sprite(kBarBackSprite);
    back.set_sorting_layer("Effects");
    back.order_in_layer = 30;
    auto& fill = scene.create("Fill", &bar);
    // Placed at the bar's left end, not its middle, because show_bar shortens the fill by scaling
    // x.
    fill.transform.position = {-kBarFillWidth / 2, 0, 0};
    look.bar_colour_ = &fill.add_component<engine::SpriteRenderer>();
    look.bar_colour_->set_sprite(kBarFillSprite);
    look.bar_colour_->set_sorting_layer("Effects");
    look.bar_colour_->order_in_layer = 31;
    bar.set_active(false);
    look.bar_ = &bar;
    look.bar_fill_ = &fill;
  }
  return look;
}

void HitLook::start() {
  if (kind_ == Kind::Enemy) {
    enemy_ = game_object().get_component<game::EnemyBase>();
    if (enemy_) {
      for (size_t i = 0; i < enemy_->hp_Ui_Controll.size(); ++i)
        numbers_[i] = enemy_->hp_Ui_Controll[i];
      figure_ =
          enemy_->spoting_layer_Sprite_Render;  // a view: a pooled enemy's start copies nothing
    }
  } else if (auto* body = game_object().get_component<game::Boss_Body_Checker>()) {
    for (size_t i = 0; i < body->hp_Ui_Controll.size() && i < numbers_.size(); ++i)
      numbers_[i] = body->hp_Ui_Controll[i];
    for (engine::GameObject* child : game_object().children())
      if (child != spark_) collect_renderers(*child, boss_figure_);
    // Set after collecting, since the span points into boss_figure_, whose storage can move while
    // it grows.
    figure_ = boss_figure_;
  }
  // Starting from the current counts keeps earlier pops from being taken for new hits.
  for (size_t i = 0; i < numbers_.size(); ++i) pops_[i] = numbers_[i] ? numbers_[i]->pops() : 0;
  shake_ = ScreenShake::of(scene());
}

void HitLook::on_hit(bool critical) {
  ++hits_;
  flash_left_ = kFlash;
  // Where the blow lands: the side facing the player, at chest height, a
  // little higher or lower each time so a flurry does not stack in one spot.
  if (!player_) player_ = scene().find_with_tag("Player");
  const engine::Vec3 here = game_object().world_position();
  const float toward = player_ && player_->world_position().x < here.x ? -1.0f : 1.0f;
  // Cycles through five heights from -0.44 to 0.44: the first hit has hits_ = 1 and gets (1 - 2) *
  // 0.22 = -0.22.
  const float jitter = float(int(hits_ % 5) - 2) * 0.22f;
  spark_->set_active(true);
  spark_->set_world_position({here.x + toward * 0.45f, here.y + 0.5f + jitter, 0});
  spark_->transform.rotation_z = float((hits_ * 67) % 360);
  spark_sprite_->set_sprite(critical ? kHeavySparkSprite : kSparkSprite);
  spark_size_ = critical ? 1.25f : 1.0f;
  spark_age_ = 0;

  // The strongest reason wins and they do not add up: a critical blow on a boss kicks 0.55, not
  // 0.85.
  float kick = 0;
  if (critical) kick = kCritKick;
  if (kind_ == Kind::Boss) kick = std::max(kick, kBossKick);
  // Multiplying in 64 bits avoids overflow and the rounding of a division: with 100 start health,
  // 25 damage is heavy (100 >= 100) and 24 is not.
  if (enemy_ && (enemy_->isEnemy_Death ||
                 int64_t{enemy_->enemy_Hit_Dame} * 4 >= int64_t{enemy_->start_Health_Enemy}))
    kick = std::max(kick, kHeavyKick);
  if (shake_ && kick > 0) shake_->kick(kick);
}

void HitLook::show_bar() {
  if (!bar_ || !enemy_) return;
  const int32_t full = enemy_->start_Health_Enemy, now = enemy_->current_Health_Enemy;
  const bool shown = full > 0 && now > 0 && now < full && !enemy_->isEnemy_Death;
  if (bar_->active_self() != shown) bar_->set_active(shown);
  if (!shown) return;
  const float f = std::clamp(float(now) / float(full), 0.0f, 1.0f);
  // The floor keeps a 2% sliver visible while the enemy lives.
  bar_fill_->transform.scale = {std::max(f, 0.02f), 1, 1};
  // The figure turns by its scale's sign: the bar turns back, so it drains leftward.
  const float facing = game_object().transform.scale.x < 0 ? -1.0f : 1.0f;
  bar_->transform.scale = {facing, 1, 1};
  // The limits are exclusive: exactly half takes kBarMid, exactly a quarter kBarLow.
  bar_colour_->color = f > 0.5f ? kBarHigh : (f > 0.25f ? kBarMid : kBarLow);
}

void HitLook::late_update(float dt) {
  // Counters are compared for change, so two pops of one number between frames make one hit, while
  // pops of two numbers make two.
  for (size_t i = 0; i < numbers_.size(); ++i) {
    if (!numbers_[i] || numbers_[i]->pops() == pops_[i]) continue;
    pops_[i] = numbers_[i]->pops();
    on_hit(numbers_[i]->critical_style());
  }
  if (flash_left_ > 0) {
    // Ending at exactly 0 matters: that last pass writes a flash of 0, and afterwards the
    // renderers are left alone.
    flash_left_ = std::max(0.0f, flash_left_ - dt);
    const float f = flash_left_ / kFlash;
    for (engine::SpriteRenderer* r : figure_) r->flash = f * 0.85f;
  }
  // spark_age_ starts at 1e9, so nothing plays before the first hit. Growth is quick at first and
  // fading slow: a quarter through, the factor is 0.6 + 0.8 * 0.5 = 1.0 and alpha still 0.94.
  if (spark_age_ < kSparkLife) {
    spark_age_ += dt;
    const float t = std::min(1.0f, spark_age_ / kSparkLife);
    const float s = spark_size_ * (0.6f + 0.8f * std::sqrt(t));
    spark_->transform.scale = {s, s, 1};
    spark_sprite_->color = {1, 1, 1, 1 - t * t};
    if (t >= 1) spark_->set_active(false);
  }
  show_bar();
}

}  // namespace content::looks
