#include "engine/trigger_pairs.h"

#include <algorithm>
#include <cfloat>

namespace engine {

namespace {

constexpr uint32_t kNoBody = ~uint32_t{0};
// A round or turned shape touches by the exact test, which counts shapes a
// hair apart as touching: its box in the lists is this much larger.
constexpr float kExactMargin = 0.05f;

// An unturned box is its own bounding box (polygon skin included), so two of
// them overlap exactly when their boxes do: the common case, without the
// general distance test.
bool unturned_box(const b2Shape& shape, const b2Body& body) {
  return shape.GetType() == b2Shape::e_polygon &&
         static_cast<const b2PolygonShape&>(shape).m_count == 4 && body.GetAngle() == 0;
}

uint64_t pair_key(uint64_t lo, uint64_t hi) {
  return lo << 32 | (hi & 0xffffffffu);  // ids stay below 2^32 within a scene
}

// Ends at one place: lower ends first, so boxes that only meet overlap.
bool before(const auto& e, const auto& f) {
  return e.at < f.at || (e.at == f.at && (e.code & 1) < (f.code & 1));
}

template <int Axis>
bool overlaps_on(const b2AABB& a, const b2AABB& b) {
  return a.lowerBound(Axis) <= b.upperBound(Axis) && b.lowerBound(Axis) <= a.upperBound(Axis);
}

}  // namespace

size_t TriggerPairs::PairIndex::home(uint64_t k) const {
  // Both ids must reach the low bits, or one object in a crowd makes one long chain.
  k ^= k >> 33;
  k *= 0xff51afd7ed558ccdull;
  k ^= k >> 33;
  return size_t(k) & (entries_.size() - 1);
}

void TriggerPairs::PairIndex::reserve(size_t pairs) {
  size_t size = 64;
  while (size < pairs * 2) size *= 2;
  if (size <= entries_.size()) return;
  std::vector<Entry> old(size);
  old.swap(entries_);
  count_ = 0;
  for (const Entry& e : old)
    if (e.key != 0) insert(e.key, e.value);
}

uint32_t* TriggerPairs::PairIndex::find(uint64_t key) {
  if (entries_.empty()) return nullptr;
  const size_t mask = entries_.size() - 1;
  for (size_t i = home(key);; i = (i + 1) & mask) {
    if (entries_[i].key == key) return &entries_[i].value;
    if (entries_[i].key == 0) return nullptr;
  }
}

void TriggerPairs::PairIndex::insert(uint64_t key, uint32_t value) {
  if ((count_ + 1) * 2 > entries_.size()) grow();
  const size_t mask = entries_.size() - 1;
  size_t i = home(key);
  while (entries_[i].key != 0) i = (i + 1) & mask;
  entries_[i] = {key, value};
  ++count_;
}

// Shifts the rest of the chain back, so lookups never need tombstones.
void TriggerPairs::PairIndex::erase(uint64_t key) {
  if (entries_.empty()) return;
  const size_t mask = entries_.size() - 1;
  size_t i = home(key);
  while (entries_[i].key != key) {
    if (entries_[i].key == 0) return;
    i = (i + 1) & mask;
  }
  for (size_t j = (i + 1) & mask; entries_[j].key != 0; j = (j + 1) & mask) {
    const size_t h = home(entries_[j].key);
    // Entry j may fill the hole at i unless its home lies cyclically in (i, j].
    if (i <= j ? (i < h && h <= j) : (i < h || h <= j)) continue;
    entries_[i] = entries_[j];
    i = j;
  }
  entries_[i] = {};
  --count_;
}

void TriggerPairs::PairIndex::grow() { reserve(std::max<size_t>(32, entries_.size())); }

TriggerPairs::TriggerPairs() {
  constexpr size_t kBodies = 512, kShapes = 1024, kPairs = 2048;
  for (auto* v : {&free_bodies_, &removed_bodies_}) v->reserve(kBodies);
  bodies_.reserve(kBodies);
  shapes_.reserve(kShapes);
  swept_.reserve(kShapes);
  for (auto* v : {&free_swept_, &dead_swept_}) v->reserve(kShapes);
  for (auto* v : {&xs_, &ys_}) v->reserve(2 * kShapes);
  entering_.reserve(kShapes);
  pairs_.reserve(kPairs);
  for (auto* v : {&free_pairs_, &dirty_, &inexact_}) v->reserve(kPairs);
  index_.reserve(kPairs);
  entries_.reserve(kPairs);
}

uint32_t TriggerPairs::body_of(BodyRecord& r) {
  if (r.pass_body != kNoBody) return r.pass_body;
  if (free_bodies_.empty()) {
    r.pass_body = uint32_t(bodies_.size());
    bodies_.emplace_back();
  } else {
    r.pass_body = free_bodies_.back();
    free_bodies_.pop_back();
    bodies_[r.pass_body] = {};
  }
  return r.pass_body;
}

bool TriggerPairs::pairs(const Swept& a, const Swept& b) const {
  return a.body != b.body && (a.trigger || b.trigger) && (a.listens || b.listens);
}

void TriggerPairs::mark(uint32_t p) {
  if (pairs_[p].dirty) return;
  pairs_[p].dirty = true;
  dirty_.push_back(p);
}

// Two shapes' boxes began (or ceased) to overlap.
void TriggerPairs::overlap(uint32_t a, uint32_t b, bool begins) {
  const Swept& sa = swept_[a];
  const Swept& sb = swept_[b];
  const bool a_lower = bodies_[sa.body].id < bodies_[sb.body].id;
  const uint32_t lo = a_lower ? sa.body : sb.body, hi = a_lower ? sb.body : sa.body;
  const uint64_t key = pair_key(bodies_[lo].id, bodies_[hi].id);
  const bool inexact = !sa.unturned || !sb.unturned;
  uint32_t p;
  if (uint32_t* found = index_.find(key)) {
    p = *found;
  } else {
    if (!begins) return;  // cannot happen: every overlap that ends began
    Pair fresh;
    fresh.key = key;
    fresh.lo = lo;
    fresh.hi = hi;
    if (free_pairs_.empty()) {
      p = uint32_t(pairs_.size());
      pairs_.push_back(fresh);
    } else {
      p = free_pairs_.back();
      free_pairs_.pop_back();
      pairs_[p] = fresh;
    }
    index_.insert(key, p);
  }
  Pair& pair = pairs_[p];
  if (begins) {
    ++pair.overlaps;
    if (inexact) ++pair.inexact;
  } else {
    --pair.overlaps;
    if (inexact) --pair.inexact;
  }
  if (pair.inexact > 0 && !pair.listed) {
    pair.listed = true;
    inexact_.push_back(p);
  }
  mark(p);
}

void TriggerPairs::drop_pair(uint32_t p) {
  index_.erase(pairs_[p].key);
  pairs_[p].live = false;
  free_pairs_.push_back(p);
}

// Out of the lists: every overlap it had ends now (its ends go at the next purge).
void TriggerPairs::leave(Slot& s) {
  if (s.swept < 0) return;
  const uint32_t i = uint32_t(s.swept);
  s.swept = -1;
  Swept& me = swept_[i];
  for (uint32_t j = 0; j < swept_.size(); ++j) {
    const Swept& o = swept_[j];
    if (j != i && o.live && pairs(me, o) && overlaps_on<0>(me.box, o.box) &&
        overlaps_on<1>(me.box, o.box))
      overlap(i, j, false);
  }
  me.live = false;
  dead_swept_.push_back(i);
}

void TriggerPairs::enter(const BodyRecord& r, Slot& s, const b2AABB& box, bool trigger,
                         bool unturned) {
  uint32_t i;
  if (free_swept_.empty()) {
    i = uint32_t(swept_.size());
    swept_.emplace_back();
  } else {
    i = free_swept_.back();
    free_swept_.pop_back();
  }
  s.swept = int(i);
  b2AABB b = box;
  if (!unturned) {
    const b2Vec2 m(kExactMargin, kExactMargin);
    b = {box.lowerBound - m, box.upperBound + m};
  }
  swept_[i] = {b, b, r.pass_body, trigger, r.listens, unturned, true};
  const Swept& me = swept_[i];
  for (uint32_t j = 0; j < swept_.size(); ++j) {
    const Swept& o = swept_[j];
    if (j != i && o.live && pairs(me, o) && overlaps_on<0>(me.box, o.box) &&
        overlaps_on<1>(me.box, o.box))
      overlap(i, j, true);
  }
  for (auto* ends : {&xs_, &ys_}) {
    const bool x = ends == &xs_;
    for (uint32_t upper = 0; upper < 2; ++upper) {
      const End e{
          x ? (upper ? b.upperBound.x : b.lowerBound.x) : (upper ? b.upperBound.y : b.lowerBound.y),
          i << 1 | upper};
      ends->insert(std::upper_bound(ends->begin(), ends->end(), e,
                                    [](const End& l, const End& m) { return before(l, m); }),
                   e);
    }
  }
}

void TriggerPairs::purge_ends() {
  if (dead_swept_.empty()) return;
  auto dead = [&](const End& e) { return !swept_[e.code >> 1].live; };
  std::erase_if(xs_, dead);
  std::erase_if(ys_, dead);
  free_swept_.insert(free_swept_.end(), dead_swept_.begin(), dead_swept_.end());
  dead_swept_.clear();
}

// Moves the ends along one axis to where the shapes are now, by insertion
// sort: each end that passes another is one pair of boxes beginning or ceasing
// to overlap along it, which counts when they overlap along the other axis
// too (x is swept first, against the y the lists still hold).
template <int Axis>
void TriggerPairs::sweep(std::vector<End>& ends) {
  for (Swept& s : swept_) {
    if (!s.live) continue;
    s.box.lowerBound(Axis) = s.next.lowerBound(Axis);
    s.box.upperBound(Axis) = s.next.upperBound(Axis);
  }
  for (End& e : ends) {
    const b2AABB& b = swept_[e.code >> 1].box;
    e.at = e.code & 1 ? b.upperBound(Axis) : b.lowerBound(Axis);
  }
  for (size_t i = 1; i < ends.size(); ++i) {
    const End e = ends[i];
    size_t j = i;
    for (; j > 0 && before(e, ends[j - 1]); --j) {
      const End& passed = ends[j - 1];
      if ((e.code ^ passed.code) & 1) {
        const uint32_t a = e.code >> 1, b = passed.code >> 1;
        const Swept& sa = swept_[a];
        const Swept& sb = swept_[b];
        // A lower end moving below an upper one begins an overlap; an upper end, ends one.
        if (pairs(sa, sb) && overlaps_on<1 - Axis>(sa.box, sb.box))
          overlap(a, b, (e.code & 1) == 0);
      }
      ends[j] = passed;
    }
    ends[j] = e;
  }
}

void TriggerPairs::forget(BodyRecord& r) {
  for (Slot& s : r.slots) leave(s);
  if (r.pass_body == kNoBody) return;
  bodies_[r.pass_body].removed = true;
  bodies_[r.pass_body].count = 0;
  removed_bodies_.push_back(r.pass_body);
}

void TriggerPairs::drop_removed() {
  // Every pair of a removed body lost its overlaps, so it is on dirty_.
  for (const uint32_t p : dirty_) {
    Pair& pair = pairs_[p];
    if (pair.live && (bodies_[pair.lo].removed || bodies_[pair.hi].removed)) {
      if (pair.touching) --touching_;
      pair.dirty = false;
      pair.listed = false;
      drop_pair(p);
    }
  }
  std::erase_if(inexact_, [&](uint32_t p) { return !pairs_[p].live; });
  for (const uint32_t b : removed_bodies_) {
    bodies_[b].object = nullptr;
    free_bodies_.push_back(b);
  }
  removed_bodies_.clear();
}

// Where every shape in the world is now. A shape that left the world (or the
// pass's view of it changed: parked, a behaviour gained or lost, turned) goes
// out of the lists; the new and changed ones come in after the sweep.
void TriggerPairs::update_boxes(const std::vector<std::unique_ptr<BodyRecord>>& records) {
  shapes_.clear();
  entering_.clear();
  for (const auto& rp : records) {
    BodyRecord& r = *rp;
    const bool in = r.in_world();
    const bool relisten = r.listens != r.listened;
    r.listened = r.listens;
    const bool parked = r.parked;
    r.parked = false;
    const uint32_t first = uint32_t(shapes_.size());
    for (uint32_t i = 0; i < r.slots.size(); ++i) {
      Slot& s = r.slots[i];
      const b2Shape* shape = in ? s.shape() : nullptr;
      if (!shape) {
        leave(s);
        continue;
      }
      const bool trigger = s.is_trigger();
      const bool unturned = unturned_box(*shape, *r.body);
      b2AABB box;
      shape->ComputeAABB(&box, r.body->GetTransform(), 0);
      if (s.swept >= 0) {
        const Swept& w = swept_[size_t(s.swept)];
        if (parked || relisten || w.trigger != trigger || w.unturned != unturned) leave(s);
      }
      if (s.swept >= 0) {
        Swept& w = swept_[size_t(s.swept)];
        w.next = box;
        if (!unturned) {
          const b2Vec2 m(kExactMargin, kExactMargin);
          w.next = {box.lowerBound - m, box.upperBound + m};
        }
      } else {
        entering_.push_back({&r, i, box, trigger, unturned});
      }
      shapes_.push_back({shape, &r.body->GetTransform(), box, trigger, unturned});
    }
    if (r.pass_body == kNoBody && shapes_.size() == first) continue;
    Body& b = bodies_[body_of(r)];
    b = {r.object, r.id, first, uint32_t(shapes_.size()) - first, parked, false};
  }
}

// The sensor's shape first: the general test need not give the same answer both ways round.
bool TriggerPairs::touch_exactly(const Body& lo, const Body& hi) const {
  auto overlap = [](const Shape& sensor, const Shape& other) {
    if (sensor.unturned && other.unturned) return b2TestOverlap(sensor.box, other.box);
    return b2TestOverlap(sensor.shape, 0, other.shape, 0, *sensor.at, *other.at);
  };
  for (uint32_t ia = lo.first; ia < lo.first + lo.count; ++ia) {
    const Shape& a = shapes_[ia];
    for (uint32_t ib = hi.first; ib < hi.first + hi.count; ++ib) {
      const Shape& b = shapes_[ib];
      if (!a.trigger && !b.trigger) continue;
      // A pair of triggers is the lower id's to test, as its own trigger against the other.
      if (a.trigger ? overlap(a, b) : overlap(b, a)) return true;
    }
  }
  return false;
}

void TriggerPairs::judge(uint32_t p) {
  Pair& c = pairs_[p];
  if (!c.live || c.seen == pass_) return;
  c.seen = pass_;
  c.dirty = false;
  const Body& lo = bodies_[c.lo];
  const Body& hi = bodies_[c.hi];
  bool touch = c.overlaps > 0 && (c.inexact == 0 || touch_exactly(lo, hi));
  if (touch) {
    if (c.epoch != epoch_) {
      c.related = related(lo.object, hi.object);
      c.epoch = epoch_;
    }
    touch = !c.related;
  }
  const bool was = c.touching && !lo.parked && !hi.parked;
  if (touch && !was) entries_.push_back({lo.id, hi.id, lo.object, hi.object});
  if (touch != c.touching) touching_ = touch ? touching_ + 1 : touching_ - 1;
  c.touching = touch;
  if (c.overlaps == 0) {
    c.listed = false;
    drop_pair(p);
  }
}

const std::vector<TriggerPairs::Touch>& TriggerPairs::find_entries(
    const std::vector<std::unique_ptr<BodyRecord>>& records, uint64_t hierarchy) {
  ++pass_;
  update_boxes(records);
  purge_ends();
  sweep<0>(xs_);
  sweep<1>(ys_);
  for (const Entering& e : entering_)
    enter(*e.record, e.record->slots[e.slot], e.box, e.trigger, e.unturned);

  entries_.clear();
  if (hierarchy != hierarchy_) {
    // Who is whose relative may have changed for any pair.
    hierarchy_ = hierarchy;
    ++epoch_;
    for (uint32_t p = 0; p < pairs_.size(); ++p) judge(p);
  }
  for (const uint32_t p : dirty_) judge(p);
  dirty_.clear();
  for (const uint32_t p : inexact_) judge(p);
  std::erase_if(inexact_, [&](uint32_t p) {
    Pair& c = pairs_[p];
    if (c.live && c.inexact > 0) return false;
    c.listed = false;
    return true;
  });
  // Delivered in a fixed order, whatever order the pairs are kept in.
  std::sort(entries_.begin(), entries_.end(),
            [](const Touch& l, const Touch& r) { return l.a != r.a ? l.a < r.a : l.b < r.b; });
  return entries_;
}

}  // namespace engine
