/*
 * Ties widgets to a panel's animation. One behaviour recomputes the plate's rectangle from the
 * object's scale; another compares the animator's current state with the indices watch() stored
 * and switches its buttons to match. Both do so in late_update, so they read what the clips set
 * this frame. The portrait reel needs no animator: it counts its own time.
 */
#include "content/scenes/arena/panel_motion.h"

#include <algorithm>

#include "engine/engine.h"

namespace content {

void ScaledPlate::apply() {
  if (!plate) return;
  const engine::Vec3 s = transform().scale;
  const engine::Vec2 c = full.centre();
  // Scales about the centre: full {100, 50, 200, 100} at scale 0.5 has its centre at (200, 100)
  // and gives {150, 75, 100, 50}.
  plate->rect = {c.x - full.w * s.x / 2, c.y - full.h * s.y / 2, full.w * s.x, full.h * s.y};
}

namespace {
void collect_texts(engine::GameObject& o, std::vector<engine::Text*>& out) {
  for (auto* w : o.widgets())
    if (w->kind() == engine::Widget::Kind::Text) out.push_back(static_cast<engine::Text*>(w));
  for (auto* child : o.children()) collect_texts(*child, out);
}
}  // namespace

void ButtonsInStates::awake() {
  std::vector<engine::Text*> texts;
  for (auto* b : buttons)
    if (b) collect_texts(b->game_object(), texts);
  // Full colours must be saved before set_all(false) below dims the captions; on_ starts true, so
  // that first call does dim them.
  for (auto* t : texts) captions_.push_back({t, t->color});
  set_all(false);
}

void ButtonsInStates::watch(engine::Animator& animator, std::span<const char* const> states) {
  animator_ = &animator;
  live_.clear();
  const auto& def = engine().resources().animator(animator.controller_path());
  for (const char* name : states) {
    const int index = def.state_index(name);
    if (index < 0)
      throw engine::ContentError("ButtonsInStates on \"" + game_object().name + "\": no state \"" +
                                 name + "\" in " + def.path);
    live_.push_back(index);
  }
}

void ButtonsInStates::set_all(bool on) {
  for (auto* b : buttons)
    if (b) b->interactable = on;
  if (on == on_) return;
  on_ = on;
  for (const Caption& c : captions_) c.text->color = on ? c.color : c.color * kDimmed;
}

void ButtonsInStates::late_update(float) {
  // After the animators have moved: a press in the next frame meets the state
  // the panel is in now.
  const int now = animator_ ? animator_->current_state_index() : -1;
  set_all(std::find(live_.begin(), live_.end(), now) != live_.end());
}

void PortraitReel::on_enable() {
  shown_ = 0;
  since_flick_ = 0;
  show_next();
}

void PortraitReel::update(float dt) {
  shown_ += dt;
  since_flick_ += dt;
  // The wait grows with time shown: 0.05 s at first, 0.14 s after one second with the default
  // values.
  if (since_flick_ >= first_period + slowing * shown_) {
    since_flick_ = 0;
    show_next();
  }
}

void PortraitReel::show_next() {
  if (!image || portraits.empty()) return;
  // A stride prime to the roster's size visits every portrait before repeating,
  // in an order that does not read as a list.
  constexpr size_t kStride = 7;
  at_ = (at_ + kStride) % portraits.size();
  image->set_sprite(portraits[at_]);
}

}  // namespace content
