/*
 * Maps physical key and pad button names to game actions through constant tables, and lets a
 * player rebind them. Names are first brought to the tables' spelling, because later lookups
 * compare exactly, and an action's place in Bindings is its Key value. Two pairings outrank
 * whatever is stored: Escape pauses and the d-pad's sides move. BindingCapture goes from begin
 * through a press to a bound slot or an offered swap, and touches the caller's Bindings only when
 * a slot is bound, swapped or cleared. repair_bindings applies the same rules to a whole set at
 * once.
 */
#include "engine/bindings.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// The views point at string literals, so they stay valid for the whole run. default_bindings
// copies key and pad into owned strings.
struct ActionRow {
  Key action;
  std::string_view id, label, key, pad;
};
// In Key order; the last two columns are today's keys and pad layout.
constexpr ActionRow kActions[] = {
    {Key::O, "attack", "Attack", "O", "a"},
    {Key::H, "skill1", "Skill 1", "H", "x"},
    {Key::J, "skill2", "Skill 2", "J", "y"},
    {Key::K, "skill3", "Skill 3", "K", "leftshoulder"},
    {Key::L, "skill4", "Skill 4", "L", "rightshoulder"},
    {Key::Space, "dash", "Dash", "Space", "b"},
    {Key::A, "left", "Left", "A", "dpleft"},
    {Key::D, "right", "Right", "D", "dpright"},
    {Key::T, "transform", "Transform", "T", "dpup"},
    {Key::Escape, "pause", "Pause", "Escape", "start"},
};
// This checks the number of rows, not their order. action_id and action_label index the table by
// Key value, so a new row must sit at its enum position.
static_assert(std::size(kActions) == kActionCount);

constexpr std::string_view kKeys[] = {
    "A",         "B",        "C",      "D",        "E",         "F",         "G",         "H",
    "I",         "J",        "K",      "L",        "M",         "N",         "O",         "P",
    "Q",         "R",        "S",      "T",        "U",         "V",         "W",         "X",
    "Y",         "Z",        "0",      "1",        "2",         "3",         "4",         "5",
    "6",         "7",        "8",      "9",        "Space",     "Escape",    "Return",    "Tab",
    "Backspace", "Left",     "Right",  "Up",       "Down",      "LShift",    "RShift",    "LCtrl",
    "RCtrl",     "LAlt",     "RAlt",   "Comma",    "Period",    "Slash",     "Semicolon", "Quote",
    "LBracket",  "RBracket", "Minus",  "Equals",   "Backquote", "Backslash", "Insert",    "Delete",
    "Home",      "End",      "PageUp", "PageDown", "F1",        "F2",        "F3",        "F4",
    "F5",        "F6",       "F7",     "F8",       "F9",        "F10",       "F12",       "KP0",
    "KP1",       "KP2",      "KP3",    "KP4",      "KP5",       "KP6",       "KP7",       "KP8",
    "KP9",       "KPEnter",
};

constexpr std::string_view kPadButtons[] = {
    "a",
    "b",
    "x",
    "y",
    "back",
    "start",
    "leftstick",
    "rightstick",
    "leftshoulder",
    "rightshoulder",
    "dpup",
    "dpdown",
    "dpleft",
    "dpright",
};

struct PadLabel {
  std::string_view name, label;
};
constexpr PadLabel kPadLabels[] = {
    {"a", "Pad A"},
    {"b", "Pad B"},
    {"x", "Pad X"},
    {"y", "Pad Y"},
    {"back", "Pad Back"},
    {"start", "Pad Start"},
    {"leftstick", "Pad LS"},
    {"rightstick", "Pad RS"},
    {"leftshoulder", "Pad LB"},
    {"rightshoulder", "Pad RB"},
    {"dpup", "Pad Up"},
    {"dpdown", "Pad Down"},
    {"dpleft", "Pad Left"},
    {"dpright", "Pad Right"},
};

// The cast matters because std::tolower is undefined for a negative char, which a byte above 127
// can be.
bool same_word(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Returns the table's spelling, not the caller's: "SPACE" comes back as "Space".
std::optional<std::string> find_word(std::span<const std::string_view> words,
                                     std::string_view name) {
  for (auto w : words)
    if (same_word(w, name)) return std::string(w);
  return std::nullopt;
}

// Returns the first action in Key order that holds the name. Unused slots are empty strings, so an
// empty name is turned away first; otherwise it would match the first free slot.
std::optional<Key> find_action(const Bindings& bindings, std::string_view name, bool pad) {
  if (name.empty()) return std::nullopt;
  for (size_t i = 0; i < kActionCount; ++i) {
    const auto& b = bindings.actions[i];
    if (pad ? b.pad == name : (b.keys[0] == name || b.keys[1] == name)) return static_cast<Key>(i);
  }
  return std::nullopt;
}

bool is_pad(BindingSlot slot) { return slot == BindingSlot::Pad; }

}  // namespace

