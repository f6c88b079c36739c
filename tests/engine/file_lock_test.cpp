/*
 * Checks that a FileLock admits one holder at a time and comes free when that holder goes, whether
 * by normal destruction or by a killed process. Each test locks a path in its own temporary
 * directory.
 */
#include "engine/file_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::FileLock;

class FileLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus a random number keeps parallel runs apart.
    dir_ = fs::temp_directory_path() / ("stormleaf-lock-test-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
    path_ = FileLock::beside((dir_ / "progress.db").string());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // The lock lasts as long as the returned value, and busy tells a held lock from other failures.
  std::optional<FileLock> take(bool& busy) {
    std::string error;
    return FileLock::acquire(path_, busy, error);
  }
  fs::path dir_;
  std::string path_;
};

TEST_F(FileLockTest, OneHolderAtATimeUntilItLetsGo) {
  bool busy = false;
  auto first = take(busy);
  ASSERT_TRUE(first.has_value());
  EXPECT_FALSE(busy);
  // Refused even within the same process.
  auto second = take(busy);
  EXPECT_FALSE(second.has_value());
  EXPECT_TRUE(busy);
  first.reset();
  EXPECT_TRUE(take(busy).has_value()) << "released when its holder goes";
}

TEST_F(FileLockTest, AHolderKilledWithSigkillLeavesItFree) {
  // The child writes one byte after trying the lock, so the parent cannot test it too early.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    bool busy = false;
    std::string error;
    auto held = FileLock::acquire(path_, busy, error);
    const char c = held ? 'y' : 'n';
    if (::write(ready[1], &c, 1) != 1) ::_exit(2);
    ::pause();
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  bool busy = false;
  EXPECT_FALSE(take(busy).has_value());
  EXPECT_TRUE(busy) << "another process holds it";
  ::kill(child, SIGKILL);
  // Waiting ensures the child has ended before the lock is tried again. SIGKILL runs no
  // destructors, so release cannot depend on them.
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(take(busy).has_value()) << "a kill -9 never leaves it stuck";
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
