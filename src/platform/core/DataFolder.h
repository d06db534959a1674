// Where the game's data folder is when the command line does not name one: the
// share/trevolant folder of the install the program sits in (so a moved install
// still works), then the install prefix it was built for, then the data/ folder
// of the source tree it was built from.
#pragma once

#include <string>
#include <vector>

namespace tv {

struct DataFolder {
  // The first of Candidates() that holds the game's data; the last when none does.
  static std::string Find();
  static std::vector<std::string> Candidates();
  // Whether `dir` holds the game's data (its car list).
  static bool Holds(const std::string& dir);
};

}  // namespace tv