// Key::Count, which stands for no action, and anything beyond it give "?" instead of reading past
// the table.
std::string_view action_id(Key action) {
  const auto i = static_cast<size_t>(action);
  return i < kActionCount ? kActions[i].id : std::string_view("?");
}

std::string_view action_label(Key action) {
  const auto i = static_cast<size_t>(action);
  return i < kActionCount ? kActions[i].label : std::string_view("?");
}

std::optional<Key> action_from_id(std::string_view id) {
  for (const auto& row : kActions)
    if (row.id == id) return row.action;
  return std::nullopt;
}

// Each action gets one key and one pad button; the second key stays empty.
Bindings default_bindings() {
  Bindings b;
  for (const auto& row : kActions) {
    b[row.action].keys[0] = std::string(row.key);
    b[row.action].pad = std::string(row.pad);
  }
  return b;
}

std::span<const std::string_view> physical_key_names() { return kKeys; }
std::span<const std::string_view> pad_button_names() { return kPadButtons; }

std::optional<std::string> canonical_key(std::string_view name) {
  // "Esc" is not in kKeys, so the alias is handled before the table search.
  if (same_word(name, "Esc")) return std::string(kFixedPauseKey);
  return find_word(kKeys, name);
}

std::optional<std::string> canonical_pad_button(std::string_view name) {
  return find_word(kPadButtons, name);
}

// Compares exactly, so callers pass a name already in canonical spelling.
std::optional<Key> fixed_pad_action(std::string_view button) {
  if (button == "dpleft") return Key::A;
  if (button == "dpright") return Key::D;
  return std::nullopt;
}

std::optional<Key> action_for_key(const Bindings& bindings, std::string_view key) {
  // Answered before the stored bindings are read, so no edit to them can take pausing away.
  if (key == kFixedPauseKey) return Key::Escape;
  return find_action(bindings, key, false);
}

std::optional<Key> action_for_pad(const Bindings& bindings, std::string_view button) {
  // The fixed sides win over the stored slots: "dpleft" still moves left after the left action's
  // pad slot has been given another button.
  if (auto fixed = fixed_pad_action(button)) return fixed;
  return find_action(bindings, button, true);
}

std::string binding_label(std::string_view name, bool pad) {
  if (name.empty()) return "-";
  if (!pad) return name == kFixedPauseKey ? "Esc" : std::string(name);
  for (const auto& row : kPadLabels)
    if (row.name == name) return std::string(row.label);
  return std::string(name);
}

// The reference points into the caller's bindings, so writing through it changes them directly.
std::string& BindingCapture::slot_of(Bindings& bindings, Key action, BindingSlot slot) const {
  auto& b = bindings[action];
  return slot == BindingSlot::Pad ? b.pad : b.keys[slot == BindingSlot::Key1 ? 0 : 1];
}

void BindingCapture::begin(Key action, BindingSlot slot) {
  // Any earlier capture is dropped first. If one of the checks below then returns, the state is
  // Idle and later presses are Ignored.
  cancel();
  if (static_cast<size_t>(action) >= kActionCount) return;
  if (action == Key::Escape && slot == BindingSlot::Key1) return;
  action_ = action;
  slot_ = slot;
  state_ = State::Waiting;
}

// action_ and slot_ keep their values, so action() and slot() still name the last capture after it
// ends.
void BindingCapture::cancel() {
  state_ = State::Idle;
  swap_action_ = Key::Count;
  offered_.clear();
}

BindingCapture::Outcome BindingCapture::press_key(Bindings& bindings, std::string_view key) {
  if (state_ == State::Idle) return Outcome::Ignored;
  // Tested before the slot kind and the swap state, so Escape also backs out of a pad capture or
  // an offered swap.
  if (key == kFixedPauseKey) {
    cancel();
    return Outcome::Cancelled;
  }
  if (state_ != State::Waiting || is_pad(slot_)) return Outcome::Refused;
  auto name = canonical_key(key);
  if (!name) return Outcome::Refused;
  return offer(bindings, std::move(*name));
}

BindingCapture::Outcome BindingCapture::press_pad(Bindings& bindings, std::string_view button) {
  if (state_ != State::Waiting) return state_ == State::Idle ? Outcome::Ignored : Outcome::Refused;
  if (!is_pad(slot_)) return Outcome::Refused;
  auto name = canonical_pad_button(button);
  if (!name) return Outcome::Refused;
  // A d-pad side is accepted only for the action it already plays: "dpleft" can go back on left
  // but is refused for attack.
  if (auto fixed = fixed_pad_action(*name); fixed && *fixed != action_) return Outcome::Refused;
  return offer(bindings, std::move(*name));
}

