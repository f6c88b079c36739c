/*
 * Reads a whole file or stream into memory unless it exceeds a byte limit, turning away an
 * oversized regular file by its size and counting the bytes of everything else as they arrive.
 */
#include "engine/file_read.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace engine {

std::string input_limit_text() {
  return std::to_string(kMaxInputBytes / (size_t{1024} * 1024)) + " MB";
}

FileRead read_stream_at_most(std::istream& in, size_t limit) {
  FileRead out;
  char chunk[64 * 1024];
  while (in) {
    in.read(chunk, sizeof chunk);
    out.bytes.append(chunk, static_cast<size_t>(in.gcount()));
    if (out.bytes.size() > limit) {
      out.status = FileRead::Status::TooLarge;
      out.bytes.clear();
      return out;
    }
  }
  if (in.bad()) {
    out.error = errno;
    out.bytes.clear();
    return out;
  }
  out.status = FileRead::Status::Read;
  return out;
}

FileRead read_file_at_most(const std::string& path, size_t limit) {
  std::error_code ec;
  // On failure file_size returns the largest possible value, so without the check of ec a file
  // that cannot be sized would be reported as too large.
  if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > limit &&
      !ec) {
    FileRead out;
    out.status = FileRead::Status::TooLarge;
    return out;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    FileRead out;
    out.error = errno;
    return out;
  }
  return read_stream_at_most(in, limit);
}

}  // namespace engine
