#pragma once
// The trigger pass: which pairs of objects began to touch in a step. Engine-internal.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics_records.h"

namespace engine {

/// Keeps the pairs that could touch from one step to the next, instead of
/// searching around every trigger each step: a shape looks for new partners
/// only when it leaves a margin around where it last looked, so a steady crowd
/// costs one box test per pair and step. A pair is two objects, at least one
/// with a trigger and at least one with a behaviour to tell.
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

 private:
  struct SlotRef {
    BodyRecord* record;
    uint32_t slot;
  };
  // What the pairs read of an object and its shapes this pass, packed so the
  // walk over thousands of pairs stays in cache.
  struct Body {
    GameObject* object = nullptr;
    uint64_t id = 0;
    uint32_t first = 0;  // its shapes in shapes_
    uint32_t count = 0;
    bool listens = false;
    bool parked = false;
    bool removed = false;
  };
  struct Shape {
    b2AABB box;
    b2AABB reach;
    const b2Fixture* fixture;
    bool trigger;
    bool unturned;
  };
  struct Candidate {
    uint32_t lo, hi;  // bodies_, lo the lower id
    uint64_t key;
    uint64_t hierarchy = ~uint64_t{0};  // when `related` was last worked out
    bool related = false;
    bool touching = false;  // after the last pass
    bool live = true;       // false: a free place in candidates_
  };
  // Candidate index by pair key: open addressing, linear probing, 0 is empty
  // (ids start at 1). Grows, never shrinks, so a steady battle allocates nothing.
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

  b2DynamicTree& tree(bool triggers) { return triggers ? triggers_ : solids_; }
  std::vector<SlotRef>& refs(bool triggers) { return triggers ? trigger_refs_ : solid_refs_; }
  uint32_t body_of(BodyRecord& r);
  void enter_tree(BodyRecord& r, uint32_t slot, bool trigger);
  void leave_tree(Slot& s);
  void update_boxes(const std::vector<std::unique_ptr<BodyRecord>>& records);
  void look_around(const SlotRef& at);
  void add_candidate(BodyRecord& x, BodyRecord& y);
  void drop_candidate(size_t i);

  b2DynamicTree triggers_, solids_;
  std::vector<SlotRef> trigger_refs_, solid_refs_;  // by proxy id
  std::vector<Body> bodies_;                        // by BodyRecord::pass_body
  std::vector<uint32_t> free_bodies_;
  std::vector<Shape> shapes_;          // refilled every pass
  std::vector<SlotRef> moved_;         // refilled every pass
  std::vector<Candidate> candidates_;  // places stay put, so the index never needs updating
  std::vector<uint32_t> free_candidates_;
  PairIndex index_;
  std::vector<Touch> entries_;
  uint32_t pass_ = 0;
};

}  // namespace engine
