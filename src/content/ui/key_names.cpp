#include "content/ui/key_names.h"

#include "engine/bindings.h"

namespace content {

std::string bound_name(const engine::Bindings& bindings, engine::Key action, bool pad) {
  const engine::ActionBinding& row = bindings[action];
  if (pad) {
    if (action == engine::Key::A || action == engine::Key::D || row.pad.empty()) return "";
    return engine::binding_label(row.pad, true);
  }
  for (const std::string& k : row.keys)
    if (!k.empty()) return engine::binding_label(k, false);
  return "";
}

bool add_bound_names(std::string& out, const engine::Bindings& bindings,
                     std::span<const engine::Key> actions, bool pad, std::string_view separator) {
  bool any = false;
  for (engine::Key action : actions) {
    const std::string name = bound_name(bindings, action, pad);
    if (name.empty()) continue;
    if (any) out += separator;
    out += name;
    any = true;
  }
  return any;
}

}  // namespace content
