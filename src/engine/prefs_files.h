#pragma once
// File moves for the store: nothing here ever replaces a file it did not make.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files.h"

namespace engine::prefs_detail {

using engine::drop_dead_temps;
using engine::temp_name;
using engine::write_new_file_durably;
using engine::writer_is_gone;

namespace fs = std::filesystem;

bool exists_no_follow(const fs::path& p);

/// Renames `from` to `to` unless `to` exists. Returns 0, EEXIST, or another errno.
int rename_no_replace(const std::string& from, const std::string& to);

/// Moves `path` (and the companions that were there before we looked) to a new
/// name beside it that nothing has, and returns that name. Throws if it cannot.
std::string move_aside(const std::string& path, const std::vector<std::string>& companions);

std::optional<std::string> read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

/// Makes a new directory entry (a created or renamed file) survive a power cut.
void sync_dir(const fs::path& dir);

/// Local time now as "YYYYMMDD-HHMMSS", for names.
std::string timestamp();

/// When `path` was last written, in local time as "YYYY-MM-DD HH:MM", for people.
std::string modified_time(const std::string& path);

/// Whether this process may write `p`; otherwise why not (strerror).
std::optional<std::string> cannot_write(const fs::path& p);

}  // namespace engine::prefs_detail
