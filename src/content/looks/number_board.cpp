#include "content/looks/number_board.h"

#include <algorithm>
#include <cmath>

#include "content/enemy/enemy_content.h"
#include "content/enemy/enemy_sprites.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "game/enemy/Ui_Hp_Controller.h"

namespace content::looks {

namespace {

using engine::Vec2;

// The pop clip's steady climb: local units over its length.
constexpr float kRise = 1.2f, kPopLength = 0.7f;
// Room kept around a number: its pop swells it by up to a fifth, and a little more.
constexpr float kSwell = 1.2f, kPad = 0.08f;

// Places tried for a new number, nearest first: (column, row) in its own
// width and height, rows going up.
constexpr struct {
  int column, row;
} kPlaces[] = {{0, 0},  {0, 1},  {1, 0}, {-1, 0}, {0, 2},  {1, 1},  {-1, 1}, {0, 3},
               {1, 2},  {-1, 2}, {0, 4}, {1, 3},  {-1, 3}, {2, 0},  {-2, 0}, {2, 1},
               {-2, 1}, {0, 5},  {2, 2}, {-2, 2}, {1, 4},  {-1, 4}, {2, 3},  {-2, 3}};

float overlap(Vec2 ca, Vec2 ha, Vec2 cb, Vec2 hb) {
  const float w = std::min(ca.x + ha.x, cb.x + hb.x) - std::max(ca.x - ha.x, cb.x - hb.x);
  const float h = std::min(ca.y + ha.y, cb.y + hb.y) - std::max(ca.y - ha.y, cb.y - hb.y);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

void NumberBoard::awake() { entries_.reserve(256); }

void NumberBoard::collect() {
  // Numbers come with their owners: the wave's at the start, a boss's when it enters.
  seen_objects_ = scene().objects().size();
  for (engine::GameObject* o : scene().objects()) {
    auto* number = o->get_component<game::Ui_Hp_Controller>();
    if (!number) continue;
    const bool known = std::any_of(entries_.begin(), entries_.end(),
                                   [&](const Entry& e) { return e.number == number; });
    if (known) continue;
    engine::GameObject* lift = o->find_child(enemy::kNumberLift);
    engine::GameObject* mark = lift ? lift->find_child("Number/Mark") : nullptr;
    if (!lift) continue;
    entries_.push_back({number,
                        lift,
                        mark,
                        mark ? mark->get_component<engine::SpriteRenderer>() : nullptr,
                        number->pops(),
                        {},
                        {},
                        0,
                        0});
  }
}

Vec2 NumberBoard::centre_now(const Entry& e) const {
  const float age = static_cast<float>(std::min<double>(clock_ - e.born, kPopLength));
  return {e.centre.x, e.centre.y + e.rise_rate * age};
}

void NumberBoard::place(Entry& e) {
  engine::GameObject& root = e.number->game_object();
  const int shown = std::max(2, e.number->shown_slots());
  const float scale = std::abs(root.world_scale().x);
  const Vec2 base{root.world_position().x, root.world_position().y};
  e.half = {0.5f * float(shown) * enemy::kDigitSpacing * scale * kSwell + kPad,
            0.5f * enemy::kDigitHeight * scale * kSwell + kPad};
  e.rise_rate = kRise * scale / kPopLength;
  e.born = clock_;

  // Against every other number still on screen, where it is now: all climb
  // alike, so numbers apart at the start stay apart.
  Vec2 best = base;
  float best_cover = -1;
  for (const auto& p : kPlaces) {
    const Vec2 at{base.x + float(p.column) * 2 * e.half.x, base.y + float(p.row) * 2 * e.half.y};
    float cover = 0;
    for (const Entry& o : entries_) {
      if (&o == &e || !o.number->showing() || !o.number->game_object().active_in_hierarchy())
        continue;
      cover += overlap(at, e.half, centre_now(o), o.half);
    }
    if (best_cover < 0 || cover < best_cover) best = at, best_cover = cover;
    if (cover == 0) break;
  }
  e.centre = best;

  // The digits grow rightward from slot 0: the lift centres them on the spot.
  const float centring = (0.5f - 0.5f * float(shown - 1)) * enemy::kDigitSpacing;
  e.lift->transform.position = {(best.x - base.x) / scale + centring, (best.y - base.y) / scale, 0};
  if (e.mark) {
    const bool critical = e.number->critical_style();
    e.mark->enabled = critical;
    const float size = std::min(1.2f, 0.3f + 0.3f * float(shown));
    e.mark_object->transform.position = {-centring, 0.02f, 0};
    e.mark_object->transform.scale = {size, size * 0.78f, 1};
  }
}

void NumberBoard::late_update(float dt) {
  clock_ += dt;
  if (scene().objects().size() != seen_objects_) collect();
  for (Entry& e : entries_) {
    if (e.number->pops() == e.pops) continue;
    e.pops = e.number->pops();
    place(e);
  }
}

}  // namespace content::looks
