// The folders of src/ include one another only downward, in the order of the layer
// table in docs/architecture.md, and no folder reaches itself through others. The
// checks read the include lines themselves, so a new folder or a changed design is
// one edit of that table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tv {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = TREVOLANT_SOURCE_ROOT;

// Folder (as written in the table, e.g. "platform" or "platform/base") -> layer.
using Layers = std::map<std::string, int>;

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t`");
  const size_t b = s.find_last_not_of(" \t`");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The rows "| folder | layer | ... |" under the heading "## Layers".
Layers ParseLayers(std::istream& in) {
  Layers layers;
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## Layers";
    if (!inSection || line.rfind("|", 0) != 0) continue;
    std::vector<std::string> cells;
    std::stringstream row(line.substr(1));
    for (std::string cell; std::getline(row, cell, '|');) cells.push_back(Trim(cell));
    if (cells.size() < 2 || cells[1].empty() ||
        !std::all_of(cells[1].begin(), cells[1].end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;  // the header and the separator row
    layers[cells[0]] = std::stoi(cells[1]);
  }
  return layers;
}

// The longest folder of the table that holds a path relative to src/; empty if none.
std::string FolderOf(const std::string& path, const Layers& layers) {
  std::string best;
  for (const auto& [folder, layer] : layers)
    if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
  return best;
}

struct Include {
  std::string file;    // relative to src/
  int line = 0;
  std::string target;  // as written, relative to src/
};

std::vector<Include> ReadIncludes(const fs::path& src) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*\"([^\"]+)\")");
  std::vector<Include> out;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    int n = 0;
    for (std::string line; std::getline(in, line);) {
      ++n;
      std::smatch m;
      if (std::regex_search(line, m, kInclude))
        out.push_back({fs::relative(entry.path(), src).generic_string(), n, m[1].str()});
    }
  }
  return out;
}

// One message per include line that goes to a folder of the same or a higher layer,
// or to or from a folder the table does not have.
std::vector<std::string> WrongWayIncludes(const std::vector<Include>& includes, const Layers& layers) {
  std::vector<std::string> problems;
  for (const Include& inc : includes) {
    const std::string from = FolderOf(inc.file, layers);
    const std::string to = FolderOf(inc.target, layers);
    const std::string where = inc.file + ":" + std::to_string(inc.line) + " includes \"" + inc.target + "\"";
    if (from.empty()) {
      problems.push_back(where + ": the layer table has no folder for " + inc.file);
    } else if (to.empty()) {
      problems.push_back(where + ": the layer table has no folder for it");
    } else if (from != to && layers.at(to) >= layers.at(from)) {
      problems.push_back(where + ": " + from + " (layer " + std::to_string(layers.at(from)) + ") may not use " + to +
                         " (layer " + std::to_string(layers.at(to)) + ")");
    }
  }
  return problems;
}

using FolderGraph = std::map<std::string, std::set<std::string>>;

FolderGraph GraphOf(const std::vector<Include>& includes, const Layers& layers) {
  FolderGraph g;
  for (const Include& inc : includes) {
    const std::string from = FolderOf(inc.file, layers), to = FolderOf(inc.target, layers);
    if (!from.empty() && !to.empty() && from != to) g[from].insert(to);
  }
  return g;
}

// A folder cycle as "a -> b -> a", or nothing.
std::optional<std::string> FindCycle(const FolderGraph& g) {
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::optional<std::string> found;
  std::function<void(const std::string&)> visit = [&](const std::string& n) {
    state[n] = 1;
    path.push_back(n);
    if (auto it = g.find(n); it != g.end())
      for (const std::string& next : it->second) {
        if (found) break;
        if (state[next] == 1) {
          std::string cycle;
          for (auto p = std::find(path.begin(), path.end(), next); p != path.end(); ++p) cycle += *p + " -> ";
          found = cycle + next;
        } else if (state[next] == 0) {
          visit(next);
        }
      }
    path.pop_back();
    state[n] = 2;
  };
  for (const auto& [n, edges] : g)
    if (!found && state[n] == 0) visit(n);
  return found;
}

