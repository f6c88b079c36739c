/*
 * Collects key, pointer and raw press events as they arrive and turns them into one frame's state.
 * The queue calls only append, or pass the event to the diverting listener; snapshot then works
 * out the key edges and swaps the queues into the lists a frame reads.
 */
#include "engine/input.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

namespace {
// In the order of the Key enum, since an index here is cast straight to a Key and back.
constexpr std::string_view kNames[] = {"O", "H", "J", "K", "L", "SPACE", "A", "D", "T", "ESCAPE"};
}

std::optional<Key> key_from_name(std::string_view name) {
  std::string upper(name);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (upper == "ESC") upper = "ESCAPE";
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i] == upper) return static_cast<Key>(i);
  return std::nullopt;
}

std::string_view key_name(Key key) {
  size_t i = static_cast<size_t>(key);
  return i < std::size(kNames) ? kNames[i] : std::string_view("?");
}

void Input::queue_key(Key key, bool down, bool pad) {
  if (key == Key::Count) return;
  // A diverted event is neither queued nor passed to the ordinary listener.
  if (diverted_) return diverted_->on_key(key, down);
  queued_keys_.push_back({key, down, pad});
  if (listener_) listener_->on_key(key, down);
}

void Input::queue_pointer(const PointerEvent& event) {
  if (diverted_) return diverted_->on_pointer(event);
  queued_pointers_.push_back(event);
  if (listener_) listener_->on_pointer(event);
}

void Input::release_all() {
  // Goes through the queue, so held_ changes only at the next snapshot and the game sees the key
  // go up.
  for (size_t i = 0; i < kKeys; ++i)
    if (held_[i]) queue_key(static_cast<Key>(i), false);
}

void Input::replay_queued(InputListener& to) const {
  for (const auto& q : queued_keys_) to.on_key(q.key, q.down);
  for (const auto& p : queued_pointers_) to.on_pointer(p);
}

void Input::snapshot() {
  down_.fill(false);
  up_.fill(false);
  // A press and release inside one frame show as both, and leave the key up.
  for (auto [key, down, pad] : queued_keys_) {
    size_t i = idx(key);
    // Only a change counts: a second down for a held key is dropped, and so is an up for a key
    // that is not held.
    if (down && !held_[i]) {
      last_kind_ = pad ? InputKind::Pad : InputKind::Keyboard;
      down_[i] = true;
      held_[i] = true;
    } else if (!down && held_[i]) {
      up_[i] = true;
      held_[i] = false;
    }
  }
  queued_keys_.clear();
  // Clears the edges after held_ was updated, so a key let go while blocked does not read as held
  // once the block ends.
  if (blocked_) {
    down_.fill(false);
    up_.fill(false);
  }
  // Swapped, not moved: both keep their capacity, so a steady frame allocates nothing.
  pointers_.clear();
  pointers_.swap(queued_pointers_);
  raw_.clear();
  raw_.swap(queued_raw_);
  // A key no action plays still tells which hands are on the game.
  if (!raw_.empty()) last_kind_ = raw_.back().pad ? InputKind::Pad : InputKind::Keyboard;
  // Runs last, so a mouse or finger press outranks a key from the same frame.
  for (const PointerEvent& p : pointers_)
    if (p.phase == PointerPhase::Down && p.id != kFocusPointerId)
      last_kind_ = p.id == 0 ? InputKind::Mouse : InputKind::Touch;
}

}  // namespace engine
