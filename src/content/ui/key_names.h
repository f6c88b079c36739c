#pragma once
#include <span>
#include <string>
#include <string_view>

#include "engine/input.h"
#include "engine/settings.h"

namespace content {

/// What a player presses for `action` with `pad` or the keyboard, as bound now
/// ("O", "Space", "Pad A"); "" when nothing is bound. The stick and the d-pad move,
/// so a pad has no name for Left or Right.
std::string bound_name(const engine::Bindings& bindings, engine::Key action, bool pad);

/// Appends the bound names of `actions`, `separator` between them (unbound ones
/// left out); false when none is bound. Only names shorter than a string's own
/// buffer are made, so into a kept buffer this allocates nothing.
bool add_bound_names(std::string& out, const engine::Bindings& bindings,
                     std::span<const engine::Key> actions, bool pad, std::string_view separator);

/// Whether the player's hands are on a pad now.
inline bool pad_in_use(const engine::Input& input) {
  return input.last_kind() == engine::InputKind::Pad;
}

}  // namespace content