std::string Lines(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& l : v) s += "\n  " + l;
  return s;
}

Layers ProjectLayers() {
  std::ifstream in(kRoot / "docs" / "architecture.md");
  return ParseLayers(in);
}

TEST(Layering, TheTableCoversEveryFolderOfSrc) {
  const Layers layers = ProjectLayers();
  ASSERT_GE(layers.size(), 10u) << "docs/architecture.md has lost its layer table";
  std::vector<std::string> missing;
  for (const auto& entry : fs::directory_iterator(kRoot / "src"))
    if (entry.is_directory() && !layers.count(entry.path().filename().string()))
      missing.push_back(entry.path().filename().string());
  for (const auto& [folder, layer] : layers)
    if (!fs::is_directory(kRoot / "src" / folder)) missing.push_back(folder + " (in the table, not in src/)");
  EXPECT_TRUE(missing.empty()) << Lines(missing);
}

TEST(Layering, EveryIncludeOfSrcGoesDownTheLayersAndNoFolderReachesItself) {
  const Layers layers = ProjectLayers();
  const std::vector<Include> includes = ReadIncludes(kRoot / "src");
  ASSERT_GT(includes.size(), 1000u) << "src/ was not read";
  EXPECT_TRUE(WrongWayIncludes(includes, layers).empty()) << Lines(WrongWayIncludes(includes, layers));
  const std::optional<std::string> cycle = FindCycle(GraphOf(includes, layers));
  EXPECT_FALSE(cycle) << "folder cycle: " << cycle.value_or("");
}

// The checks themselves, on a table and include lines made up for the purpose.
TEST(Layering, TheChecksFindAWrongWayIncludeAnUnknownFolderAndACycle) {
  std::istringstream page(
      "# x\n| folder | layer | what |\n|---|---|---|\n| base | 0 | not in the section |\n"
      "## Layers\n| folder | layer | what |\n|---|---|---|\n"
      "| platform | 0 | engine |\n| platform/base | 0 | below it |\n| run | 1 | floor |\n"
      "| car | 2 | x |\n| garage | 2 | y |\n## Other\n| flow | 3 | after the section |\n");
  const Layers layers = ParseLayers(page);
  EXPECT_EQ(layers, (Layers{{"platform", 0}, {"platform/base", 0}, {"run", 1}, {"car", 2}, {"garage", 2}}));
  EXPECT_EQ(FolderOf("platform/base/Log.h", layers), "platform/base");
  EXPECT_EQ(FolderOf("platform/core/Engine.h", layers), "platform");
  EXPECT_EQ(FolderOf("platformer/x.h", layers), "");

  // file, target, is it a problem
  const struct {
    const char* file;
    const char* target;
    bool problem;
  } cases[] = {
      {"car/Car.cpp", "run/RunLinks.h", false},          // down
      {"car/Car.cpp", "car/Car.h", false},                // own folder
      {"run/RunLinks.cpp", "car/Car.h", true},            // up
      {"car/Car.cpp", "garage/Garage.h", true},           // same layer
      {"platform/core/E.h", "platform/base/Log.h", true}, // same layer 0, different folders
      {"car/Car.cpp", "nowhere/X.h", true},               // not in the table
      {"tools/X.cpp", "run/RunLinks.h", true},            // from a folder not in the table
  };
  for (const auto& c : cases)
    EXPECT_EQ(WrongWayIncludes({{c.file, 1, c.target}}, layers).size(), c.problem ? 1u : 0u)
        << c.file << " -> " << c.target;

  const FolderGraph loop = GraphOf({{"car/A.cpp", 1, "garage/B.h"}, {"garage/B.cpp", 1, "run/C.h"},
                                    {"run/C.cpp", 1, "car/A.h"}, {"platform/D.cpp", 1, "platform/E.h"}},
                                   layers);
  EXPECT_EQ(FindCycle(loop).value_or(""), "car -> garage -> run -> car");
  EXPECT_FALSE(FindCycle(GraphOf({{"car/A.cpp", 1, "run/C.h"}, {"garage/B.cpp", 1, "run/C.h"}}, layers)));
}

}  // namespace
}  // namespace tv
