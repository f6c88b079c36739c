#pragma once
// File moves for the store: nothing here ever replaces a file it did not make.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::prefs_detail {

namespace fs = std::filesystem;

bool exists_no_follow(const fs::path& p);

/// Renames `from` to `to` unless `to` exists. Returns 0, EEXIST, or another errno.
int rename_no_replace(const std::string& from, const std::string& to);

/// Moves `path` (and the companions that were there before we looked) to a new
/// name beside it that nothing has, and returns that name. Throws if it cannot.
std::string move_aside(const std::string& path, const std::vector<std::string>& companions);

std::optional<std::string> read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

/// Writes `bytes` to the new file `path` and makes them durable; false (with
/// `error` set) when it cannot, or when `path` exists.
bool write_new_file_durably(const std::string& path, const std::string& bytes, std::string& error);

/// Makes a new directory entry (a created or renamed file) survive a power cut.
void sync_dir(const fs::path& dir);

/// A name beside `path` for a file being written, that no other writer (in
/// this process or another) picks: `path.WHAT-PID-N-RANDOM`.
std::string temp_name(const std::string& path, const char* what);

/// Whether `tail`, what follows "WHAT-" in a temp_name, names a writer that has died.
bool writer_is_gone(std::string_view tail);

/// Removes the temp_name files of `path` for `what` whose writer has died (a
/// crash or a kill in the middle of writing one). Others' files are left alone.
void drop_dead_temps(const std::string& path, const char* what);

/// Local time now as "YYYYMMDD-HHMMSS", for names.
std::string timestamp();

/// When `path` was last written, in local time as "YYYY-MM-DD HH:MM", for people.
std::string modified_time(const std::string& path);

/// Whether this process may write `p`; otherwise why not (strerror).
std::optional<std::string> cannot_write(const fs::path& p);

}  // namespace engine::prefs_detail
