// `trevolant save export|import|decode FILE`: the cloud record of the settings
// store as a file. Export writes the store's record; import applies a record to
// the store with the same writes as a cloud download, in one transaction, only
// once the whole file has decoded, and after keeping the progress it replaces as a
// backup; decode prints the nine fields as JSON. A file that does not decode exits
// 2 with the decoder's message and changes nothing; so does an export onto one of
// the game's own files. A store that could not be read (export) or cannot be
// written (import) exits 1 and nothing is written.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace tv {
class SettingsStore;
}

namespace tv::app {

struct SaveCommandPlace {
  int carCount = 0;  // how many car statuses an export carries at least (the garage's list)
  // The settings file beside which an import keeps the progress it replaces; empty
  // for a store in memory (nothing kept).
  std::string backupStore;
  // Why an export may not write a file, empty when it may.
  std::function<std::string(const std::string&)> refuseTarget;
};

int RunSaveCommand(SettingsStore& store, const std::vector<std::string>& args, const SaveCommandPlace& place,
                   std::ostream& out, std::ostream& err);

}  // namespace tv::app
