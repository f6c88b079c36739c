#pragma once
// What the tests that run the stormleaf-sim program share.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace sim_test {

/// How a run of the program ended: its exit status and what it printed.
struct Result {
  int status = -1;  // 77 in the store tests: could not become an ordinary user
  std::string out, err;
};

/// A whole file's bytes ("" when it cannot be read).
inline std::string read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace sim_test
