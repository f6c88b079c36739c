/*
 * Moves a store file and its companions to an unused name, with the small file helpers that this
 * needs. move_aside builds names from timestamp(), skips those exists_no_follow finds taken, and
 * lets rename_no_replace do each move. A failed rename comes back as an errno value, which
 * move_aside turns into an exception unless it is EEXIST on the main file.
 */
#include "engine/prefs_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

#include "engine/prefs_sqlite.h"

namespace engine::prefs_detail {

bool exists_no_follow(const fs::path& p) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a dangling symlink still counts as a taken name.
  return fs::exists(fs::symlink_status(p, ec));
}

int rename_no_replace(const std::string& from, const std::string& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // These two mean the flag or the call is unsupported, so another way is tried; other errors,
  // EEXIST included, are the answer.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The file system has no RENAME_NOREPLACE: a hard link cannot replace either.
  if (::link(from.c_str(), to.c_str()) == 0) {
    if (::unlink(from.c_str()) == 0) return 0;
    // Saved before the next unlink can overwrite errno; that unlink takes back the second name.
    int err = errno;
    ::unlink(to.c_str());
    return err;
  }
  if (errno == EEXIST) return EEXIST;
#endif
  if (exists_no_follow(to)) return EEXIST;
  std::error_code ec;
  fs::rename(from, to, ec);
  // EIO stands in for an error whose value is 0, since callers read 0 as success.
  return ec ? (ec.value() ? ec.value() : EIO) : 0;
}

namespace {
std::string local_time(std::time_t t, const char* format) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, format, &tm);
  return buf;
}
}  // namespace

std::string timestamp() { return local_time(std::time(nullptr), "%Y%m%d-%H%M%S"); }

std::string modified_time(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "an unknown time";
  return local_time(st.st_mtime, "%Y-%m-%d %H:%M");
}

std::string move_aside(const std::string& path, const std::vector<std::string>& companions) {
  const std::string base = path + ".unreadable-" + timestamp();
  // The first try has no number, the second ends in "-2", the last in "-1000".
  for (int n = 1; n <= 1000; ++n) {
    std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
    bool taken = exists_no_follow(aside);
    // SQLite finds companions by name, so a stray -wal beside the new name would be paired with
    // the moved file.
    for (const char* sfx : kCompanions) taken = taken || exists_no_follow(aside + sfx);
    if (taken) continue;
    int err = rename_no_replace(path, aside);
    if (err == EEXIST) continue;
    if (err != 0) {
      throw std::runtime_error("cannot move the unreadable saved progress file " + path +
                               " aside: " + std::strerror(err));
    }
    // The main file has already moved when one of these fails, so the message names both places. A
    // listed companion that has vanished counts as a failure too.
    for (const std::string& sfx : companions) {
      err = rename_no_replace(path + sfx, aside + sfx);
      if (err != 0) {
        std::string why = "moved the unreadable saved progress file " + path;
        why += " to " + aside;
        why += " but cannot move " + path;
        why += sfx + " beside it: ";
        why += std::strerror(err);
        throw std::runtime_error(why);
      }
    }
    return aside;
  }
  throw std::runtime_error("cannot find a free name to move the unreadable saved progress file " +
                           path + " aside");
}

std::optional<std::string> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void sync_dir(const fs::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

std::optional<std::string> cannot_write(const fs::path& p) {
  const fs::path where = p.empty() ? fs::path(".") : p;
  // AT_EACCESS tests the effective user and group, which opening a file also goes by.
  if (::faccessat(AT_FDCWD, where.c_str(), W_OK, AT_EACCESS) == 0) return std::nullopt;
  return std::strerror(errno);
}

}  // namespace engine::prefs_detail