// Expects a canonical name. A name that is free, or already this action's own, is bound at once;
// one held by another action is only remembered, and bindings stay as they are until accept_swap.
BindingCapture::Outcome BindingCapture::offer(Bindings& bindings, std::string name) {
  std::string& mine = slot_of(bindings, action_, slot_);
  auto& own = bindings[action_];
  if (!is_pad(slot_)) {
    // Already one of this action's keys: the two slots trade places.
    std::string& other = own.keys[slot_ == BindingSlot::Key1 ? 1 : 0];
    if (other == name) {
      std::swap(mine, other);
      cancel();
      return Outcome::Bound;
    }
  }
  auto holder = find_action(bindings, name, is_pad(slot_));
  // The holder is this same action when the player presses what the slot already contains, which
  // counts as bound.
  if (!holder || *holder == action_) {
    mine = std::move(name);
    cancel();
    return Outcome::Bound;
  }
  swap_action_ = *holder;
  const auto& theirs = bindings[*holder];
  // find_action reports only the action, so the slot holding the name is worked out here for
  // accept_swap to write to.
  swap_slot_ = is_pad(slot_)            ? BindingSlot::Pad
               : theirs.keys[0] == name ? BindingSlot::Key1
                                        : BindingSlot::Key2;
  offered_ = std::move(name);
  state_ = State::SwapOffered;
  return Outcome::SwapOffered;
}

// Expects the same bindings the offer was made on, since the other slot was chosen then. With
// attack on "O" and skill1 on "H", offering "H" to attack ends with attack on "H" and skill1 on
// "O".
void BindingCapture::accept_swap(Bindings& bindings) {
  if (state_ != State::SwapOffered) return;
  std::string& mine = slot_of(bindings, action_, slot_);
  std::string& theirs = slot_of(bindings, swap_action_, swap_slot_);
  // A d-pad side that moves cannot play another action: that one is left unbound.
  auto fixed = is_pad(slot_) ? fixed_pad_action(mine) : std::nullopt;
  // The other slot must take the old name before mine is overwritten. If left holds "dpleft" and
  // takes "a" from attack, attack's pad slot becomes empty, because "dpleft" may only move left.
  theirs = fixed && *fixed != swap_action_ ? std::string() : mine;
  mine = offered_;
  cancel();
}

void BindingCapture::clear_slot(Bindings& bindings) {
  // Also allowed while a swap is offered: this slot is emptied and the other action keeps its key.
  if (state_ == State::Idle) return;
  slot_of(bindings, action_, slot_).clear();
  cancel();
}

// Works in Key order, so earlier actions win. If attack's key is unknown it falls back to "O"; if
// skill1 also names "O", that is then reported as bound twice and becomes its default "H".
void repair_bindings(Bindings& bindings, std::vector<std::string>& problems) {
  const Bindings defaults = default_bindings();
  Bindings seen;  // what earlier actions kept, to find a name used twice
  auto taken = [&](std::string_view name, bool pad) { return find_action(seen, name, pad); };
  for (size_t i = 0; i < kActionCount; ++i) {
    const auto action = static_cast<Key>(i);
    auto& b = bindings.actions[i];
    // An empty slot is a legitimate choice and is left alone. The message is built before the slot
    // is overwritten, so it quotes the rejected name.
    auto fix = [&](std::string& slot, const std::string& fallback, bool pad, bool valid) {
      if (slot.empty()) return;
      if (valid && !taken(slot, pad)) return;
      problems.push_back(std::string(action_id(action)) + ": \"" + slot + "\" " +
                         (valid ? "is bound twice" : "cannot be bound here") + ", dropped");
      slot = !fallback.empty() && !taken(fallback, pad) && fallback != slot ? fallback : "";
    };
    for (size_t k = 0; k < kKeysPerAction; ++k) {
      auto name = canonical_key(b.keys[k]);
      if (name) b.keys[k] = *name;
      const bool fixed_here = action == Key::Escape && k == 0;
      // True only when the name is known and Escape appears exactly where it belongs: in the first
      // slot of Pause and nowhere else.
      const bool valid = name && (*name == kFixedPauseKey) == fixed_here;
      fix(b.keys[k], k == 0 ? defaults.actions[i].keys[0] : std::string(), false, valid);
    }
    // Covers a Pause key that was empty, which fix leaves untouched.
    if (action == Key::Escape) b.keys[0] = std::string(kFixedPauseKey);
    auto button = canonical_pad_button(b.pad);
    if (button) b.pad = *button;
    auto fixed = button ? fixed_pad_action(*button) : std::nullopt;
    fix(b.pad, defaults.actions[i].pad, true, button && (!fixed || *fixed == action));
    // Recorded once all three slots are settled, so later actions are checked against the repaired
    // names.
    seen.actions[i] = b;
  }
}

}  // namespace engine
