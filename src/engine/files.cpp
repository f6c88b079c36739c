/*
 * Writes new files that are synced before success is reported, and manages temporary files named
 * after the process that made them. temp_name puts the process id right after the dash that
 * follows `what`; drop_dead_temps matches that prefix and writer_is_gone parses the id, so the
 * name format must change in all three together.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

bool write_new_file_durably(const std::string& path, const std::string& bytes, std::string& error) {
  // O_EXCL makes an existing file an error, so the unlink after a failed write can only follow a
  // file this call created.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }
  int err = 0;
  for (size_t done = 0; done < bytes.size() && !err;) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write that returns zero is treated as an I/O error, or the loop could spin forever.
    if (n <= 0) err = n < 0 ? errno : EIO;
    if (n > 0) done += static_cast<size_t>(n);
  }
  if (!err && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  if (err) {
    error = "cannot write " + path + ": " + std::strerror(err);
    ::unlink(path.c_str());
  }
  return !err;
}

std::string temp_name(const std::string& path, const char* what) {
  static std::atomic<unsigned> counter{0};  // process-wide: names unique across its games
  static const unsigned salt = std::random_device{}();
  char tail[64];
  std::snprintf(tail, sizeof tail, "-%ld-%u-%08x", static_cast<long>(::getpid()), counter++, salt);
  return path + "." + what + tail;
}

bool writer_is_gone(std::string_view tail) {
  long pid = 0;
  size_t i = 0;
  for (; i < tail.size() && i < 10 && tail[i] >= '0' && tail[i] <= '9'; ++i)
    pid = pid * 10 + (tail[i] - '0');
  // For "4321-0-00ab12cd" the id is 4321. A tail without digits followed by a dash yields false,
  // so the file is kept.
  if (i == 0 || i >= tail.size() || tail[i] != '-' || pid <= 0) return false;
  // Signal 0 only probes for the process. EPERM means it exists under another user, so ESRCH alone
  // counts as gone.
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void drop_dead_temps(const std::string& path, const char* what) {
  const fs::path p(path);
  const fs::path dir = p.parent_path().empty() ? fs::path(".") : p.parent_path();
  const std::string prefix = p.filename().string() + "." + what + "-";
  std::error_code ec;
  std::vector<fs::path> dead;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) == 0 &&
        writer_is_gone(std::string_view(name).substr(prefix.size())))
      dead.push_back(it->path());
  }
  for (const auto& f : dead) fs::remove(f, ec);
}

}  // namespace engine
