#include "engine/trigger_pairs.h"

#include <algorithm>
#include <cfloat>

namespace engine {

namespace {

// How far a shape may move before it looks for new partners: actors move a
// few hundredths of a unit per step, so a crowd looks around every few steps.
constexpr float kReach = 0.3f;
constexpr uint32_t kNoBody = ~uint32_t{0};
// Overlaps nothing: a shape that looks around with it finds every partner anew.
const b2AABB kNowhere{b2Vec2(FLT_MAX, FLT_MAX), b2Vec2(-FLT_MAX, -FLT_MAX)};

b2AABB widen(const b2AABB& box) {
  const b2Vec2 r(kReach, kReach);
  return {box.lowerBound - r, box.upperBound + r};
}

// An unturned box is its own bounding box (polygon skin included), so two of
// them overlap exactly when their boxes do: the common case, without the
// general distance test.
bool unturned_box(const b2Fixture& f) {
  return f.GetType() == b2Shape::e_polygon &&
         static_cast<const b2PolygonShape*>(f.GetShape())->m_count == 4 &&
         f.GetBody()->GetAngle() == 0;
}

uint64_t pair_key(const BodyRecord& lo, const BodyRecord& hi) {
  return lo.id << 32 | (hi.id & 0xffffffffu);  // ids stay below 2^32 within a scene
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
  trigger_refs_.reserve(kShapes);
  solid_refs_.reserve(kShapes);
  bodies_.reserve(kBodies);
  free_bodies_.reserve(kBodies);
  shapes_.reserve(kShapes);
  moved_.reserve(kShapes);
  candidates_.reserve(kPairs);
  free_candidates_.reserve(kPairs);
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

void TriggerPairs::enter_tree(BodyRecord& r, uint32_t slot, bool trigger) {
  Slot& s = r.slots[slot];
  s.in_triggers = trigger;
  s.reach = widen(s.box);
  s.reach_before = kNowhere;
  s.proxy = tree(trigger).CreateProxy(s.reach, nullptr);
  auto& by_proxy = refs(trigger);
  if (size_t(s.proxy) >= by_proxy.size()) by_proxy.resize(size_t(s.proxy) + 1);
  by_proxy[size_t(s.proxy)] = {&r, slot};
}

void TriggerPairs::leave_tree(Slot& s) {
  if (s.proxy < 0) return;
  tree(s.in_triggers).DestroyProxy(s.proxy);
  s.proxy = -1;
}

void TriggerPairs::forget(BodyRecord& r) {
  for (Slot& s : r.slots) leave_tree(s);
  if (r.pass_body == kNoBody) return;
  bodies_[r.pass_body].removed = true;
  bodies_[r.pass_body].count = 0;
}

// Where every shape in the world is now; the ones that left their reach (or
// are new, or whose object just gained a behaviour) go on the list to look around.
void TriggerPairs::update_boxes(const std::vector<std::unique_ptr<BodyRecord>>& records) {
  moved_.clear();
  shapes_.clear();
  for (const auto& rp : records) {
    BodyRecord& r = *rp;
    const bool in = r.in_world();
    // Pairs with no one to tell were never kept: a new listener looks for them.
    const bool woke = r.listens && !r.listened;
    r.listened = r.listens;
    const bool parked = r.parked;
    r.parked = false;
    const uint32_t first = uint32_t(shapes_.size());
    for (uint32_t i = 0; i < r.slots.size(); ++i) {
      Slot& s = r.slots[i];
      if (!in || !s.fixture) {
        leave_tree(s);
        continue;
      }
      const bool trigger = s.fixture->IsSensor();
      if (s.proxy >= 0 && s.in_triggers != trigger) leave_tree(s);
      s.fixture->GetShape()->ComputeAABB(&s.box, r.body->GetTransform(), 0);
      const bool unturned = unturned_box(*s.fixture);
      bool look = true;
      if (s.proxy < 0) {
        enter_tree(r, i, trigger);
      } else if (!s.reach.Contains(s.box)) {
        s.reach_before = s.reach;
        s.reach = widen(s.box);
        tree(trigger).MoveProxy(s.proxy, s.reach, b2Vec2(0, 0));
      } else if (woke) {
        s.reach_before = kNowhere;
      } else {
        look = false;
      }
      if (look) {
        s.moved_pass = pass_;
        moved_.push_back({&r, i});
      }
      shapes_.push_back({s.box, s.reach, s.fixture, trigger, unturned});
    }
    if (r.pass_body == kNoBody && shapes_.size() == first) continue;
    Body& b = bodies_[body_of(r)];
    b = {r.object, r.id, first, uint32_t(shapes_.size()) - first, r.listens, parked, false};
  }
}

// Pairs the shape's reach now meets: every shape for a trigger, triggers for a
// solid. A partner that stayed put and was within the old reach has its pair already.
void TriggerPairs::look_around(const SlotRef& at) {
  BodyRecord& r = *at.record;
  const Slot& s = r.slots[at.slot];
  struct Finder {
    TriggerPairs& pass;
    BodyRecord& r;
    const Slot& s;
    const std::vector<SlotRef>& by_proxy;
    bool QueryCallback(int32 proxy) {
      const SlotRef& o = by_proxy[size_t(proxy)];
      if (o.record == &r) return true;
      if (!r.listens && !o.record->listens) return true;
      const Slot& os = o.record->slots[o.slot];
      if (!b2TestOverlap(s.reach, os.reach)) return true;
      if (os.moved_pass != pass.pass_ && b2TestOverlap(s.reach_before, os.reach)) return true;
      pass.add_candidate(r, *o.record);
      return true;
    }
  };
  Finder triggers{*this, r, s, trigger_refs_};
  triggers_.Query(&triggers, s.reach);
  if (!s.in_triggers) return;
  Finder solids{*this, r, s, solid_refs_};
  solids_.Query(&solids, s.reach);
}

void TriggerPairs::add_candidate(BodyRecord& x, BodyRecord& y) {
  BodyRecord& lo = x.id < y.id ? x : y;
  BodyRecord& hi = x.id < y.id ? y : x;
  const uint64_t key = pair_key(lo, hi);
  if (index_.find(key)) return;
  const Candidate c{body_of(lo), body_of(hi), key};
  if (free_candidates_.empty()) {
    index_.insert(key, uint32_t(candidates_.size()));
    candidates_.push_back(c);
  } else {
    index_.insert(key, free_candidates_.back());
    candidates_[free_candidates_.back()] = c;
    free_candidates_.pop_back();
  }
}

void TriggerPairs::drop_candidate(size_t i) {
  index_.erase(candidates_[i].key);
  candidates_[i].live = false;
  free_candidates_.push_back(uint32_t(i));
}

void TriggerPairs::drop_removed() {
  for (size_t i = 0; i < candidates_.size(); ++i)
    if (candidates_[i].live &&
        (bodies_[candidates_[i].lo].removed || bodies_[candidates_[i].hi].removed))
      drop_candidate(i);
  for (uint32_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i].removed && bodies_[i].object) {
      bodies_[i].object = nullptr;
      free_bodies_.push_back(i);
    }
}

const std::vector<TriggerPairs::Touch>& TriggerPairs::find_entries(
    const std::vector<std::unique_ptr<BodyRecord>>& records, uint64_t hierarchy) {
  ++pass_;
  update_boxes(records);
  for (const SlotRef& at : moved_) look_around(at);

  // The sensor's shape first: the general test need not give the same answer both ways round.
  auto overlap = [](const Shape& sensor, const Shape& other) {
    if (sensor.unturned && other.unturned) return b2TestOverlap(sensor.box, other.box);
    return b2TestOverlap(sensor.fixture->GetShape(), 0, other.fixture->GetShape(), 0,
                         sensor.fixture->GetBody()->GetTransform(),
                         other.fixture->GetBody()->GetTransform());
  };
  entries_.clear();
  for (size_t i = 0; i < candidates_.size(); ++i) {
    Candidate& c = candidates_[i];
    if (!c.live) continue;
    const Body& lo = bodies_[c.lo];
    const Body& hi = bodies_[c.hi];
    const bool listening = lo.listens || hi.listens;
    bool near = false, touch = false;
    for (uint32_t ia = lo.first; ia < lo.first + lo.count; ++ia) {
      const Shape& a = shapes_[ia];
      for (uint32_t ib = hi.first; ib < hi.first + hi.count; ++ib) {
        const Shape& b = shapes_[ib];
        if ((!a.trigger && !b.trigger) || !b2TestOverlap(a.reach, b.reach)) continue;
        near = true;
        // A pair of triggers is the lower id's to test, as its own trigger against the other.
        if (listening && !touch) touch = a.trigger ? overlap(a, b) : overlap(b, a);
      }
    }
    // Out of reach (or out of the world): not touching, nothing to remember.
    if (!near) {
      drop_candidate(i);
      continue;
    }
    if (touch) {
      if (c.hierarchy != hierarchy) {
        c.related = related(lo.object, hi.object);
        c.hierarchy = hierarchy;
      }
      touch = !c.related;
    }
    const bool was = c.touching && !lo.parked && !hi.parked;
    if (touch && !was) entries_.push_back({lo.id, hi.id, lo.object, hi.object});
    c.touching = touch;
  }
  // Delivered in a fixed order, whatever order the pairs are kept in.
  std::sort(entries_.begin(), entries_.end(),
            [](const Touch& l, const Touch& r) { return l.a != r.a ? l.a < r.a : l.b < r.b; });
  return entries_;
}

}  // namespace engine
