/*
 * Builds a synthetic battle that keeps itself busy without input, as a load for benchmarks.
 * Registration hands the engine an animator controller and a scene builder; loading the scene then
 * runs the builder, which lays the ground and adds the player, the enemies, the pickups, the shots
 * and the control panel. From there small behaviours drive it each frame: fighters chase and
 * swing, shots cross the field and the HUD rewrites its figures. The code here takes no health
 * from a fighter and destroys no object. Animation clips, child objects and handlers are tied
 * together by name, so a rename must reach all of them.
 */
#include "battle_scene.h"

#include <algorithm>
#include <string>

#include "content/art/art.h"
#include "content/ui/backdrop.h"
#include "engine/engine.h"

namespace bench {

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec2;

constexpr const char* kFighterController = "Bench/Fighter";

// Runs at its target, attacks when close, turns at the edges: the decisions a
// wave enemy makes each frame, at about the same cost.
class Fighter : public engine::Behaviour {
 public:
  std::string_view class_name() const override { return "Fighter"; }
  // The attack clip raises its events by these method names, so they must match the strings in
  // fighter_controller(). The table is static: built once and shared by every fighter.
  const engine::HandlerTable& handlers() const override {
    static const engine::HandlerTable table{ENGINE_HANDLER(Fighter, End_Attack),
                                            ENGINE_HANDLER(Fighter, Hit_Frame)};
    return table;
  }
  // Not owned. Null for the player, who then heads for the mirror image of its own position.
  GameObject* target = nullptr;
  float speed = 4;

  // update() uses both pointers without a check, so the object needs a Rigidbody and an Animator
  // by now. fighter() adds the Animator after this component, so start() must not run before
  // fighter() is done.
  void start() override {
    body_ = game_object().get_component<engine::Rigidbody>();
    animator_ = game_object().get_component<engine::Animator>();
  }
  // Without a target the goal is -x, so dx is -2x: at x = 3 it is -6 and the fighter runs left. It
  // therefore hovers around the centre and may attack once |x| is below 1.25.
  void update(float dt) override {
    cooldown_ -= dt;
    const float x = transform().position.x;
    const float goal = target ? target->transform.position.x : -x;
    const float dx = goal - x;
    if (attacking_) {
      // Stands still for the swing but keeps the vertical speed, so falling is not interrupted.
      body_->set_velocity({0, body_->velocity().y});
    } else if (std::abs(dx) < 2.5f && cooldown_ <= 0) {
      attacking_ = true;
      // Counted from the start of the swing: the clip takes 0.6 s of it, which leaves about 0.9 s
      // of running before the next attack.
      cooldown_ = 1.5f;
      animator_->set_trigger("Attack");
    } else {
      // A dx of exactly 0 counts as left, so dir is never 0 and the figure's x scale never
      // collapses.
      const float dir = dx > 0 ? 1.0f : -1.0f;
      transform().scale.x = dir;
      body_->set_velocity({dir * speed, body_->velocity().y});
    }
  }
  // Both the shots and the fighters' hit areas carry this tag, so either one counts as a hit.
  void on_trigger_enter(GameObject& other) override {
    if (other.tag == "Bench_Hit") ++hits_;
  }
  // The only place that clears attacking_. Without the clip's End_Attack event a fighter would
  // stand still for good after its first swing.
  void End_Attack() { attacking_ = false; }
  void Hit_Frame() { ++swings_; }

 private:
  engine::Rigidbody* body_ = nullptr;
  engine::Animator* animator_ = nullptr;
  float cooldown_ = 0;
  bool attacking_ = false;
  int hits_ = 0, swings_ = 0;
};

// A shot flying across the field and wrapping at its edges.
class Shot : public engine::Behaviour {
 public:
  std::string_view class_name() const override { return "Shot"; }
  void start() override { body_ = game_object().get_component<engine::Rigidbody>(); }
  void update(float) override {
    // The factor puts the shot back inside the limit: 36.1 becomes about -34.3, so the next frame
    // does not wrap it again. Its direction stays the same.
    if (std::abs(transform().position.x) > 36)
      transform().position.x = -transform().position.x * 0.95f;
    body_->set_velocity({velocity, 0});
  }
  float velocity = 14;

 private:
  engine::Rigidbody* body_ = nullptr;
};

// The HUD's figures change as a battle's do: a few times a second.
class Hud : public engine::Behaviour {
 public:
  std::string_view class_name() const override { return "Hud"; }
  engine::Text* health = nullptr;
  engine::Bar* bar = nullptr;
  // control_panel() must have set both pointers before the first quarter second has passed, as
  // they are used without a check.
  void update(float dt) override {
    timer_ += dt;
    if (timer_ < 0.25f) return;
    timer_ = 0;
    // Falls in steps of 7 from 251 to 20, then jumps back to 251, so the text and the bar change
    // at every tick.
    hp_ = hp_ > 20 ? hp_ - 7 : 251;
    health->set_text(std::to_string(hp_) + "/251");
    bar->set_value(float(hp_) / 251);
  }

