#pragma once
// The trigger pass: which pairs of objects began to touch in a step. Engine-internal.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics_records.h"

namespace engine {

/// Keeps every pair of shapes whose boxes overlap, as two lists of box ends
/// sorted along x and along y: from one step to the next only the ends that
/// pass each other change a pair, so a crowd costs what its shapes move, not
/// how many of them touch. A pair is two objects, at least one with a trigger
/// and at least one with a behaviour to tell.
class TriggerPairs {
 public:
  /// A pair that began touching, lower id first.
  struct Touch {
    uint64_t a, b;
    GameObject* first;
    GameObject* second;
  };

  /// Room for a crowded battle's shapes and pairs, so a pass allocates nothing.
  TriggerPairs();
  TriggerPairs(const TriggerPairs&) = delete;
  TriggerPairs& operator=(const TriggerPairs&) = delete;

  /// After a step: the pairs touching now that did not touch after the last
  /// pass (or whose object was parked since), by ids. `hierarchy` changes
  /// whenever any object changes parent: relatives never touch.
  const std::vector<Touch>& find_entries(const std::vector<std::unique_ptr<BodyRecord>>& records,
                                         uint64_t hierarchy);
  /// The record goes: its shapes leave the pass; drop_removed() then forgets its pairs.
  void forget(BodyRecord& r);
  /// Forgets every pair with a removed record (before the records are freed).
  void drop_removed();
  /// The pairs touching as of the last pass.
  size_t touching() const { return touching_; }

 private:
  // What the pairs read of an object this pass.
  struct Body {
    GameObject* object = nullptr;
    uint64_t id = 0;
    uint32_t first = 0;  // its shapes in shapes_
    uint32_t count = 0;
    bool parked = false;
    bool removed = false;
  };
  // A shape as this pass sees it, for the exact tests of round or turned shapes.
  struct Shape {
    const b2Shape* shape;
    const b2Transform* at;  // its body's
    b2AABB box;
    bool trigger;
    bool unturned;
  };
  // A shape in the sorted lists. What decides which pairs it makes is fixed
  // while it stays in: a change takes it out and puts it back.
  struct Swept {
    b2AABB box;   // as the sorted lists hold it
    b2AABB next;  // where it is after this step
    uint32_t body;
    bool trigger, listens, unturned, live;
  };
  // One end of a box along an axis: `code` is the shape << 1, | 1 for the upper end.
  struct End {
    float at;
    uint32_t code;
  };
  struct Pair {
    uint64_t key;
    uint32_t lo, hi;        // bodies_, lo the lower id
    uint32_t overlaps = 0;  // pairs of their shapes whose boxes overlap
    uint32_t inexact = 0;   // ... of which a round or turned shape: those need the exact test
    uint32_t seen = 0;      // the pass that last looked at it
    uint32_t epoch = 0;     // the hierarchy `related` was worked out for, +1
    bool related = false;
    bool touching = false;  // after the last pass
    bool dirty = false;     // on dirty_
    bool listed = false;    // on inexact_
    bool live = true;       // false: a free place in pairs_
  };
  // Pair index by key: open addressing, linear probing, 0 is empty (ids
  // start at 1). Grows, never shrinks, so a steady battle allocates nothing.
  class PairIndex {
   public:
    /// Room for `pairs` keys before the table grows.
    void reserve(size_t pairs);
    uint32_t* find(uint64_t key);
    void insert(uint64_t key, uint32_t value);
    void erase(uint64_t key);

   private:
    size_t home(uint64_t key) const;
    void grow();
    struct Entry {
      uint64_t key = 0;
      uint32_t value = 0;
    };
    std::vector<Entry> entries_;  // key and value side by side: one cache line a probe
    size_t count_ = 0;
  };

  uint32_t body_of(BodyRecord& r);
  void update_boxes(const std::vector<std::unique_ptr<BodyRecord>>& records);
  void leave(Slot& s);
  void enter(const BodyRecord& r, Slot& s, const b2AABB& box, bool trigger, bool unturned);
  void purge_ends();
  template <int Axis>
  void sweep(std::vector<End>& ends);
  bool pairs(const Swept& a, const Swept& b) const;
  void overlap(uint32_t a, uint32_t b, bool begins);
  void mark(uint32_t pair);
  void drop_pair(uint32_t pair);
  bool touch_exactly(const Body& lo, const Body& hi) const;
  void judge(uint32_t pair);

  std::vector<Body> bodies_;  // by BodyRecord::pass_body
  std::vector<uint32_t> free_bodies_, removed_bodies_;
  std::vector<Shape> shapes_;  // refilled every pass
  std::vector<Swept> swept_;   // by Slot::swept
  std::vector<uint32_t> free_swept_, dead_swept_;
  std::vector<End> xs_, ys_;  // sorted
  struct Entering {
    BodyRecord* record;
    uint32_t slot;
    b2AABB box;
    bool trigger, unturned;
  };
  std::vector<Entering> entering_;
  std::vector<Pair> pairs_;  // places stay put, so the index never needs updating
  std::vector<uint32_t> free_pairs_;
  std::vector<uint32_t> dirty_;    // pairs whose overlaps changed this pass
  std::vector<uint32_t> inexact_;  // pairs tested exactly every pass
  PairIndex index_;
  std::vector<Touch> entries_;
  uint32_t pass_ = 0;
  size_t touching_ = 0;
  uint32_t epoch_ = 1;
  uint64_t hierarchy_ = ~uint64_t{0};
};

}  // namespace engine
