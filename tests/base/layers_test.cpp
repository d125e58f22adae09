// The layer rule, checked on the source tree: every `#include "dir/..."` under
// src/ names a layer at or below the including file's own. The layers, lowest
// first: base, model, platform, ui, store, ledger, then reports, calc, print and
// import (one level: none of them includes another), graphs, shell. Besides the order,
// model and platform do not know each other (the machine knows nothing of
// finance) and store has no screen code, so it does not include ui.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fin {
namespace {

// An include as written in a source file: "store/data_store.cpp" includes "base/money.h".
struct Include {
  std::string file;
  std::string included;
};

const std::map<std::string, int> kLevel = {
    {"base", 0},    {"model", 1}, {"platform", 1}, {"ui", 2},     {"store", 2},
    {"ledger", 3},  {"reports", 4}, {"calc", 4},   {"print", 4},  {"import", 4}, {"graphs", 5},
    {"shell", 6},
};

// Pairs of layers that the levels alone would allow.
const std::set<std::pair<std::string, std::string>> kApart = {
    {"store", "ui"}, {"ui", "store"}, {"model", "platform"}, {"platform", "model"},
};

std::string LayerOf(const std::string& path) { return path.substr(0, path.find('/')); }

// What is wrong with each include, one line per fault; files at the top of
// src/ (the entry point) may include anything.
std::vector<std::string> LayerFaults(const std::vector<Include>& includes) {
  std::vector<std::string> faults;
  for (const Include& inc : includes) {
    if (inc.file.find('/') == std::string::npos) continue;
    std::string from = LayerOf(inc.file), to = LayerOf(inc.included);
    std::string said = inc.file + " includes \"" + inc.included + "\"";
    if (!kLevel.count(from)) {
      faults.push_back(inc.file + " is in no known layer");
    } else if (inc.included.find('/') == std::string::npos || !kLevel.count(to)) {
      faults.push_back(said + ", which is in no known layer");
    } else if (from != to && (kLevel.at(to) >= kLevel.at(from) || kApart.count({from, to}))) {
      faults.push_back(said + ": " + from + " may not depend on " + to);
    }
  }
  return faults;
}

// Every quoted include of every file under `srcDir`, paths relative to it.
std::vector<Include> ReadIncludes(const std::filesystem::path& srcDir) {
  static const std::regex kQuoted(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Include> includes;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(srcDir)) {
    if (!entry.is_regular_file()) continue;
    std::string file = std::filesystem::relative(entry.path(), srcDir).generic_string();
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
      if (std::regex_search(line, m, kQuoted)) includes.push_back({file, m[1]});
  }
  return includes;
}

TEST(Layers, FaultsAreNamed) {
  const std::vector<Include> cases = {
      {"ledger/posting.cpp", "store/data_store.h"},    // lower: fine
      {"ledger/posting.cpp", "ledger/posting.h"},      // own layer: fine
      {"main.cpp", "shell/app.h"},                     // the entry point: fine
      {"store/journal.cpp", "ledger/posting.h"},       // higher
      {"reports/statements.cpp", "calc/loan_math.h"},  // same level, other layer
      {"store/journal.cpp", "ui/screen.h"},            // store has no screen code
      {"platform/clock.cpp", "model/ledger_state.h"},  // the machine knows no finance
      {"ui/form.cpp", "widgets/box.h"},                // no such layer
      {"widgets/box.cpp", "base/text.h"},
  };
  std::vector<std::string> expected = {
      "store/journal.cpp includes \"ledger/posting.h\": store may not depend on ledger",
      "reports/statements.cpp includes \"calc/loan_math.h\": reports may not depend on calc",
      "store/journal.cpp includes \"ui/screen.h\": store may not depend on ui",
      "platform/clock.cpp includes \"model/ledger_state.h\": platform may not depend on model",
      "ui/form.cpp includes \"widgets/box.h\", which is in no known layer",
      "widgets/box.cpp is in no known layer",
  };
  EXPECT_EQ(LayerFaults(cases), expected);
}

TEST(Layers, NoSourceIncludesAHigherLayer) {
  std::vector<Include> includes = ReadIncludes(std::filesystem::path(FINORAMA_SOURCE_DIR) / "src");
  ASSERT_GT(includes.size(), 100u) << "the sources were not found";
  std::string faults;
  for (const std::string& f : LayerFaults(includes)) faults += f + "\n";
  EXPECT_EQ(faults, "");
}

}  // namespace
}  // namespace fin
