/*
 * Works out which textures a scene will need before it is drawn. A Collector takes the scene's
 * pixels per unit from its camera, then turns objects, animator clips and declared sprites into
 * densities filed under their recipe. wants() folds densities that can share a texture into one
 * ArtWant, and scene_art() merges the wants of several scenes. The order matters: the camera and
 * the clip-scaled objects have to be known before an object is measured. The wants hold bare
 * pointers to the recipes, so they are of use only while those recipes live.
 */
#include "device/sdl/scene_art.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "device/sdl/painter.h"
#include "engine/engine.h"

namespace device {

namespace {

// An object that moves by itself (animated or a body) may turn round; scenery stays as built.
bool may_face_left(const engine::GameObject& o) {
  if (o.world_scale().x < 0) return true;
  // The walk starts at the object itself and goes up, because a still child turns round along with
  // an animated or moving ancestor.
  for (const engine::GameObject* p = &o; p; p = p->parent())
    if (p->get_component<engine::Animator>() || p->get_component<engine::Rigidbody>()) return true;
  return false;
}

class Collector {
 public:
  Collector(engine::Engine& engine, const Letterbox& box)
      : res_(engine.resources()), widget_scale_(box.scale()), box_(box) {}

  void scene(engine::Engine& engine, engine::Scene& scene) {
    // With no camera this stays zero, and world() then drops the scene's world sprites while
    // widgets are still collected.
    ppu_ = {0, 0};
    if (engine::Camera* cam = Painter::find_camera(scene)) ppu_ = world_pixels_per_unit(*cam, box_);
    scaled_.clear();
    // A pass of its own: an image's layout can depend on an object scaled by an animator met later
    // in the list, so scaled_ must be complete before object() reads it.
    for (engine::GameObject* o : scene.objects()) scaled_by_clips(*o);
    for (engine::GameObject* o : scene.objects()) object(*o);
    for (const engine::SceneSprite& s : engine.resources().scene_sprites(scene.name())) declared(s);
    for (const engine::SceneSprite& s : scene.declared_sprites()) declared(s);
  }

  void world(std::string_view sprite, engine::Vec2 scale, bool mirror) {
    if (ppu_.x <= 0 || scale.x == 0 || scale.y == 0) return;
    add(sprite, world_density(scale, ppu_), mirror);
  }
  void widget(std::string_view sprite, float canvas_w, float canvas_h) {
    const engine::SpriteRecipe* r = res_.find_sprite(sprite);
    if (!r || r->width <= 0 || r->height <= 0 || canvas_w <= 0 || canvas_h <= 0) return;
    // Canvas units become picture pixels here: a width of 100 at a letterbox scale of 2 is
    // measured as 200.
    add(sprite, widget_density(*r, canvas_w * widget_scale_, canvas_h * widget_scale_), false);
  }

  void object(engine::GameObject& o) {
    for (const auto& c : o.components()) {
      if (auto* r = dynamic_cast<const engine::SpriteRenderer*>(c.get()); r && r->recipe())
        world(r->sprite(), o.world_scale(), may_face_left(o));
      if (auto* image = dynamic_cast<const engine::Image*>(c.get())) {
        // Where it stands now, and where it is laid out once the clips that
        // scale it have played (sizes in between are the scene's to declare).
        const engine::Rect now = image->canvas_rect();
        const engine::Rect laid_out = image->placement(scaled_).rect;
        // Both sprites are wanted, since either may be the one shown.
        for (const engine::SpriteRecipe* s : {image->sprite(), image->override_sprite()}) {
          if (!s) continue;
          widget(s->name, now.w, now.h);
          if (laid_out.w != now.w || laid_out.h != now.h) widget(s->name, laid_out.w, laid_out.h);
        }
      }
      if (auto* animator = dynamic_cast<const engine::Animator*>(c.get());
          animator && animator->has_controller())
        clips(o, res_.animator(animator->controller_path()));
    }
  }

  void declared(const engine::SceneSprite& s) {
    // A positive canvas width marks a widget, whose height follows from the recipe's shape: 200
    // wide from a 100 x 50 recipe is 100 high. Otherwise it is a world sprite with one scale for
    // both axes.
    if (s.canvas_width > 0) {
      const engine::SpriteRecipe* r = res_.find_sprite(s.sprite);
      if (r) widget(s.sprite, s.canvas_width, s.canvas_width * r->height / r->width);
    } else {
      world(s.sprite, {s.world_scale, s.world_scale}, s.both_facings);
    }
  }

  std::vector<ArtWant> wants() const {
    std::vector<ArtWant> out;
    // The list is a copy, so sorting it leaves the const collector as it was.
    for (auto [recipe, list] : by_recipe_) {
      std::sort(list.begin(), list.end(),
                [](const Use& a, const Use& b) { return a.density > b.density; });
      for (size_t i = 0; i < list.size();) {
        ArtWant w{recipe, list[i].density, false, list[i].density};
        // Drawing reuses a texture for densities down to its own over 1.5.
        for (; i < list.size() && list[i].density >= w.density / 1.5f; ++i) {
          w.mirror = w.mirror || list[i].mirror;
          w.lowest = list[i].density;
        }
        out.push_back(w);
      }
    }
    return out;
  }

