#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "runner/session.h"

// Holds the source to one rule: a game's mutable state belongs to its engine.
// The rules' class-wide fields are reached through accessors listed in one
// table; nothing else in the game or its content is a mutable static, a
// function-local static or a namespace-scope variable that two engines in one
// process would share, unless a "process-wide:" comment on its line or the one
// above says why sharing it is safe (a cache made once, the same for every game).
namespace {

namespace fs = std::filesystem;

struct Finding {
  std::string where;
  std::string what;
};

struct Scan {
  std::vector<Finding> shared;    // mutable state of the process
  std::set<std::string> reached;  // "Owner.field" accessors to an engine's fields
};

// Comments, strings, character literals and preprocessor lines blanked out,
// newlines kept so line numbers stay true.
std::string code_only(const std::string& text) {
  std::string out = text;
  enum { Code, Line, Block, Str, Chr } state = Code;
  bool line_start = true;
  for (size_t i = 0; i < out.size(); ++i) {
    const char c = out[i], next = i + 1 < out.size() ? out[i + 1] : '\0';
    switch (state) {
      case Code:
        if (line_start && c == '#') state = Line;
        if (c == '/' && next == '/') state = Line;
        if (c == '/' && next == '*') state = Block, out[i + 1] = ' ';
        if (c == 'R' && next == '"') {
          // A raw string: blank to its closing )delim".
          const size_t open = out.find('(', i);
          const std::string close = ")" + out.substr(i + 2, open - i - 2) + "\"";
          const size_t end = out.find(close, open);
          for (size_t j = i; j < end + close.size(); ++j)
            if (out[j] != '\n') out[j] = ' ';
          i = end + close.size() - 1;
          break;
        }
        if (c == '"') state = Str;
        if (c == '\'' && !std::isalnum(static_cast<unsigned char>(i ? out[i - 1] : ' ')))
          state = Chr;
        if (state != Code) out[i] = ' ';
        break;
      case Line:
        // A macro goes on over a backslash at its line's end.
        if (c == '\n' && (i == 0 || text[i - 1] != '\\')) state = Code;
        if (c != '\n') out[i] = ' ';
        break;
      case Block:
        if (c == '*' && next == '/') state = Code, out[i + 1] = ' ';
        if (c != '\n') out[i] = ' ';
        break;
      case Str:
      case Chr:
        if (c == '\\') {
          out[i] = ' ';
          if (i + 1 < out.size()) out[++i] = ' ';
          break;
        }
        if ((state == Str && c == '"') || (state == Chr && c == '\'')) state = Code;
        out[i] = ' ';
        break;
    }
    if (c == '\n')
      line_start = true;
    else if (!std::isspace(static_cast<unsigned char>(c)))
      line_start = false;
  }
  return out;
}

std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\n") - b + 1);
}

std::string squeezed(const std::string& s) {
  return std::regex_replace(trimmed(s), std::regex(R"(\s+)"), " ");
}

bool has_word(const std::string& s, const char* word) {
  return std::regex_search(s, std::regex(std::string(R"(\b)") + word + R"(\b)"));
}

// Constant: constexpr, or const with no pointer left to point elsewhere.
bool is_constant(const std::string& decl) {
  if (has_word(decl, "constexpr")) return true;
  if (!has_word(decl, "const")) return false;
  const auto star = decl.rfind('*');
  return star == std::string::npos ||
         std::regex_search(decl.substr(star), std::regex(R"(^\*\s*const\b)"));
}

// A declaration with parentheses before any '=' or brace declares a function
// (those of an array's bound do not count).
bool is_function(std::string decl) {
  decl = std::regex_replace(decl, std::regex(R"(\[[^\]]*\])"), "[]");
  const auto paren = decl.find('(');
  return paren != std::string::npos && decl.find('=') > paren && decl.find('{') > paren;
}

enum class Kind { Namespace, Class, Function, Other };

