#pragma once
#include <string>

#include "engine/input.h"
#include "engine/settings.h"

namespace content {

/// What a player presses for `action` with `pad` or the keyboard, as bound now
/// ("O", "Space", "Pad A"); "" when nothing is bound. The stick and the d-pad move,
/// so a pad has no name for Left or Right.
std::string bound_name(const engine::Bindings& bindings, engine::Key action, bool pad);

/// Whether the player's hands are on a pad now.
inline bool pad_in_use(const engine::Input& input) {
  return input.last_kind() == engine::InputKind::Pad;
}

}  // namespace content