 private:
  struct Use {
    float density;
    bool mirror;
  };

  void clips(engine::GameObject& o, const engine::AnimatorControllerDef& def) {
    for (const auto& state : def.states)
      for (const auto& key : state.clip.sprite_keys) {
        // A key without a child name acts on the animator's own object; a name that finds nothing
        // is skipped.
        engine::GameObject* target = key.child.empty() ? &o : o.find_child(key.child);
        if (target && target->get_component<engine::SpriteRenderer>())
          world(key.sprite, target->world_scale(), may_face_left(*target));
      }
  }

  // The objects whose scale some clip keys.
  void scaled_by_clips(engine::GameObject& o) {
    const auto* animator = o.get_component<engine::Animator>();
    if (!animator || !animator->has_controller()) return;
    for (const auto& state : res_.animator(animator->controller_path()).states)
      for (const auto& key : state.clip.scale_keys) {
        const engine::GameObject* target = key.child.empty() ? &o : o.find_child(key.child);
        // Several states often key the same object, which needs listing only once.
        if (target && std::find(scaled_.begin(), scaled_.end(), target) == scaled_.end())
          scaled_.push_back(target);
      }
  }

  void add(std::string_view sprite, float density, bool mirror) {
    const engine::SpriteRecipe* r = res_.find_sprite(sprite);
    // Written as a negation so that a NaN density is turned away too; it would upset the sort in
    // wants().
    if (!r || r->width <= 0 || r->height <= 0 || !(density > 0)) return;
    by_recipe_[r].push_back({density, mirror});
  }

  const engine::Resources& res_;
  float widget_scale_;
  Letterbox box_;
  engine::Vec2 ppu_{0, 0};
  std::vector<const engine::GameObject*> scaled_;
  std::map<const engine::SpriteRecipe*, std::vector<Use>> by_recipe_;
};

}  // namespace

// Half the view's height, and half its width from the aspect, set against the box: half height 5
// and aspect 2 in a 1600 x 800 box give 80 pixels per unit both ways. The floor on the half height
// avoids dividing by zero.
engine::Vec2 world_pixels_per_unit(const engine::Camera& camera, const Letterbox& box) {
  const float hh = std::max(camera.half_height, 1e-3f);
  const float hw =
      hh * (camera.aspect > 0 ? camera.aspect : engine::kCanvasWidth / engine::kCanvasHeight);
  return {float(box.w) / (2 * hw), float(box.h) / (2 * hh)};
}

// The more demanding axis decides, so neither is drawn enlarged. The sign of the scale only
// mirrors: scale (-2, 1) at 80 pixels per unit gives 160.
float world_density(engine::Vec2 scale, engine::Vec2 pixels_per_unit) {
  return std::max(std::abs(scale.x) * pixels_per_unit.x, std::abs(scale.y) * pixels_per_unit.y);
}

// A 100 x 50 recipe drawn 200 x 150 needs max(2, 3) = 3. The recipe's sides must not be zero,
// which Collector::widget() checks beforehand.
float widget_density(const engine::SpriteRecipe& recipe, float w, float h) {
  return std::max(w / recipe.width, h / recipe.height);
}

std::vector<ArtWant> scene_art(engine::Engine& engine, engine::Scene& scene, const Letterbox& box) {
  return scene_art(engine, std::vector<engine::Scene*>{&scene}, box);
}

std::vector<ArtWant> scene_art(engine::Engine& engine, const std::vector<engine::Scene*>& scenes,
                               const Letterbox& box) {
  // Each scene's wants as that scene alone would have them, so that what is
  // made for both finds every texture the later one asks for; a texture one
  // already wants that draws another's sharp serves both.
  std::vector<ArtWant> out;
  // Indices into out rather than pointers, as out may move its elements when it grows.
  std::map<const engine::SpriteRecipe*, std::vector<size_t>> by_recipe;
  for (engine::Scene* s : scenes) {
    Collector c(engine, box);
    c.scene(engine, *s);
    for (const ArtWant& w : c.wants()) {
      std::vector<size_t>& seen = by_recipe[w.recipe];
      auto serves = [&](size_t i) {
        // The whole range of the want must fit the texture: one made at 3 serves a want from 2.5
        // down to 2, but not one at 3.1 (the limit is 3.06) nor one reaching down to 1.9.
        return w.density <= out[i].density * 1.02f && w.lowest >= out[i].density / 1.5f;
      };
      if (auto it = std::find_if(seen.begin(), seen.end(), serves); it != seen.end()) {
        out[*it].mirror = out[*it].mirror || w.mirror;
        continue;
      }
      seen.push_back(out.size());
      out.push_back(w);
    }
  }
  return out;
}

}  // namespace device
