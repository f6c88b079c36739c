#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/art/looks.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/sprite.h"

// A figure is a small tree of part objects under the actor's root:
//
//   root (the figure's centre; controllers own its scale sign for facing)
//   └ Body            torso; carries the look's size, so poses are shared by every build
//     ├ Aura          transformation glow, switched on from step 3
//     ├ Back          scarf, ribbons, cape, quiver, bundle or banner
//     ├ Arm_L, Leg_L  the far limbs, drawn behind the torso
//     ├ Leg_R
//     ├ Head
//     └ Arm_R         the near arm, in front
//       └ Weapon      held at the hand
//
// Figures face +x. Every part sprite has its pivot on its joint (shoulder,
// hip, neck, grip), so a pose key is a joint position plus a rotation.
namespace content::art {

enum class Part { Body, Head, Arm_L, Arm_R, Leg_L, Leg_R, Weapon, Back, Aura };

struct PartSlot {
  Part part;
  const char* name;       ///< object name and sprite suffix
  const char* path;       ///< from the figure's root, for clip keys
  engine::Vec2 position;  ///< rest joint, in the parent's units (Body units for its children)
  float rotation;         ///< rest angle, degrees counter-clockwise
  int order;              ///< added to the figure's first order in its layer
};

/// The rest pose of every part, in tree order (a parent before its children).
/// The Weapon's rest angle depends on its kind: see rest_rotation.
std::span<const PartSlot> figure_rig();
const PartSlot& slot(Part part);
/// Rest angle of a part for this look (differs from the rig only for weapons).
float rest_rotation(const FigureLook& look, Part part);

/// Body units from the figure's centre: feet at -2.5, top of the head near +2.5.
inline constexpr float kFigureHalfHeight = 2.5f;
/// World height of the figure (5 units times its scale).
inline float figure_height(const FigureLook& look) { return 2 * kFigureHalfHeight * look.scale; }

/// Parts dressed at a step: every part, the Aura only from step 3.
std::vector<Part> parts_at(const FigureLook& look, int step);
/// Steps a look has sprites for: 0..5 for players, 0 for everyone else.
int max_step(const FigureLook& look);
/// "Rykon/Head", "Rykon/Head@3"; step 0 has no suffix.
std::string part_sprite(std::string_view figure, Part part, int step = 0);

/// Every part sprite of the look at steps first..last (clamped to its steps),
/// drawn at the world scale of a figure whose root has `root_scale`: what a
/// scene declares (Resources::add_scene_sprites) for a figure it dresses at
/// another step or makes from a template during play.
std::vector<engine::SceneSprite> figure_sprites(const FigureLook& look, int first_step,
                                                int last_step, float root_scale = 1);

/// Every part recipe of a look at one step (parts_at(step)).
std::vector<engine::SpriteRecipe> figure_recipes(const FigureLook& look, int step);

/// Builds the part objects under `root`, dressed at step 0, each with a
/// SpriteRenderer on `layer` ordered from `first_order` up. Returns the Body.
engine::GameObject& build_figure(engine::GameObject& root, const FigureLook& look,
                                 const std::string& layer, int first_order = 0);
/// The same by figure name; throws engine::ContentError when unknown.
engine::GameObject& build_figure(engine::GameObject& root, std::string_view figure,
                                 const std::string& layer, int first_order = 0);
/// Swaps every part's sprite to the step's set (clamped to the look's steps)
/// and switches the Aura on from step 3. Parts missing under `root` are skipped.
void dress_figure(engine::GameObject& root, const FigureLook& look, int step);

}  // namespace content::art