Kind kind_of(const std::string& head, Kind outer) {
  if (outer == Kind::Other) return Kind::Other;
  if (std::regex_search(head, std::regex(R"(^(inline\s+)?namespace\b|^extern\b)")))
    return Kind::Namespace;
  if (std::regex_search(head, std::regex(R"(^enum\b)")) ||
      (head.find('=') != std::string::npos && head.find(')') == std::string::npos))
    return Kind::Other;
  if (std::regex_search(head, std::regex(R"(\b(class|struct|union)\b)")) &&
      head.find('(') == std::string::npos)
    return Kind::Class;
  if (head.find(')') != std::string::npos || head.empty() || head.back() == ':' ||
      std::regex_search(head, std::regex(R"(\b(else|do|try)$)")))
    return Kind::Function;
  // A braced initializer: part of the statement it sits in.
  return Kind::Other;
}

void check_statement(const std::string& raw, Kind scope, const std::string& owner,
                     const std::string& where, Scan& scan) {
  std::string s = squeezed(raw);
  s = squeezed(std::regex_replace(
      s, std::regex(R"(^((public|private|protected)\s*:|__extension__\b))"), ""));
  // "struct {...} x": a variable of a type declared in place.
  s = std::regex_replace(s, std::regex(R"(^(template\s*<[^>]*>\s*)?(class|struct|union)\b[^}]*\})"),
                         "struct_type");
  if (s.empty()) return;
  static const std::regex kAccessor(
      R"(^static\s+[\w:<>]+\s*\*?\s*&\s*(\w+)\s*\(\s*engine::Engine\s*&)");
  std::smatch m;
  if (scope == Kind::Class && std::regex_search(s, m, kAccessor)) {
    scan.reached.insert(owner + "." + m[1].str());
    return;
  }
  const bool is_static = std::regex_search(
      s, std::regex(R"(^((inline|static|thread_local)\s+)*(static|thread_local)\b)"));
  if (scope == Kind::Namespace) {
    if (std::regex_search(
            s,
            std::regex(
                R"(^(using|typedef|template|friend|static_assert|namespace|class|struct|union|enum|extern)\b)")))
      return;
  } else if (!is_static) {
    return;  // a member of each object, or a local of each call
  }
  if (is_function(s) || is_constant(s)) return;
  scan.shared.push_back({where, s.substr(0, 120)});
}

void scan_file(const fs::path& path, const std::string& shown, Scan& scan) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string code = code_only(text.str());
  std::vector<std::string> lines{""};
  for (char c : text.str()) {
    if (c == '\n')
      lines.emplace_back();
    else
      lines.back().push_back(c);
  }
  // What is shared on purpose says why, on its line or the one above.
  auto said_shared = [&](int at) {
    for (int l = std::max(1, at - 1); l <= at && l <= int(lines.size()); ++l)
      if (lines[l - 1].find("process-wide:") != std::string::npos) return true;
    return false;
  };
  struct Level {
    Kind kind;
    std::string owner;
    std::string statement;
    int statement_line = 0;
  };
  std::vector<Level> stack{{Kind::Namespace, "", "", 0}};
  int line = 1;
  for (char c : code) {
    Level& top = stack.back();
    if (c == '\n') ++line;
    if (trimmed(top.statement).empty() && !std::isspace(static_cast<unsigned char>(c)))
      top.statement_line = line;
    if (c == '{') {
      const std::string head = squeezed(top.statement);
      const Kind kind = kind_of(head, top.kind);
      if (kind == Kind::Other) {
        top.statement += " {";
        stack.push_back({Kind::Other, top.owner, "", 0});
        continue;
      }
      std::string owner = top.owner;
      std::smatch m;
      if (kind == Kind::Class &&
          std::regex_search(head, m, std::regex(R"(\b(?:class|struct|union)\s+(\w+))")))
        owner = m[1].str();
      // A class's head stays in the statement, which goes on after its body.
      if (kind == Kind::Class)
        top.statement += ' ';
      else
        top.statement.clear();
      stack.push_back({kind, owner, "", 0});
      continue;
    }
    if (c == '}') {
      if (stack.size() == 1) continue;
      const Kind closed = top.kind;
      stack.pop_back();
      Level& outer = stack.back();
      if (closed == Kind::Other || closed == Kind::Class)
        outer.statement += "} ";  // the statement goes on: "= {...};", "struct X {...} x;"
      else
        outer.statement.clear();
      continue;
    }
    if (top.kind == Kind::Other) continue;
    if (c == ';') {
      std::string s = top.statement;
      // "struct X {...};" declares a type; "struct {...} x;" a variable too.
      const std::string t = squeezed(s);
      const bool type_only =
          std::regex_search(t,
                            std::regex(R"(^(template\s*<.*>\s*)?(class|struct|union|enum)\b)")) &&
          !std::regex_search(t, std::regex(R"(\}\s*\w+\s*(=.*)?$)"));
      if (!type_only && !said_shared(top.statement_line))
        check_statement(s, top.kind, top.owner, shown + ":" + std::to_string(top.statement_line),
                        scan);
      top.statement.clear();
      continue;
    }
    top.statement += c;
  }
}

