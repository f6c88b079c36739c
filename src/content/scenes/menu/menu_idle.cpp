/*
 * Animates the idle menu: parts of up to three figures sway with a shared breath, and six leaves
 * cross the view again and again. add_menu_idle creates the leaves and one MenuIdle behaviour, and
 * hands it the figures. At start the behaviour records each part's rest pose; every update then
 * computes poses afresh from that pose and the unscaled clock, so nothing accumulates or drifts.
 */
#include "content/scenes/menu/menu_idle.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/engine.h"

namespace content {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr float kBreathSeconds = 3.4f;

// One moving part of a figure: how far it bobs (units) and turns (degrees)
// with each breath, and how much sooner than the chest it moves.
struct PartSway {
  const char* path;
  float lift, turn, lead;
};
// A lead is a fraction of one breath: 0.3 puts a part 0.3 * 3.4 = 1.02 s ahead of one with lead 0.
constexpr PartSway kSways[] = {
    {"Body/Head", 0.035f, 1.5f, 0.0f},
    {"Body/Arm_L", 0.03f, -2.5f, 0.05f},
    {"Body/Arm_R", 0.03f, 2.0f, 0.05f},
    {"Body/Back", 0.03f, 6.0f, 0.3f},  // the scarf lags and flaps the most
};
constexpr size_t kParts = std::size(kSways);

// A leaf's crossing: seconds to cross the view, height it enters at, its spin.
struct LeafPath {
  float seconds, enter_y, offset, spins;
  const char* sprite;
};
// Keep spins whole: the angle at the end of a crossing then differs from its start by full turns
// only.
constexpr LeafPath kLeaves[] = {
    {11, 8.5f, 0.00f, 2, "Menu/Leaf_Green"},   {14, 6.0f, 0.35f, -1, "Menu/Leaf_Amber"},
    {9.5f, 4.0f, 0.62f, 3, "Menu/Leaf_Amber"}, {13, 9.5f, 0.81f, -2, "Menu/Leaf_Green"},
    {12, 2.5f, 0.18f, 1, "Menu/Leaf_Green"},   {16, 7.0f, 0.50f, 2, "Menu/Leaf_Amber"},
};
constexpr float kLeafFrom = 21, kLeafTo = -21, kLeafFall = 6, kLeafSway = 0.6f;

class MenuIdle : public engine::Behaviour {
 public:
  std::array<engine::GameObject*, 3> figures{};
  std::array<engine::GameObject*, std::size(kLeaves)> leaves{};

  std::string_view class_name() const override { return "MenuIdle"; }

  // A missing figure or part is stored as null and skipped later. The closing update(0) poses
  // everything at once, so the bare rest pose and unplaced leaves are not left standing until the
  // next update.
  void start() override {
    for (size_t f = 0; f < figures.size(); ++f)
      for (size_t p = 0; p < kParts; ++p) {
        engine::GameObject* part = figures[f] ? figures[f]->find_child(kSways[p].path) : nullptr;
        rest_[f][p] = {part, part ? part->transform.position : engine::Vec3{},
                       part ? part->transform.rotation_z : 0};
      }
    update(0);
  }

  void update(float) override {
    const double now = engine().time().unscaled_time;
    for (size_t f = 0; f < figures.size(); ++f) {
      // A hidden figure keeps its last pose; since poses depend on the clock alone, it rejoins in
      // step when shown.
      if (!figures[f] || !figures[f]->active_self()) continue;
      for (size_t p = 0; p < kParts; ++p) {
        const Rest& r = rest_[f][p];
        if (!r.part) continue;
        // The remainder is taken in double before narrowing, so the motion stays smooth however
        // large the clock grows.
        const float breath =
            std::sin(kTau * float(std::fmod(now / kBreathSeconds, 1.0)) + kSways[p].lead * kTau);
        // Overwrites position and turn outright, so another script's change to these parts is lost
        // while the figure is active.
        r.part->transform.position = {r.position.x, r.position.y + kSways[p].lift * breath,
                                      r.position.z};
        r.part->transform.rotation_z = r.rotation + kSways[p].turn * breath;
      }
    }
    for (size_t i = 0; i < leaves.size(); ++i) {
      const LeafPath& path = kLeaves[i];
      // u runs from 0 to 1 over a crossing. The first leaf at 5.5 s has u = 0.5, which puts it at
      // x 0 and y 8.5 - 3 = 5.5, with no sway at that moment.
      const float u = float(std::fmod(now / path.seconds + path.offset, 1.0));
      const float sway = std::sin(kTau * (u * 3 + path.offset));
      auto& t = leaves[i]->transform;
      t.position = {kLeafFrom + (kLeafTo - kLeafFrom) * u,
                    path.enter_y - kLeafFall * u + kLeafSway * sway, 0};
      t.rotation_z = 360 * path.spins * u + 25 * sway;
    }
  }

 private:
  struct Rest {
    engine::GameObject* part = nullptr;
    engine::Vec3 position;
    float rotation = 0;
  };
  std::array<std::array<Rest, kParts>, 3> rest_{};
};

}  // namespace

void add_menu_idle(engine::Scene& scene, const std::array<engine::GameObject*, 3>& figures) {
  auto& idle = scene.create("Menu_Idle").add_component<MenuIdle>();
  idle.figures = figures;
  // In front of the near trees and behind the ground (and the panels' backdrop).
  for (size_t i = 0; i < std::size(kLeaves); ++i) {
    auto& leaf = scene.create("Leaf_" + std::to_string(i));
    auto& sprite = leaf.add_component<engine::SpriteRenderer>();
    sprite.set_sprite(kLeaves[i].sprite);
    sprite.set_sorting_layer("Background_Near");
    sprite.order_in_layer = 50;
    leaf.transform.scale = {1.4f, 1.4f, 1};
    // update uses every leaf pointer without a null test, so all slots must be filled before the
    // behaviour starts.
    idle.leaves[i] = &leaf;
  }
}

}  // namespace content
