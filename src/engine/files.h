#pragma once
// Writing files whole, beside others that may be writing theirs.
#include <string>
#include <string_view>

namespace engine {

/// Writes `bytes` to the new file `path` and makes them durable; false (with
/// `error` set) when it cannot, or when `path` exists.
bool write_new_file_durably(const std::string& path, const std::string& bytes, std::string& error);

/// A name beside `path` for a file being written, that no other writer (in
/// this process or another) picks: `path.WHAT-PID-N-RANDOM`.
std::string temp_name(const std::string& path, const char* what);

/// Whether `tail`, what follows "WHAT-" in a temp_name, names a writer that has died.
bool writer_is_gone(std::string_view tail);

/// Removes the temp_name files of `path` for `what` whose writer has died (a
/// crash or a kill in the middle of writing one). Others' files are left alone.
void drop_dead_temps(const std::string& path, const char* what);

}  // namespace engine
