// `trevolant save export|import|decode FILE`: the cloud record of the settings
// store as a file. Export writes the store's record; import applies a record to
// the store with the same writes, in the same order, as a cloud download, and only
// once the whole file has decoded; decode prints the nine fields as JSON. A file
// that does not decode exits 2 with the decoder's message and changes nothing.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tv {
class SettingsStore;
}

namespace tv::app {

// `carCount`: how many car statuses an export carries at least (the garage's list).
int RunSaveCommand(SettingsStore& store, const std::vector<std::string>& args, int carCount, std::ostream& out,
                   std::ostream& err);

}  // namespace tv::app
