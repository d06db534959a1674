/*
 * Keeps reset functions in registration order and runs them in that order; registering an owner
 * twice adds a second entry.
 */
#include "platform/base/StaticsRegistry.h"

#include <vector>

namespace tv {

namespace {
struct Entry {
  std::string owner;
  std::function<void()> reset;
};
// Built on first call, so registrars running during static initialisation find it ready.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
}  // namespace

void StaticsRegistry::Register(std::string owner, std::function<void()> reset) {
  Entries().push_back({std::move(owner), std::move(reset)});
}

void StaticsRegistry::ResetAll() {
  for (Entry& e : Entries()) e.reset();
}

size_t StaticsRegistry::Count() { return Entries().size(); }

}  // namespace tv
