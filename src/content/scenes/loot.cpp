#include "content/scenes/loot.h"

#include <cmath>

#include "engine/engine.h"

namespace content {

namespace {

// Loot waits far outside the field; it falls only once it is dropped into it.
constexpr float kParkedBeyondX = 50.0f;
constexpr float kRadius = 0.35f;
constexpr float kTouchRadius = 0.6f;
constexpr float kGlintPeriod = 1.2f;

// Keeps a pooled coin or gem still while parked and lets gravity take it once dropped.
class LootDrop : public engine::Behaviour {
 public:
  std::string_view class_name() const override { return "LootDrop"; }
  void awake() override { body_ = game_object().get_component<engine::Rigidbody>(); }
  void update(float dt) override {
    const bool parked = std::abs(transform().position.x) > kParkedBeyondX;
    if (body_ && parked != body_->is_kinematic()) {
      body_->set_kinematic(parked);
      body_->set_velocity({0, 0});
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