Scan scan_tree(const char* dir) {
  Scan scan;
  const fs::path root = fs::path(STORMLEAF_SOURCE_DIR) / "src";
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(root / dir))
    if (e.path().extension() == ".h" || e.path().extension() == ".cpp") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const auto& f : files) scan_file(f, fs::relative(f, root).string(), scan);
  return scan;
}

std::string listed(const std::vector<Finding>& found) {
  std::string out;
  for (const auto& f : found) out += "\n  " + f.where + ": " + f.what;
  return out;
}

TEST(ClassWideFields, EveryOneIsAnEnginesAndInTheTable) {
  const Scan game = scan_tree("game");
  EXPECT_TRUE(game.shared.empty())
      << "state the process would share between games; make it a class-wide field of "
         "the engine (src/game/statics.cpp) or a member:"
      << listed(game.shared);

  runner::Session session(runner::Session::bare(0));
  const auto names = session.engine().statics().names();
  const std::set<std::string> table(names.begin(), names.end());
  EXPECT_EQ(game.reached, table) << "an accessor to an engine's fields that is not in the "
                                    "table (or a table row with no accessor)";
  EXPECT_EQ(table.size(), 15u);
}

TEST(ClassWideFields, NeitherContentNorEngineNorRunnerKeepsStateOfTheProcess) {
  for (const char* dir : {"content", "engine", "runner"}) {
    const Scan scan = scan_tree(dir);
    EXPECT_TRUE(scan.shared.empty())
        << "state the process would share between games:" << listed(scan.shared);
  }
}

// The scanner itself: it finds each kind of shared state, and lets constants,
// functions and per-object members be.
TEST(ClassWideFields, TheScanFindsSharedStateAndOnlyThat) {
  const fs::path dir = fs::path(testing::TempDir()) / "statics-scan";
  fs::create_directories(dir);
  const fs::path file = dir / "probe.h";
  std::ofstream(file) << R"src(
namespace game {
namespace {
int counter = 0;                                  // shared
constexpr int kLimit = 5;
const char* const kName = "x";
const char* kMoved = "y";                         // shared: the pointer can move
struct Row { int a; };
const Row kRows[] = {{1}, {2}};
}  // namespace
class Owner : public Base {
 public:
  static inline int32_t loose = 0;                // shared
  static constexpr float kWait = 1.0f;
  static int32_t& kept(engine::Engine& engine);
  static const HandlerTable& table();
  int32_t member = 0;
  std::string text = "static int hidden;";
  void f() {
    static int calls = 0;                         // shared
    static const HandlerTable t{ENGINE_HANDLER(Owner, f)};
    if (member) {
      static std::string cache;                   // shared
    } else {
      int local = static_cast<int>(member);
    }
  }
};
int global_level;                                 // shared
// process-wide: made once, the same for every game
static std::once_flag made[std::size(kRows)];
int helper(int x);
}  // namespace game
)src";
  Scan scan;
  scan_file(file, "probe.h", scan);
  std::vector<std::string> found;
  for (const auto& f : scan.shared) found.push_back(f.what);
  EXPECT_EQ(found, (std::vector<std::string>{
                       "int counter = 0", "const char* kMoved =", "static inline int32_t loose = 0",
                       "static int calls = 0", "static std::string cache", "int global_level"}))
      << listed(scan.shared);
  EXPECT_EQ(scan.reached, (std::set<std::string>{"Owner.kept"}));
}

}  // namespace
