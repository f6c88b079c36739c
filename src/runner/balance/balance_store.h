#pragma once
#include <optional>
#include <string>

namespace engine {
class Prefs;
}

namespace runner {

/// Writes every key of the store as "KEY VALUE" lines, after a "# " comment line.
/// False, with a message in `error`, when the file cannot be written.
bool write_store_snapshot(const engine::Prefs& prefs, const std::string& path,
                          const std::string& comment, std::string& error);

/// Sets every key of a snapshot into `prefs`. Nothing is set when any line is not
/// "KEY VALUE" with a saved key and a 32-bit value: false, and the message names the line.
bool read_store_snapshot(const std::string& path, engine::Prefs& prefs, std::string& error);

}  // namespace runner
