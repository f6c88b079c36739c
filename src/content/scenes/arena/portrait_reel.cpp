#include "content/scenes/arena/portrait_reel.h"

#include "engine/engine.h"

namespace content {

void PortraitReel::on_enable() {
  shown_ = 0;
  since_flick_ = 0;
  show_next();
}

void PortraitReel::update(float dt) {
  shown_ += dt;
  since_flick_ += dt;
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