 private:
  float timer_ = 0;
  int hp_ = 251;
};

// The Attack trigger set by Fighter::update() leads from Run to Attack, and the end of the Attack
// clip leads back to Run.
engine::AnimatorControllerDef fighter_controller() {
  using engine::AnimationClip;
  AnimationClip run("Run", 0.5f, true);
  // The poses at 0 and 0.5 are equal, so the cycle closes without a jump. Each arm swings against
  // the leg on its own side. The exact comparison with 0.25f holds because the list uses the same
  // literal.
  for (float t : {0.0f, 0.25f, 0.5f}) {
    const float swing = t == 0.25f ? -30.0f : 30.0f;
    run.pose(t, "Body/Leg_L", {-0.2f, -0.9f}, swing)
        .pose(t, "Body/Leg_R", {0.2f, -0.9f}, -swing)
        .pose(t, "Body/Arm_L", {-0.35f, 0.6f}, -swing)
        .pose(t, "Body/Arm_R", {0.35f, 0.6f}, swing);
  }
  AnimationClip attack("Attack", 0.6f);
  // The hit area is on from 0.25 s to 0.4 s, around the Hit_Frame event at 0.3 s. End_Attack sits
  // at 0.6 s, the length of the clip.
  attack.pose(0, "Body/Arm_R", {0.35f, 0.6f}, 60)
      .pose(0.3f, "Body/Arm_R", {0.35f, 0.6f}, -70)
      .active(0.25f, "Hit_Area", true)
      .active(0.4f, "Hit_Area", false)
      .event(0.3f, "Hit_Frame")
      .event(0.6f, "End_Attack");
  return engine::AnimatorControllerDef(kFighterController)
      .state(run)
      .state(attack)
      .on_trigger("Run", "Attack", "Attack")
      .on_end("Attack", "Run");
}

// Makes the player as well as the enemies; only the look, the layer, the place and the target
// differ. The child name Hit_Area is the one the attack clip switches on and off.
GameObject& fighter(Scene& s, const content::art::FigureLook& look, const std::string& layer,
                    float x, GameObject* target) {
  GameObject& root = s.create(look.name);
  root.transform.position = {x, -2.15f, 0};
  auto& body = root.add_component<engine::Rigidbody>();
  body.mass = 1;
  auto& solid = root.add_component<engine::Collider>();
  solid.size = {1.2f, 4.6f};
  solid.category = 2;
  solid.mask = 1;  // the ground only: fighters walk through each other
  content::art::build_figure(root, look, layer);
  GameObject& trigger = s.create("Body_Trigger", &root);
  trigger.tag = "Bench_Body";
  auto& t = trigger.add_component<engine::Collider>();
  t.is_trigger = true;
  t.size = {1.4f, 4.4f};
  GameObject& hit = s.create("Hit_Area", &root);
  hit.tag = "Bench_Hit";
  hit.transform.position = {1.6f, 0, 0};
  auto& h = hit.add_component<engine::Collider>();
  h.is_trigger = true;
  h.size = {1.8f, 2.0f};
  // Starts off, so that it touches others only during the part of a swing in which the clip turns
  // it on.
  hit.set_active(false);
  auto& f = root.add_component<Fighter>();
  f.target = target;
  root.add_component<engine::Animator>().set_controller(kFighterController);
  return root;
}

// The solid circle rests on the ground, while the larger trigger on a child object notices who
// comes near. Gems get the Coin tag too.
GameObject& pickup(Scene& s, const char* sprite, float x) {
  GameObject& o = s.create(sprite);
  o.tag = "Coin";
  o.transform.position = {x, -3.5f, 0};
  o.add_component<engine::Rigidbody>();
  auto& c = o.add_component<engine::Collider>();
  c.shape = engine::Collider::Shape::Circle;
  c.radius = 0.4f;
  c.category = 2;
  c.mask = 1;
  auto& area = s.create("Pickup_Area", &o).add_component<engine::Collider>();
  area.is_trigger = true;
  area.radius = 0.6f;
  area.shape = engine::Collider::Shape::Circle;
  auto& r = o.add_component<engine::SpriteRenderer>();
  r.set_sprite(sprite);
  r.set_sorting_layer("Items");
  return o;
}

void control_panel(Scene& s) {
  GameObject& canvas = s.create("Canvas");
  canvas.add_component<engine::Canvas>();
  auto widget = [&](const char* name) -> GameObject& { return s.create(name, &canvas); };
  auto button = [&](const char* sprite, engine::Rect rect) {
    GameObject& o = widget(sprite);
    auto& image = o.add_component<engine::Image>();
    image.rect = rect;
    image.set_sprite(sprite);
    o.add_component<engine::Button>().rect = rect;
  };
  // 16 buttons, 6 cooldown fills, 4 labels, 2 bars, 2 portraits: 30 widgets.
  const char* sprites[] = {"UI/Button_Left", "UI/Button_Right",     "UI/Button_Attack",
                           "UI/Button_Dash", "UI/Button_Transform", "UI/Button_Pause"};
  // Two rows of eight, with the six sprites used in turn: i = 9 is column 1, row 1, at x 190 and y
  // 630, with sprite 3.
  for (int i = 0; i < 16; ++i) {
    const int column = i % 8, row = i / 8;
    button(sprites[i % 6], {40.0f + float(column) * 150, 500.0f + float(row) * 130, 120, 120});
  }
  for (int i = 0; i < 6; ++i) {
    auto& fill = widget("Cooldown").add_component<engine::Image>();
    fill.rect = {700.0f + float(i) * 90, 420, 80, 80};
    fill.set_sprite("UI/Cooldown");
    fill.fill = engine::Image::Fill::Radial;
    // Runs from 0.15 to 0.9, so each radial fill is drawn partly filled, neither empty nor full.
    fill.set_fill_amount(0.15f * float(i + 1));
  }
  auto& hud = canvas.add_component<Hud>();
  for (int i = 0; i < 4; ++i) {
    auto& t = widget("Label").add_component<engine::Text>();
    t.rect = {160, 20.0f + float(i) * 36, 300, 32};
    t.font_size = 24;
    t.set_text(i == 0 ? "Lv.12" : i == 1 ? "251/251" : i == 2 ? "Stage 1-5" : "x 1250");
    // The Hud keeps a plain pointer to this label, and below to the first bar, so both must live
    // as long as it does.
    if (i == 1) hud.health = &t;
  }
  for (int i = 0; i < 2; ++i) {
    auto& b = widget("Bar").add_component<engine::Bar>();
    b.rect = {160, 170.0f + float(i) * 30, 420, 22};
    b.set_value(0.8f);
    if (i == 0) hud.bar = &b;
  }
  for (const char* portrait : {"UI/Portrait_Rykon", "UI/Portrait_Boss_01"}) {
    auto& p = widget("Portrait").add_component<engine::Image>();
    p.rect = {20, 20, 120, 120};
    p.set_sprite(portrait);
  }
}

// The player is made before the enemies because each of them keeps its address as the target. The
// scene must therefore not move its objects while more are created.
void build(Scene& s, int enemies) {
  content::add_camera(s);
  content::add_background(s, "Dusk_Forest");
  for (int i = 0; i < 8; ++i) {  // ground pieces: one huge body is slow for Box2D
    GameObject& g = s.create("Ground");
    // The centres run from -35 to 35, so the pieces join up from -40 to 40, beyond the 36 at which
    // shots wrap.
    g.transform.position = {-40.0f + float(i) * 10 + 5, content::art::kGroundTop - 0.5f, 0};
    g.add_component<engine::Collider>().size = {10, 1};
  }
  const auto players = content::art::player_looks();
  GameObject& player = fighter(s, players[0], "Player", 0, nullptr);
  player.tag = "Player";
  const auto melee = content::art::melee_enemy_looks();
  const auto ranged = content::art::ranged_enemy_looks();
  for (int i = 0; i < enemies; ++i) {
    // Every third enemy (i = 2, 5, 8) gets a ranged look, but it behaves like the others. The
    // remainder reuses looks when the crowd outnumbers them; neither list may be empty.
    const auto& look =
        i % 3 == 2 ? ranged[size_t(i) % ranged.size()] : melee[size_t(i) % melee.size()];
    // Spreads the crowd evenly from -30 to 30: with 40 enemies, i = 0 stands at -30 and i = 39 at
    // 30. The max keeps a single enemy from dividing by zero.
    const float x = -30.0f + 60.0f * float(i) / float(std::max(1, enemies - 1));
    // Speeds cycle through 2, 2.5, 3, 3.5 and 4, so the crowd does not move as one block.
    fighter(s, look, content::art::enemy_layer(i + 1), x, &player).get_component<Fighter>()->speed =
        2.0f + float(i % 5) * 0.5f;
  }
  for (int i = 0; i < 10; ++i) pickup(s, "Item/Coin", -20.0f + float(i) * 4);
  for (int i = 0; i < 5; ++i) pickup(s, "Item/Gem", -15.0f + float(i) * 7);
  for (int i = 0; i < 12; ++i) {
    GameObject& o = s.create("Shot");
    o.tag = "Bench_Hit";
    o.transform.position = {-30.0f + float(i) * 5, -2.4f, 0};
    auto& b = o.add_component<engine::Rigidbody>();
    b.set_kinematic(true);
    auto& c = o.add_component<engine::Collider>();
    c.is_trigger = true;
    c.size = {0.8f, 0.8f};
    auto& r = o.add_component<engine::SpriteRenderer>();
    r.set_sprite("Shot/Shuriken");
    r.set_sorting_layer("Projectiles");
    // Even shots fly left and odd ones right, so the two streams keep crossing.
    o.add_component<Shot>().velocity = i % 2 ? 14.0f : -14.0f;
  }
  control_panel(s);
}

}  // namespace

// Call it before loading the scene, since the fighters look up the controller by name. The count
// is captured by value because the builder runs after this function has returned.
void register_battle_scene(engine::Engine& engine, int enemies) {
  engine.resources().add_animator(fighter_controller());
  engine.scenes().add("Battle_Bench", [enemies](Scene& s) { build(s, enemies); });
}

}  // namespace bench
