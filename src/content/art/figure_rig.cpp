/*
 * Builds a jointed figure as a tree of scene objects and dresses it in sprites named after the
 * look, the part and the step. One table, kRig, drives both halves: building walks it to create
 * and place the objects, and dressing walks it again to find them by path. parts_at decides which
 * parts a step has and part_sprite names them; figure_sprites goes through the same two, so the
 * names it lists agree with those dressing sets. Building ends by dressing at step 0, and
 * dress_figure can then move the figure to another step.
 */
#include <algorithm>

#include "content/art/figure.h"
#include "engine/handlers.h"
#include "engine/scene.h"

namespace content::art {

namespace {

// Tree order; orders put the far limbs behind the torso and the near arm in front.
constexpr PartSlot kRig[] = {
    {Part::Body, "Body", "Body", {0, 0}, 0, 5},
    {Part::Aura, "Aura", "Body/Aura", {0, 0}, 0, 0},
    {Part::Back, "Back", "Body/Back", {-0.2f, 1.15f}, 0, 1},
    {Part::Arm_L, "Arm_L", "Body/Arm_L", {-0.16f, 1.02f}, -18, 2},
    {Part::Leg_L, "Leg_L", "Body/Leg_L", {-0.14f, -0.35f}, -8, 3},
    {Part::Leg_R, "Leg_R", "Body/Leg_R", {0.16f, -0.35f}, 10, 4},
    {Part::Head, "Head", "Body/Head", {0.04f, 1.25f}, 0, 6},
    {Part::Arm_R, "Arm_R", "Body/Arm_R", {0.14f, 1.02f}, 30, 8},
    {Part::Weapon, "Weapon", "Body/Arm_R/Weapon", {0.02f, -1.35f}, 0, 7},
};

// Relative to the near arm's rest angle: blades and heavy heads lean forward,
// clear of the face; long hafts and bows stand nearly upright.
float weapon_rest(Weapon w) {
  // Adds to the arm's 30 degrees: a katana at -85 comes to rest at -55 overall.
  switch (w) {
    case Weapon::ShortBlade:
    case Weapon::Kunai:
    case Weapon::Claws:
      return -100;
    case Weapon::Katana:
    case Weapon::GreatBlade:
      return -85;
    case Weapon::Sickle:
    case Weapon::Fan:
      return -60;
    case Weapon::Club:
    case Weapon::Axe:
    case Weapon::Hammer:
      return -55;
    case Weapon::Spear:
    case Weapon::Naginata:
    case Weapon::Staff:
      return -40;
    default:
      return -30;  // bows and scythes stand upright
  }
}

// "Body" has no slash and hangs on the root; "Body/Arm_R/Weapon" is cut to "Body/Arm_R", which
// must exist by then, so a parent's row has to precede its children's in kRig.
engine::GameObject* parent_of(engine::GameObject& root, const PartSlot& s) {
  std::string_view path = s.path;
  auto cut = path.rfind('/');
  return cut == std::string_view::npos ? &root : root.find_child(path.substr(0, cut));
}

}  // namespace

std::span<const PartSlot> figure_rig() { return kRig; }

const PartSlot& slot(Part part) {
  for (auto& s : kRig)
    if (s.part == part) return s;
  // A part without a row falls back to the Body.
  return kRig[0];
}

float rest_rotation(const FigureLook& look, Part part) {
  return part == Part::Weapon ? weapon_rest(look.weapon) : slot(part).rotation;
}

// Other roles have step 0 alone, so dressing clamps them to it and they never get an Aura.
int max_step(const FigureLook& look) { return look.role == Role::Player ? kMaxStep : 0; }

std::vector<Part> parts_at(const FigureLook& look, int step) {
  std::vector<Part> out;
  for (auto& s : kRig)
    if (s.part != Part::Aura || (step >= 3 && step <= max_step(look))) out.push_back(s.part);
  return out;
}

std::string part_sprite(std::string_view figure, Part part, int step) {
  std::string n = std::string(figure) + "/" + slot(part).name;
  // Step 0 keeps the bare name: "Rykon/Head", then "Rykon/Head@2" at step 2.
  if (step > 0) {
    n += '@';
    n += std::to_string(step);
  }
  return n;
}

std::vector<engine::SceneSprite> figure_sprites(const FigureLook& look, int first_step,
                                                int last_step, float root_scale) {
  std::vector<engine::SceneSprite> out;
  // Parts hang under the Body, which carries the look's size.
  const float scale = root_scale * look.scale;
  // Limits are clamped to the look's own steps; a range wholly outside them gives an empty list.
  for (int step = std::max(first_step, 0); step <= std::min(last_step, max_step(look)); ++step)
    for (Part p : parts_at(look, step)) out.push_back({part_sprite(look.name, p, step), scale});
  return out;
}

engine::GameObject& build_figure(engine::GameObject& root, const FigureLook& look,
                                 const std::string& layer, int first_order) {
  auto& scene = root.scene();
  for (auto& s : kRig) {
    auto& o = scene.create(s.name, parent_of(root, s));
    o.transform.position = {s.position.x, s.position.y, 0};
    o.transform.rotation_z = rest_rotation(look, s.part);
    // Only the Body is scaled, since its children inherit it; scaling them too would apply the
    // size twice.
    if (s.part == Part::Body) o.transform.scale = {look.scale, look.scale, 1};
    auto& r = o.add_component<engine::SpriteRenderer>();
    r.set_sorting_layer(layer);
    // Table orders run 0 to 8, so a figure takes nine consecutive orders from first_order.
    r.order_in_layer = first_order + s.order;
  }
  dress_figure(root, look, 0);
  return *root.find_child("Body");
}

engine::GameObject& build_figure(engine::GameObject& root, std::string_view figure,
                                 const std::string& layer, int first_order) {
  const FigureLook* look = find_look(figure);
  // Thrown before any object is created, so a bad name leaves the scene unchanged.
  if (!look) throw engine::ContentError("no figure look named \"" + std::string(figure) + "\"");
  return build_figure(root, *look, layer, first_order);
}

void dress_figure(engine::GameObject& root, const FigureLook& look, int step) {
  step = std::clamp(step, 0, max_step(look));
  auto parts = parts_at(look, step);
  for (auto& s : kRig) {
    auto* o = root.find_child(s.path);
    // A root lacking some parts is dressed as far as it goes.
    if (!o) continue;
    bool shown = std::find(parts.begin(), parts.end(), s.part) != parts.end();
    if (auto* r = o->get_component<engine::SpriteRenderer>())
      r->set_sprite(shown ? part_sprite(look.name, s.part, step) : std::string());
    if (s.part == Part::Aura) o->set_active(shown);
  }
}

}  // namespace content::art
