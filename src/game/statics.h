#pragma once

namespace engine {
class StaticFields;
}

namespace game {

/// Publishes every class-wide field that survives scene changes, by "Owner.field".
void register_statics(engine::StaticFields& fields);
/// Puts every class-wide field back to its value at program start (tests, new runs).
void reset_statics();

}  // namespace game
