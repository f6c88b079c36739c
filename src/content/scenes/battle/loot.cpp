#include "content/scenes/battle/loot.h"

#include <cmath>

#include "engine/engine.h"

namespace content {

namespace {

// Loot waits far outside the field; it falls only once it is dropped into it.
constexpr float kParkedBeyondX = 50.0f;
constexpr float kRadius = 0.35f;
constexpr float kTouchRadius = 0.6f;
constexpr float kGlintPeriod = 1.2f;
constexpr float kBounceSpeed = 4.0f;
constexpr float kJump = 1.0f;

// Keeps a pooled coin or gem still while parked and lets gravity take it once dropped.
class LootDrop : public engine::Behaviour {
 public:
  std::string_view class_name() const override { return "LootDrop"; }
  void awake() override { body_ = game_object().get_component<engine::Rigidbody>(); }
  void update(float dt) override {
    const engine::Vec3 at = transform().position;
    const bool parked = std::abs(at.x) > kParkedBeyondX;
    if (body_ && parked != body_->is_kinematic()) {
      body_->set_kinematic(parked);
      body_->set_velocity({0, 0});
    }
    // A jump is a new drop (the ring reuses a coin wherever it lies): it may bounce again.
    if (std::abs(at.x - last_.x) + std::abs(at.y - last_.y) > kJump) {
      bounced_ = false;
      falling_ = false;
    }
    last_ = at;
    if (body_ && !parked && !bounced_) {
      const float vy = body_->velocity().y;
      if (vy < -1) falling_ = true;
      if (falling_ && vy > -0.1f) {  // stopped by the ground
        body_->set_velocity({0, kBounceSpeed});
        bounced_ = true;
      }
    }
    // A slow glint, so a coin on the ground catches the eye.
    clock_ += dt;
    if (auto* glint = game_object().find_child("Glint")) {
      const float phase = std::fmod(clock_, kGlintPeriod) / kGlintPeriod;
      if (auto* sprite = glint->get_component<engine::SpriteRenderer>())
        sprite->color.a = phase < 0.25f ? std::sin(phase * 4 * engine::kPi) : 0.0f;
    }
  }

 private:
  engine::Rigidbody* body_ = nullptr;
  engine::Vec3 last_{};
  bool falling_ = false;
  bool bounced_ = false;
  float clock_ = 0;
};

engine::Prefab loot(const char* name, const char* tag) {
  return {name, [name, tag](engine::GameObject& root) {
            root.tag = tag;
            auto& sprite = root.add_component<engine::SpriteRenderer>();
            sprite.set_sprite(name);
            sprite.set_sorting_layer("Items");
            auto& body = root.add_component<engine::Rigidbody>();
            body.type = engine::BodyType::Kinematic;
            auto& shape = root.add_component<engine::Collider>();
            shape.shape = engine::Collider::Shape::Circle;
            shape.radius = kRadius;
            shape.category = 0x4000;
            shape.mask = kGroundCategory;
            // The touch area: whatever the player's body is made of, it meets a trigger.
            auto& touch = root.add_component<engine::Collider>();
            touch.shape = engine::Collider::Shape::Circle;
            touch.radius = kTouchRadius;
            touch.is_trigger = true;
            auto& glint = root.scene().create("Glint", &root);
            auto& shine = glint.add_component<engine::SpriteRenderer>();
            shine.set_sprite("Effect/Glint");
            shine.set_sorting_layer("Items");
            shine.order_in_layer = 1;
            root.add_component<LootDrop>();
          }};
}

}  // namespace

void register_loot(engine::Engine& engine) {
  engine.resources().add_prefab(loot(kCoinTemplate, "Coin"));
  engine.resources().add_prefab(loot(kGemTemplate, "Gem"));
}

}  // namespace content
