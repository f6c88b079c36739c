#pragma once
#include <cstddef>
#include <istream>
#include <optional>
#include <string>

namespace engine {

/// The most any input file (a script, a settings file, a replay) may hold.
inline constexpr size_t kMaxInputBytes = size_t{4} * 1024 * 1024;
/// "4 MB": the limit as a message states it.
std::string input_limit_text();

struct FileRead {
  enum class Status { Read, Unreadable, TooLarge };
  Status status = Status::Unreadable;
  std::string bytes;
  int error = 0;  ///< errno when unreadable
};

/// All of `path` when it holds at most `limit` bytes. A larger regular file is
/// refused before any of it is read; anything else (a pipe, a device) is read
/// no further than one byte past the limit.
FileRead read_file_at_most(const std::string& path, size_t limit = kMaxInputBytes);
/// The same for a stream (standard input).
FileRead read_stream_at_most(std::istream& in, size_t limit = kMaxInputBytes);

}  // namespace engine
